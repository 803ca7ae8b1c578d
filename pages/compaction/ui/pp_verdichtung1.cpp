/*
 * Runs the first field density page and the dialog that chooses its volume procedure. The
 * procedure in m_verfahren governs the captions of the reading rows, which controls can be used
 * and how CalcVerdichtungDichte reads the entries. Leaving a watched edit, choosing a procedure,
 * taking over cylinder data and pasting end in the same pair of calls: CalcDichte for this page,
 * then nachRechnung for the partner, which reads the columns just calculated. CalcDichte first
 * saves the controls into m_spalten, so a value set in the members must be shown with
 * updateData(false) before it is called.
 */
#include "pages/compaction/ui/pp_verdichtung1.h"

#include "common/text_helpers.h"
#include "pages/base/ui/geraet_auswahl_dlg.h"
#include "pages/base/zwischenablage.h"
#include "pages/compaction/ui/pp_verdichtung2.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/modal.h"
#include "testobjects/virt_versuch.h"

#include <algorithm>

namespace pages::compaction::ui {

namespace {

constexpr int kUeberschrift = 30101;
constexpr int kHinweis = 1006;
// The "Gerätedaten" buttons of the five columns.
constexpr std::array<int, kVerdichtungSpalten> kGeraetKnopf{1022, 1023, 1024, 1025, 1039};

// The first ids of the per-column edits.
enum Id : int {
    kStation = 40301,
    kSchicht = 40401,
    kLage = 40501,
    kTara = 40704,
    kTaraFeucht = 40804,
    kTaraTrocken = 40904,
    kWassergehalt = 41004,
    // Reading r (from 0) of column k is at 41204 + 100 * r + k, so the third reading row begins at
    // 41404.
    kAblesung1 = 41204, // + 100 per reading
    kVolumen = 41504,
    kProbeTara = 41704,
    // Shares its hundred with kProbeTara: the five columns take 41704 to 41708 there and 41709 to
    // 41713 here. A sixth column would make the two rows overlap.
    kProbeTaraFeucht = 41709,
    kFeuchtdichte = 41904,
    kTrockendichte = 42004,
};

// The procedures in the order of the choice list, with their list texts and page heading suffixes.
struct VerfahrenText {
    int id;
    const char* liste;
    // Begins with a space because Ueberschrift appends it directly to the heading.
    const char* suffix;
};
// The list entries carry the id as item data, so the order here affects the display but not which
// procedure is chosen.
constexpr std::array<VerfahrenText, 4> kVerfahren{{
    {kAusmessen, "... durch Ausmessen (DA)", " durch Ausmessen (DA)"},
    {kAusstechzylinder, "... mit Ausstechzylinder (DZ)", " mit Ausstechzylinder (DZ)"},
    {kBallon, "... durch Ballonverfahren (DD)", " durch Ballonverfahren (DD)"},
    {kErsatz, "... durch Ersatzverfahren (DE)", " durch Ersatzverfahren (DE)"},
}};

// Caption, symbol and unit of the three reading rows, "|"-separated, by procedure.
std::array<const char*, 3> ablesungsZeilen(int verfahren)
{
    switch (verfahren) {
    case kAusmessen:
        return {cp1252<"  Länge|  L|[cm]  ">, "  Breite|  b|[cm]  ", cp1252<"  Höhe|  h|[cm]  ">};
    // The cylinder needs two readings. The third row is three empty fields, and zeigeVerfahren
    // disables its edits.
    case kAusstechzylinder:
        return {"  Zylinderdurchm.|  d|[cm]  ", cp1252<"  Zylinderhöhe|  h|[cm]  ">, "||"};
    case kBallon:
        return {"  Ablesung|  L0|[cm]  ", "  Ablesung|  L1|[cm]  ", cp1252<"  Volumenausgleich||[cm³]  ">};
    case kErsatz:
        return {cp1252<"  Dichte Ersatz|  re|[g/cm³]  ">, "  Masse Ersatz|  me|[g]  ",
                cp1252<"  Volumenausgleich||[cm³]  ">};
    // Without a procedure each row still has three fields, all empty, so that zeigeVerfahren
    // clears captions instead of leaving earlier ones.
    default:
        return {"||", "||", "||"};
    }
}

} // namespace

std::string VolumenBereitsBestimmt(const std::string& kuerzel)
{
    return cp1252<"Prüfmethode \""> + kuerzel + "\" (Bestimmung des Volumens) ist bereits bestimmt worden!";
}

CAuswahlVerdichtungPruefverfahrenDlg::CAuswahlVerdichtungPruefverfahrenDlg(QWidget* parent) : Dialog(IDD, parent) {}

// Fills the list and selects the preset. A preset that is none of the four procedures selects
// nothing, which onOK reports as -1 unless the user picks an entry.
void CAuswahlVerdichtungPruefverfahrenDlg::onInitDialog()
{
    auto* liste = control<platform::ListBoxControl>(kListe);
    if (!liste)
        return;
    for (const VerfahrenText& v : kVerfahren) {
        const int i = liste->addString(v.liste);
        liste->setItemData(i, static_cast<std::uint64_t>(v.id));
        if (v.id == m_nPruefverfahren)
            liste->setCurSel(i);
    }
}

// Closes with OK even when nothing is selected; the caller has to check for -1 before using the
// result.
void CAuswahlVerdichtungPruefverfahrenDlg::onOK()
{
    auto* liste = control<platform::ListBoxControl>(kListe);
    const int i = liste ? liste->getCurSel() : -1;
    m_nPruefverfahren = i >= 0 ? static_cast<int>(liste->getItemData(i)) : -1;
    endDialog(platform::IDOK);
}

CPP_Verdichtung1::CPP_Verdichtung1() : CVirtPropertyPage(kVerdichtungSeite1)
{
    // Each handler captures its own copy of k, so the button 1024 calls OnGeraetedaten with column
    // 2.
    for (int k = 0; k < kVerdichtungSpalten; ++k)
        onCommand(kGeraetKnopf[static_cast<std::size_t>(k)], [this, k] { OnGeraetedaten(k); });
}

CPP_Verdichtung1::~CPP_Verdichtung1() = default;

void CPP_Verdichtung1::onInitDialog()
{
    if (m_pVersuch)
        LadeVerdichtungDichte(*m_pVersuch, m_spalten, m_verfahren);
    m_symbole[0].SubclassDlgItem(31902, *this);
    m_symbole[1].SubclassDlgItem(32002, *this);
    // Station and layer are watched although they are no quantities: CalcDichte brings them into
    // two lines. The kLage row has no handler and is saved with the next exchange.
    for (int erste : std::initializer_list<int>{kStation, kSchicht, kTara, kTaraFeucht, kTaraTrocken, kAblesung1,
                                                kAblesung1 + 100, kAblesung1 + 200, kProbeTara, kProbeTaraFeucht})
        for (int k = 0; k < kVerdichtungSpalten; ++k)
            onNotify(erste + k, platform::Notification::KillFocus, [this](const platform::NotifyInfo&) {
                CalcDichte();
                nachRechnung();
            });
    // The computed rows take no typing: Tab goes from the weighings to the readings and on.
    for (int erste : {kWassergehalt, kVolumen, kFeuchtdichte, kTrockendichte})
        for (int k = 0; k < kVerdichtungSpalten; ++k)
            SetReadOnly(erste + k, true);
    // The loaded values go into the controls before CalcDichte, which saves the controls first and
    // would otherwise read empty edits over them.
    updateData(false);
    zeigeVerfahren();
    CalcDichte();
}

// The computed rows are exchanged as well. On saving they bring back the texts last shown, which
// is why CalcDichte calculates after saving and not before.
void CPP_Verdichtung1::doDataExchange(platform::DataExchange& dx)
{
    for (int k = 0; k < kVerdichtungSpalten; ++k) {
        DichteSpalte& s = m_spalten[static_cast<std::size_t>(k)];
        dx.text(kStation + k, s.station);
        dx.text(kSchicht + k, s.schicht);
        dx.text(kLage + k, s.lage);
        dx.text(kTara + k, s.tara);
        dx.text(kTaraFeucht + k, s.taraFeucht);
        dx.text(kTaraTrocken + k, s.taraTrocken);
        dx.text(kWassergehalt + k, s.wassergehalt);
        for (int r = 0; r < 3; ++r)
            dx.text(kAblesung1 + 100 * r + k, s.ablesung[static_cast<std::size_t>(r)]);
        dx.text(kVolumen + k, s.volumen);
        dx.text(kProbeTara + k, s.probeTara);
        dx.text(kProbeTaraFeucht + k, s.probeTaraFeucht);
        dx.text(kFeuchtdichte + k, s.feuchtdichte);
        dx.text(kTrockendichte + k, s.trockendichte);
    }
}

// Saves, calculates and shows. Without a window the saving and showing drop out and the members
// alone are calculated, so StoreVersuchDaten can use it for a page that was not opened.
void CPP_Verdichtung1::CalcDichte()
{
    if (isCreated())
        updateData(true);
    CalcVerdichtungDichte(m_spalten, m_verfahren);
    for (DichteSpalte& s : m_spalten) {
        s.station = ZweiZeilen(s.station);
        s.schicht = ZweiZeilen(s.schicht);
    }
    if (!isCreated())
        return;
    updateData(false);
    // Runs after updateData(false), when the cells hold the new results.
    for (int k = 0; k < kVerdichtungSpalten; ++k) {
        CheckGrenzwerteRotOrange(kWassergehalt + k, std::nullopt, 0.0, 0.5);
        CheckGrenzwerteOrange(kFeuchtdichte + k, std::nullopt, 1.0, 3.0);
        CheckGrenzwerteOrange(kTrockendichte + k, std::nullopt, 1.0, 3.0);
    }
}

// Belongs after CalcDichte: the partner builds its inputs from m_spalten and would otherwise
// calculate on the previous densities.
void CPP_Verdichtung1::nachRechnung()
{
    if (m_pPartner)
        m_pPartner->CalcVerdichtungsgrad();
}

// With no procedure chosen no entry matches and the plain heading remains; with kAusstechzylinder
// it ends in "mit Ausstechzylinder (DZ)". The partner page shows the same text.
std::string CPP_Verdichtung1::Ueberschrift() const
{
    std::string text = "Bestimmung der Dichte des Bodens";
    for (const VerfahrenText& v : kVerfahren)
        if (v.id == m_verfahren)
            text += v.suffix;
    return text;
}

// Brings captions, hint and controls into line with m_verfahren. It has to be called after each
// change of the procedure, as CalcDichte does not do it.
void CPP_Verdichtung1::zeigeVerfahren()
{
    if (!isCreated())
        return;
    setItemText(kUeberschrift, Ueberschrift());
    const auto zeilen = ablesungsZeilen(m_verfahren);
    // Row r and field t (caption, symbol, unit) give the id 31201 + 100 * r + t: the unit of the
    // second row is 31201 + 100 + 2 = 31303.
    for (int r = 0; r < 3; ++r)
        for (int t = 0; t < 3; ++t)
            setItemText(31201 + 100 * r + t, common::GetToken(zeilen[static_cast<std::size_t>(r)], '|', t));
    const bool gewaehlt = IstVerdichtungVerfahren(m_verfahren);
    showItem(kHinweis, !gewaehlt);
    for (int k = 0; k < kVerdichtungSpalten; ++k) {
        // The third reading edits and the cylinder buttons exclude each other: the cylinder
        // procedure disables the edits from 41404 on and shows the buttons, any other state does
        // the reverse.
        base::ui::EnableDlgItem(this, kAblesung1 + 200 + k, m_verfahren != kAusstechzylinder);
        showItem(kGeraetKnopf[static_cast<std::size_t>(k)], m_verfahren == kAusstechzylinder);
    }
}

// Sets the procedure once. As soon as m_verfahren holds a valid one, a further call ends with the
// message and changes nothing.
void CPP_Verdichtung1::OnButton4()
{
    if (IstVerdichtungVerfahren(m_verfahren)) {
        const std::string kuerzel =
            m_pVersuch ? m_pVersuch->GetPruefunterartKuerzel() : VerdichtungKuerzel(m_verfahren);
        platform::messageBox(this, VolumenBereitsBestimmt(kuerzel), cp1252<"Prüfmethode">,
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    CAuswahlVerdichtungPruefverfahrenDlg dlg(this);
    dlg.m_nPruefverfahren = m_verfahren;
    if (dlg.DoModal() != platform::IDOK)
        return;
    // Confirmed without a choice (-1): no procedure, so that the choice stays open.
    if (!IstVerdichtungVerfahren(dlg.m_nPruefverfahren))
        return;
    // Keeps entries typed before the choice, since they may not have been saved into m_spalten
    // yet.
    if (isCreated())
        updateData(true);
    m_verfahren = dlg.m_nPruefverfahren;
    // Puts the short name into the protocol together with m_verfahren, so that the two agree.
    if (m_pVersuch)
        m_pVersuch->SetPruefunterartKuerzel(VerdichtungKuerzel(m_verfahren));
    zeigeVerfahren();
    CalcDichte();
    nachRechnung();
}

// Fills one column from a chosen cylinder record; the other columns keep their entries. The check
// of the procedure matters because the same two reading cells mean something else in the other
// procedures.
void CPP_Verdichtung1::OnGeraetedaten(int spalte)
{
    if (m_verfahren != kAusstechzylinder)
        return;
    base::ui::CStechzylGeraetauswahlDlg dlg(this);
    dlg.m_strKopf = cp1252<"Gerätedaten für die "> + std::to_string(spalte + 1) + ". Spalte";
    if (dlg.DoModal() != platform::IDOK)
        return;
    if (isCreated())
        updateData(true);
    DichteSpalte& s = m_spalten[static_cast<std::size_t>(spalte)];
    // Fields count from 0: a record a|b|10|12|850 gives the diameter 10, the height 12 and the
    // tare 850. Under the cylinder procedure the first two readings are diameter and height.
    s.ablesung[0] = common::GetToken(dlg.m_strDatensatz, '|', 2);
    s.ablesung[1] = common::GetToken(dlg.m_strDatensatz, '|', 3);
    s.probeTara = common::GetToken(dlg.m_strDatensatz, '|', 4);
    // Shows the new values before CalcDichte saves the controls again; without it the old cell
    // texts would replace them.
    if (isCreated())
        updateData(false);
    CalcDichte();
    nachRechnung();
}

void CPP_Verdichtung1::StoreVersuchDaten()
{
    // Brings the results up to date with the controls before they are stored.
    CalcDichte();
    if (m_pVersuch)
        SpeichereVerdichtungDichte(*m_pVersuch, m_spalten, m_verfahren);
}

void CPP_Verdichtung1::CopyZwischenablage()
{
    if (isCreated())
        updateData(true);
    // With a partner, its controls are saved first, so the copy includes degree entries not yet
    // taken over. Without one, empty columns stand in.
    const GradSpalten grad = m_pPartner ? m_pPartner->AktuelleSpalten() : GradSpalten{};
    std::vector<std::string> zeilen = VerdichtungZwischenablage(m_spalten, grad, m_verfahren);
    // A file not written was told to the user by the base; the page has nothing more to do.
    (void)WriteZwischenablage(zeilen, std::string("D_"));
}

void CPP_Verdichtung1::PasteZwischenablage()
{
    std::vector<std::string> zeilen;
    if (ReadZwischenablage(21, zeilen, std::string("D_")) != base::kZwischenablageGelesen)
        return;
    const std::string kuerzel = zeilen[1];
    // The short name in the second line decides: Abbruch leaves the page as it is, Setzen also
    // takes over the procedure, and any other code pastes the values under the present procedure.
    const EinfuegenCode code = VerdichtungEinfuegenCode(kuerzel);
    if (code == EinfuegenCode::Abbruch)
        return;
    // Comes after the decision, so that an abandoned paste touches nothing, and before the
    // insertion, so that the pasted values are not overwritten by the controls.
    if (isCreated())
        updateData(true);
    if (code == EinfuegenCode::Setzen) {
        m_verfahren = VerdichtungVerfahrenAusKuerzel(kuerzel);
        if (m_pVersuch) {
            m_pVersuch->SetPruefunterartKuerzel(kuerzel);
            m_pVersuch->UpdateProtNrKuerzel();
        }
        zeigeVerfahren();
    }
    // Receives the degree values when no partner is set; they are discarded at the end. Otherwise
    // grad refers to the partner's own columns.
    GradSpalten leer;
    GradSpalten& grad = m_pPartner ? m_pPartner->AktuelleSpalten() : leer;
    VerdichtungEinfuegen(zeilen, m_spalten, grad);
    if (isCreated())
        updateData(false);
    // Has to come before nachRechnung: the partner's calculation saves its controls first and
    // would undo the paste if they still held the old texts.
    if (m_pPartner)
        m_pPartner->ZeigeSpalten();
    CalcDichte();
    nachRechnung();
}

} // namespace pages::compaction::ui
