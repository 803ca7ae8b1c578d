/*
 * Edits the blow counts, remarks and ratings of a sounding through a window of a few metres, and
 * draws the counts on a second page. The full arrays hold the whole depth; the m_sicht members
 * mirror the visible rows, ten per metre, starting at m_ersterMeter. SaveSichtbereich carries
 * controls to arrays and LoadSichtbereich carries them back, so a save has to come before
 * m_ersterMeter changes and a load after the arrays change. The chart text is made from the full
 * counts and passed to the graph page, whose charts each draw their own depth section.
 */
#include "pages/compaction/ui/pp_rammsondierung1.h"

#include "common/caption_table.h"
#include "common/text_helpers.h"
#include "pages/base/diagramm_dc.h"
#include "pages/base/ui/geraet_auswahl_dlg.h"
#include "pages/base/zwischenablage.h"
#include "platform/core/cp1252.h"
#include "platform/paint/painter_dc.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "renderer/rammsondierung_seite.h"
#include "testobjects/rammsondierung_diagramm.h"
#include "testobjects/virt_versuch.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace pages::compaction::ui {

namespace {

// LoadSichtbereich relies on the empty text being entry 0: it searches from entry 1 and falls back
// to 0.
constexpr std::array<const char*, 4> kDrehbarEintraege{"", "leicht", "mittel", "schwer"};
// The probe choice fills the first five header values from record items 2 to 6.
constexpr int kSondenWerte = 5;
constexpr int kErstesSondenItem = 2;
constexpr std::array<int, kRammsondierungGruppen> kDiagramme{1005, 1006, 1007};

// Flat index of a visible row: group 2, row 3 is 23. The row must stay within 0 to 9, or it would
// run into the next group.
std::size_t sichtIndex(int gruppe, int zeile)
{
    return std::size_t(10 * gruppe + zeile);
}

} // namespace

CPP_Rammsondierung1::CPP_Rammsondierung1() : CVirtPropertyPage(kRammsondierungSeite) {}

void CPP_Rammsondierung1::onInitDialog()
{
    if (auto* sb = control<QScrollBar>(kRammsondierungScroll)) {
        sb->setRange(0, kRammsondierungErsterMeterMax);
        sb->setSingleStep(1);
        sb->setPageStep(1);
        sb->setValue(0);
    }
    // The delta of the notification is used as the new first metre itself, not as a step. Changes
    // made by LoadSichtbereich are ignored through m_zeigt.
    onNotify(kRammsondierungScroll, platform::Notification::Scroll, [this](const platform::NotifyInfo& info) {
        if (!m_zeigt)
            Scrolle(info.delta);
    });
    for (int g = 0; g < kRammsondierungGruppen; ++g) {
        if (auto* liste = control<platform::ComboBoxControl>(kRammsondierungDrehbar + g)) {
            liste->resetContent();
            for (const char* eintrag : kDrehbarEintraege)
                liste->addString(eintrag);
        }
    }
    m_ersterMeter = 0;
    if (m_pVersuch) {
        const testobjects::CVirtVersuch& v = *m_pVersuch;
        for (int k = 0; k < kRammsondierungSchritte; ++k) {
            m_schlaege[std::size_t(k)] = v.GetSpeziellUnterwert(2, renderer::kRsSchlaege, k);
            m_bemerkungen[std::size_t(k)] = v.GetSpeziellUnterwert(2, renderer::kRsBemerkungen, k);
        }
        for (int m = 0; m < kRammsondierungMeter; ++m)
            m_drehbar[std::size_t(m)] = v.GetSpeziellUnterwert(2, renderer::kRsDrehbar, m);
        for (std::size_t i = 0; i < m_kopf.size(); ++i)
            m_kopf[i] = v.GetSpeziellWert(2, renderer::kRsKopf + int(i));
    }
    for (int g = 0; g < kRammsondierungGruppen; ++g) {
        for (int r = 0; r < 10; ++r) {
            onNotify(RammsondierungSchlagId(g, r), platform::Notification::KillFocus,
                     [this](const platform::NotifyInfo&) { UpdateDiagrammText(); });
            onNotify(RammsondierungBemerkungId(g, r), platform::Notification::KillFocus,
                     [this](const platform::NotifyInfo&) { CheckBemerkungen(); });
        }
    }
    // The load has to come first: UpdateDiagrammText begins with a save, which would write the
    // still empty controls over the values just read from the test object.
    LoadSichtbereich();
    UpdateDiagrammText();
}

// The ratings are not exchanged here; SaveSichtbereich and LoadSichtbereich handle their lists
// directly.
void CPP_Rammsondierung1::doDataExchange(platform::DataExchange& dx)
{
    for (std::size_t i = 0; i < m_kopf.size(); ++i)
        dx.text(kRammsondierungKopfIds[i], m_kopf[i]);
    for (int g = 0; g < kRammsondierungGruppen; ++g) {
        for (int r = 0; r < 10; ++r) {
            dx.text(RammsondierungSchlagId(g, r), m_sichtSchlaege[sichtIndex(g, r)]);
            dx.text(RammsondierungBemerkungId(g, r), m_sichtBemerkungen[sichtIndex(g, r)]);
        }
    }
}

