/*
 * Keeps the readings of the test points, the gauge data and the input mode in step between the
 * controls, the members and the protocol. Leaving a location or reading edit, choosing a mode and
 * pasting lead to CalcDichte, which saves the controls, computes and shows the result, and then to
 * nachRechnung, which lets the partner page calculate on the new columns. m_modus decides what the
 * upper and lower reading rows mean, so it is set before CalcDichte runs. Code that changes
 * m_spalten itself saves the controls first and shows the members afterwards, because CalcDichte
 * begins by saving and would otherwise put the old texts back.
 */
#include "pages/compaction/ui/pp_troxler1.h"

#include "common/pfade.h"
#include "common/text_helpers.h"
#include "pages/base/ui/geraet_auswahl_dlg.h"
#include "pages/base/ui/test_seiten.h"
#include "pages/base/zwischenablage.h"
#include "pages/compaction/ui/pp_troxler2.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/registry_store.h"
#include "testobjects/virt_versuch.h"

namespace pages::compaction::ui {

namespace {

// The editor's own profile (its application title).

enum Id : int {
    kSonde = 1047, // 1047 to 1050: the gauge
    kStation = 40301,
    kSchicht = 40401,
    kLage = 40501,
    // Reading r (from 0) of column k is at kOben1 + 100 * r + k: the third reading of the second
    // column is 40704 + 200 + 1 = 40905.
    kOben1 = 40704, // + 100 per reading
    kUnten1 = 41204,
    kWassergehalt = 41004,
    kTrockendichte = 41504,
    kFeuchtdichte = 41604,
    kObenGruppe = 30601,
    kUntenGruppe = 31101,
};

// The symbol captions: the reading rows, then moist density, dry density, water content.
constexpr std::array<int, 9> kSymbolIds{30702, 30802, 30902, 31202, 31302, 31402, 31602, 31502, 31002};

// Joins the letter and the number without a space between the format codes: 'f' and 2 give f2. The
// labels set up in onInitDialog show the text.
std::string dichteSymbol(char art, int r)
{
    return std::string(" <fs>r<fn><t>") + art + std::to_string(r) + "<n>";
}

platform::RegistryStore profil()
{
    return platform::RegistryStore::currentUser();
}

} // namespace

CPP_TroxlerEingabeModus::CPP_TroxlerEingabeModus(QWidget* parent) : Dialog(IDD, parent) {}

void CPP_TroxlerEingabeModus::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(1018, m_nModus);
    // On saving, the chosen button passes through TroxlerModus, as the profile value does, so that
    // the caller gets a mode by the same rule.
    if (dx.saving())
        m_nModus = TroxlerModus(m_nModus);
}

CPP_Troxler1::CPP_Troxler1() : CVirtPropertyPage(kTroxlerSeite1) {}

CPP_Troxler1::~CPP_Troxler1() = default;

void CPP_Troxler1::onInitDialog()
{
    // The remembered mode serves twice: m_modus starts with it, which covers a page without a
    // protocol, and LadeTroxler gets it as the preset.
    const int vorgabe = profil().profileInt(base::ui::kEditorProfil, kProfilSektion, kProfilEintrag, kModusWT);
    m_modus = TroxlerModus(vorgabe);
    if (m_pVersuch)
        LadeTroxler(*m_pVersuch, m_spalten, m_geraet, m_modus, vorgabe);
    for (std::size_t i = 0; i < kSymbolIds.size(); ++i)
        m_symbole[i].SubclassDlgItem(kSymbolIds[i], *this);
    // Station and layer are among the watched rows because CalcDichte brings them into two lines.
    // The kLage row and the gauge edits have no handler; their texts are saved with the next
    // exchange.
    for (int erste : std::initializer_list<int>{kStation, kSchicht, kOben1, kOben1 + 100, kOben1 + 200, kUnten1,
                                                kUnten1 + 100, kUnten1 + 200})
        for (int k = 0; k < kVerdichtungSpalten; ++k)
            onNotify(erste + k, platform::Notification::KillFocus, [this](const platform::NotifyInfo&) {
                CalcDichte();
                nachRechnung();
            });
    // Has to precede CalcDichte, which starts by saving the controls: the edits, still empty,
    // would replace the values just loaded.
    updateData(false);
    CalcDichte();
}

void CPP_Troxler1::doDataExchange(platform::DataExchange& dx)
{
    for (int i = 0; i < 4; ++i)
        dx.text(kSonde + i, m_geraet[static_cast<std::size_t>(i)]);
    for (int k = 0; k < kVerdichtungSpalten; ++k) {
        TroxlerSpalte& s = m_spalten[static_cast<std::size_t>(k)];
        dx.text(kStation + k, s.station);
        dx.text(kSchicht + k, s.schicht);
        dx.text(kLage + k, s.lage);
        for (int r = 0; r < 3; ++r) {
            dx.text(kOben1 + 100 * r + k, s.oben[static_cast<std::size_t>(r)]);
            dx.text(kUnten1 + 100 * r + k, s.unten[static_cast<std::size_t>(r)]);
        }
        dx.text(kWassergehalt + k, s.wassergehalt);
        dx.text(kTrockendichte + k, s.trockendichte);
        dx.text(kFeuchtdichte + k, s.feuchtdichte);
    }
}

