#include "editor/prufex_view.h"

#include "common/massnahmen_datei.h"
#include "common/pfade.h"
#include "common/protokoll_aktion.h"
#include "common/protokollnummern.h"
#include "common/pruefarten.h"
#include "common/sperrdatei.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "common/ui/massnahmen_baum_dlg.h"
#include "common/ui/protokollnummer_dlg.h"
#include "common/ui/shortcut_dlg.h"
#include "common/vorschriften.h"
#include "editor/main_frame.h"
#include "editor/prufex_app.h"
#include "editor/vorschriften_auswahl_dlg.h"
#include "platform/core/cp1252_literal.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/modal.h"
#include "platform/xml/xml_document.h"
#include "testobjects/virt_versuch.h"

#include <QResizeEvent>

namespace editor {

using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;
using platform::MB_ICONEXCLAMATION;
using platform::MB_OK;
using platform::MB_YESNOCANCEL;

bool UnterschriftDrucken = false;

namespace {

constexpr int kIdNotiz = 112;
constexpr int kIdVorschriftStatic = 211;
constexpr int kIdVorschriftButton = 105;
constexpr int kIdTabs = 1000;
constexpr int kIdSeitenbereich = 1001;

// A button takes "&" as the mark of its shortcut key; the regulation name is the user's text.
std::string alsKnopftext(const std::string& text)
{
    return common::ReplaceTextCopy(text, "&", "&&");
}

std::string keineNeueID(const platform::Error& fehler)
{
    return std::string(kKeineNeueID) + "\n\nGrund: " + common::FehlerGrund(fehler);
}

} // namespace

std::string BuildProtokollAktion(const std::string& massnahmeID, const std::string& aktion,
                                 const std::string& protokollXml)
{
    platform::XmlDocument xml;
    xml.addElem("protokoll_aktion");
    xml.setAttrib("version", "0.0.1");
    xml.addChildElem("massnahme_ID", massnahmeID);
    xml.addChildElem("aktion", aktion);
    xml.addChildSubDoc(protokollXml);
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n" + xml.getDoc();
}

CSpeichernDlg::CSpeichernDlg(QWidget* parent) : platform::Dialog(kSpeichernDlg, parent)
{
    onCommand(kIdAenderungenSpeichern, [this] {
        m_bAenderungenSpeichern = true;
        endDialog(IDOK);
    });
    onCommand(kIdSpeichernAlsNeu, [this] {
        m_bAenderungenSpeichern = false;
        endDialog(IDOK);
    });
    onCommand(kIdNichtSpeichern, [this] {
        m_bNichtSpeichern = true;
        endDialog(IDOK);
    });
}

void CSpeichernDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    // Enter at once saves the changes, as the default button says; the first button of the
    // order would otherwise take the focus and make a second protocol of them.
    setFocusTo(kIdAenderungenSpeichern);
}

CPrufexView::CPrufexView(CPrufexApp& app) : platform::Dialog(101), m_app(app), m_allgemein(app)
{
    onNotify(kIdTabs, platform::Notification::SelChange, [this](const platform::NotifyInfo&) { ZeigeTab(); });
    for (int id : {201, 202, 203, 204})
        onCommand(id, [this, id] { OnButton(id); });
    // Button 102 has no caption and no command: with no handler it stays disabled.
    onCommand(103, [this] { OnSchliessen(); });
    onCommand(104, [this] { Speichern(); });
    onCommand(kIdVorschriftButton, [this] { OnVorschriftenbezeichnung(); });
    onNotify(kIdNotiz, platform::Notification::KillFocus, [this](const platform::NotifyInfo&) { updateData(true); });
}

CPrufexView::~CPrufexView() = default;

int CPrufexView::pruefart() const
{
    return common::PruefartNummer(m_app.pruefart_ID);
}

platform::TabControl* CPrufexView::Tabs() const
{
    return control<platform::TabControl>(kIdTabs);
}

void CPrufexView::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kIdNotiz, m_strNotiz);
}

