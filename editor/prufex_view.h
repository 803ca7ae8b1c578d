#pragma once

#include "common/dib.h"
#include "common/ui/label.h"
#include "editor/allgemeine_daten_pp.h"
#include "pages/base/ui/test_seiten.h"
#include "platform/core/cp1252_literal.h"
#include "platform/paint/printing.h"
#include "platform/ui/dialog.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace common {
class CProtokollnummern;
struct Pruefart;
} // namespace common

// The editor's form view (template 101): head line with the internal note, the save and close
// buttons, the regulation-name button, four page buttons and the tab control with the
// general-data page and the test pages of the protocol's type. Saves by sending the protocol to
// the main program, closes with the save question and prints through the test object.
namespace editor {

class CPrufexApp;
using pages::base::ui::CVirtPropertyPage;

inline constexpr const char* kGespeichert = "Protokoll wurde gespeichert!";
// No new identifier for a new protocol: its lock file could not be made (the reason follows).
inline constexpr const char* kKeineNeueID =
    cp1252<"Das Protokoll wurde NICHT gespeichert!\n"
           "Die Sperrdatei des neuen Protokolls ließ sich nicht anlegen; die Daten bleiben im Protokollprogramm.">;
inline constexpr const char* kNichtGespeichert =
    cp1252<"Das Protokoll wurde NICHT gespeichert!\n"
           "Das Hauptprogramm hat es nicht übernommen; die Daten bleiben im Protokollprogramm.">;
// The title chosen for a new protocol was removed in the overview since this editor was opened.
inline constexpr const char* kTitelFehlt =
    cp1252<"Das Protokoll wurde NICHT gespeichert!\n"
           "Der gewählte Titel existiert in der Maßnahme nicht mehr. Bitte speichern Sie erneut und wählen Sie einen "
           "anderen Titel; die Daten bleiben im Protokollprogramm.">;
// The chosen protocol number was saved meanwhile with another protocol (on another workstation).
inline constexpr const char* kNummerVergebenGespeichert =
    cp1252<"Das Protokoll wurde NICHT gespeichert!\n"
           "Diese Protokollnummer ist zwischenzeitlich vergeben worden! Bitte speichern Sie erneut und wählen Sie eine "
           "andere Nummer; die Daten bleiben im Protokollprogramm.">;
// Another editor has taken the protocol over meanwhile (this one's lock counted as left behind):
// what it saved must not be overwritten unseen. The holder follows.
inline constexpr const char* kUebernommen = "Das Protokoll wurde NICHT gespeichert!\n"
                                            "Es wird inzwischen in einem anderen Protokollprogramm bearbeitet. "
                                            "Speichern Sie es als neues Protokoll; die Daten bleiben im "
                                            "Protokollprogramm.";
// The measure file holds a protocol in one record of at most common::kMaxSatzLaenge bytes.
inline constexpr const char* kProtokollZuLang =
    cp1252<"Das Protokoll wurde NICHT gespeichert!\n"
           "Es ist zu lang für die Maßnahmendatei. Bitte kürzen Sie die Texte (z.B. "
           "die Bemerkungen); die Daten bleiben im Protokollprogramm.">;
inline constexpr const char* kTrotzdemSchliessenFrage =
    "Das Protokoll konnte nicht gespeichert werden.\nSoll das Fenster trotzdem geschlossen werden? "
    "Die Eingaben gehen dabei verloren.";
inline constexpr const char* kUeberschreibenFrage =
    cp1252<"Die Daten des Protokolls werden mit den Änderungen überschrieben.\nWollen Sie trotzdem fortfahren?">;
inline constexpr const char* kKeineVorschriften =
    "Es wurden noch keine alternativen Vorschriftenbezeichnungen erfasst!";
inline constexpr int kSpeichernDlg = 134;
inline constexpr int kIdSpeichernAlsNeu = 11302;
inline constexpr int kIdAenderungenSpeichern = 11301;
inline constexpr int kIdNichtSpeichern = 110;

// Set per print job when the measure's signature is to be printed on the chosen printer; the
// page renderer reads it.
extern bool UnterschriftDrucken;

using common::DruckerMitUnterschrift;

// The "protokoll_aktion" text sent to the main program.
std::string BuildProtokollAktion(const std::string& massnahmeID, const std::string& aktion,
                                 const std::string& protokollXml);

// The save choice of an opened protocol.
class CSpeichernDlg : public platform::Dialog {
public:
    explicit CSpeichernDlg(QWidget* parent = nullptr);
    bool m_bAenderungenSpeichern = true;
    bool m_bNichtSpeichern = false;

protected:
    void onInitDialog() override;
};

class CPrufexView : public platform::Dialog, public platform::PrintClient {
public:
    // Stands in for this view's regulation-name choice while set (an empty function restores
    // it): gets the test type and returns the chosen row text on OK.
    using VorschriftenAuswahl = std::function<std::optional<std::string>(QWidget* parent, const std::string& pruefart)>;
    void SetVorschriftenAuswahl(VorschriftenAuswahl auswahl) { m_vorschriftenAuswahl = std::move(auswahl); }

