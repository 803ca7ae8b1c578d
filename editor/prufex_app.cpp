#include "editor/prufex_app.h"

#include "common/control_texts.h"
#include "common/dib.h"
#include "common/lock_line.h"
#include "common/massnahmen_datei.h"
#include "common/pfade.h"
#include "common/protokoll_uebergabe.h"
#include "common/pruefarten.h"
#include "common/system_helpers.h"
#include "common/vorschriften.h"
#include "editor/main_frame.h"
#include "editor/prufex_view.h"
#include "editor/test_driver.h"
#include "pages/base/ui/virt_property_page.h"
#include "pages/base/zwischenablage.h"
#include "platform/core/atomic_file.h"
#include "platform/core/files.h"
#include "platform/core/system.h"
#include "platform/ipc/message_sender.h"
#include "platform/ipc/message_window.h"
#include "platform/ipc/window_directory.h"
#include "platform/resources/resource_set.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal.h"
#include "platform/ui/program_end.h"
#include "platform/ui/services.h"
#include "renderer/protokoll_druck.h"
#include "testobjects/versuche.h"

#include <QEventLoop>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace editor {

using platform::MB_ICONERROR;
using platform::MB_OK;

namespace {

// How long a second start of a protocol waits for the window of this workstation's editor that
// holds it, and how often it looks.
constexpr std::chrono::seconds kWartenAufEditor{20};
constexpr int kWartenTakt = 100;

} // namespace

CPrufexApp::CPrufexApp(StartUmgebung umgebung) : m_umgebung(std::move(umgebung)) {}

CPrufexApp::~CPrufexApp()
{
    m_testDriver.reset();
    ExitInstance();
}

bool CPrufexApp::InitInstance(const std::string& befehlszeile)
{
    // Qt's print, preview and file dialogs and the edit menus speak German like the program.
    (void)platform::installQtTranslations(); // without the file they stay English, nothing else
    platform::limitPaintThreads();
    platform::setApplicationTitle(kAnwendungsTitel);
    if (const std::string fehler = common::PruefeRuntimeOrdner(); !fehler.empty()) {
        platform::messageBox(nullptr, fehler, "Fehler", MB_OK | MB_ICONERROR);
        return false;
    }
    common::g_pfade.readDatenpfadFrom(m_umgebung.programmOrdner);
    if (!common::LoadFirmenlogo(m_logo, m_umgebung.programmOrdner)) {
        platform::messageBox(common::kLogoFehler, MB_OK | MB_ICONERROR);
        return false;
    }
    // Printed pages draw through the renderer, with this program's logo and signature.
    renderer::registerRenderer(renderer::DruckUmgebung{&m_logo, &m_unterschrift, &UnterschriftDrucken});
    m_strBefehlszeile = befehlszeile;
    pages::base::ui::CVirtPropertyPage::SetZwischenablageOrdner(m_umgebung.programmOrdner /
                                                                pages::base::kZwischenablageOrdner);
    // The command line names a file of the runtime folder and nothing else.
    if (!common::IstEinfacherDateiname(befehlszeile)) {
        platform::messageBox(common::KeinUebergabeName(befehlszeile), MB_OK | MB_ICONERROR);
        return false;
    }
    if (!ReadProtokoll4Protokollprogramm())
        return false;
    if (!NimmProtokollLock()) {
        std::fprintf(stderr, "lor2: protocol lock of \"%s\" not taken\n",
                     m_pVersuch ? m_pVersuch->GetID().c_str() : "");
        return false;
    }
    if (aktion != kNeuanlage && !LadeGespeichertenStand())
        return false;
    // The built-in table: always there.
    (void)m_captions.Load();
    if (!m_versuchsarten.Load())
        platform::messageBox(kVersuchsartenProblem, MB_OK);
    // A measure without a signature prints without one.
    (void)LoadMassnahmeUnterschrift();

    m_frame = std::make_unique<CMainFrame>(*this);
    if (!m_frame->Create()) {
        std::fprintf(stderr, "lor2: the main window cannot be created\n");
        m_frame.reset();
        return false;
    }
    m_frame->show();
    m_testDriver = StartTestDriver(*this);
    return true;
}

