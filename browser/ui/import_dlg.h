#pragma once

#include "browser/protokoll_import.h"
#include "common/protokoll.h"
#include "common/protokollnummern.h"
#include "common/ui/pers_list_ctrl.h"
#include "common/versuchsarten.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/dialog.h"

#include <QPointer>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QPoint;
class QRect;

// The import of protocols from another measure file: the choice of the source file (template
// 154), and the list of its protocols (template 153) in which the user ticks protocols and gives
// each a new number of this measure. Numbers are reserved in this measure's number file when
// chosen and given back when a row is unticked, its number replaced or the dialog cancelled.
namespace browser::ui {

// The question before the ticked protocols (their count given) are imported.
std::string ImportFrage(int anzahl);

// Dialog 154: the measure files of the measures folder, or any file through "Durchsuchen".
class CMassnAuswahl4ImportDlg : public platform::Dialog {
public:
    CMassnAuswahl4ImportDlg(QWidget* parent, std::filesystem::path massnahmenOrdner);

    std::filesystem::path m_pfad; // the result

    void OnOeffnen();
    void OnDurchsuchen();

protected:
    void onInitDialog() override;
    void onOK() override { OnOeffnen(); }

private:
    std::filesystem::path m_ordner;
    std::vector<ImportMassnahme> m_massnahmen;
};

// One listed protocol of the source.
struct IMPORTZEILE {
    std::unique_ptr<common::CProtokoll> protokoll;
    std::array<std::string, 40> sortTexte;
    std::string neueNummer; // "nnnn-KK"; empty until chosen
    std::string titelPfad;
    bool angehakt = false;
};

// The list of the import dialog, drawn by itself: a tick box per row, the new number in column 1
// behind a small button (a click on it in a ticked row chooses the number), the source's header
// data in the others; rows alternately white and light grey, grey lines between the columns.
class CImportListCtrl : public common::ui::CPersListCtrl {
public:
    static constexpr int kSpalten = 21;

    CImportListCtrl() = default;
    ~CImportListCtrl() override;

    // This measure's prefix and number file, and the catalogue for the test-type names.
    void SetZiel(std::string praefix, common::CProtokollnummern* nummern, const common::CVersuchsarten* katalog,
                 QWidget* dialog);
    void InitSpalten(const std::string& quellPraefix);
    // Inserts the row at the top; the list owns it.
    void AddZeile(std::unique_ptr<IMPORTZEILE> zeile);
    void SetZeile(int row);
    IMPORTZEILE* GetZeile(int row) const;
    int GetAnzahl() const;
    int GetAngehakt() const;

    // A click on the tick box: ticks or unticks; an unticked row gives its number back.
    void SetAngehakt(int row, bool angehakt);
    // A click on the number of a ticked row: the number dialog; a replaced number is given back.
    void WaehleProtokollNr(int row);
    void OnColumnclick(int spalte);
    // A finished left click at a point of the list's rows (viewport coordinates): the tick area
    // (3 to 18 pixels right of the row's left edge) ticks or unticks, the button of a ticked row
    // (3 to 18 pixels right of column 1's left edge) chooses the number.
    void OnKlick(const QPoint& punkt);
    void DrawItem(QPainter& painter, int row, const QRect& bounds, bool selected) const;
    // The width column 1 needs for the prompt of a ticked row without number, in the list's font.
    int HinweisBreite() const;

    // The ticked rows in list order; every row leaves the list (the others are freed).
    std::vector<std::unique_ptr<IMPORTZEILE>> EntnehmeAngehakte();
    // Gives back every number chosen and empties the list.
    void GibNummernZurueck();

    std::function<void()> onAnzahlGeaendert;

private:
    void zeigeNummer(int row);
    int zeileVon(const IMPORTZEILE* z) const;

    std::string m_zielPraefix;
    std::string m_quellPraefix;
    common::CProtokollnummern* m_nummern = nullptr;
    const common::CVersuchsarten* m_katalog = nullptr;
    QWidget* m_dialog = nullptr;
    std::vector<std::unique_ptr<IMPORTZEILE>> m_zeilen;
    QPointer<QObject> m_klicks;
};

// The file chosen to import from is no measure file that can be read (its path follows).
inline constexpr const char* kKeineMassnahmendatei =
    cp1252<"Die gewählte Datei ist keine lesbare LOR-Maßnahmendatei:\n">;
inline constexpr const char* kImportOhneNummer =
    cp1252<"Import nicht möglich!\n\nAllen ausgewählten Protokollen muss eine neue Protokollnummer zugeordnet werden.">;

// Dialog 153.
class CImportDlg : public platform::Dialog {
public:
    // zielDatei: the target's measure file, whose numbers (saved meanwhile on other workstations
    // too) count as taken.
    CImportDlg(QWidget* parent, std::filesystem::path massnahmenOrdner, std::string zielPraefix,
               const std::string& zielMassnahmeID, const common::CVersuchsarten* katalog,
               const std::filesystem::path& zielDatei = {});
    ~CImportDlg() override;

    // Given by the caller.
    std::string m_zielTitel;
    std::string m_zielMassnahme;
    // Filled by the dialog.
    std::string m_quellMassnahme;
    std::string m_quellDatei;
    int m_anzahl = 0;
    // After OK: the ticked rows, owned by the caller.
    std::vector<std::unique_ptr<IMPORTZEILE>> m_ergebnis;

    CImportListCtrl& Liste() { return m_liste; }
    common::CProtokollnummern& Nummern() { return m_nummern; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    void onInitDialog() override;
    void onOK() override;
    void onCancel() override;

private:
    std::filesystem::path m_ordner;
    std::string m_zielPraefix;
    const common::CVersuchsarten* m_katalog;
    common::CProtokollnummern m_nummern;
    CImportListCtrl m_liste;
};

} // namespace browser::ui
