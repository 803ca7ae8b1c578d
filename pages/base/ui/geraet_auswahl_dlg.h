#pragma once

#include "platform/ui/dialog.h"

#include <filesystem>
#include <string>
#include <vector>

// The device choice dialogs: one device of a device table of the master data (Proctor moulds,
// pycnometers, dynamic probes, cutting cylinders, nuclear gauges). Each lists the table's
// records (the text in the first brackets of a line, "|"-separated, Windows-1252, item 1 the
// name) and returns the chosen record whole; the page takes its values from it.
namespace pages::base::ui {

// One list column: caption, width and the record item it shows.
struct GeraetSpalte {
    const char* titel;
    int breite;
    int item;
};

class CGeraetauswahlDlg : public platform::Dialog {
public:
    static constexpr int kListe = 11300;
    static constexpr int kEintragen = 203;
    static constexpr int kAbbrechen = 204;

    std::string m_strKopf;      // in: the header text (the cutting cylinder dialog: its caption)
    std::string m_strDatensatz; // out (IDOK): the chosen record as stored

    // The records of a table file's lines in file order.
    static std::vector<std::string> LeseDatensaetze(const std::vector<std::string>& zeilen);

    virtual void OnEintragen();

protected:
    // kopfId: the static of the header text, 0 when the text is the caption.
    CGeraetauswahlDlg(int idd, std::string dateiname, int kopfId, std::vector<GeraetSpalte> spalten, QWidget* parent);
    void onInitDialog() override;
    // The table file; the one of the "db" folder by default.
    virtual std::filesystem::path tabelle() const;
    // The text of a record's column.
    virtual std::string spaltenText(const std::string& datensatz, const GeraetSpalte& spalte) const;
    // The record of the one selected row; false when not exactly one is selected.
    bool gewaehlterDatensatz(std::string& datensatz) const;
    platform::ReportListControl* liste() const { return control<platform::ReportListControl>(kListe); }

    const std::string m_dateiname;

private:
    int m_kopfId;
    std::vector<GeraetSpalte> m_spalten;
    std::vector<std::string> m_datensaetze; // a row's item data is its index
};

// " Proctor - Zylinder": the caller gives the table's full path; the details of the selected
// mould stand in ten statics.
class CProctorGeraetauswahlDlg : public CGeraetauswahlDlg {
public:
    static constexpr int IDD = 147;
    static constexpr int kErstesDetail = 30201;

    explicit CProctorGeraetauswahlDlg(QWidget* parent = nullptr);

    std::filesystem::path m_strDateipfad; // in: "gd_proctor.db" with its folder

    // "A", "B" or "C" for the form 0, 1 or 2; empty for anything else.
    static std::string FormBuchstabe(const std::string& form);
    void OnItemchangedListe();

protected:
    std::filesystem::path tabelle() const override;
    std::string spaltenText(const std::string& datensatz, const GeraetSpalte& spalte) const override;
};

class CPyknometerDlg : public CGeraetauswahlDlg {
public:
    static constexpr int IDD = 3103;
    explicit CPyknometerDlg(QWidget* parent = nullptr);
};

class CRammsondierungGeraetauswahlDlg : public CGeraetauswahlDlg {
public:
    static constexpr int IDD = 3065;
    explicit CRammsondierungGeraetauswahlDlg(QWidget* parent = nullptr);
};

// The header text is the window caption; "&Eintragen" without a selection cancels.
class CStechzylGeraetauswahlDlg : public CGeraetauswahlDlg {
public:
    static constexpr int IDD = 3066;
    explicit CStechzylGeraetauswahlDlg(QWidget* parent = nullptr);
    void OnEintragen() override;
};

class CTroxlerGeraetauswahlDlg : public CGeraetauswahlDlg {
public:
    static constexpr int IDD = 3074;
    explicit CTroxlerGeraetauswahlDlg(QWidget* parent = nullptr);
};

} // namespace pages::base::ui
