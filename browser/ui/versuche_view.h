#pragma once

#include "browser/druckseiten_verwaltung.h"
#include "browser/messungs_druck.h"
#include "browser/spalten_filter.h"
#include "browser/ui/eckdaten_list_ctrl.h"
#include "browser/ui/pages.h"
#include "browser/ui/tabellen_static.h"
#include "common/ui/protokoll_list_ctrl.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/result.h"
#include "platform/paint/printing.h"
#include "platform/ui/dialog.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QShortcut;

// The browser's form view (template 101): note, buttons, the tab control with the protocol and
// measurement pages, and above them the selection display of the one selected protocol (title
// path, caption table, key data). Opens and creates protocols in the editor, applies the protocol
// actions the overview forwards, and re-scans the editors' protocol locks every second.
namespace browser::ui {

class CVersucheApp;

inline constexpr int kLockScanTimer = 444;

// The hand-over file for the editor could not be written (the reason follows).
inline constexpr const char* kUebergabeNichtGeschrieben =
    cp1252<"Das Protokollprogramm konnte nicht gestartet werden: die Übergabedatei ließ sich nicht schreiben.">;
// The overview did not take a change sent to it.
inline constexpr const char* kAenderungNichtUebernommen =
    cp1252<"Die Änderung wurde von der Maßnahmenübersicht nicht gespeichert!">;
// The title chosen for a move was removed in the overview since this browser was opened.
inline constexpr const char* kAenderungTitelFehlt =
    cp1252<"Die Änderung wurde von der Maßnahmenübersicht nicht gespeichert!\nDer gewählte Titel existiert in der "
           "Maßnahme nicht mehr. Bitte wählen Sie einen anderen Titel.">;
// The new protocol number was saved meanwhile with another protocol (on another workstation).
inline constexpr const char* kAenderungNummerVergeben =
    cp1252<"Die Änderung wurde von der Maßnahmenübersicht nicht gespeichert!\nDiese Protokollnummer ist "
           "zwischenzeitlich vergeben worden! Bitte wählen Sie eine andere Nummer.">;
// Opening protocols that are all open already; moving protocols of which one (or more) is in an editor.
inline constexpr const char* kAlleSchonOffen = cp1252<"Alle gewählten Protokolle sind bereits geöffnet!">;
inline constexpr const char* kNeuzuordnenGesperrt =
    cp1252<"Neuzuordnen nicht möglich!\nDas Protokoll wird zur Zeit bearbeitet.">;
inline constexpr const char* kNeuzuordnenGesperrtMehrere =
    cp1252<"Neuzuordnen nicht möglich!\nMindestens eines der markierten Protokolle wird zur Zeit bearbeitet.">;

// Commands of the view.
inline constexpr int kIdNeu = 57600;
inline constexpr int kIdOeffnen = 57601;
inline constexpr int kIdZuordnungAendern = 32785;
inline constexpr int kIdZuordnungAendernKontext = 32783;
inline constexpr int kIdSpaltenZuruecksetzen = 32797;
inline constexpr int kIdGeheZu = 32788;
inline constexpr int kIdSchliessen = 104;
inline constexpr int kIdLoeschen = 32784;
inline constexpr int kIdLoeschenKontext = 32787;
inline constexpr int kIdProtokollnummer = 32793;
inline constexpr int kIdPruefdatum = 32792;
inline constexpr int kIdNummernMerken = 32790;
inline constexpr int kIdMessungenExportieren = 32791;
inline constexpr int kIdImportieren = 32794;
inline constexpr int kIdDrucken = 57607;
inline constexpr int kIdSeitenansicht = 57609;
inline constexpr int kIdDruckereinrichtung = 57606;
inline constexpr int kDruckenKnopf = 102;

// Set for each print job when the measure's signature goes onto the pages of the chosen printer;
// the page renderer reads it.
extern bool UnterschriftDrucken;

// Sends a protocol action to the overview: its answer, nothing when it could not be sent.
using AktionsSender = std::function<std::optional<int>(const std::string& text)>;

// Starts the editor program (absolute path) with the name of its hand-over file.
using EditorStarter =
    std::function<platform::Result<void>(const std::filesystem::path& programm, const std::string& uebergabeName)>;

class CVersucheView : public platform::Dialog, public platform::PrintClient {
public:
    explicit CVersucheView(CVersucheApp& app);
    ~CVersucheView() override;

    void OnInitialUpdate();
    void SwitchTab();
    void UpdateTabElemente();
    void UpdateAuswahlAnzeige();

    void ClearListe(common::ui::CAppListCtrl& liste);
    // Every protocol; with a sort parameter (see SortItems) in the order of that sort.
    void FillProtokollListe(common::ui::CProtokollListCtrl& liste, int sortierung = -1);
    // The measurements of the protocols of a test type (every type when empty) that pass the
    // filters (none when null); with a sort parameter in the order of that sort.
    void FillMessungsListe(CMessungsListCtrl& liste, const std::string& pruefartID, const FilterListe* filter,
                           int sortierung = -1);
    // The measurement list is filled when its tab is first shown, or when a command needs its
    // rows before that: the start of a large measure fills the protocol list only.
    void MessungenBereitstellen();
    void ScanProtokollLocks();
    // A text the overview forwards; the lists follow the action when it concerns this measure.
    bool ApplyProtokollAktion(const std::string& text);
    void MoveProtokolle();
    void SetMessungsFilter(int spalte);

    // Button 104: closes the browser once the protocols opened from it may close.
    void OnSchliessen();
    // "Gehe zu...": the window switcher, shown when the lock folder lists anything of this
    // workstation.
    void OnGeheZu();

