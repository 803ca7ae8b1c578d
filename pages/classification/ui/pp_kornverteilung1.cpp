/*
 * Runs the sieve analysis page and keeps it in step with the chart and sedimentation pages. Typed
 * masses are read into m_s, Siebanalyse evaluates them, and zeige passes the new curve text to the
 * chart page and the results to the screen. Auswerten is the common path for this, so code that
 * changes m_s outside it must update the controls before calling it. The curve text lives in the
 * chart page, the boundary grain size comes from the sedimentation page, and either partner may be
 * absent.
 */
#include "pages/classification/ui/pp_kornverteilung1.h"

#include "common/text_helpers.h"
#include "common/ui/siebturm_dlg.h"
#include "pages/classification/ui/kornverteilung_grenzwerte_dlg.h"
#include "pages/classification/ui/pp_kornverteilung2.h"
#include "pages/classification/ui/pp_kornverteilung3.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/modal.h"
#include "testobjects/virt_versuch.h"

#include <memory>
#include <utility>

namespace pages::classification::ui {

namespace {

constexpr int kSiebverlust = 40102;
constexpr int kEinwaage = 40202;
constexpr int kArbeitsweise = 40106;
constexpr int kArbeitsweiseZeile2 = 40206; // read-only, never filled
constexpr int kSieblinienbereich = 40205;
constexpr int kGrenzwerteLabel = 30405;
constexpr int kGrenzKopf = 1061;
constexpr int kSchaleSumme = 40502;
constexpr int kSchaleAnteil = 30503;
constexpr std::array<int, kMassen> kSchale{40503, 40504, 40505};
constexpr int kFeinanteilLabel = 1093;
constexpr int kFeinanteilBox = 412;

constexpr std::array<int, kSiebe> kGrenzIds{1047, 1048,  1049, 30905, 1050, 1051, 1052, 1053,
                                            1054, 31505, 1055, 1056,  1057, 1058, 1059, 1060};
// The check boxes of the results by screen position.
constexpr std::array<int, kKennwerte> kBoxIds{404, 405, 406, 407, 408, 409, 410, 411, 412,
                                              413, 414, 415, 416, 417, 418, 402, 403, 419};

// Sieve row r uses the row number r + 6 in its ids.
int editId(int r, int spalte)
{
    // The first sieve row therefore uses ids from 40600 on; row 2 with column 3, its first mass,
    // is 40803.
    return 40000 + 100 * (r + 6) + spalte;
}
int staticId(int r, int spalte)
{
    return 30000 + 100 * (r + 6) + spalte;
}
// Symbol, unit and value of the result at screen position p.
int ergebnisId(int p, int spalte)
{
    // These ids share their hundreds with the sieve rows but not their columns. Position 2 has its
    // symbol at 30608, while sieve row 0 has its statics at 30603 and 30604.
    return 30000 + 100 * (p + 4) + spalte;
}

} // namespace

CPP_Kornverteilung1::CPP_Kornverteilung1() : CVirtPropertyPage(kSiebanalyse)
{
    // One handler serves the sample mass, the pan masses and the three mass columns, since each of
    // them changes the whole curve.
    const auto rechnen = [this](const platform::NotifyInfo&) { CalcSieblinie(); };
    onNotify(kEinwaage, platform::Notification::KillFocus, rechnen);
    for (int id : kSchale) {
        onNotify(id, platform::Notification::KillFocus, rechnen);
    }
    for (int r = 0; r < kSiebe; ++r) {
        for (int spalte = 3; spalte <= 5; ++spalte) {
            onNotify(editId(r, spalte), platform::Notification::KillFocus, rechnen);
        }
    }
}

CPP_Kornverteilung1::~CPP_Kornverteilung1() = default;

void CPP_Kornverteilung1::SetPartner(CPP_Kornverteilung2* grafik, CPP_Kornverteilung3* sedimentation)
{
    // The pointers are only kept, not owned, and each use checks for null, so the page also works
    // alone.
    m_pGrafik = grafik;
    m_pSedimentation = sedimentation;
}

std::string CPP_Kornverteilung1::kopfzeile() const
{
    return m_pVersuch ? m_pVersuch->GetAllgemeinWert(0, 1) : std::string();
}

SiebUmfeld CPP_Kornverteilung1::Umfeld() const
{
    const std::string kurve = m_pGrafik ? m_pGrafik->m_strKurve : std::string();
    const std::string grenzkorn = m_pSedimentation ? m_pSedimentation->Grenzkorn() : kStandardGrenzkorn;
    // Without a test object only the curve text and the boundary grain size are filled in; the
    // remaining members keep their defaults.
    if (!m_pVersuch) {
        SiebUmfeld u;
        u.kurvenText = kurve;
        u.grenzkorn = grenzkorn;
        return u;
    }
    return siebUmfeld(*m_pVersuch, kurve, grenzkorn);
}

void CPP_Kornverteilung1::onInitDialog()
{
    if (m_pVersuch) {
        // Load hands back the stored curve text, and it must reach the chart page before the first
        // evaluation because Umfeld fetches it from there.
        const std::string kurve = m_s.Load(*m_pVersuch);
        if (m_pGrafik) {
            m_pGrafik->m_strKurve = kurve;
        }
    }
    for (int p = 0; p < kKennwerte; ++p) {
        // Ids go by screen position p, while names, results and print flags go by the index that
        // kennwertAnPosition returns. Mixing the two would attach results to the wrong box.
        const Kennwert& k = kennwerte()[static_cast<std::size_t>(kennwertAnPosition(p))];
        // Position 8 is the box 412, kFeinanteilBox. Its caption is variable and appears in a
        // separate label, which UpdateFeinanteilText fills.
        if (p != 8) {
            // A button shows "&" as the mark of its shortcut letter; "Lang & Huder" keeps it.
            setItemText(kBoxIds[static_cast<std::size_t>(p)], common::ReplaceTextCopy(k.name, "&", "&&"));
        }
        setItemText(ergebnisId(p, 8), k.symbol);
        setItemText(ergebnisId(p, 9), k.einheit);
    }
    // The friction angle's symbol is painted with its Symbol-font letter and index.
    m_winkelSymbol.SubclassDlgItem(ergebnisId(14, 8), *this);
    for (std::size_t r = 0; r < kSiebe; ++r) {
        m_grenzen[r].SubclassDlgItem(kGrenzIds[r], *this);
    }
    m_grenzKopf.SubclassDlgItem(kGrenzKopf, *this);
    m_grenzKopf.SetText("min|max|Abw.");
    // The sieve sizes and the sums take no typing: Tab goes from mass to mass and row to row.
    for (int r = 0; r < kSiebe; ++r) {
        SetReadOnly(editId(r, 1), true);
        SetReadOnly(editId(r, 2), true);
    }
    SetReadOnly(kSchaleSumme, true);
    // So are the sieve loss, the second method line and the grading band: Tab goes from the
    // sample mass to the sieving method and on to the result boxes.
    for (int id : {kSiebverlust, kArbeitsweiseZeile2, kSieblinienbereich})
        SetReadOnly(id, true);
    // Must come before the two calls below, since both begin by reading the controls and would
    // otherwise wipe the loaded data with empty fields.
    updateData(false);
    UpdateSchaleninhalt();
    CalcSieblinie();
    if (m_grenzLabel.SubclassDlgItem(kGrenzwerteLabel, *this)) {
        m_grenzLabel.SetTextColor(0x007F0000).SetFontBold(true);
    }
    UpdateFeinanteilText();
}

void CPP_Kornverteilung1::doDataExchange(platform::DataExchange& dx)
{
    for (int r = 0; r < kSiebe; ++r) {
        SiebZeile& z = m_s.zeilen[static_cast<std::size_t>(r)];
        dx.text(editId(r, 1), z.weite);
        dx.text(editId(r, 2), z.summe);
        for (int c = 0; c < kMassen; ++c) {
            dx.text(editId(r, 3 + c), z.masse[static_cast<std::size_t>(c)]);
        }
        dx.text(staticId(r, 3), z.rueckstand);
        dx.text(staticId(r, 4), z.durchgang);
    }
    for (std::size_t c = 0; c < kMassen; ++c) {
        dx.text(kSchale[c], m_s.schale[c]);
    }
    dx.text(kSchaleSumme, m_s.schaleSumme);
    dx.text(kSchaleAnteil, m_s.schaleAnteil);
    dx.text(kEinwaage, m_s.einwaage);
    dx.text(kSiebverlust, m_s.siebverlust);
    dx.text(kArbeitsweise, m_s.arbeitsweise);
    dx.text(kSieblinienbereich, m_s.sieblinienbereich);
    for (int p = 0; p < kKennwerte; ++p) {
        const auto k = static_cast<std::size_t>(kennwertAnPosition(p));
        dx.text(ergebnisId(p, 10), m_s.ergebnisse[k]);
        // The exchange works on an int, so the flag takes a detour through a local. When the
        // screen is being filled, the line after it just writes the same value back.
        int flag = m_s.druckFlags[k] ? 1 : 0;
        dx.check(kBoxIds[static_cast<std::size_t>(p)], flag);
        m_s.druckFlags[k] = flag != 0;
    }
    // Limits and deviation go one way, from m_s to the screen. The three parts are joined with "|"
    // in the order of the heading "min|max|Abw.".
    if (!dx.saving()) {
        setItemText(kFeinanteilLabel, " " + m_s.feinanteilText);
        for (std::size_t r = 0; r < kSiebe; ++r) {
            const SiebZeile& z = m_s.zeilen[r];
            m_grenzen[r].SetText(z.minimum + "|" + z.maximum + "|" + z.abweichung);
        }
    }
}

// Fetches the typed values, lets the given function change and evaluate them, and shows what it
// returns. The fetch overwrites m_s with the screen contents, so a change belongs inside the
// function or has to be shown with updateData(false) beforehand.
void CPP_Kornverteilung1::Auswerten(const std::function<SiebAnzeige(Siebanalyse&)>& aenderung)
{
    if (isCreated()) {
        updateData(true);
    }
    zeige(aenderung(m_s));
}

void CPP_Kornverteilung1::CalcSieblinie()
{
    Auswerten([this](Siebanalyse& s) { return s.CalcSieblinie(Umfeld()); });
}

void CPP_Kornverteilung1::zeige(const SiebAnzeige& anzeige)
{
    // The chart page gets the new curve even if this page has not been created yet, so a later
    // Umfeld or Store works with the current text.
    if (m_pGrafik) {
        m_pGrafik->m_strKurve = anzeige.kurvenText;
        m_pGrafik->Neuzeichnen();
    }
    if (!isCreated()) {
        return;
    }
    updateData(false);
    MarkRot(kSchaleAnteil, anzeige.schaleRot);
    MarkOrange(kSiebverlust, anzeige.verlustOrange);
    // The message comes last because it blocks: by then the results and the colour marks are
    // already up to date behind it.
    if (anzeige.rueckstandHinweis) {
        platform::messageBox(this, kRueckstandHinweis, "Achtung!", platform::MB_OK | platform::MB_ICONEXCLAMATION);
    }
}

void CPP_Kornverteilung1::UpdateSchaleninhalt()
{
    if (isCreated()) {
        updateData(true);
    }
    m_s.UpdateSchaleninhalt();
    if (isCreated()) {
        // The pan masses computed above must be on the screen before CalcSieblinie reads it again.
        // While they are calculated they are read-only; otherwise the user types them.
        updateData(false);
        for (int id : kSchale) {
            SetReadOnly(id, m_s.schaleBerechnet);
        }
    }
    CalcSieblinie();
}

void CPP_Kornverteilung1::LoadGrenzwerte()
{
    if (!m_pVersuch) {
        return;
    }
    Auswerten([this](Siebanalyse& s) {
        // Limits are loaded and the curve evaluated in one pass, so the page is refreshed once
        // with both.
        s.LoadGrenzwerte(*m_pVersuch);
        return s.CalcSieblinie(Umfeld());
    });
}

void CPP_Kornverteilung1::BandUebernehmen(const std::string& bandZeile)
{
    if (!m_pVersuch) {
        return;
    }
    Auswerten([this, &bandZeile](Siebanalyse& s) {
        // The band is taken over inside the pass, after the typed masses were fetched and before
        // the curve is evaluated against it.
        s.BandUebernehmen(*m_pVersuch, bandZeile);
        return s.CalcSieblinie(Umfeld());
    });
}

void CPP_Kornverteilung1::UpdateFeinanteilText()
{
    if (m_pVersuch) {
        m_s.UpdateFeinanteilText(*m_pVersuch);
    }
    if (!isCreated()) {
        return;
    }
    setItemText(kFeinanteilLabel, " " + m_s.feinanteilText);
    // A fixed fines share is ticked and locked. In the other case the box keeps its state and the
    // user may change it.
    if (m_s.feinanteilFest) {
        checkButton(kFeinanteilBox, 1);
    }
    enableItem(kFeinanteilBox, !m_s.feinanteilFest);
}

void CPP_Kornverteilung1::OnButton1()
{
    if (isCreated()) {
        // The sieve tower dialog is filled from m_s, so sieve masses typed just now have to be
        // fetched before SiebturmText builds its text.
        updateData(true);
    }
    common::ui::CSiebturmDlg dlg(this);
    dlg.m_strSiebe = m_s.SiebturmText();
    dlg.m_strText = kopfzeile();
    if (dlg.DoModal() != platform::IDOK) {
        return;
    }
    m_s.SiebturmUebernehmen(dlg.m_strSiebe);
    // Without this the following CalcSieblinie would read the former sieves back from the screen
    // and undo the dialog's result.
    if (isCreated()) {
        updateData(false);
    }
    CalcSieblinie();
    // The set of sieves may have changed, so the limits shown beside the rows are loaded anew for
    // it.
    LoadGrenzwerte();
}

void CPP_Kornverteilung1::OnButton2()
{
    CKornsummenGrenzwerteDlg dlg(this);
    dlg.m_strKopf = kopfzeile();
    // On Cancel the band in force stays, as nothing was changed before this point.
    if (dlg.DoModal() == platform::IDOK) {
        BandUebernehmen(dlg.m_strErgebnis);
    }
}

void CPP_Kornverteilung1::OnButton3()
{
    CKornsumArbeitsweiseDlg dlg(this);
    if (dlg.DoModal() != platform::IDOK) {
        return;
    }
    // Writing the sieving method to the screen rewrites every field, hence the typed values are
    // saved first. No calculation follows, because the method is only a text.
    if (isCreated()) {
        updateData(true);
    }
    m_s.arbeitsweise = dlg.m_strArbeitsweise;
    if (isCreated()) {
        updateData(false);
    }
}

void CPP_Kornverteilung1::StoreVersuchDaten()
{
    if (m_pSedimentation && m_pVersuch) {
        // A changed sieve curve changes the passing at the boundary size and with it the scaled
        // sedimentation shares: those go into the protocol first, so that the results stored
        // here are those of the curve stored beside them.
        Auswerten(
            [this](Siebanalyse& s) { return m_pSedimentation->m_k.Anwenden(s, *m_pVersuch, Umfeld().kurvenText); });
        // Auswerten refreshed this page alone; the sedimentation page shows its newly scaled
        // shares only through its own zeige.
        m_pSedimentation->zeige();
        UpdateFeinanteilText();
    } else {
        CalcSieblinie();
    }
    if (m_pVersuch) {
        // The evaluation above has just put its curve into the chart page, so curve and results
        // stored here come from the same pass.
        m_s.Store(*m_pVersuch, m_pGrafik ? m_pGrafik->m_strKurve : Umfeld().kurvenText);
    }
}

void CPP_Kornverteilung1::CopyZwischenablage()
{
    if (isCreated()) {
        updateData(true);
    }
    std::vector<std::string> zeilen = m_s.ZwischenablageZeilen();
    // A file not written was told to the user by the base; the page has nothing more to do.
    (void)WriteZwischenablage(zeilen);
}

void CPP_Kornverteilung1::PasteZwischenablage()
{
    // The copy writes four lines; a file with fewer lacks the sieve sizes or masses.
    std::vector<std::string> zeilen;
    if (ReadZwischenablage(4, zeilen) != 1) {
        return;
    }
    // Fetched before pasting, so that fields the clipboard lines do not cover keep what was typed.
    if (isCreated()) {
        updateData(true);
    }
    // Lines that cannot be taken over end the paste here, before the screen is rewritten or
    // anything recalculated.
    if (!m_s.ZwischenablageEinfuegen(zeilen)) {
        return;
    }
    if (isCreated()) {
        updateData(false);
    }
    // The order matches OnButton1: show the data, evaluate the curve, then reload the limits for
    // the sieves that were pasted.
    CalcSieblinie();
    LoadGrenzwerte();
}

void CPP_Kornverteilung1::OnEnterTab()
{
    // Comes first so that a tick it forces on the box is read from the screen by StoreVersuchDaten
    // and saved with the print flags.
    UpdateFeinanteilText();
    StoreVersuchDaten();
}

void CPP_Kornverteilung1::OnLeaveTab()
{
    // Storing on the way out lets the other tabs find the current curve and results in the test
    // object.
    StoreVersuchDaten();
}

void CPP_Kornverteilung1::OnEinstellungen()
{
    CEinstKornverteilungDlg dlg(window());
    // Choice 0 means the pan masses are calculated, 1 that they are typed; the same mapping is
    // reversed after OK.
    dlg.m_nSchaleninhalt = m_s.schaleBerechnet ? 0 : 1;
    if (dlg.DoModal() != platform::IDOK) {
        return;
    }
    if (isCreated()) {
        updateData(true);
    }
    m_s.schaleBerechnet = dlg.m_nSchaleninhalt == 0;
    // Carries out the new setting: it works out the pan masses, locks or frees their fields and
    // evaluates the curve again.
    UpdateSchaleninhalt();
}

} // namespace pages::classification::ui
