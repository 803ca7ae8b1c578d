#pragma once

#include "measures/aktion_anwenden.h"
#include "measures/massnahmen_liste.h"
#include "measures/ui/label_m.h"
#include "measures/ui/massnahmen_list_ctrl.h"
#include "measures/ui/tabellen_static.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/registry_store.h"
#include "platform/ipc/window_directory.h"
#include "platform/paint/printing.h"
#include "platform/ui/dialog.h"

#include <QKeySequence>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

class QPushButton;

// The form of the overview program: the measure list with the title trees of expanded
// measures, the notes of the selected measure and title, the information lines and the key-data
// table, and the commands of the form.
namespace measures::ui {

inline constexpr int kIddMassnahmenView = 151;
inline constexpr int kIdListe = 11300;
inline constexpr int kTimerAuswahl = 3;
inline constexpr int kIdDrucken = 57607;
inline constexpr int kIdSeitenansicht = 57609;
inline constexpr int kIdGeheZu = 32819;
inline constexpr int kIdKontextMenu = 149;
inline constexpr int kTimerAenderung = 4;
inline constexpr int kTimerSeitendateien = 5; // hourly: the side files confirmed
// Caption of the note about a measure file left out of the list.
inline constexpr const char* kNichtGeladenTitel = cp1252<"Maßnahme nicht geladen">;
// The opening of the message when the chosen sorting cannot be written; the reason and the
// settings file follow.
inline constexpr const char* kSortierungNichtGespeichert = "Die Sortierung konnte nicht gespeichert werden.\n";
// Caption of the note about changes of a measure that are not yet in its measure file.
inline constexpr const char* kUngesichertTitel = cp1252<"Ungesicherte Änderungen">;
// The hand-over file for the protocol overview could not be written (the reason follows).
inline constexpr const char* kUebersichtNichtGeoeffnet =
    cp1252<"Die Protokollübersicht konnte nicht geöffnet werden: die Übergabedatei ließ sich nicht schreiben.">;
// The protocol overview program could not be started.
inline constexpr const char* kUebersichtNichtGestartet =
    "FEHLER-NR.: ????\n\nProtokolllistenprogramm konnte nicht gestartet werden.";
// A record of the measure file holds at most 16383 bytes: a change beyond that is not taken.
inline constexpr const char* kEingabenZuLang = cp1252<
    "Die Eingaben sind zu lang für die Maßnahmendatei und wurden nicht übernommen.\nBitte kürzen Sie die Texte.">;

class CMassnahmenView : public platform::Dialog, public platform::PrintClient {
public:
    explicit CMassnahmenView(platform::RegistryStore store = platform::RegistryStore::currentUser(),
                             platform::WindowDirectory directory = platform::WindowDirectory());
    ~CMassnahmenView() override;

    // The view's first update: columns, measures, reference files, labels, remembered state.
    // The notes about kept working copies go to hinweise.
    void OnInitialUpdate(const LadeOptionen& optionen, std::vector<std::string>& hinweise);
    // Rebuilds the rows and the list control from the measures.
    void RefreshListe();
    void ToggleAufgeklappt(int zeile);
    void SelectEintrag(const std::string& eintrag);
    void ShowAuswahl();
    // Enables the buttons of the selected row (title, measure data, defaults, open) while a row
    // is selected.
    void SetzeZeilenbefehle();
    // The selection timer's work: marks the chosen row and its subtree, shows the selection.
    void AuswahlTimer();
    void SaveListenZustand();
    // At the end: stores the state, writes what was changed here. The measures whose changes
    // could not be written.
    std::vector<CMassnahmenListe::NichtGeschrieben> Beenden(bool schreiben = true);
    // Writes the notes and titles changed here into their measure files (also done shortly after
    // typing stops and when an edit loses the focus); a change that cannot be written is reported
    // and stays in the working copy.
    void AenderungenSchreiben();

    // A received "protokoll_aktion" text: applied to its measure file under the measure lock,
    // then the reference files and the rows are brought up to date. The result
    // (common::ProtokollAktionErgebnis) goes back to the sender; the text to forward to the
    // protocol overviews is empty when nothing was applied.
    AktionsErgebnis ApplyProtokollAktion(const std::string& text);
    void WriteBezugsdateien();

    // Opens the selected row in a protocol overview: the row's title with its sub-titles (0), or
    // the title alone without chosen titles (1). Refuses a measure another workstation shows,
    // brings an overview that shows it already to the front, else writes the hand-over file and
    // starts the protocol overview program.
    void OpenProtokollUebersicht(int nurGewaehlterTitel);
    // False, after the refusal naming the holder, when a protocol overview of another computer or
    // user shows the measure file.
    bool CheckMassnahmeGesperrt(const std::string& dateiname);
    // True when a protocol overview shows the measure and top title; it has been asked to come
    // to the front.
    bool ActivateProtokollUebersicht(const std::string& massnahmeID, const std::string& titelID);
    bool IsMassnahmeInBearbeitung(const std::string& massnahmeID) const;
    // The guard of every structural change of measures and titles: false, after the refusal
    // listing them, while another overview program runs anywhere.
    bool CheckMainLocks();