// Without a window there are no controls to read, and the members stay as they are.
void CPP_Rammsondierung1::lese()
{
    if (isCreated())
        updateData(true);
}

void CPP_Rammsondierung1::zeige()
{
    if (isCreated())
        updateData(false);
}

void CPP_Rammsondierung1::SaveSichtbereich()
{
    lese();
    for (int g = 0; g < kRammsondierungGruppen; ++g) {
        for (int r = 0; r < 10; ++r) {
            const auto k = std::size_t(RammsondierungSchritt(m_ersterMeter, g, r));
            m_schlaege[k] = m_sichtSchlaege[sichtIndex(g, r)];
            m_bemerkungen[k] = m_sichtBemerkungen[sichtIndex(g, r)];
        }
        // There is one rating per metre, not per step: with first metre 4, group 2 belongs to
        // rating 6.
        if (const auto* liste = control<platform::ComboBoxControl>(kRammsondierungDrehbar + g))
            m_drehbar[std::size_t(m_ersterMeter + g)] = liste->windowText();
    }
}

void CPP_Rammsondierung1::LoadSichtbereich()
{
    for (int g = 0; g < kRammsondierungGruppen; ++g) {
        for (int r = 0; r < 10; ++r) {
            const auto k = std::size_t(RammsondierungSchritt(m_ersterMeter, g, r));
            m_sichtSchlaege[sichtIndex(g, r)] = m_schlaege[k];
            m_sichtBemerkungen[sichtIndex(g, r)] = m_bemerkungen[k];
            if (isCreated())
                setItemText(RammsondierungTiefeId(g, r), RammsondierungTiefenLabel(m_ersterMeter, g, r));
        }
        if (auto* liste = control<platform::ComboBoxControl>(kRammsondierungDrehbar + g)) {
            // The entry that starts with the rating, in any case, as a drop-down list looks an
            // entry up; an empty rating is the empty first entry.
            const std::string& wert = m_drehbar[std::size_t(m_ersterMeter + g)];
            // Stays 0 when no entry fits. For the rating "MIT" the first three letters of each
            // entry are compared, and "mittel" is found at 2.
            int auswahl = 0;
            for (int i = 1; i < liste->getCount() && !wert.empty(); ++i) {
                if (platform::equalsNoCase1252(std::string_view(liste->getLBText(i)).substr(0, wert.size()), wert)) {
                    auswahl = i;
                    break;
                }
            }
            liste->setCurSel(auswahl);
        }
    }
    // Setting the scroll bar may raise its notification while the edits still show the old metres.
    // Without the flag, Scrolle would then save those old texts under the new m_ersterMeter.
    m_zeigt = true;
    if (auto* sb = isCreated() ? control<QScrollBar>(kRammsondierungScroll) : nullptr)
        sb->setValue(m_ersterMeter);
    m_zeigt = false;
    zeige();
}

void CPP_Rammsondierung1::Scrolle(int ersterMeter)
{
    // Must run while m_ersterMeter still names the metres on screen. The clamp afterwards keeps
    // the visible groups inside the arrays, so a request of -1 shows metre 0.
    SaveSichtbereich();
    m_ersterMeter = std::clamp(ersterMeter, 0, kRammsondierungErsterMeterMax);
    LoadSichtbereich();
}

void CPP_Rammsondierung1::UpdateDiagrammText()
{
    // Takes over the edit just left before the chart text is built from the full array.
    SaveSichtbereich();
    if (m_pGrafik)
        m_pGrafik->SetGrafik(RammsondierungDiagrammText(m_schlaege));
}