// Labels the rows by mode: WT has water content above and dry density below, WF water content
// above and moist density below, FT moist density above and dry density below.
void CPP_Troxler1::zeigeModus()
{
    if (!isCreated())
        return;
    const bool obenFeucht = m_modus == kModusFT;
    const char unten = m_modus == kModusWF ? 'f' : 'd';
    setItemText(kObenGruppe, obenFeucht ? " Feuchtdichte" : " Wassergehalt");
    setItemText(kUntenGruppe, m_modus == kModusWF ? " Feuchtdichte" : " Trochendichte");
    // The first three entries of kSymbolIds are the upper rows and the next three the lower ones:
    // r = 2 reaches index 1 (30802) and index 4 (31302).
    for (int r = 1; r <= 3; ++r) {
        setItemText(kSymbolIds[static_cast<std::size_t>(r - 1)],
                    obenFeucht ? dichteSymbol('f', r) : "w" + std::to_string(r));
        setItemText(kSymbolIds[static_cast<std::size_t>(r + 2)], dichteSymbol(unten, r));
        // The upper rows hold moist densities in mode FT: their unit says so.
        setItemText(30603 + 100 * r, obenFeucht ? cp1252<"[g/cm³]  "> : "[-]  ");
    }
}

// Works without a window too: the columns are then calculated from the members alone, which
// StoreVersuchDaten relies on for a page that was not opened.
void CPP_Troxler1::CalcDichte()
{
    if (isCreated())
        updateData(true);
    CalcTroxlerDichte(m_spalten, m_modus);
    for (TroxlerSpalte& s : m_spalten) {
        s.station = ZweiZeilen(s.station);
        s.schicht = ZweiZeilen(s.schicht);
    }
    if (!isCreated())
        return;
    zeigeModus();
    updateData(false);
    for (int k = 0; k < kVerdichtungSpalten; ++k) {
        CheckGrenzwerteOrange(kTrockendichte + k, std::nullopt, 1.0, 3.0);
        CheckGrenzwerteRotOrange(kWassergehalt + k, std::nullopt, 0.0, 0.5);
    }
}

// Follows CalcDichte, since the degree page takes its inputs from the columns calculated there.
void CPP_Troxler1::nachRechnung()
{
    if (m_pPartner)
        m_pPartner->CalcVerdichtungsgrad();
}

void CPP_Troxler1::OnButton1()
{
    base::ui::CTroxlerGeraetauswahlDlg dlg(this);
    if (m_pVersuch)
        dlg.m_strKopf = m_pVersuch->GetAllgemeinWert(0, 1);
    if (dlg.DoModal() != platform::IDOK)
        return;
    // Saves what was typed while the gauge was being chosen from, since showing the members below
    // rewrites the whole page.
    if (isCreated())
        updateData(true);
    // The fields of the record count from 0, so a|b|c|d|e|f gives c, d, e and f. No calculation
    // follows, because the gauge data are not an input of CalcTroxlerDichte.
    for (int i = 0; i < 4; ++i)
        m_geraet[static_cast<std::size_t>(i)] = common::GetToken(dlg.m_strDatensatz, '|', 2 + i);
    if (isCreated())
        updateData(false);
}

void CPP_Troxler1::OnButton2()
{
    CPP_TroxlerEingabeModus dlg(this);
    dlg.m_nModus = m_modus;
    if (dlg.DoModal() != platform::IDOK)
        return;
    if (isCreated())
        updateData(true);
    // The readings stay in their rows; CalcDichte evaluates them under the new mode and changes
    // the captions to match.
    m_modus = TroxlerModus(dlg.m_nModus);
    if (isCreated())
        updateData(false);
    CalcDichte();
    nachRechnung();
}

void CPP_Troxler1::StoreVersuchDaten()
{
    // Calculates first, so that the stored derived values belong to the entries now in the
    // controls.
    CalcDichte();
    if (m_pVersuch)
        SpeichereTroxler(*m_pVersuch, m_spalten, m_geraet, m_modus);
    // The mode remembered is a convenience: not stored, the next protocol starts in the old one.
    (void)profil().writeProfileInt(base::ui::kEditorProfil, kProfilSektion, kProfilEintrag, m_modus);
}

void CPP_Troxler1::CopyZwischenablage()
{
    if (isCreated())
        updateData(true);
    // AktuelleSpalten saves the partner's controls before returning, so the copy holds the present
    // entries of both pages.
    const GradSpalten grad = m_pPartner ? m_pPartner->AktuelleSpalten() : GradSpalten{};
    std::vector<std::string> zeilen = TroxlerZwischenablage(m_spalten, grad, m_modus);
    // A file not written was told to the user by the base; the page has nothing more to do.
    (void)WriteZwischenablage(zeilen, "dt" + TroxlerModusKuerzel(m_modus));
}

void CPP_Troxler1::PasteZwischenablage()
{
    std::vector<std::string> zeilen;
    // The name is built from the current mode as in CopyZwischenablage, so a copy made in one mode
    // is asked for only while the page is in that mode.
    if (ReadZwischenablage(10, zeilen, "dt" + TroxlerModusKuerzel(m_modus)) != base::kZwischenablageGelesen)
        return;
    if (isCreated())
        updateData(true);
    // Takes the degree values when there is no partner, so that TroxlerEinfuegen has a target;
    // they are then dropped. With a partner, grad refers to its own columns and is filled in
    // place.
    GradSpalten leer;
    GradSpalten& grad = m_pPartner ? m_pPartner->AktuelleSpalten() : leer;
    TroxlerEinfuegen(zeilen, m_spalten, grad);
    if (isCreated())
        updateData(false);
    // The partner has to show the pasted values before nachRechnung, whose calculation saves the
    // partner's controls and would bring back the old texts.
    if (m_pPartner)
        m_pPartner->ZeigeSpalten();
    CalcDichte();
    nachRechnung();
}

} // namespace pages::compaction::ui
