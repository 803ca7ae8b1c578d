#pragma once

#include "masterdata/stammdaten_liste.h"
#include "masterdata/ui/speicherfehler.h"
#include "platform/ui/dialog.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The table editors of the master-data lists: one row per record of a list file, records added,
// copied, changed and deleted through the record dialog of the list's kind, and the whole list
// written after every change. The rows are always the records of the file as last saved.
// Texts are Windows-1252; column widths are pixels.
namespace masterdata::ui {

class CGeraetedatenDlg : public platform::Dialog {
public:
    static constexpr int IDD = 159;
    static constexpr int kListe = 11300;
    static constexpr int kNeu = 201;
    static constexpr int kDuplizieren = 1075;
    static constexpr int kAendern = 202;
    static constexpr int kLoeschen = 203;
    static constexpr int kSchliessen = 204;

    explicit CGeraetedatenDlg(QWidget* parent = nullptr,
                              const platform::ResourceSet& resources = platform::programResources());
    // Reads the list first: a list that cannot be read is reported and the dialog is not shown
    // (IDCANCEL).
    int DoModal() override;

    int m_nArt = 0;           // the kind 1 to 11
    std::string m_strSpalten; // column titles separated by "|"
    std::string m_strBreiten; // column widths separated by "|"
    std::string m_strDatei;   // the full path of the list file
    int m_nSpalten = 0;

    void OnNeu();
    void OnDuplizieren();
    void OnAendern();
    void OnLoeschen();
    void OnSchliessen();

    const CStammdatenListe& Liste() const { return m_liste; }
    platform::ReportListControl* ListCtrl() const { return control<platform::ReportListControl>(kListe); }

protected:
    CGeraetedatenDlg(int idd, QWidget* parent, const platform::ResourceSet& resources);

    void onInitDialog() override;
    void onOK() override { OnSchliessen(); }

    // Runs the record dialog of the kind on the record; the dialog's result.
    virtual int EditDatensatz(std::string& datensatz);
    virtual std::vector<std::string> ZeilenTexte(const std::string& datensatz) const;
    virtual std::string Titel() const;
    virtual bool KannDuplizieren() const { return true; }

    const platform::ResourceSet& m_resources;

private:
    void SetZeilentexte(int zeile, const std::string& datensatz);
    // Kind 10: when the row is the default, every other row loses the flag.
    void ResetVorgaben(CStammdatenListe& liste, int zeile) const;
    // Writes the changed list; only once it is written do the rows show it. When it was not
    // written the user is told, with the given outcome of the change; a list changed meanwhile
    // by another program is read again and shown instead.
    Gespeichert SaveListe(const CStammdatenListe& neu, NichtGespeichert folge = NichtGespeichert::Verworfen);
    // Edits the record in its dialog and saves the list with it at the row zeile() gives (in
    // place of that row's record, or inserted there) until it is saved, the dialog is cancelled
    // or the change is gone; after a save that failed or met a list read again, nochmal tells
    // whether the record comes back in its dialog.
    void BearbeiteBisGespeichert(std::string datensatz, const std::function<int()>& zeile, bool ersetzen,
                                 const std::function<bool(Gespeichert)>& nochmal);
    void ZeigeListe();
    void Waehle(int zeile);

    std::optional<CListenDatei> m_datei;
    CStammdatenListe m_liste;
};

// "Auftraggeber-Adressen" and "Baufirma-Adressen": the same editor on "ag.db" or "an.db" with
// the address record dialog and without copies.
class CAdressenDlg : public CGeraetedatenDlg {
public:
    static constexpr int IDD = 163;

    explicit CAdressenDlg(QWidget* parent = nullptr,
                          const platform::ResourceSet& resources = platform::programResources());

protected:
    int EditDatensatz(std::string& datensatz) override;
    std::vector<std::string> ZeilenTexte(const std::string& datensatz) const override;
    std::string Titel() const override;
    bool KannDuplizieren() const override { return false; }
};

} // namespace masterdata::ui
