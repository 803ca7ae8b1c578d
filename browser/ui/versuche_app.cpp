#include "browser/ui/versuche_app.h"

#include "browser/uebersicht_lock.h"
#include "browser/ui/main_frame.h"
#include "browser/ui/test_driver.h"
#include "browser/ui/versuche_view.h"
#include "common/dib.h"
#include "common/pfade.h"
#include "common/system_helpers.h"
#include "common/uebergabe_datei.h"
#include "platform/ipc/message_window.h"
#include "platform/paint/font_mapper.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "renderer/protokoll_druck.h"

#include <cstdio>

namespace browser::ui {

using platform::MB_ICONERROR;
using platform::MB_OK;

CVersucheApp::CVersucheApp(StartUmgebung umgebung) : m_umgebung(std::move(umgebung)) {}

CVersucheApp::~CVersucheApp()
{
    m_testDriver.reset();
    // The frame deletes the lock file and writes the list layouts while the protocols exist.
    m_frame.reset();
}

bool CVersucheApp::InitInstance(const std::vector<std::string>& args)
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
    if (args.size() != 1) {
        platform::messageBox(nullptr, kStartFehler, "Fehler", MB_OK | MB_ICONERROR);
        return false;
    }
    // Names this browser in the locks of the editors it opens: two browsers started within one
    // second, here or on another workstation, would otherwise take each other's editors as theirs.
    // The name matters only while this browser runs and nobody reads the file's line: the start
    // does not wait for the disk to flush it.
    m_uebersichtID = common::ReserviereZeitstempel(common::g_pfade.GetPfad(common::kPfadRuntime), ".protueb",
                                                   platform::systemClock(), platform::FlushBytes::No);
    const std::string& uebergabe = args.front();
    if (!common::LoadFirmenlogo(m_logo, m_umgebung.programmOrdner)) {
        platform::messageBox(common::kLogoFehler, MB_OK | MB_ICONERROR);
        return false;
    }
    // Only a plain name of the runtime folder is read: the argument must not lead elsewhere.
    if (!common::IstEinfacherDateiname(uebergabe)) {
        platform::messageBox(common::KeinUebergabeName(uebergabe), MB_OK | MB_ICONERROR);
        return false;
    }
    const std::filesystem::path pfad = std::filesystem::path(common::g_pfade.GetPfad(common::kPfadRuntime)) / uebergabe;
    // The fonts are read while the protocols load: the window's first text then costs little.
    platform::FontWarmUp schriften;
    if (!m_protokolle.LoadUebersicht(pfad, [&schriften](std::string_view text) {
            schriften.wait();
            platform::messageBox(text, MB_OK);
        }))
        return false;
    if (!m_versuchsarten.Load()) {
        std::fprintf(stderr, "lor1: the test-type catalogue cannot be loaded\n");
        return false;
    }
    // A measure without a signature prints without one.
    (void)LoadMassnahmenUnterschrift();
    // Printed protocol pages draw through the renderer, with this program's logo and signature.
    renderer::registerRenderer(renderer::DruckUmgebung{&m_logo, &m_unterschrift, &UnterschriftDrucken});

    schriften.wait();
    m_frame = std::make_unique<CMainFrame>(*this);
    if (!m_frame->Create()) {
        std::fprintf(stderr, "lor1: the main window cannot be created\n");
        m_frame.reset();
        return false;
    }
    m_frame->show();
    m_testDriver = StartTestDriver(*this);
    return true;
}

void CVersucheApp::BeendenOhneFrage()
{
    if (m_frame)
        m_frame->BeendenOhneFrage();
}

bool CVersucheApp::LoadMassnahmenUnterschrift()
{
    const std::string schluessel = GetMassnahmeDateiname(m_protokolle.GetMassnahmeninfo("massnahme_dateipfad"));
    const std::filesystem::path pfad = std::filesystem::path(common::g_pfade.GetPfad(common::kPfadDb)) /
                                       "unterschriften" / ("[" + schluessel + "].unterschrift");
    return common::LoadUnterschrift(m_unterschrift, m_unterschriftZeile, pfad);
}

void CVersucheApp::SetQuerformat(bool querformat)
{
    m_drucker.orientation = querformat ? platform::PageOrientation::Landscape : platform::PageOrientation::Portrait;
}

void CVersucheApp::OnAppAbout()
{
    platform::Dialog about(100);
    about.runModal(m_frame.get());
}

} // namespace browser::ui