    // The master-data commands of the menu "&Wertelisten": each takes the list lock of its list
    // (refused, with the holder named, while another workstation holds it), shows the editor and
    // releases the lock when the editor has closed. The lists lie in the "db" folder of the
    // program folder.
    void OnListenBefehl(int befehl); // the device, binder, footer and address tables
    void OnLfg() { OnListenBefehl(32811); }
    void OnLfg15kg() { OnListenBefehl(32835); }
    void OnPlattendruck() { OnListenBefehl(32813); }
    void OnRammsondierung() { OnListenBefehl(32816); }
    void OnStechzylinder() { OnListenBefehl(32817); }
    void OnProctor() { OnListenBefehl(32812); }
    void OnTroxler() { OnListenBefehl(32822); }
    void OnBindemittel() { OnListenBefehl(32830); }
    void OnPyknometer() { OnListenBefehl(32831); }
    void OnFusstext() { OnListenBefehl(32832); }
    void OnAraeometer() { OnListenBefehl(32840); }
    void OnAuftraggeber() { OnListenBefehl(32814); }
    void OnBaufirmen() { OnListenBefehl(32815); }
    void OnVorschriftenbezeichnungen();
    void OnGrenzwerte();
    void OnLaststufenkatalog();
    void OnEinfacheListen();
    void OnSiebturmDefinition();
    void OnSiebweitenkatalog();
    std::filesystem::path DbOrdner() const;
    // Command 32807: the general print settings of the user.
    void OnAllgemeineEinstellungen();
    const LadeOptionen& optionen() const { return m_optionen; }

    // The title commands of the list's context menu (and button 102, which adds a title). Each
    // but opening makes the network-wide check first, and each change is written into the
    // measure file at once.
    void OnTitelHinzufuegen();
    void OnTitelEntfernen();
    void OnTitelUmbenennen();
    void OnOeffnen() { OpenProtokollUebersicht(0); }
    void OnTitelbaumUmsortieren();
    bool OnUpdateTitelbaumUmsortieren() const;
    // A new title as the first sub-title of the selected row's title (the measure row expanded);
    // false when nothing was inserted.
    bool InsertTitel(const std::string& id, const std::string& name);
    // Renames the row's title through the rename dialog; true when a name was stored.
    bool RenameTitel(int zeile);
    // Removes the row's title (asking first when fragen); true when it was removed.
    bool RemoveTitel(int zeile, bool fragen);
    // Button 101: a new measure file and its row; 105: the data of the selected row's measure;
    // 107: its defaults.
    void OnNeueMassnahme();
    void OnMassnahmedaten();
    // Shows the note as it was and says that the input was too long.
    void NimmEingabeZurueck(platform::MultiLineEditControl& edit, const std::string& text);
    // Whether the measure's records still fit after the change (tried, then taken back).
    static bool PasstNachAenderung(CMassnahme& m, const std::function<void(CMassnahme&)>& aenderung);
    void OnVorgabedaten();
    // The hidden buttons 13 and 14: other captions, or the controls' identifiers as captions.
    void OnTx();
    void OnId();
    // Writes the measure's changes into its measure file; false, after telling the user, when
    // it could not (the change stays in the working copy and goes with the next one).
    bool Festschreiben(CMassnahme* massnahme);
    // Whether a protocol overview or a protocol editor window is open on this desktop.
    bool ProtokollFensterOffen() const;

    // The end command's close request, given to the frame.
    std::function<void()> onBeenden;

    // "Gehe zu...": the window switcher, shown when the lock folder lists anything of this
    // workstation.
    void OnGeheZu();
    // The list's context menu (the first pop-up of menu 149), built for a right click on a row;
    // its entries are enabled as their commands are served. Null without the resource.
    QMenu* KontextMenu();
    // Printing the view gives empty pages, as the framework's print of a form does.
    void printPage(platform::DeviceContext& dc, platform::PrintInfo& info) override;
    platform::PrinterDefaults& Druckervorgaben() { return m_druckervorgaben; }

    CMassnahmenListe& liste() { return m_liste; }
    CMassnahmenListCtrl& listCtrl() { return m_listCtrl; }
    CTabellenStatic& tabelle() { return m_tabelle; }
    int selectedRow() const;

protected:
    void onInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SyncListe();
    // The texts and the record of one row, from the list to the control.
    void SyncZeile(platform::ReportListControl& l, int zeile);
    void VerbindeWertelisten();
    // Runs the editor while this workstation holds the list lock.
    void UnterSperre(const char* sperre, const std::function<void()>& editor);
    void OnSortierung();
    std::string RegistryText(const char* name) const;
    void SetRegistryText(const char* name, const std::string& text);

    platform::PrinterDefaults m_druckervorgaben;
    platform::RegistryStore m_store;
    platform::WindowDirectory m_directory;
    CMassnahmenListe m_liste;
    CMassnahmenListCtrl m_listCtrl;
    CLabelM m_label212;
    CLabelM m_label213;
    CTabellenStatic m_tabelle;
    LadeOptionen m_optionen;
    bool m_timerAktiv = false;
    bool m_beendet = false;
    // Measures whose note or title was typed into and not yet written.
    std::set<CMassnahme*> m_geaendert;
};

} // namespace measures::ui
