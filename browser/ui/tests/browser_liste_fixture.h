#pragma once

#include "browser/ui/main_frame.h"
#include "browser/ui/messungs_list_ctrl.h"
#include "browser/ui/tests/browser_ui_test_support.h"
#include "browser/ui/versuche_app.h"
#include "browser/ui/versuche_view.h"
#include "platform/core/cp1252_literal.h"

#include <gtest/gtest.h>
#include <memory>

namespace browser::ui {

// A browser on the fixture's measure plus three protocols with measurements:
// M1 (title B, 1001, two rows), M2 (title C, 1002, one row), M3 (title D, 1000, one row).
class BrowserListeTest : public ::testing::Test {
protected:
    // With messungenZeigen the measurement list is filled as when its tab has been shown; with
    // allein the browser is opened for the title alone (no chosen title).
    void starte(const std::string& titel = "0", bool messungenZeigen = true, bool allein = false)
    {
        common::ui::CProtokollListCtrl::ResetGemeinsamerZustand();
        CMessungsListCtrl::ResetGemeinsamerZustand();
        umgebung.fixture.addMitMessungen("M1", "B", "1001", "Damm|0+999|S|links|||||0020|20240105",
                                         {{"1", "0+100"}, {"2", "0+300"}});
        umgebung.fixture.addMitMessungen("M2", "C", "1002", cp1252<"Damm Süd|0+999|S||||||0021|20240301">,
                                         {{"1", "0+200"}});
        umgebung.fixture.addMitMessungen("M3", "D", "1000", "Kurz||||||||0022|20231224", {{"1", "1+000"}});
        app = std::make_unique<CVersucheApp>(StartUmgebung{umgebung.programm()});
        ASSERT_TRUE(app->InitInstance({umgebung.uebergabe(titel, allein)}));
        view = app->GetView();
        if (messungenZeigen)
            view->MessungenBereitstellen();
        view->SetEditorStarter([this](const std::filesystem::path& programm, const std::string& name) {
            gestartet.emplace_back(programm, name);
            return platform::Result<void>();
        });
        messungen = view->MessungsListe().GetList();
        protokolle = view->ProtokollListe().GetList();
    }
    int zeile(const std::string& id) const { return view->ProtokollListe().FindZeile(id); }
    void waehle(const std::string& id) const
    {
        protokolle->clearSelection();
        protokolle->topLevelItem(zeile(id))->setSelected(true);
    }
    std::vector<std::string> messungsZeilen() const
    {
        std::vector<std::string> z;
        for (int row = 0; row < messungen->getItemCount(); ++row) {
            const auto* satz = view->MessungsListe().GetZeilensatz(row);
            z.push_back(satz->id + "/" + satz->lfdNr);
        }
        std::sort(z.begin(), z.end());
        return z;
    }
    std::vector<std::string> uebergaben() const
    {
        std::vector<std::string> namen;
        for (const auto& e : std::filesystem::directory_iterator(umgebung.daten() / "runtime"))
            if (e.path().string().ends_with(".pue2pp.xml"))
                namen.push_back(e.path().filename().string());
        std::sort(namen.begin(), namen.end());
        return namen;
    }

    browser::testing::BrowserUmgebung umgebung;
    platform::ModalScript script;
    std::unique_ptr<CVersucheApp> app;
    CVersucheView* view = nullptr;
    platform::ReportListControl* messungen = nullptr;
    platform::ReportListControl* protokolle = nullptr;
    std::vector<std::pair<std::filesystem::path, std::string>> gestartet;
};

} // namespace browser::ui
