/*
 * Keeps the readings of a Proctor test in m_daten, evaluates them and passes the results to the
 * chart page and the test. ladeVersuch fills m_daten when the page opens; after that updateData
 * carries texts between it and the controls. CalcProctor is the centre: it reads the controls,
 * calculates, shows the results and hands them to m_pGrafik. Code that changes texts in m_daten
 * therefore has to write the controls before calling it, or the old texts come back.
 * StoreVersuchDaten runs it once more, then writes the inputs, the key values and the texts for
 * printing.
 */
#include "pages/compaction/ui/pp_proctor1.h"

#include "common/pfade.h"
#include "common/text_helpers.h"
#include "pages/base/ui/geraet_auswahl_dlg.h"
#include "pages/compaction/ui/pp_proctor2.h"
#include "platform/ui/modal.h"
#include "renderer/proctor_seite.h"
#include "testobjects/virt_versuch.h"

#include <algorithm>
#include <utility>

namespace pages::compaction::ui {

namespace {

// Hundreds of the control ids of each readings row.
constexpr std::array<int, kProctorZeilen> kZeilenId{4, 5, 6, 7, 8, 9, 11};
// Stored items of field 2 for the readings rows (the mould mass row is not stored).
constexpr std::array<int, kProctorZeilen> kFeld2Item{0, 1, 2, 3, -1, 5, 6};
constexpr std::array<int, 14> kCaptionIds{30102, 30103, 30104, 30105, 30106, 30501, 30601,
                                          30801, 31101, 31201, 31301, 31601, 31801, 31901};
constexpr int kUeberkorn = 41404;
constexpr int kWUeberkorn = 41504;
constexpr int kRhoUeberkorn = 41604;
constexpr int kKorndichte = 41904;

// The control of a readings row and column. Row 0, column 2 gives 40004 + 400 + 2 = 40406; the
// last row uses hundred 11, so its column 0 is 41104.
int editId(int zeile, int c)
{
    return 40004 + 100 * kZeilenId[static_cast<std::size_t>(zeile)] + c;
}

// Swaps the separator without trimming. It is applied to a whole device record at once, so each
// field cut from it already has decimal points.
std::string ohneKomma(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

} // namespace

CPP_Proctor1::CPP_Proctor1() : CVirtPropertyPage(kProctorEingabe)
{
    onCommand(kManuell, [this] { OnManuell(); });
}

CPP_Proctor1::~CPP_Proctor1() = default;

// Fills m_daten from field 2 of the test. Without a test the members stay as they are, and the
// page opens with them.
void CPP_Proctor1::ladeVersuch()
{
    if (!m_pVersuch)
        return;
    ProctorDaten& d = m_daten;
    const auto wert = [this](int teil) { return m_pVersuch->GetSpeziellWert(2, teil); };
    for (int i = 0; i < kZylinderFelder; ++i)
        d.zylinder[static_cast<std::size_t>(i)] = wert(11 + i);
    for (int z = 0; z < kProctorZeilen; ++z) {
        for (int c = 0; c < kProctorSpalten; ++c) {
            std::string& t = d.messwerte[static_cast<std::size_t>(z)][static_cast<std::size_t>(c)];
            // The mould mass row has no stored item (-1 in kFeld2Item), so each column repeats the
            // mass of the mould record. The record therefore has to be loaded before the rows.
            t = z == kZylinder ? d.zylinder[kMasse] : m_pVersuch->GetSpeziellUnterwert(2, kFeld2Item[z], c);
        }
    }
    d.ueberkorn = wert(7);
    d.wUeberkorn = wert(8);
    d.rhoUeberkorn = wert(9);
    d.korndichte = wert(10);
    // Anything but "1", an empty item included, means that the water content comes from the
    // weighings.
    d.manuellerWassergehalt = wert(22) == "1";
}

// Loads the data, binds the controls and evaluates. The handlers pass through CalcProctor, so
// leaving a readings field is enough to refresh the results here and on the chart page.
void CPP_Proctor1::onInitDialog()
{
    ladeVersuch();
    for (std::size_t i = 0; i < kCaptionIds.size(); ++i)
        m_captions[i].SubclassDlgItem(kCaptionIds[i], *this);
    for (int c = 0; c < kProctorSpalten; ++c) {
        m_wStatus[static_cast<std::size_t>(c)].SubclassDlgItem(31704 + c, *this);
        m_wStatus[static_cast<std::size_t>(c)].SetStatusArt(2);
    }
    for (int z = 0; z < kProctorZeilen; ++z)
        for (int c = 0; c < kProctorSpalten; ++c)
            onNotify(editId(z, c), platform::Notification::KillFocus,
                     [this](const platform::NotifyInfo&) { CalcProctor(); });
    for (int id : {kUeberkorn, kWUeberkorn, kRhoUeberkorn, kKorndichte})
        onNotify(id, platform::Notification::KillFocus, [this](const platform::NotifyInfo&) { CalcProctor(); });
    // The mould record and the mould masses come from the device table: Tab goes from the wet
    // masses on to the heights, and the page's first stop is an input.
    for (int c = 0; c < kProctorSpalten; ++c)
        SetReadOnly(editId(kZylinder, c), true);
    for (int i = 0; i < kZylinderFelder; ++i)
        SetReadOnly(30201 + i, true);
    // CalcProctor starts with a read of the controls; without this the empty edits would wipe out
    // the loaded readings.
    updateData(false);
    CalcProctor();
    EnableWassergehaltEingabe();
    // Evaluates again now that the locks for the chosen kind of water content input are set.
    CalcProctor();
    if (m_pGrafik)
        m_pGrafik->UpdateGrafikText();
}

// Inputs travel both ways. The corrected water contents and densities are results and are only
// shown; the other result rows are filled by CalcProctor itself.
void CPP_Proctor1::doDataExchange(platform::DataExchange& dx)
{
    ProctorDaten& d = m_daten;
    for (int i = 0; i < kZylinderFelder; ++i)
        dx.text(30201 + i, d.zylinder[static_cast<std::size_t>(i)]);
    for (int z = 0; z < kProctorZeilen; ++z)
        for (int c = 0; c < kProctorSpalten; ++c)
            dx.text(editId(z, c), d.messwerte[static_cast<std::size_t>(z)][static_cast<std::size_t>(c)]);
    dx.text(kUeberkorn, d.ueberkorn);
    dx.text(kWUeberkorn, d.wUeberkorn);
    dx.text(kRhoUeberkorn, d.rhoUeberkorn);
    dx.text(kKorndichte, d.korndichte);
    if (!dx.saving()) {
        for (int c = 0; c < kProctorSpalten; ++c) {
            m_wStatus[static_cast<std::size_t>(c)].SetWindowText(d.wKorrigiert[static_cast<std::size_t>(c)]);
            setItemText(31804 + c, d.rhoKorrigiert[static_cast<std::size_t>(c)]);
        }
    }
}

// Also works without a window: then nothing is read or shown, and m_daten is evaluated as it
// stands, which StoreVersuchDaten relies on for a page not yet created.
void CPP_Proctor1::CalcProctor()
{
    if (isCreated())
        updateData(true);
    CalcProctorWerte(m_daten);
    const ProctorDaten& d = m_daten;
    if (isCreated()) {
        for (int c = 0; c < kProctorSpalten; ++c) {
            const auto k = static_cast<std::size_t>(c);
            setItemText(31004 + c, d.volumen[k]);
            setItemText(31204 + c, d.feuchtdichte[k]);
            setItemText(31304 + c, d.trockendichte[k]);
            setItemText(32004 + c, d.porenanteil[k]);
            setItemText(32104 + c, d.luftporen[k]);
            // The water content is passed as text because its edit still shows the old value until
            // updateData(false) below. The density and air void items checked next were filled a
            // few lines above.
            CheckGrenzwerteRotOrange(editId(kWassergehalt, c), d.messwerte[kWassergehalt][k], 0.0, 0.5);
            CheckGrenzwerteOrange(31304 + c, std::nullopt, 1.0, 3.0);
            CheckGrenzwerteRotOrange(32104 + c, std::nullopt, 0.0, 0.5);
        }
        updateData(false);
    }
    // Outside the window check, so the chart page gets the results even while this page has no
    // window.
    uebergibGrafik();
}

// Hands the evaluation to the chart page. Results and the m_bHatDaten flag are copied in each
// case; the curve and the axes only when there are points, so an older curve can remain there and
// m_bHatDaten tells whether it counts.
void CPP_Proctor1::uebergibGrafik()
{
    if (!m_pGrafik)
        return;
    CPP_Proctor2& g = *m_pGrafik;
    g.m_ergebnisse = m_daten.ergebnisse;
    g.m_bHatDaten = m_daten.hatPunkte;
    if (m_daten.hatPunkte) {
        const ProctorKurvendaten& k = m_daten.kurve;
        g.m_auto.achseW = k.achseW;
        g.m_auto.achseRho = k.achseRho;
        g.m_kurve = k;
        // Item 26 set to "1" means axes given by the user. Then the two axis lists come from the
        // stored chart field, while m_auto still keeps the calculated ones.
        g.m_bAutoAchsen = !m_pVersuch || m_pVersuch->GetSpeziellWert(2, 26) != "1";
        if (!g.m_bAutoAchsen) {
            g.m_kurve.achseW = m_pVersuch->GetSpeziellWert(renderer::kProctorGrafikFeld, 0);
            g.m_kurve.achseRho = m_pVersuch->GetSpeziellWert(renderer::kProctorGrafikFeld, 1);
        }
        // An empty item 27 means that no axis limits are stored yet. They are preset with the
        // first and last label of the calculated axes, and later evaluations leave filled limits
        // alone. The list "4@6@8@10" has 4 tokens, so items 27 and 28 become "4" and "10" (token
        // 3).
        if (m_pVersuch && m_pVersuch->GetSpeziellWert(2, 27).empty()) {
            const auto erste = [](const std::string& l) { return common::GetToken(l, '@', 0); };
            const auto letzte = [](const std::string& l) {
                return common::GetToken(l, '@', common::CountTokens(l, '@') - 1);
            };
            m_pVersuch->SetSpeziellWert(2, 27, erste(k.achseW));
            m_pVersuch->SetSpeziellWert(2, 28, letzte(k.achseW));
            m_pVersuch->SetSpeziellWert(2, 29, erste(k.achseRho));
            m_pVersuch->SetSpeziellWert(2, 30, letzte(k.achseRho));
        }
    }
    // Called without points too, so that the results shown there are replaced by the current ones.
    g.ZeigeErgebnisse();
}

void CPP_Proctor1::OnManuell()
{
    if (isCreated())
        updateData(true);
    // The flag is flipped here because doDataExchange does not carry it; m_daten is its only
    // holder between loading and storing.
    m_daten.manuellerWassergehalt = !m_daten.manuellerWassergehalt;
    EnableWassergehaltEingabe();
    CalcProctor();
}

// Opens one of two ways of input from the same flag: either the three weighings, from which the
// water content follows, or the water content itself. A caller that changes the flag has to call
// this, or the locks no longer match the evaluation.
void CPP_Proctor1::EnableWassergehaltEingabe()
{
    if (!isCreated())
        return;
    const bool manuell = m_daten.manuellerWassergehalt;
    for (int c = 0; c < kProctorSpalten; ++c) {
        for (int z : {kTara, kTaraTrocken, kTaraFeucht})
            enableItem(editId(z, c), !manuell);
        SetReadOnly(editId(kWassergehalt, c), !manuell);
    }
}

// Takes a mould from the device table into the record and the mass row. Readings typed but not yet
// read are fetched after the dialog, since updateData(false) would otherwise overwrite them with
// older texts.
void CPP_Proctor1::OnButton1()
{
    base::ui::CProctorGeraetauswahlDlg dlg(this);
    if (m_pVersuch)
        dlg.m_strKopf = m_pVersuch->GetAllgemeinWert(0, 1);
    dlg.m_strDateipfad = std::filesystem::path(common::g_pfade.GetPfad(common::kPfadDb)) / "gd_proctor.db";
    if (dlg.DoModal() != platform::IDOK)
        return;
    updateData(true);
    const std::string zeile = ohneKomma(dlg.m_strDatensatz);
    const auto teil = [&zeile](int n) { return common::GetToken(zeile, '|', n); };
    ProctorDaten& d = m_daten;
    // Form and mass sit at fields 14 and 10 of the record. From item 2 on, the number in the
    // record and in zylinder is the same, which the loop below depends on.
    d.zylinder[kForm] = base::ui::CProctorGeraetauswahlDlg::FormBuchstabe(teil(14));
    d.zylinder[kMasse] = teil(10);
    for (int i = 2; i < kZylinderFelder; ++i)
        d.zylinder[static_cast<std::size_t>(i)] = teil(i); // d1, h1, drop height ... largest over-size share
    // The mass row is a copy of the record's mass in every column; the two have to change
    // together.
    for (auto& t : d.messwerte[kZylinder])
        t = d.zylinder[kMasse];
    updateData(false);
    CalcProctor();
}

// Sorts only after a Yes; No and Cancel both leave the columns alone. The sorted texts are written
// to the controls before CalcProctor reads them, which also renews the results of each column.
void CPP_Proctor1::OnButton4()
{
    if (platform::messageBox(this, "Sollen die Spalten nach dem Wassergehalt aufsteigend sortiert werden?", "Sortieren",
                             platform::MB_YESNOCANCEL) != platform::IDYES)
        return;
    if (isCreated())
        updateData(true);
    sortiereSpalten();
    updateData(false);
    CalcProctor();
}

// Exchanges neighbouring columns until a pass makes no swap. The strict comparison leaves columns
// with equal water content in their order and lets the loop end. The mould mass row is left out
// because it holds the same text in every column.
void CPP_Proctor1::sortiereSpalten()
{
    auto& m = m_daten.messwerte;
    const auto schluessel = [&m](int c) {
        const std::string& w = m[kWassergehalt][static_cast<std::size_t>(c)];
        // Columns without a water content go to the end. "8.1", "", "6.0" becomes "8.1", "6.0", ""
        // in the first pass and "6.0", "8.1", "" in the second.
        return w.empty() ? 9999.9 : common::ParseDouble(w);
    };
    for (bool getauscht = true; getauscht;) {
        getauscht = false;
        for (int c = 0; c + 1 < kProctorSpalten; ++c) {
            if (schluessel(c) > schluessel(c + 1)) {
                for (int z : {kTara, kTaraTrocken, kTaraFeucht, kWassergehalt, kHoehe, kZylinderFeucht})
                    std::swap(m[static_cast<std::size_t>(z)][static_cast<std::size_t>(c)],
                              m[static_cast<std::size_t>(z)][static_cast<std::size_t>(c + 1)]);
                getauscht = true;
            }
        }
    }
}

// Writes the page to the test: inputs to field 2, key values to field 3, ready texts to the print
// field, the chart text and the dry densities. The evaluation comes first, so that all of them
// belong to the same readings.
void CPP_Proctor1::StoreVersuchDaten()
{
    CalcProctor();
    if (!m_pVersuch)
        return;
    ProctorDaten& d = m_daten;
    testobjects::CVirtVersuch& v = *m_pVersuch;
    v.SetSpeziellWert(2, 22, d.manuellerWassergehalt ? "1" : "0");
    // With a manual water content the weighings take no part, so they are stored empty. The
    // controls are cleared as well; otherwise the next read would bring the old weighings back
    // into m_daten.
    if (d.manuellerWassergehalt) {
        for (int z : {kTara, kTaraTrocken, kTaraFeucht})
            for (auto& t : d.messwerte[static_cast<std::size_t>(z)])
                t.clear();
        if (isCreated())
            updateData(false);
    }
    for (int z = 0; z < kProctorZeilen; ++z) {
        // The mould mass row has no item of its own; its value is stored with the mould record
        // below and spread over the columns again by ladeVersuch.
        if (kFeld2Item[z] < 0)
            continue;
        for (int c = 0; c < kProctorSpalten; ++c)
            v.SetSpeziellUnterwert(2, kFeld2Item[z], c,
                                   d.messwerte[static_cast<std::size_t>(z)][static_cast<std::size_t>(c)]);
    }
    v.SetSpeziellWert(2, 7, d.ueberkorn);
    v.SetSpeziellWert(2, 8, d.wUeberkorn);
    v.SetSpeziellWert(2, 9, d.rhoUeberkorn);
    v.SetSpeziellWert(2, 10, d.korndichte);
    for (int i = 0; i < kZylinderFelder; ++i)
        v.SetSpeziellWert(2, 11 + i, d.zylinder[static_cast<std::size_t>(i)]);

    const auto kennwerte = ProctorKennwerte(d);
    for (int i = 0; i < 8; ++i)
        v.SetSpeziellWert(3, i, kennwerte[static_cast<std::size_t>(i)]);

    const auto& m = d.messwerte;
    const std::array<std::pair<int, const SpaltenTexte*>, 15> spalten{
        {{renderer::kDruckTara, &m[kTara]},
         {renderer::kDruckTaraTrocken, &m[kTaraTrocken]},
         {renderer::kDruckTaraFeucht, &m[kTaraFeucht]},
         {renderer::kDruckWassergehalt, &m[kWassergehalt]},
         {renderer::kDruckZylinder, &m[kZylinder]},
         {renderer::kDruckHoehe, &m[kHoehe]},
         {renderer::kDruckVolumen, &d.volumen},
         {renderer::kDruckZylinderFeucht, &m[kZylinderFeucht]},
         {renderer::kDruckZylinderTrocken, &d.zylinderTrocken},
         {renderer::kDruckFeuchtdichte, &d.feuchtdichte},
         {renderer::kDruckTrockendichte, &d.trockendichte},
         {renderer::kDruckWKorrigiert, &d.wKorrigiert},
         {renderer::kDruckRhoKorrigiert, &d.rhoKorrigiert},
         {renderer::kDruckPorenanteil, &d.porenanteil},
         {renderer::kDruckLuftporen, &d.luftporen}}};
    for (const auto& [item, texte] : spalten)
        v.SetSpeziellWertListe(renderer::kProctorDruckFeld, item, common::JoinTokens(*texte, '@'));
    v.SetSpeziellWert(renderer::kProctorDruckFeld, renderer::kDruckUeberkorn, d.ueberkorn);
    v.SetSpeziellWert(renderer::kProctorDruckFeld, renderer::kDruckWUeberkorn, d.wUeberkorn);
    v.SetSpeziellWert(renderer::kProctorDruckFeld, renderer::kDruckRhoUeberkorn, d.rhoUeberkorn);
    v.SetSpeziellWert(renderer::kProctorDruckFeld, renderer::kDruckKorndichte, d.korndichte);
    // The chart page's copy, just filled through CalcProctor, is preferred; without a chart page
    // the results come from m_daten.
    const ProctorErgebnisse& e = m_pGrafik ? m_pGrafik->m_ergebnisse : d.ergebnisse;
    v.SetSpeziellWertListe(renderer::kProctorDruckFeld, renderer::kDruckErgebnisW, common::JoinTokens(e.w, '@'));
    v.SetSpeziellWertListe(renderer::kProctorDruckFeld, renderer::kDruckErgebnisRho, common::JoinTokens(e.rho, '@'));
    v.SetSpeziellWertListe(renderer::kProctorDruckFeld, renderer::kDruckErgebnisN, common::JoinTokens(e.n, '@'));
    v.SetSpeziellWertListe(renderer::kProctorDruckFeld, renderer::kDruckErgebnisNa, common::JoinTokens(e.na, '@'));
    v.SetSpeziellWert(renderer::kProctorDruckFeld, renderer::kDruckForm, d.zylinder[kForm]);
    v.SetSpeziellWert(renderer::kProctorDruckFeld, renderer::kDruckDurchmesser, d.zylinder[kDurchmesser]);
    v.SetSpeziellWert(renderer::kProctorDruckFeld, renderer::kDruckZylinderHoehe, d.zylinder[kZylinderHoehe]);
    // The volume is not part of the mould record, so it is worked out here from diameter and
    // height.
    v.SetSpeziellWert(renderer::kProctorDruckFeld, renderer::kDruckZylinderVolumen,
                      ProctorZylinderVolumen(d.zylinder[kDurchmesser], d.zylinder[kZylinderHoehe]));
    v.SetSpeziellWert(renderer::kProctorDruckFeld, renderer::kDruckZylinderMasse, d.zylinder[kMasse]);
    // The remaining record items follow one another from kDruckZylinderWeitere: item 4 goes to
    // offset 0, item 5 to offset 1, and so on. Inserting a record item shifts the ones behind it.
    for (int i = 4; i < kZylinderFelder; ++i)
        v.SetSpeziellWert(renderer::kProctorDruckFeld, renderer::kDruckZylinderWeitere + i - 4,
                          d.zylinder[static_cast<std::size_t>(i)]);

    if (m_pGrafik) {
        // The chart text of the evaluation just made, also when the chart was never painted.
        m_pGrafik->UpdateGrafikText();
        v.SetSpeziellFeld(renderer::kProctorGrafikFeld, m_pGrafik->m_strGrafik);
    }
    // One measured value per column, so a column without a dry density passes its text on as it
    // is.
    for (int c = 0; c < kProctorSpalten; ++c)
        v.SetMesswert(c, "VERDR", d.trockendichte[static_cast<std::size_t>(c)]);
}

void CPP_Proctor1::CopyZwischenablage()
{
    // Fetches what was typed since the last read, so that the copy matches the screen.
    if (isCreated())
        updateData(true);
    std::vector<std::string> zeilen = ProctorZwischenablage(m_daten);
    // A file not written was told to the user by the base; the page has nothing more to do.
    (void)WriteZwischenablage(zeilen);
}

void CPP_Proctor1::PasteZwischenablage()
{
    std::vector<std::string> zeilen;
    // Any result other than 1 ends the paste before m_daten is touched.
    if (ReadZwischenablage(6, zeilen) != 1)
        return;
    // Reads the controls first, so that fields the paste does not fill keep what was just typed
    // when everything is shown again.
    if (isCreated())
        updateData(true);
    ProctorEinfuegen(std::move(zeilen), m_daten);
    // Shows the pasted readings before CalcProctor reads the controls, which would otherwise
    // return the old ones.
    if (isCreated())
        updateData(false);
    CalcProctor();
}

} // namespace pages::compaction::ui