void CPrufexView::OnInitialUpdate()
{
    m_pVersuch = m_app.Versuch();
    m_pVersuch->SetPruefartVER(m_app.pruefart_VER);
    const int art = pruefart();
    m_zeile = common::FindPruefart(art, m_app.pruefart_VER);
    const QRect bereich = itemRect(kIdSeitenbereich);

    m_allgemein.m_pVersuch = m_pVersuch;
    m_allgemein.SetKopfAnzeige(this);
    m_allgemein.SetMassnahmeText(m_app.massnahme_bezeichnung + " " + m_app.massnahme_pfad);
    m_allgemein.create(this);
    m_allgemein.setGeometry(bereich);

    m_seiten = {};
    m_bKeinAllgemeinTab = false;
    // The tabs of the type's row; the pages registered for the type under them, or, while it has
    // none, an empty frame under each.
    const std::vector<std::string> labels = m_zeile ? m_zeile->tabs : std::vector<std::string>();
    const pages::base::ui::MassnahmeUmfeld massnahme{m_app.massnahme_dateipfad, m_app.massnahme_protNrPraefix,
                                                     m_app.aktion == kNeuanlage, m_app.massnahme_dateiname};
    pages::base::ui::SeitenKontext kontext{
        m_app.Captions(), m_pVersuch, &m_allgemein, art, m_pVersuch->GetPruefartVER(), massnahme};
    if (const pages::base::ui::SeitenFabrik* fabrik = pages::base::ui::TestSeitenFabrik(art)) {
        m_testSeiten = (*fabrik)(kontext);
    } else {
        for (std::size_t i = 0; i < labels.size(); ++i)
            m_testSeiten.push_back(
                pages::base::ui::TestSeite{std::make_unique<CVirtPropertyPage>(pages::base::ui::kLeereSeite)});
    }
    if (m_testSeiten.size() > 3)
        m_testSeiten.resize(3);
    for (std::size_t i = 0; i < m_testSeiten.size(); ++i) {
        CVirtPropertyPage* seite = m_testSeiten[i].seite.get();
        seite->m_pVersuch = m_pVersuch;
        const bool erstellt = seite->create(this);
        if (erstellt || !m_testSeiten[i].nurWennErstellt)
            seite->setGeometry(bereich);
        seite->hide();
        m_seiten[i] = seite;
    }
    const common::Pruefart* zeile = m_zeile;
    if (zeile && zeile->stationJeMessung)
        m_allgemein.SetStationJeMessung();
    if (zeile)
        for (int id : zeile->gesperrteAllgemeinFelder)
            pages::base::ui::EnableDlgItem(&m_allgemein, id, false);
    if (zeile && zeile->ohneAllgemeinTab) {
        m_bKeinAllgemeinTab = true;
        showItem(kIdVorschriftButton, false);
        showItem(kIdVorschriftStatic, true);
    }

    if (platform::TabControl* tabs = Tabs()) {
        tabs->deleteAllItems();
        int pos = 0;
        if (!m_bKeinAllgemeinTab)
            tabs->insertItem(pos++, "Kopfzeilen");
        for (std::size_t i = 0; i < m_testSeiten.size(); ++i)
            tabs->insertItem(pos++, i < labels.size() ? labels[i] : std::string());
        tabs->setCurSel(m_bKeinAllgemeinTab || m_testSeiten.empty() ? 0 : 1);
    }
    ZeigeTab();

    m_vorschrift.SubclassDlgItem(kIdVorschriftStatic, *this);
    const std::string vorschrift = m_pVersuch->GetAllgemeinWert(0, 1);
    setItemText(kIdVorschriftStatic, vorschrift);
    setItemText(kIdVorschriftButton, alsKnopftext(vorschrift));
    if (CMainFrame* frame = m_app.GetMainFrame())
        frame->SetTitel("Titel:  " + m_app.massnahme_bezeichnung + " " + m_app.massnahme_pfad +
                        "   Auftraggeber:  " + m_app.massnahme_auftraggeber);
    m_strNotiz = m_pVersuch->GetAllgemeinWert(2, 0);
    updateData(false);
    // What the pages show now is the protocol as opened: values they only recompute (a newer
    // evaluation) are no change of the user's and are saved with the next save.
    MerkeStand();
}

std::string CPrufexView::Stand() const
{
    return m_pVersuch->GetDatenAllgemein() + '\n' + m_pVersuch->GetDatenSpeziell();
}

void CPrufexView::MerkeStand()
{
    StoreAlleSeiten();
    m_pVersuch->ResetGeaendert();
    m_stand = Stand();
}