void CPP_Rammsondierung1::CheckBemerkungen()
{
    lese();
    bool gekuerzt = false;
    for (std::string& bemerkung : m_sichtBemerkungen)
        gekuerzt = KuerzeRammsondierungBemerkung(bemerkung) || gekuerzt;
    // The shortened texts are on screen before the message appears, and one message covers all
    // remarks.
    zeige();
    if (gekuerzt)
        platform::messageBox(this, kRammsondierungBemerkungMeldung, kRammsondierungBemerkungTitel,
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void CPP_Rammsondierung1::StoreVersuchDaten()
{
    SaveSichtbereich();
    // The chart text is built from the blow counts stored now, so that a count whose edit still
    // has the focus is in the stored and printed chart too.
    const std::string grafik = RammsondierungDiagrammText(m_schlaege);
    if (m_pGrafik)
        m_pGrafik->SetGrafik(grafik);
    if (!m_pVersuch)
        return;
    testobjects::CVirtVersuch& v = *m_pVersuch;
    // Field 2, which onInitDialog reads back, and the print field receive the same values.
    for (int feld : {2, renderer::kRammsondierungDruckFeld}) {
        for (int k = 0; k < kRammsondierungSchritte; ++k) {
            v.SetSpeziellUnterwert(feld, renderer::kRsSchlaege, k, m_schlaege[std::size_t(k)]);
            v.SetSpeziellUnterwert(feld, renderer::kRsBemerkungen, k, m_bemerkungen[std::size_t(k)]);
        }
        for (int m = 0; m < kRammsondierungMeter; ++m)
            v.SetSpeziellUnterwert(feld, renderer::kRsDrehbar, m, m_drehbar[std::size_t(m)]);
        for (std::size_t i = 0; i < m_kopf.size(); ++i)
            v.SetSpeziellWert(feld, renderer::kRsKopf + int(i), m_kopf[i]);
    }
    // The chart text is split at '|', and its tokens 0 to 4 become items 0 to 4 of the graph
    // field.
    for (int item = 0; item < 5; ++item)
        v.SetSpeziellWertListe(renderer::kRammsondierungGrafikFeld, item, common::GetTokenStr(grafik, "|", item));
}

void CPP_Rammsondierung1::CopyZwischenablage()
{
    SaveSichtbereich();
    // The counts go into the second line, the one PasteZwischenablage reads as zeilen[1].
    std::vector<std::string> zeilen{"", RammsondierungZwischenablageZeile(m_schlaege)};
    // A file not written was told to the user by the base; the page has nothing more to do.
    (void)WriteZwischenablage(zeilen);
}

void CPP_Rammsondierung1::PasteZwischenablage()
{
    std::vector<std::string> zeilen;
    if (ReadZwischenablage(2, zeilen) != base::kZwischenablageGelesen)
        return;
    // Remarks and ratings typed into the window stay; the blow counts are replaced.
    SaveSichtbereich();
    // Load before updating the chart: the save inside UpdateDiagrammText would otherwise put the
    // old counts, still on screen, over the pasted ones.
    m_schlaege = LeseRammsondierungZwischenablage(zeilen[1]);
    m_ersterMeter = 0;
    LoadSichtbereich();
    UpdateDiagrammText();
}

void CPP_Rammsondierung1::OnButton1()
{
    // Values typed into the header before are kept when the choice shows the header again.
    lese();
    base::ui::CRammsondierungGeraetauswahlDlg dlg(this);
    if (m_pVersuch)
        dlg.m_strKopf = m_pVersuch->GetAllgemeinWert(0, 1);
    if (dlg.DoModal() != platform::IDOK)
        return;
    // Tokens 2 to 6 of the chosen record become header values 0 to 4, so value 3 comes from token
    // 5. A cancelled choice has left before this and changes nothing.
    for (int i = 0; i < kSondenWerte; ++i)
        m_kopf[std::size_t(i)] = common::GetToken(dlg.m_strDatensatz, '|', kErstesSondenItem + i);
    zeige();
}

CPP_Rammsondierung2::CPP_Rammsondierung2(const common::CCaptionTable* captions)
    : CVirtPropertyPage(kRammsondierungGrafikSeite), m_captions(captions)
{
}

void CPP_Rammsondierung2::onInitDialog()
{
    for (int g = 0; g < kRammsondierungGruppen; ++g) {
        if (auto* diagramm = control<platform::StaticControl>(kDiagramme[std::size_t(g)])) {
            // The charts start at metres 0, 3 and 6. The start is captured by value, since the
            // hook runs long after this loop has ended.
            const int startMeter = 3 * g;
            diagramm->setPaintHook([this, startMeter](QPainter& p, const QRect& r) { zeichne(p, r, startMeter); });
        }
    }
}

void CPP_Rammsondierung2::OnButton4()
{
    if (m_pEingabe)
        m_pEingabe->OnButton4();
}

void CPP_Rammsondierung2::SetGrafik(std::string grafik)
{
    // The text is kept even without a window, so the first paint already finds it; an existing
    // window only has its charts repainted.
    m_strGrafik = std::move(grafik);
    if (!isCreated())
        return;
    for (int id : kDiagramme)
        if (QWidget* w = item(id))
            w->update();
}

void CPP_Rammsondierung2::zeichne(QPainter& painter, const QRect& rect, int startMeter)
{
    platform::PainterDC dc(painter);
    base::CDiagrammDC diagramm(dc, platform::Size{rect.width(), rect.height()});
    const platform::Size& f = diagramm.m_fenster;
    // Heights are negative downwards: a window of 6000 by 9000 gives 1300, -1000, 5700, -8000.
    // Each chart receives the whole text, and startMeter selects its section.
    const platform::Rect flaeche{1300, -1000, f.cx - 300, 1000 - f.cy};
    // Without the application's table the axes go without captions.
    static const common::CCaptionTable kOhneCaptions;
    testobjects::DrawRammsondierungDiagramm(
        diagramm.m_dc, flaeche, m_strGrafik, m_captions ? m_captions : &kOhneCaptions, &diagramm.m_stift,
        &diagramm.m_stiftPunkt, &diagramm.m_schrift, &diagramm.m_schriftSenkrecht, startMeter);
}

} // namespace pages::compaction::ui
