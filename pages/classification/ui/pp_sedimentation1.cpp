/*
 * Evaluates the readings of a sedimentation test. Everything shown lives in m_daten; each
 * calculation reads the controls into it, computes the derived cells and writes all of it back.
 * Code that changes m_daten itself, such as loading, choosing a device or pasting, must therefore
 * show the data before it calls CalcSedimentation, or the old control texts would overwrite the
 * change.
 */
#include "pages/classification/ui/pp_sedimentation1.h"

#include "common/pfade.h"
#include "pages/base/zwischenablage.h"
#include "pages/compaction/ui/plattendruck_dialoge.h"
#include "platform/core/cp1252_literal.h"
#include "testobjects/virt_versuch.h"

#include <filesystem>

namespace pages::classification::ui {

namespace {

// The position links a control to its value: entry i belongs to m_daten.kopf[i], so the order must
// not change on its own.
constexpr std::array<int, kSedimentationKopfWerte> kKopfIds{40104, 40204, 40304, 40404, 40208,
                                                            40308, 40408, 40504, 40508, 40108};
// Paired by position with m_symbole, whose size drives the loop in onInitDialog.
constexpr std::array<int, 5> kSymbolIds{30502, 30306, 30406, 30706, 30707};

std::size_t z(int i)
{
    return static_cast<std::size_t>(i);
}

} // namespace

int SedimentationKopfId(int i)
{
    // i indexes directly and must lie between 0 and kSedimentationKopfWerte - 1.
    return kKopfIds[z(i)];
}

CPP_Sedimentation1::CPP_Sedimentation1(bool neuanlage)
    : CVirtPropertyPage(kSedimentationVorlage), m_neuanlage(neuanlage)
{
    const auto rechnen = [this](const platform::NotifyInfo&) { CalcSedimentation(); };
    for (int id : kKopfIds)
        onNotify(id, platform::Notification::KillFocus, rechnen);
    // Only the four typed columns of a reading start a calculation; the computed ones are made
    // read-only in onInitDialog.
    for (int r = 0; r < kSedimentationAblesungen; ++r)
        for (int c : {kSeStunden, kSeMinuten, kSeAblesung, kSeTemperatur})
            onNotify(SedimentationZellenId(r, c), platform::Notification::KillFocus, rechnen);
}

void CPP_Sedimentation1::onInitDialog()
{
    for (std::size_t i = 0; i < m_symbole.size(); ++i)
        m_symbole[i].SubclassDlgItem(kSymbolIds[i], *this);
    if (m_pVersuch)
        LadeSedimentation(m_daten, m_pVersuch->GetDatenSpeziell(), m_neuanlage);
    // The computed cells take no typing: Tab goes from R' to T and on to the next reading.
    for (int r = 0; r < kSedimentationAblesungen; ++r)
        for (int c : {kSeR, kSeD, kSeCT, kSeRCT, kSeA, kSeAtot})
            SetReadOnly(SedimentationZellenId(r, c), true);
    // Shows the loaded data first, as the calculation begins by reading the controls.
    updateData(false);
    CalcSedimentation();
}

void CPP_Sedimentation1::doDataExchange(platform::DataExchange& dx)
{
    for (int i = 0; i < kSedimentationKopfWerte; ++i)
        dx.text(kKopfIds[z(i)], m_daten.kopf[z(i)]);
    // Computed cells are read back too, which does no harm to the results because
    // CalcSedimentationWerte runs after the reading.
    for (int r = 0; r < kSedimentationAblesungen; ++r)
        for (int c = 0; c < kSedimentationZellen; ++c)
            dx.text(SedimentationZellenId(r, c), m_daten.zeilen[z(r)][z(c)]);
}

void CPP_Sedimentation1::CalcSedimentation()
{
    if (isCreated())
        updateData(true);
    CalcSedimentationWerte(m_daten);
    if (isCreated())
        updateData(false);
}

void CPP_Sedimentation1::OnButton1()
{
    // Keeps what was typed, since the whole of m_daten is written back after the choice.
    if (isCreated())
        updateData(true);
    compaction::ui::CPlattendruckgeraetDlg dlg(this);
    dlg.m_strSpalten = cp1252<"Bezeichnung|Qu.fläche Az [cm²]|Volumen Va [cm³]|Minuskorr. Cm [cm]|Länge Tauchk. h "
                              "[cm]|Länge Sk. h1-h0 [cm]|Abst. Tk./Sk. h0 [cm]">;
    // Seven widths for the seven headings above, matched by position.
    dlg.m_strBreiten = "150|100|100|110|120|120|120";
    dlg.m_strDateipfad = std::filesystem::path(common::g_pfade.GetPfad(common::kPfadDb)) / "gd_Araeometer.db";
    if (m_pVersuch)
        dlg.m_strKopf = m_pVersuch->GetAllgemeinWert(0, 1);
    if (dlg.DoModal() != platform::IDOK)
        return;
    SedimentationGeraet(m_daten, dlg.m_strErgebnis);
    if (isCreated())
        updateData(false);
    CalcSedimentation();
}

void CPP_Sedimentation1::StoreVersuchDaten()
{
    // Makes the stored results fit the latest input, even if the focus never left the cell.
    CalcSedimentation();
    if (!m_pVersuch)
        return;
    SpeichereSedimentation(m_daten, *m_pVersuch);
    m_pVersuch->SetMesswert(0, "SEDIMT", "");
}

void CPP_Sedimentation1::CopyZwischenablage()
{
    if (isCreated())
        updateData(true);
    std::vector<std::string> zeilen = SedimentationZwischenablage(m_daten);
    // A file not written was told to the user by the base; the page has nothing more to do.
    (void)WriteZwischenablage(zeilen);
}

void CPP_Sedimentation1::PasteZwischenablage()
{
    std::vector<std::string> zeilen;
    // Any other outcome leaves the page as it is.
    if (ReadZwischenablage(7, zeilen) != base::kZwischenablageGelesen)
        return;
    // Typed values are fetched before the pasted lines go in, so that values the paste does not
    // touch are kept.
    if (isCreated())
        updateData(true);
    SedimentationEinfuegen(m_daten, zeilen);
    if (isCreated())
        updateData(false);
    CalcSedimentation();
}

} // namespace pages::classification::ui