int CPrufexView::seitenIndex() const
{
    const platform::TabControl* tabs = Tabs();
    const int pos = tabs ? tabs->getCurSel() : 0;
    return pos + (m_bKeinAllgemeinTab ? 1 : 0);
}

void CPrufexView::ZeigeTab()
{
    if (m_aktTab >= 1 && m_aktTab <= 3 && m_seiten[std::size_t(m_aktTab - 1)])
        m_seiten[std::size_t(m_aktTab - 1)]->OnLeaveTab();
    const int index = seitenIndex();
    if (index == 0) {
        m_allgemein.show();
        for (CVirtPropertyPage* s : m_seiten)
            if (s)
                s->hide();
        setItemText(201, "Kopfzeilen");
        for (int id : {202, 203, 204})
            setItemText(id, "");
    } else if (index <= 3) {
        m_allgemein.hide();
        for (std::size_t i = 0; i < 3; ++i) {
            CVirtPropertyPage* s = m_seiten[i];
            if (!s)
                continue;
            if (int(i) == index - 1) {
                s->OnEnterTab();
                s->show();
            } else {
                s->hide();
            }
        }
        for (int k = 0; k < 4; ++k)
            setItemText(201 + k, m_app.Buttonbeschriftung[std::size_t(4 * (index - 1) + k)]);
    }
    // An empty frame stands where a type's pages are not built yet: its buttons would do nothing;
    // a built page tells which of its buttons it serves. A button without a caption serves
    // nothing either, but for the general tab's fourth button of a type that hands it to its
    // first page (when that page serves it).
    const bool knoepfe = index == 0 || SeiteGebaut(index - 1);
    for (int k = 0; k < 4; ++k) {
        const int id = 201 + k;
        bool an = knoepfe && (index == 0 || m_seiten[std::size_t(index - 1)]->KnopfBedient(k + 1));
        if (index == 0 && id == 204)
            an = an && m_zeile && m_zeile->allgemeinButton4AufSeite1 && m_seiten[0] && m_seiten[0]->KnopfBedient(4);
        else
            an = an && !itemText(id).empty();
        enableItem(id, an);
    }
    m_aktTab = index;
}

void CPrufexView::OnButton(int button)
{
    const int index = seitenIndex();
    if (index >= 1 && index <= 3) {
        CVirtPropertyPage* s = m_seiten[std::size_t(index - 1)];
        if (!s)
            return;
        switch (button) {
        case 201:
            s->OnButton1();
            break;
        case 202:
            s->OnButton2();
            break;
        case 203:
            s->OnButton3();
            break;
        default:
            s->OnButton4();
            break;
        }
        return;
    }
    if (button == 201)
        m_allgemein.OnKopfzeilen();
    else if (button == 204 && m_zeile && m_zeile->allgemeinButton4AufSeite1 && m_seiten[0])
        m_seiten[0]->OnButton4();
}

void CPrufexView::StoreAlleSeiten()
{
    m_allgemein.StoreVersuchDaten();
    for (CVirtPropertyPage* s : m_seiten)
        if (s)
            s->StoreVersuchDaten();
    m_pVersuch->SetAllgemeinWert(2, 0, m_strNotiz);
}

bool CPrufexView::PruefeSpeichern()
{
    updateData(true);
    StoreAlleSeiten();
    // Only what differs from the protocol as opened (or last saved) asks; typing a value and
    // restoring it is no change.
    if (!m_pVersuch->IsGeaendert() || Stand() == m_stand)
        return true;
    if (Speichern())
        return true;
    // A save that cannot reach the main program (it ended, or no longer knows the measure) would
    // otherwise keep the window open for good: a new protocol with its number offers no way to
    // close unsaved. The user decides, told what is lost.
    return m_nichtGespeichert && platform::messageBox(window(), kTrotzdemSchliessenFrage, cp1252<"Schließen">,
                                                      platform::MB_YESNO | platform::MB_ICONEXCLAMATION |
                                                          platform::MB_DEFBUTTON2) == platform::IDYES;
}

bool CPrufexView::PruefeSpeichernErzwungen()
{
    return PruefeSpeichern();
}