int CPrufexApp::ExitInstance()
{
    if (m_beendet)
        return 0;
    m_beendet = true;
    m_frame.reset();
    m_sperre.freigeben();
    m_pVersuch.reset();
    return 0;
}

void CPrufexApp::BeendenOhneFrage()
{
    if (m_frame && m_frame->GetMessageWindow())
        m_frame->GetMessageWindow()->close();
    m_sperre.freigeben();
}

bool CPrufexApp::ReadProtokoll4Protokollprogramm()
{
    const std::filesystem::path datei =
        std::filesystem::path(common::g_pfade.GetPfad(common::kPfadRuntime)) / m_strBefehlszeile;
    auto gelesen = common::ReadProtokollUebergabe(datei);
    if (!gelesen) {
        // Only a text that is no XML is worth a message box; every other refusal ends the start
        // silently, with its reason for whoever started the program.
        std::fprintf(stderr, "lor2: hand-over %s not read: %s\n", gelesen.error().path.c_str(),
                     gelesen.error().message.c_str());
        if (gelesen.error().code == common::kUebergabeKeinXml)
            platform::messageBox(kSetDocFehler, MB_OK);
        return false;
    }
    const common::ProtokollUebergabe& u = gelesen.value();
    protokolluebersichtID = u.protokolluebersichtID;
    pruefart_ID = u.pruefart_ID;
    pruefart_VER = std::atoi(u.pruefart_VER.c_str());
    aktion = u.aktion;
    massnahme_ID = u.infos.massnahme_ID;
    massnahme_bezeichnung = u.infos.massnahme_bezeichnung;
    massnahme_protNrPraefix = u.infos.massnahme_protNrPraefix;
    massnahme_auftraggeber = u.infos.massnahme_auftraggeber;
    massnahme_fusstext = u.infos.massnahme_fusstext;
    massnahme_unterschrift = u.infos.massnahme_unterschrift;
    massnahme_pfad = u.infos.massnahme_pfad;
    massnahme_dateiname = u.infos.massnahme_dateiname;
    massnahme_dateipfad = u.infos.massnahme_dateipfad;
    massnahme_baum = u.massnahme_baum;
    return LadeVersuch(u.protokoll);
}

bool CPrufexApp::LadeVersuch(const std::string& protokoll)
{
    m_protokollText = protokoll;
    const int pruefart = common::PruefartNummer(pruefart_ID);
    // The templates of the print tables come from the pages this program links.
    m_pVersuch =
        testobjects::createVersuch(pruefart, pruefart_VER, testobjects::VorlagenAus(platform::programResources()));
    if (!m_pVersuch) {
        std::fprintf(stderr, "lor2: test type \"%s\" has no editor\n", pruefart_ID.c_str());
        return false;
    }
    SetButtonbeschriftungen(pruefart);
    m_pVersuch->SetPruefartVER(pruefart_VER);
    // A hand-over without a readable protocol opens an empty one, as for a new protocol.
    (void)m_pVersuch->ReadXml(protokoll, aktion == kNeuanlage);
    // The browser hands over every protocol with its own test type. A protocol of another type
    // would be shown on pages that are not its own, and a save would write their fields over it.
    if (const std::string eigene = m_pVersuch->GetPruefartID();
        !eigene.empty() && common::PruefartNummer(eigene) != pruefart) {
        std::fprintf(stderr, "lor2: the protocol is of test type \"%s\", the hand-over names \"%s\"\n", eigene.c_str(),
                     pruefart_ID.c_str());
        m_pVersuch.reset();
        return false;
    }
    m_pVersuch->SetMassnahmeInfos(massnahme_bezeichnung + "|" + m_pVersuch->GetAllgemeinWert(1, 1) + "|" +
                                      massnahme_auftraggeber + "|" + massnahme_protNrPraefix,
                                  massnahme_fusstext);
    m_strProtokollNr = m_pVersuch->GetAllgemeinWert(1, 8);
    if (m_pVersuch->GetAllgemeinWert(0, 1).empty()) {
        common::CVorschriftenBezVerwaltung vorschriften;
        // Always true: a missing list gives no default name.
        (void)vorschriften.Load(pruefart_ID);
        std::string name = vorschriften.GetVorgabe();
        if (name.empty())
            name = m_pVersuch->m_strTitel;
        m_pVersuch->SetAllgemeinWert(0, 1, name);
    }
    return true;
}

