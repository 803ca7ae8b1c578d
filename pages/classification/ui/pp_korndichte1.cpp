/*
 * Runs the grain density page for the determinations and their mean. m_daten is the working copy:
 * CalcKorndichte fills it from the edits, computes, and shows it again. Grain densities and the
 * mean are display only and go to the screen through the status edits, not through the ordinary
 * text exchange. Small tables translate a data row into its dialog row and its stored items, so
 * the three numberings can differ.
 */
#include "pages/classification/ui/pp_korndichte1.h"

#include "common/pfade.h"
#include "common/text_helpers.h"
#include "pages/base/ui/geraet_auswahl_dlg.h"
#include "pages/base/zwischenablage.h"
#include "renderer/korndichte_seite.h"
#include "testobjects/virt_versuch.h"

#include <algorithm>

namespace pages::classification::ui {

namespace {

// The dialog row of each data row (flask number 3 ... grain density 11).
constexpr std::array<int, kKorndichteZeilen> kDialogZeile{3, 4, 5, 7, 8, 9, 10, 11};
// Stored items of field 2 (the inputs) and of field 4 (every row).
constexpr std::array<int, kKorndichteZeilen> kFeld2Item{0, 1, 2, 3, -1, 4, 5, -1};
// Indexed by data row like the two tables above, so all three must change together when a row is
// added or moved.
constexpr std::array<int, kKorndichteZeilen> kFeld4Item{renderer::kKdDruckKolben,       renderer::kKdDruckMasseKolben,
                                                        renderer::kKdDruckVolumen,      renderer::kKdDruckTemperatur,
                                                        renderer::kKdDruckWasserdichte, renderer::kKdDruckMasseProbe,
                                                        renderer::kKdDruckMasseWasser,  renderer::kKdDruckDichte};

int editId(int zeile, int c)
{
    // Dialog row 6 has no data row, so the ids jump there. Data row 3 is dialog row 7, which gives
    // 40004 + 700 + 1 = 40705 for determination 1.
    return KorndichteId(kDialogZeile[static_cast<std::size_t>(zeile)], c);
}

} // namespace

CPP_Korndichte1::CPP_Korndichte1() : CVirtPropertyPage(kKorndichteVorlage)
{
    for (int c = 0; c < kKorndichteSpalten; ++c)
        onCommand(kKorndichteAuswahl + c, [this, c] { OnAuswahl(c); });
}

void CPP_Korndichte1::onInitDialog()
{
    // One status edit per determination shows its grain density; the extra element at the end of
    // the array shows the mean.
    for (int c = 0; c < kKorndichteSpalten; ++c)
        m_status[static_cast<std::size_t>(c)].SubclassDlgItem(editId(kKdDichte, c), *this);
    m_status[kKorndichteSpalten].SubclassDlgItem(kKorndichteMittelwertId, *this);
    for (auto& s : m_status)
        s.SetStatusArt(1);
    if (m_pVersuch)
        LadeKorndichte(m_daten, m_pVersuch->GetDatenSpeziell());
    // Just the six input rows trigger the calculation. Water density and grain density are left
    // out because they are results.
    for (int z : {kKdKolben, kKdMasseKolben, kKdVolumen, kKdTemperatur, kKdMasseProbe, kKdMasseWasser})
        for (int c = 0; c < kKorndichteSpalten; ++c)
            onNotify(editId(z, c), platform::Notification::KillFocus,
                     [this](const platform::NotifyInfo&) { CalcKorndichte(); });
    // The computed rows take no typing: Tab passes them by.
    for (int c = 0; c < kKorndichteSpalten; ++c)
        for (int z : {kKdWasserdichte, kKdDichte})
            SetReadOnly(editId(z, c), true);
    SetReadOnly(kKorndichteMittelwertId, true);
    // The loaded values have to be on the screen before CalcKorndichte, which starts by reading
    // the edits and would otherwise take over empty ones.
    updateData(false);
    CalcKorndichte();
}

void CPP_Korndichte1::doDataExchange(platform::DataExchange& dx)
{
    for (int c = 0; c < kKorndichteSpalten; ++c) {
        auto& s = m_daten.werte[static_cast<std::size_t>(c)];
        for (int z = 0; z < kKorndichteZeilen; ++z) {
            // A computed density is written out but not read back, so the value in m_daten stays
            // the one CalcKorndichteWerte produced.
            if (z == kKdDichte) {
                if (!dx.saving())
                    m_status[static_cast<std::size_t>(c)].SetWindowText(s[kKdDichte]);
                continue;
            }
            dx.text(editId(z, c), s[static_cast<std::size_t>(z)]);
        }
    }
    // The mean follows the same rule as the densities: shown when loading the screen, left alone
    // when saving from it.
    if (!dx.saving())
        m_status[kKorndichteSpalten].SetWindowText(m_daten.mittelwert);
}

void CPP_Korndichte1::CalcKorndichte()
{
    if (isCreated())
        updateData(true);
    CalcKorndichteWerte(m_daten);
    if (isCreated())
        updateData(false);
}

void CPP_Korndichte1::OnAuswahl(int c)
{
    base::ui::CPyknometerDlg dlg(this);
    if (m_pVersuch)
        dlg.m_strKopf = m_pVersuch->GetAllgemeinWert(0, 1);
    if (dlg.DoModal() != platform::IDOK)
        return;
    // Values typed in the other fields are fetched before the flask data is replaced, because the
    // updateData(false) below rewrites the whole page from m_daten.
    if (isCreated())
        updateData(true);
    auto& s = m_daten.werte[static_cast<std::size_t>(c)];
    // Three parts of the chosen record, separated by "|", replace the flask number, flask mass and
    // volume of this determination; its other rows stay as they are.
    s[kKdKolben] = common::GetToken(dlg.m_strDatensatz, '|', 2);
    s[kKdMasseKolben] = common::GetToken(dlg.m_strDatensatz, '|', 3);
    s[kKdVolumen] = common::GetToken(dlg.m_strDatensatz, '|', 4);
    if (isCreated())
        updateData(false);
}

void CPP_Korndichte1::StoreVersuchDaten()
{
    // The calculation comes before the check for a test object, so m_daten is up to date even when
    // there is nowhere to store it.
    CalcKorndichte();
    if (!m_pVersuch)
        return;
    testobjects::CVirtVersuch& v = *m_pVersuch;
    for (int c = 0; c < kKorndichteSpalten; ++c) {
        const auto& s = m_daten.werte[static_cast<std::size_t>(c)];
        // Rows marked -1, the water density and the grain density, are skipped here because they
        // can be computed again from the inputs. The loop below stores them as well, for the
        // print.
        for (int z = 0; z < kKorndichteZeilen; ++z)
            if (kFeld2Item[z] >= 0)
                v.SetSpeziellUnterwert(2, kFeld2Item[z], c, s[static_cast<std::size_t>(z)]);
        for (int z = 0; z < kKorndichteZeilen; ++z)
            v.SetSpeziellUnterwert(renderer::kKorndichteDruckFeld, kFeld4Item[z], c, s[static_cast<std::size_t>(z)]);
    }
    // The mean goes to two places: the print field for the printed page and the measured value
    // "VERDR" of the row.
    v.SetSpeziellWert(renderer::kKorndichteDruckFeld, renderer::kKdDruckMittelwert, m_daten.mittelwert);
    v.SetMesswert(0, "VERDR", m_daten.mittelwert);
}

void CPP_Korndichte1::CopyZwischenablage()
{
    if (isCreated())
        updateData(true);
    std::vector<std::string> zeilen = KorndichteZwischenablage(m_daten);
    // A file not written was told to the user by the base; the page has nothing more to do.
    (void)WriteZwischenablageKuerzel(zeilen);
}

void CPP_Korndichte1::PasteZwischenablage()
{
    std::vector<std::string> zeilen;
    // If the clipboard could not be read, the page stays untouched; nothing has been fetched or
    // changed up to this point.
    if (ReadZwischenablage(7, zeilen) != base::kZwischenablageGelesen)
        return;
    if (isCreated())
        updateData(true);
    KorndichteEinfuegen(m_daten, zeilen);
    // Shown before the calculation for the same reason as when loading: CalcKorndichte reads the
    // edits first.
    if (isCreated())
        updateData(false);
    CalcKorndichte();
}

} // namespace pages::classification::ui