bool CPrufexView::Speichern()
{
    if (m_speichert)
        return false;
    m_speichert = true;
    struct Ende {
        bool& flag;
        ~Ende() { flag = false; }
    } ende{m_speichert};
    m_nichtGespeichert = false;
    updateData(true);
    bool ergebnis = true;
    if (m_app.aktion == kNeuanlage) {
        ergebnis = SpeichernNeuanlage();
    } else {
        // Any other hand-over action opened the protocol as an existing one: it is saved as one.
        // Taking it for "nothing to save" would report a save that never happened and let a
        // close drop the changes without a question.
        CSpeichernDlg dlg(window());
        if (dlg.DoModal() != IDOK)
            ergebnis = false;
        else if (dlg.m_bNichtSpeichern)
            return true;
        else if (dlg.m_bAenderungenSpeichern)
            ergebnis = SpeichernUeberschreiben();
        else
            ergebnis = SpeichernAlsNeu();
    }
    m_allgemein.UpdateKopfAnzeige();
    return ergebnis;
}

std::optional<std::string> CPrufexView::nummerWaehlen(common::CProtokollnummern& nummern, const std::string& start,
                                                      bool& nichtSpeichern)
{
    common::ui::CProtokollnummerDlg dlg(window());
    dlg.m_pNummern = &nummern;
    dlg.m_strKuerzel = m_pVersuch->GetPruefunterartKuerzel();
    dlg.m_strPraefix = m_app.massnahme_protNrPraefix;
    dlg.m_strStart = start;
    if (dlg.DoModal() != IDOK) {
        nichtSpeichern = dlg.m_bNichtSpeichern;
        return std::nullopt;
    }
    return dlg.m_strErgebnis;
}

void CPrufexView::zeigeNummer(const std::string& nummer)
{
    m_pVersuch->SetAllgemeinWert(1, 8, nummer);
    m_allgemein.m_strKopf[8] = nummer;
    m_allgemein.setItemText(40304, m_app.massnahme_protNrPraefix + "-" + nummer);
}

void CPrufexView::nummerNeuWaehlen()
{
    // What the editor holds is a new protocol, also after "als neues Protokoll" (the copy has its
    // own identifier and lock already): the next save asks for its number and title as for any
    // new one, and a change is never sent under the number of the protocol it was copied from.
    m_app.aktion = kNeuanlage;
    zeigeNummer({});
}

std::optional<int> CPrufexView::sendeText(const std::string& text)
{
    CMainFrame* frame = m_app.GetMainFrame();
    if (!frame)
        return std::nullopt;
    return frame->SendProtokollAktion(text);
}