    void OnProtokollOeffnen();
    void OpenGewaehlteProtokolle();
    void OpenProtokolleDerMessungen();
    void OpenProtokoll(const common::CProtokoll& protokoll, int row);
    void NewProtokoll();
    void StartProtokollprogramm(const std::string& uebergabeName);
    // Tests start no editor.
    void SetEditorStarter(EditorStarter starter) { m_editorStarter = std::move(starter); }

    // Protocol changes through the overview: delete, new number, new test date, import.
    void DeleteProtokolle();
    void ChangeProtokollnummer();
    void ChangePruefdatum();
    void ImportProtokolle();
    // The numbers of the selected protocols or measurements, for a file note.
    void SaveProtNrFuerAktennotiz();
    // The selected measurements to the clipboard or into a file.
    void ExportMessungen(bool zwischenablage);
    void StartMessungsExport(bool zwischenablage) { ExportMessungen(zwischenablage); }
    // Ctrl+C (clipboard) and Ctrl+E (file) while the measurements tab is current, wherever the
    // focus is in the window; Ctrl+C in a text field with marked text copies that text.
    void ExportTaste(bool zwischenablage);
    // Tests answer in place of the overview (by default the main frame sends).
    void SetAktionsSender(AktionsSender sender) { m_aktionsSender = std::move(sender); }

    // Printing (Ctrl+P, button 102), preview and printer set-up: on the protocols tab the pages of
    // the selected protocols, upright; on the measurements tab the summary sheet of the selected
    // measurements, across the sheet.
    void OnDrucken();
    void OnSeitenansicht();
    void OnDruckereinrichtung();
    // Fill the page manager with the selected protocols' test objects, or the summary sheet with
    // the selected measurements' rows, in list order.
    void CollectProtokolleDruck();
    void CollectMessungenDruck();
    bool preparePrinting(platform::PrintInfo& info) override;
    void beginPrinting(platform::DeviceContext& dc, platform::PrintInfo& info) override;
    void printPage(platform::DeviceContext& dc, platform::PrintInfo& info) override;
    platform::Rect DruckRechteck() const { return m_druckRechteck; }
    CDruckseitenVerwaltung& Druckseiten() { return m_druckseiten; }
    CMessungsDruck& MessungsDruck() { return m_messungsDruck; }

    // The services the shared list controls call.
    std::string GetVersuchsartName() const;
    bool SelectVersuchsart(const std::string& pruefartID, int variante);
    std::string GetTitelText(const std::string& titelID) const;

    CVersucheApp& App() { return m_app; }
    common::ui::CProtokollListCtrl& ProtokollListe() { return m_page1->m_liste; }
    CMessungsListCtrl& MessungsListe() { return m_page3->m_liste; }
    CPage1& Page1() { return *m_page1; }
    CPage3& Page3() { return *m_page3; }
    CTabellenStatic& Tabelle() { return m_tabelle; }
    CEckdatenListCtrl& EckdatenListe() { return m_eckdatenListe; }
    const std::string& Notiz() const { return m_notiz; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layout(int breite, int hoehe);
    int aktuellerTab() const;
    // The rows of a list in list order that are selected.
    // The measurement rows of a changed protocol.
    void aktualisiereMessungen(const common::CProtokoll& protokoll);
    bool wendeAktionAn(const std::string& text);
    static std::vector<int> gewaehlteZeilen(const platform::ReportListControl* liste);
    std::optional<int> sendeAktion(const std::string& text);
    void richteBefehleEin();
    void richteDruckenEin();
    // The first selected protocol row when it may be changed: not open, protocol found.
    common::CProtokoll* aenderbaresProtokoll();
    // The browser shows the whole measure or a title with its sub-titles: imports have a title.
    bool importZielBekannt() const;
    // The protocol is still listed and no editor opened it meanwhile (else the refusal).
    bool nochFrei(const std::string& id);
    // A row flagged in use whose lock still stands for a running editor (see ProtokollNochGesperrt).
    bool nochGesperrt(const std::string& id) const;
    // The row's protocol is open in an editor: flagged by the scan and its lock still stands. A
    // lock left by an editor that was killed keeps no command from the protocol.
    bool inBearbeitung(const common::ui::ITEMINFOS& satz) const;
    // The protocol as the measure file holds it now; the held record when that cannot be read.
    common::CProtokoll gespeicherterStand(const common::CProtokoll& gehalten) const;
    // Sends the changed copy: the overview's answer (nothing when it could not be sent); the user
    // is told when it was not taken over.
    std::optional<int> sendeAenderung(const common::CProtokoll& geaendert);
    // Tells the user when the overview answered that it did not take the action over.
    void meldeWennNichtUebernommen(const std::optional<int>& antwort);
    // Writes the hand-over file and starts the editor; false when nothing was written.
    bool uebergeben(const common::CProtokoll& protokoll, const std::string& pruefartID, const std::string& pruefartVER,
                    std::string_view aktion, const std::string& suffix);

    CVersucheApp& m_app;
    std::unique_ptr<CPage1> m_page1;
    std::unique_ptr<CPage3> m_page3;
    EditorStarter m_editorStarter;
    AktionsSender m_aktionsSender;
    std::set<std::string> m_neueIDs;
    CEckdatenListCtrl m_eckdatenListe;
    CTabellenStatic m_tabelle;
    std::string m_notiz;
    CDruckseitenVerwaltung m_druckseiten;
    CMessungsDruck m_messungsDruck;
    platform::Rect m_druckRechteck;
    bool m_eingerichtet = false;
    bool m_messungenGefuellt = false;
    // Ctrl+C and Ctrl+E, on while the measurements tab is current.
    std::vector<QShortcut*> m_exportTasten;
};

} // namespace browser::ui