bool CPrufexApp::LadeGespeichertenStand()
{
    // The browser read the protocol when it started; another workstation may have saved it
    // since. Now that the lock keeps every other editor off it, the editor starts from what the
    // measure file holds, so that a save never puts back what that workstation replaced.
    const std::string id = m_pVersuch->GetID();
    const std::optional<std::string> gespeichert = common::LeseGespeichertenProtokollText(massnahme_dateipfad, id);
    if (!gespeichert || *gespeichert == m_protokollText)
        return true;
    if (!LadeVersuch(*gespeichert) || m_pVersuch->GetID() != id)
        return false;
    // The lock is held either way; its line only tells other workstations what this one shows.
    (void)m_sperre.setzeRuns(LockRuns(id));
    return true;
}

void CPrufexApp::SetButtonbeschriftungen(int pruefart)
{
    const common::Pruefart* zeile = common::FindPruefart(pruefart, pruefart_VER);
    for (std::size_t i = 0; i < Buttonbeschriftung.size(); ++i)
        Buttonbeschriftung[i] = zeile ? zeile->Button(int(i)) : std::string();
}

std::filesystem::path CPrufexApp::LockDatei(const std::string& id) const
{
    return std::filesystem::path(common::g_pfade.GetPfad(common::kPfadLock)) / "p" / id;
}

common::SperrRuns CPrufexApp::LockRuns(const std::string& id) const
{
    return {
        {"protuebID", protokolluebersichtID},
        {"ID", id},
        {"protID", m_pVersuch->GetAllgemeinWert(1, 8)},
        {"text1", m_pVersuch->GetAllgemeinWert(0, 1)},
        {"computer", common::GetRechnerName()},
        {"user", common::GetBenutzerName()},
        {"massnahmeID", massnahme_ID},
        {"massnahmeDateiname", GetMassnahmeDateiname(massnahme_dateipfad)},
    };
}