bool CPrufexView::neueIDFuerNeuanlage()
{
    // The identifier belongs to another protocol of the measure: a new one, as save-as-new takes
    // it, and a later one (the taken one's lock may be free again).
    if (const auto neu = m_app.ReserviereNeueID(common::naechsteSekunde(m_pVersuch->GetID())); !neu) {
        platform::messageBox(window(), keineNeueID(neu.error()), "Speichern", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    updateData(true);
    StoreAlleSeiten();
    return true;
}

bool CPrufexView::senden(const std::string& aktion)
{
    // Whatever stops it here is no choice of the user's.
    const bool gesendet = sendenAn(aktion);
    m_nichtGespeichert = !gesendet;
    return gesendet;
}

bool CPrufexView::sendenAn(const std::string& aktionGewaehlt)
{
    if (const auto inhaber = m_app.ProtokollLockUebernommen()) {
        platform::messageBox(window(),
                             std::string(kUebernommen) + "\n\nRechner:    " + inhaber->computer() +
                                 "\nBenutzer:    " + inhaber->user() + "\nseit:    " + inhaber->zeit(),
                             "Speichern", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    std::string aktion = aktionGewaehlt;
    // A new protocol whose answer never came: exactly that text first, so it is either found
    // stored (then the current data follow as a change) or stored now.
    if (m_ausstehend) {
        const std::optional<int> antwort = sendeText(m_ausstehend->text);
        if (!antwort)
            return false;
        if (*antwort != common::kAktionAngewendet && *antwort != common::kAktionIDVergeben) {
            // Refused for its title or its number, the same text would be refused again: the next
            // save sends the protocol anew, under the title or the number then chosen.
            const bool vergeben = *antwort == common::kAktionNummerVergeben;
            if (*antwort == common::kAktionTitelFehlt || vergeben) {
                if (m_ausstehend->id == m_pVersuch->GetID()) {
                    m_neuAbgelehnt = m_pVersuch->GetID();
                    if (vergeben)
                        nummerNeuWaehlen();
                }
                m_ausstehend.reset();
            }
            platform::messageBox(window(),
                                 *antwort == common::kAktionTitelFehlt ? std::string(kTitelFehlt)
                                 : vergeben                            ? std::string(kNummerVergebenGespeichert)
                                            : kNichtGespeichert + common::AktionsFehlerGrund(*antwort),
                                 "Speichern", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        const bool diesesProtokoll = m_ausstehend->id == m_pVersuch->GetID();
        m_ausstehend.reset();
        if (*antwort == common::kAktionAngewendet)
            m_neuAbgelehnt.clear();
        if (diesesProtokoll && *antwort == common::kAktionAngewendet)
            aktion = kAendern;
        else if (diesesProtokoll && !neueIDFuerNeuanlage())
            return false;
        else if (diesesProtokoll)
            aktion = kNeuanlage;
    }
    if (aktion == kAendern && !m_neuAbgelehnt.empty() && m_neuAbgelehnt == m_pVersuch->GetID())
        aktion = kNeuanlage;
    int abgelehnt = common::kAktionNichtAngewendet;
    for (int versuch = 0;; ++versuch) {
        const std::string protokoll = m_pVersuch->WriteXml();
        if (protokoll.size() > common::kMaxSatzLaenge) {
            // The main program could never store it; saying so names what the user can do.
            if (aktion == kNeuanlage)
                m_neuAbgelehnt = m_pVersuch->GetID();
            platform::messageBox(window(), kProtokollZuLang, "Speichern", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        const std::string text = BuildProtokollAktion(m_app.massnahme_ID, aktion, protokoll);
        const std::optional<int> ergebnis = sendeText(text);
        if (!ergebnis) {
            // Perhaps stored, perhaps not: sent again, byte for byte, before the next save.
            if (aktion == kNeuanlage)
                m_ausstehend = Ausstehend{m_pVersuch->GetID(), text};
            return false;
        }
        if (*ergebnis == common::kAktionIDVergeben && aktion == kNeuanlage && versuch < 10) {
            if (!neueIDFuerNeuanlage())
                return false; // said there
            continue;
        }
        // Only the main program's word that it wrote the measure file counts as saved.
        if (*ergebnis != common::kAktionAngewendet) {
            if (aktion == kNeuanlage)
                m_neuAbgelehnt = m_pVersuch->GetID();
            if (*ergebnis == common::kAktionTitelFehlt) {
                platform::messageBox(window(), kTitelFehlt, "Speichern", MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            if (*ergebnis == common::kAktionNummerVergeben) {
                nummerNeuWaehlen();
                platform::messageBox(window(), kNummerVergebenGespeichert, "Speichern", MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            abgelehnt = *ergebnis;
            break;
        }
        m_neuAbgelehnt.clear();
        platform::messageBox(window(), kGespeichert, "Speichern", MB_OK);
        m_app.m_strProtokollNr = m_pVersuch->GetAllgemeinWert(1, 8);
        m_pVersuch->ResetGeaendert();
        m_stand = Stand();
        return true;
    }
    platform::messageBox(window(), kNichtGespeichert + common::AktionsFehlerGrund(abgelehnt), "Speichern",
                         MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool CPrufexView::SpeichernNeuanlage()
{
    const std::string nummer = m_pVersuch->GetAllgemeinWert(1, 8);
    common::CProtokollnummern nummern;
    nummern.Open(m_app.massnahme_ID);
    std::optional<std::string> neueNummer;
    if (nummer.empty()) {
        // Numbers another workstation saved into the measure since this one's overview opened it.
        // Best effort: a number still missing here is refused by the overview when the protocol is saved.
        (void)nummern.UebernimmGespeicherte(m_app.massnahme_dateipfad);
        bool nichtSpeichern = false;
        neueNummer = nummerWaehlen(nummern, "", nichtSpeichern);
        if (!neueNummer)
            return nichtSpeichern;
    }
    const std::optional<std::string> titel = WaehleTitel(m_pVersuch->GetTitelID());
    if (!titel) {
        // Not given back, the number stays reserved and the type's next protocol takes the one after it.
        if (neueNummer)
            (void)nummern.Remove(*neueNummer);
        return false;
    }
    if (neueNummer)
        zeigeNummer(*neueNummer);
    m_pVersuch->SetTitelID(*titel);
    updateData(true);
    StoreAlleSeiten();
    // The lock is held already; its line only tells other workstations the new number and title.
    (void)m_app.WriteProtokollLock(m_pVersuch->GetID());
    if (!senden(kNeuanlage))
        return false;
    m_app.aktion = kAendern;
    return true;
}

bool CPrufexView::SpeichernAlsNeu()
{
    const std::string nummer = m_pVersuch->GetAllgemeinWert(1, 8);
    common::CProtokollnummern nummern;
    nummern.Open(m_app.massnahme_ID);
    std::optional<std::string> neueNummer;
    if (nummer == m_app.m_strProtokollNr) {
        // Numbers another workstation saved into the measure since this one's overview opened it.
        // Best effort: a number still missing here is refused by the overview when the protocol is saved.
        (void)nummern.UebernimmGespeicherte(m_app.massnahme_dateipfad);
        bool nichtSpeichern = false;
        neueNummer = nummerWaehlen(nummern, nummer, nichtSpeichern);
        if (!neueNummer)
            return nichtSpeichern;
    }
    const std::optional<std::string> titel = WaehleTitel(m_pVersuch->GetTitelID());
    if (!titel) {
        // Not given back, the number stays reserved and the type's next protocol takes the one after it.
        if (neueNummer && *neueNummer != nummer)
            (void)nummern.Remove(*neueNummer);
        return false;
    }
    // The new identifier is reserved by its lock (the next free second); the old lock goes. Only
    // then do number and title change: without a new identifier they would be the opened
    // protocol's, and its next save would renumber it.
    if (const auto neu = m_app.ReserviereNeueID(); !neu) {
        // Not given back, the number stays reserved and the type's next protocol takes the one after it.
        if (neueNummer && *neueNummer != nummer)
            (void)nummern.Remove(*neueNummer);
        platform::messageBox(window(), keineNeueID(neu.error()), "Speichern", MB_OK | MB_ICONEXCLAMATION);
        m_nichtGespeichert = true;
        return false;
    }
    if (neueNummer)
        zeigeNummer(*neueNummer);
    m_pVersuch->SetTitelID(*titel);
    updateData(true);
    StoreAlleSeiten();
    // The lock is held already; its line only tells other workstations the new number and title.
    (void)m_app.WriteProtokollLock(m_pVersuch->GetID());
    return senden(kNeuanlage);
}

bool CPrufexView::SpeichernUeberschreiben()
{
    if (platform::messageBox(window(), kUeberschreibenFrage, cp1252<"Änderungen speichern">,
                             MB_YESNOCANCEL | MB_ICONEXCLAMATION) != IDYES)
        return false;
    StoreAlleSeiten();
    return senden(kAendern);
}

std::optional<std::string> CPrufexView::WaehleTitel(const std::string& titelID)
{
    common::ui::CMassnahmenBaumDlg dlg(window());
    dlg.m_typ = 1;
    dlg.m_strTitelID = titelID;
    dlg.SetTitelbaum(m_app.massnahme_baum);
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    return dlg.m_strTitelID;
}

void CPrufexView::OnSchliessen()
{
    if (CMainFrame* frame = m_app.GetMainFrame())
        frame->close();
}

void CPrufexView::OnVorschriftenbezeichnung()
{
    const std::string art = m_pVersuch->GetPruefartID().empty() ? m_app.pruefart_ID : m_pVersuch->GetPruefartID();
    common::CVorschriftenBezVerwaltung vorschriften;
    // Always true: a missing list has no rows, which is told below.
    (void)vorschriften.Load(art);
    if (vorschriften.GetAnzahl() == 0) {
        platform::messageBox(window(), kKeineVorschriften, "Vorschriftenbezeichnungen", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::optional<std::string> zeile;
    if (m_vorschriftenAuswahl) {
        zeile = m_vorschriftenAuswahl(window(), art);
    } else {
        CVorschriftenAuswahlDlg dlg(window());
        dlg.m_strPruefart = art;
        if (dlg.DoModal() == IDOK)
            zeile = dlg.m_strZeile;
    }
    if (!zeile)
        return;
    m_pVersuch->SetAllgemeinWert(0, 1, common::GetToken(*zeile, '|', 1));
    // Shown as the protocol holds it now (braces of the list become parentheses there), which is
    // what the printed protocol heads with.
    const std::string name = m_pVersuch->GetAllgemeinWert(0, 1);
    setItemText(kIdVorschriftStatic, name);
    setItemText(kIdVorschriftButton, alsKnopftext(name));
}

bool CPrufexView::ZwischenablageAktiv() const
{
    return m_zeile && m_zeile->zwischenablageSeite >= 0 && m_zeile->zwischenablageSeite < 3;
}

bool CPrufexView::SeiteGebaut(int index) const
{
    if (index < 0 || index > 2)
        return false;
    const CVirtPropertyPage* seite = m_seiten[std::size_t(index)];
    return seite && seite->templateId() != pages::base::ui::kLeereSeite;
}

bool CPrufexView::ZwischenablageBedient() const
{
    return ZwischenablageAktiv() && SeiteGebaut(m_zeile->zwischenablageSeite);
}

bool CPrufexView::ImportBedient() const
{
    return m_zeile && m_zeile->geraeteImport && SeiteGebaut(0);
}

bool CPrufexView::EinstellungenBedient() const
{
    return m_zeile && m_zeile->einstellungen && SeiteGebaut(0) && m_seiten[0]->HatEinstellungen();
}

void CPrufexView::OnZwischenablage(bool kopieren)
{
    if (!ZwischenablageAktiv())
        return;
    CVirtPropertyPage* seite = m_seiten[std::size_t(m_zeile->zwischenablageSeite)];
    if (!seite)
        return;
    if (kopieren)
        seite->CopyZwischenablage();
    else
        seite->PasteZwischenablage();
}

void CPrufexView::OnImport(bool ax01)
{
    if (!m_zeile || !m_zeile->geraeteImport || !m_seiten[0])
        return;
    if (ax01)
        m_seiten[0]->ImportAX01();
    else
        m_seiten[0]->ImportFreundl();
}

void CPrufexView::OnEinstellungen()
{
    if (m_zeile && m_zeile->einstellungen && m_seiten[0])
        m_seiten[0]->OnEinstellungen();
}

void CPrufexView::OnGeheZu()
{
    common::ui::CShortCutDlg dlg(window());
    if (dlg.ReadLocks(common::g_pfade.GetPfad(common::kPfadLock)))
        dlg.DoModal();
}

bool CPrufexView::preparePrinting(platform::PrintInfo& info)
{
    (void)info;
    return true;
}

void CPrufexView::beginPrinting(platform::DeviceContext& dc, platform::PrintInfo& info)
{
    UnterschriftDrucken =
        !m_app.Unterschrift().IsEmpty() && DruckerMitUnterschrift(m_app.UnterschriftZeile(), info.printerName);
    const platform::DeviceCaps caps = dc.deviceCaps();
    m_druckRechteck = platform::Rect{1500, -500, (caps.horzSizeMm - 5) * 100, (4 - caps.vertSizeMm) * 100};
    // The page count follows what the pages show now: text typed just before a menu command or
    // shortcut (which takes no focus) may have added pages that the first page already counts.
    updateData(true);
    StoreAlleSeiten();
    info.maxPage = m_pVersuch->GetDruckseitenanzahl();
}

void CPrufexView::printPage(platform::DeviceContext& dc, platform::PrintInfo& info)
{
    updateData(true);
    StoreAlleSeiten();
    common::g_pfade.ReadSettings();
    m_pVersuch->PrintSeite(info.currentPage, &dc, m_druckRechteck);
}

void CPrufexView::resizeEvent(QResizeEvent* event)
{
    platform::Dialog::resizeEvent(event);
    const QSize groesse = event->size();
    platform::TabControl* tabs = Tabs();
    if (groesse.isEmpty() || !tabs)
        return;
    const QRect alt = tabs->geometry();
    const int breite = groesse.width() - 4;
    const int hoehe = groesse.height() - 1;
    tabs->setGeometry(alt.left(), alt.top(), breite - alt.left(), hoehe - alt.top());
    // Each page decides whether it follows (the types whose graph grows with the window).
    for (CVirtPropertyPage* seite : m_seiten)
        if (seite)
            seite->OnViewSize(breite, hoehe);
}

} // namespace editor
