#include "measures/ui/massnahmen_app.h"

#include "common/registry_values.h"
#include "common/system_helpers.h"
#include "measures/aktionslog.h"
#include "measures/massnahmen_aenderung.h"
#include "measures/resource_file.h"
#include "measures/sperren_pruefung.h"
#include "measures/startup.h"
#include "measures/ui/dialoge.h"
#include "measures/ui/main_frame.h"
#include "measures/ui/massnahmen_view.h"
#include "measures/ui/test_driver.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/system.h"
#include "platform/ipc/message_window.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"

#include <cstdio>
#include <system_error>

namespace measures::ui {

std::string KeinZugriffAufDatenOrdner(const std::string& ordner)
{
    char text[1024];
    std::snprintf(text, sizeof text,
                  cp1252<"Der Zugriff auf den Daten-Ordner '%s'\nist nicht möglich! Das Programm wird beendet.\n">,
                  ordner.c_str());
    return text;
}

std::string AusgeblendeteNichtGelesen(const std::string& pfad, const std::string& grund)
{
    return cp1252<"FEHLER:\nDie Liste der ausgeblendeten Maßnahmen \""> + pfad + "\" kann nicht gelesen werden.\n" +
           grund + "\nDas Programm wird beendet.";
}

namespace fs = std::filesystem;

CMassnahmenApp::CMassnahmenApp(fs::path programmOrdner, platform::RegistryStore store,
                               platform::WindowDirectory directory)
    : m_programmOrdner(std::move(programmOrdner)), m_store(std::move(store)), m_directory(std::move(directory))
{
}

CMassnahmenApp::~CMassnahmenApp() = default;

bool CMassnahmenApp::InitInstance()
{
    // Qt's print, preview and file dialogs and the edit menus speak German like the program.
    (void)platform::installQtTranslations(); // without the file they stay English, nothing else
    platform::limitPaintThreads();
    // The application's title names its profile and captions the messages that bring none of
    // their own (not the name of the executable).
    platform::setApplicationTitle(kProfilProgramm);
    if (const std::string fehler = common::PruefeRuntimeOrdner(); !fehler.empty()) {
        platform::messageBox(nullptr, fehler, "Fehler", platform::MB_ICONERROR);
        return false;
    }
    if (!m_guard.Create(128))
        return false;
    // Relative names (the logo, a relative data folder in "datapfad.dat") are resolved in the
    // program folder, as the browser and the editor resolve them: the data folder that is
    // checked, given its folders and its version here is the one the whole run works on. The
    // siblings are nevertheless always started by absolute path.
    std::error_code ec;
    fs::current_path(m_programmOrdner, ec);
    m_pfade.readDatenpfadFrom(m_programmOrdner);
    const std::string daten = m_pfade.GetPfad(common::kPfadDaten);
    if (!fs::is_directory(daten, ec)) {
        platform::messageBox(nullptr, KeinZugriffAufDatenOrdner(platform::nativeToCp1252(daten)), kKeinZugriffTitel,
                             platform::MB_ICONERROR);
        return false;
    }
    const fs::path lock = m_pfade.GetPfad(common::kPfadLock);
    CreateDatenOrdner(m_pfade.GetPfad(common::kPfadMassnahmen), m_pfade.GetPfad(common::kPfadRuntime), lock,
                      m_pfade.GetPfad(common::kPfadTmp));

    std::string eigene, neuere;
    if (!CheckAktuelleVersion(daten, platform::programVersion().parts, eigene, neuere)) {
        CVeralteteVersionDlg dlg;
        dlg.m_strEigeneVersion = eigene;
        dlg.m_strNeuesteVersion = VersionAusGespeichert(neuere);
        if (dlg.runModal() != platform::IDOK)
            return false;
    }

    CResourceFile logo;
    std::string logoBytes;
    if (logo.Open(nullptr, "IDU_BINARY_DEFAULT_SYS", "BINARY"))
        logoBytes.assign(reinterpret_cast<const char*>(logo.GetData()), logo.GetSize());
    // A logo that cannot be checked or renewed leaves the one there; the pages print what they find.
    (void)PruefeStandardLogo(m_programmOrdner, logoBytes);

    CleanupRuntimeDateien(m_pfade.GetPfad(common::kPfadRuntime), std::chrono::system_clock::now());
    // The number of rests removed is only of interest to tests.
    (void)CleanupAbgebrocheneSpeicherungen({daten, m_pfade.GetPfad(common::kPfadMassnahmen), lock, lock / "p",
                                            m_pfade.GetPfad(common::kPfadTmp), m_pfade.GetPfad(common::kPfadDb)},
                                           std::chrono::system_clock::now());
    RaeumeMassnahmenOrdnerAuf(m_pfade.GetPfad(common::kPfadMassnahmen));
    // The built-in catalogue: always there.
    (void)m_versuchsarten.Load();
    const fs::path ausgeblendet = fs::path(m_pfade.GetPfad(common::kPfadDb)) / "ausgeblMassn.db";
    if (platform::Error fehler; !LoadAusgeblendeteMassnahmen(ausgeblendet, m_ausgeblendet, &fehler)) {
        // Without the list every hidden measure would be shown again: the start ends, with the
        // reason for the user and on standard error.
        std::fprintf(stderr, "lor: the list of hidden measures %s cannot be read; the start ends: %s\n",
                     ausgeblendet.c_str(), fehler.message.c_str());
        platform::messageBox(
            nullptr,
            AusgeblendeteNichtGelesen(platform::nativeToCp1252(ausgeblendet.string()), common::FehlerGrund(fehler)),
            "Fehler", platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }

    const Workstation ws = Workstation::current();
    m_frame = std::make_unique<CMainFrame>(lock.string(), ws.computer, ws.user, m_directory);
    m_view = new CMassnahmenView(m_store, m_directory);
    if (!m_view->create(m_frame.get())) {
        m_frame.reset();
        return false;
    }
    m_frame->setView(m_view);

    LadeOptionen o;
    o.massnahmenOrdner = m_pfade.GetPfad(common::kPfadMassnahmen);
    o.runtimeOrdner = m_pfade.GetPfad(common::kPfadRuntime);
    o.lockOrdner = lock;
    o.tmpOrdner = m_pfade.GetPfad(common::kPfadTmp);
    o.programmOrdner = m_programmOrdner;
    o.ausgeblendet = m_ausgeblendet;
    o.sortierung =
        common::CRegistryDword("Software\\Dalvo Pemrit GmbH\\Lor2011.n\\lor.exe\\sortierungMassn", 0, false, m_store)
            .Get();
    o.zeitstempel = ReserviereLaufZeitstempel(o.runtimeOrdner);
    o.workstation = ws;
    o.laufIDs = LaufIDsLaufenderFenster(lock, ws);
    std::vector<std::string> hinweise;
    m_view->OnInitialUpdate(o, hinweise);
    m_frame->GroesseNachForm();
    m_frame->show();
    m_testDriver = StartTestDriver(*this);
    for (const std::string& h : hinweise)
        platform::messageBox(m_frame.get(), h, kUngesichertTitel, platform::MB_ICONEXCLAMATION);
    for (const std::string& grund : m_view->liste().NichtGeladen())
        platform::messageBox(m_frame.get(), grund, kNichtGeladenTitel, platform::MB_ICONEXCLAMATION);
    return true;
}

void CMassnahmenApp::BeendenOhneFrage()
{
    if (m_frame)
        m_frame->BeendenOhneFrage();
}

} // namespace measures::ui