    explicit CPrufexView(CPrufexApp& app);
    ~CPrufexView() override;

    void OnInitialUpdate();
    void ZeigeTab();
    void OnButton(int button); // 201 to 204
    void StoreAlleSeiten();
    // Asks to save when the user's data differ from the protocol as opened or last saved.
    bool PruefeSpeichern();
    bool PruefeSpeichernErzwungen();
    bool Speichern();
    // A save is under way (its dialogs, or the wait for the main program's answer, which still
    // serves incoming texts): a close request meanwhile must not start a second save.
    bool Speichert() const { return m_speichert; }
    bool SpeichernNeuanlage();
    bool SpeichernAlsNeu();
    bool SpeichernUeberschreiben();
    std::optional<std::string> WaehleTitel(const std::string& titelID);
    void OnSchliessen();
    void OnVorschriftenbezeichnung();
    void OnZwischenablage(bool kopieren);
    void OnImport(bool ax01);
    void OnEinstellungen();
    void OnGeheZu();
    bool ZwischenablageAktiv() const;
    // The type's pages are built (not an empty frame) at index 0 to 2.
    bool SeiteGebaut(int index) const;
    // The clipboard commands and the device imports reach a built page of a type that has them.
    bool ZwischenablageBedient() const;
    bool ImportBedient() const;
    bool EinstellungenBedient() const;

    // Printing through the test object.
    bool preparePrinting(platform::PrintInfo& info) override;
    void beginPrinting(platform::DeviceContext& dc, platform::PrintInfo& info) override;
    void printPage(platform::DeviceContext& dc, platform::PrintInfo& info) override;
    platform::Rect DruckRechteck() const { return m_druckRechteck; }

    CAllgemeineDatenPP& AllgemeineDaten() { return m_allgemein; }
    CVirtPropertyPage* Seite(int index) const { return m_seiten[std::size_t(index)]; }
    int AktuellerTab() const { return m_aktTab; }
    bool OhneAllgemeinTab() const { return m_bKeinAllgemeinTab; }
    platform::TabControl* Tabs() const;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int seitenIndex() const;
    // Sends the protocol to the main program as the action; false when it was not stored
    // (the user has been told why).
    bool senden(const std::string& aktion);
    bool sendenAn(const std::string& aktion);
    std::optional<int> sendeText(const std::string& text);
    bool neueIDFuerNeuanlage();
    std::optional<std::string> nummerWaehlen(common::CProtokollnummern& nummern, const std::string& start,
                                             bool& nichtSpeichern);
    void zeigeNummer(const std::string& nummer);
    // A number refused as taken: the protocol is a new one without a number, to be saved as such.
    void nummerNeuWaehlen();
    int pruefart() const;
    // The test object's two data texts; MerkeStand stores every page and keeps them as the
    // state that closing compares with.
    std::string Stand() const;
    void MerkeStand();

    CPrufexApp& m_app;
    VorschriftenAuswahl m_vorschriftenAuswahl;
    std::string m_stand;
    CAllgemeineDatenPP m_allgemein;
    std::vector<pages::base::ui::TestSeite> m_testSeiten;
    std::array<CVirtPropertyPage*, 3> m_seiten{};
    common::ui::CLabel m_vorschrift;
    std::string m_strNotiz;
    int m_aktTab = -1;
    bool m_bKeinAllgemeinTab = false;
    platform::Rect m_druckRechteck;
    testobjects::CVirtVersuch* m_pVersuch = nullptr;
    const common::Pruefart* m_zeile = nullptr; // the row of the protocol's test type and variant
    // A new protocol sent without an answer: its identifier and the exact text.
    struct Ausstehend {
        std::string id;
        std::string text;
    };
    std::optional<Ausstehend> m_ausstehend;
    // The identifier of a protocol sent as new that the main program refused: not in the
    // measure, so its next save is a new protocol again, whatever the save choice.
    std::string m_neuAbgelehnt;
    bool m_speichert = false;
    // The last save failed on its way to the main program (not left by the user).
    bool m_nichtGespeichert = false;
};

} // namespace editor