bool CPrufexApp::NimmProtokollLock()
{
    if (!m_pVersuch)
        return false;
    // The identifier comes from the protocol text: it must not name a file outside the folder.
    const std::string id = m_pVersuch->GetID();
    if (!common::IstEinfacherDateiname(id)) {
        std::fprintf(stderr, "lor2: the protocol identifier \"%s\" is no plain file name\n", id.c_str());
        return false;
    }
    const std::filesystem::path ordner = LockDatei(id).parent_path();
    std::error_code ec;
    std::filesystem::create_directories(ordner, ec);
    if (aktion == kNeuanlage) {
        auto r = common::reserviereID(ordner, id, common::naechsteSekunde,
                                      [this](const std::string& kandidat) { return LockRuns(kandidat); });
        if (!r) {
            std::fprintf(stderr, "lor2: Protokoll-ID nicht reserviert: %s\n", r.error().message.c_str());
            return false;
        }
        m_pVersuch->SetID(r.value().id);
        m_sperrID = r.value().id;
        m_sperre = std::move(r.value().sperre);
        return true;
    }
    common::SperrInhaber inhaber;
    auto r = common::Sperrdatei::versuchen(LockDatei(id), LockRuns(id), common::programmSperrZeiten(), &inhaber);
    if (r) {
        m_sperrID = id;
        m_sperre = std::move(r.value());
        return true;
    }
    if (r.error().code != EBUSY) {
        std::fprintf(stderr, "lor2: Protokoll-Sperre nicht angelegt: %s\n", r.error().message.c_str());
        return false;
    }
    // One editor per protocol: the one that has it comes to the front, or its holder is named.
    const bool hier = common::lockValueEquals(inhaber.computer(), common::GetRechnerName()) &&
                      common::lockValueEquals(inhaber.user(), common::GetBenutzerName());
    if (!hier || !EigenenEditorNachVorn(inhaber, id))
        platform::messageBox(kProtokollInBearbeitung + ("\n\nRechner:    " + inhaber.computer() + "\nBenutzer:    " +
                                                        inhaber.user() + "\nseit:    " + inhaber.zeit()),
                             MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
}

bool CPrufexApp::EigenenEditorNachVorn(const common::SperrInhaber& inhaber, const std::string& id)
{
    const std::string text = common::inDenVordergrund(id);
    if (!common::istVonDieserMaschine(inhaber, common::SperrKennung::dieserProzess()))
        return platform::sendTextToTitled(common::kEditorTitleText, text) > 0;
    // A second double click comes while the first editor still loads the protocol: its window
    // is not there yet. It is waited for as long as that editor runs; should it never show one,
    // it ends without one, and this start has nothing to say either.
    const std::int64_t pid = std::strtoll(inhaber.wert("pid").c_str(), nullptr, 10);
    const std::uint64_t start = std::strtoull(inhaber.wert("start").c_str(), nullptr, 10);
    const auto ende = std::chrono::steady_clock::now() + kWartenAufEditor;
    const platform::WindowDirectory verzeichnis;
    while (!platform::ProgramEnd::requested() && std::chrono::steady_clock::now() < ende &&
           platform::processStartTime(pid) == start) {
        for (const platform::WindowEntry& fenster : verzeichnis.findByTitle(common::kEditorTitleText))
            if (fenster.record.processId == pid && platform::sendText(fenster, text, verzeichnis))
                return true;
        // Texts to this program's own windows are served meanwhile (there are none but in tests).
        QEventLoop warten;
        QTimer::singleShot(kWartenTakt, &warten, &QEventLoop::quit);
        warten.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

bool CPrufexApp::WriteProtokollLock(const std::string& id)
{
    if (!m_pVersuch || !common::IstEinfacherDateiname(id))
        return false;
    if (m_sperre.gehalten() && m_sperrID == id)
        return m_sperre.setzeRuns(LockRuns(id)).ok();
    std::error_code ec;
    std::filesystem::create_directories(LockDatei(id).parent_path(), ec);
    auto r = common::Sperrdatei::reservieren(LockDatei(id), LockRuns(id));
    if (!r)
        return false;
    m_sperre = std::move(r.value());
    m_sperrID = id;
    return true;
}

void CPrufexApp::DeleteProtokollLock(const std::string& id)
{
    if (m_sperre.gehalten() && m_sperrID == id)
        m_sperre.freigeben();
}

std::optional<common::SperrInhaber> CPrufexApp::ProtokollLockUebernommen() const
{
    if (!m_pVersuch || !m_sperre.gehalten() || m_sperrID != m_pVersuch->GetID() || m_sperre.istNochUnsere())
        return std::nullopt;
    common::SperrInhaber inhaber = common::leseSperre(LockDatei(m_sperrID));
    if (inhaber.token().empty() || inhaber.token() == m_sperre.token())
        return std::nullopt;
    return inhaber;
}

platform::Result<void> CPrufexApp::ReserviereNeueID(const std::string& ab)
{
    if (!m_pVersuch)
        return platform::makeError(EINVAL, "no protocol");
    // Time stamps of one century compare as texts.
    const std::string jetzt = common::GetTimestampCompact();
    const std::string start = ab.size() == jetzt.size() && ab > jetzt ? ab : jetzt;
    auto r = common::reserviereID(LockDatei("x").parent_path(), start, common::naechsteSekunde,
                                  [this](const std::string& kandidat) { return LockRuns(kandidat); });
    if (!r)
        return r.error();
    // The old lock goes only after the new one is held.
    m_pVersuch->SetID(r.value().id);
    m_sperre = std::move(r.value().sperre);
    m_sperrID = r.value().id;
    return {};
}

bool CPrufexApp::LoadMassnahmeUnterschrift()
{
    const std::filesystem::path pfad = std::filesystem::path(common::g_pfade.GetPfad(common::kPfadDb)) /
                                       "unterschriften" /
                                       ("[" + GetMassnahmeDateiname(massnahme_dateipfad) + "].unterschrift");
    return common::LoadUnterschrift(m_unterschrift, m_unterschriftZeile, pfad);
}

void CPrufexApp::OnAppAbout()
{
    platform::Dialog about(100);
    about.runModal(m_frame.get());
}

} // namespace editor
