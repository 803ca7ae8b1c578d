/*
 * Runs the falling weight page: a grid of test points with location, three settlements, results
 * and target, and a block of header values. m_kopf, m_orte, m_punkte and m_soll hold the state,
 * and lese() and zeige() move all of it between members and edits. CalcEvd reads, evaluates and
 * shows, so values set by code must be shown before it runs. StoreVersuchDaten writes the inputs
 * to field 2 and a second set with the results to the field of the printed page. m_b15kg selects
 * the evaluation and the device dialog and must be set before the page is initialised.
 */
#include "pages/compaction/ui/pp_fallplatte1.h"

#include "common/text_helpers.h"
#include "pages/base/zwischenablage.h"
#include "pages/compaction/ui/fallplatte_geraet_dlg.h"
#include "platform/ui/controls.h"
#include "renderer/fallplatte_seite.h"
#include "testobjects/virt_versuch.h"

#include <memory>

namespace pages::compaction::ui {

namespace {

// The first control of each grid row (test point 0); block 1 (points 5 to 9) lies 800 further,
// its tv edits only 100.
constexpr std::array<int, 9> kZeilenIds{40503, 40603, 40703, 40803, 40903, 41003, 31103, 31203, 42103};
constexpr int kKopfItem = 9;
constexpr int kSollItem = 6;
constexpr int kTvItem = 7;
constexpr int kAusgleichsmaterial = 8; // index into the header values (item 17)
constexpr platform::Color kDunkelblau = platform::rgb(0, 0, 127);
constexpr const char* kCrLf = "\r\n";
// Line breaks are stored as this marker and turned back into real ones on loading; both directions
// have to use the same pair.
constexpr const char* kGespeichertCrLf = "#CRLF#";

// Removes blanks at both ends, but no tabs or line breaks. For " A1 " the first other character is
// at 1 and the last at 2, giving "A1". A text of blanks only returns early, so the second search
// always finds something.
std::string getrimmt(const std::string& text)
{
    const std::size_t anfang = text.find_first_not_of(' ');
    if (anfang == std::string::npos)
        return {};
    return text.substr(anfang, text.find_last_not_of(' ') - anfang + 1);
}

} // namespace

// Splits the point index into a block of five and a place in it. Row 0, point 7 is block 1, place
// 2: 40503 + 2 + 800 = 41305. In the tv row the same point lies only 102 above the row's first id.
int FallplatteId(int zeile, int j)
{
    const int block = j / 5;
    const int platz = j % 5;
    return kZeilenIds[std::size_t(zeile)] + platz + (zeile == kLfgZeileTv ? 100 : 800) * block;
}

CPP_Fallplatte1::CPP_Fallplatte1() : CVirtPropertyPage(kFallplatteSeite) {}

CPP_Fallplatte1::~CPP_Fallplatte1() = default;

void CPP_Fallplatte1::onInitDialog()
{
    // The target edits are attached before anything is shown, so the first zeige() already writes
    // to the attached controls.
    for (int j = 0; j < kFallplatteSpalten; ++j)
        m_sollEdits[std::size_t(j)].SubclassDlgItem(FallplatteSollId(j), *this);

    if (m_pVersuch) {
        const testobjects::CVirtVersuch& v = *m_pVersuch;
        // Header value i is item 9 + i of field 2; StoreVersuchDaten uses the same offset.
        for (std::size_t i = 0; i < m_kopf.size(); ++i)
            m_kopf[i] = v.GetSpeziellWert(2, kKopfItem + int(i));
        m_kopf[kAusgleichsmaterial] = FallplatteAusgleichsmaterial(m_kopf[kAusgleichsmaterial]);
        for (int j = 0; j < kFallplatteSpalten; ++j) {
            const auto zelle = [&v, j](int item) {
                return common::ReplaceTextCopy(v.GetSpeziellUnterwert(2, item, j), kGespeichertCrLf, kCrLf);
            };
            auto& orte = m_orte[std::size_t(j)];
            FallplattePunkt& p = m_punkte[std::size_t(j)];
            orte[0] = zelle(kLfgZeileStation);
            orte[1] = zelle(kLfgZeileSchicht);
            orte[2] = zelle(kLfgZeileLage);
            p.s1 = zelle(kLfgZeileS1);
            p.s2 = zelle(kLfgZeileS2);
            p.s3 = zelle(kLfgZeileS3);
            p.tv = zelle(kTvItem);
            m_soll[std::size_t(j)] = v.GetSpeziellUnterwert(2, kSollItem, j);
        }
    } else {
        // Without a test object the value still goes through the same function, as an empty stored
        // text would.
        m_kopf[kAusgleichsmaterial] = FallplatteAusgleichsmaterial("");
    }

    // Leaving a location or measured cell evaluates; leaving a target normalises the targets.
    const auto rechnen = [this](const platform::NotifyInfo&) { CalcEvd(); };
    for (int j = 0; j < kFallplatteSpalten; ++j) {
        // The kLfgZeileLage cells are not in this list; their text is picked up by the next
        // lese().
        for (int zeile : {kLfgZeileStation, kLfgZeileSchicht, kLfgZeileS1, kLfgZeileS2, kLfgZeileS3, kLfgZeileTv})
            onNotify(FallplatteId(zeile, j), platform::Notification::KillFocus, rechnen);
        onNotify(FallplatteSollId(j), platform::Notification::KillFocus,
                 [this](const platform::NotifyInfo&) { OnKillfocusSoll(); });
    }

    // The loaded values must be in the edits before CalcEvd, whose first step reads the edits and
    // would otherwise overwrite them with the initial contents.
    zeige();
    CalcEvd();

    m_tip.Create(this);
    for (int j = 0; j < kFallplatteSpalten; ++j) {
        AddTipTool(FallplatteSollId(j), base::ui::kSollTip);
        m_groesser[std::size_t(j)].SubclassDlgItem(FallplatteGroesserId(j), *this);
        m_groesser[std::size_t(j)].SetTextColor(kDunkelblau).SetFontBold(true);
    }
}

// Binds every value in both directions, including the two results. Anything changed in the members
// but not yet shown is therefore lost with the next read.
void CPP_Fallplatte1::doDataExchange(platform::DataExchange& dx)
{
    for (std::size_t i = 0; i < m_kopf.size(); ++i)
        dx.text(kFallplatteKopfIds[i], m_kopf[i]);
    for (int j = 0; j < kFallplatteSpalten; ++j) {
        auto& orte = m_orte[std::size_t(j)];
        FallplattePunkt& p = m_punkte[std::size_t(j)];
        dx.text(FallplatteId(kLfgZeileStation, j), orte[0]);
        dx.text(FallplatteId(kLfgZeileSchicht, j), orte[1]);
        dx.text(FallplatteId(kLfgZeileLage, j), orte[2]);
        dx.text(FallplatteId(kLfgZeileS1, j), p.s1);
        dx.text(FallplatteId(kLfgZeileS2, j), p.s2);
        dx.text(FallplatteId(kLfgZeileS3, j), p.s3);
        dx.text(FallplatteId(kLfgZeileMittel, j), p.mittel);
        dx.text(FallplatteId(kLfgZeileEvd, j), p.evd);
        dx.text(FallplatteId(kLfgZeileTv, j), p.tv);
        dx.text(FallplatteSollId(j), m_soll[std::size_t(j)]);
    }
}

void CPP_Fallplatte1::lese()
{
    if (isCreated())
        updateData(true);
}

void CPP_Fallplatte1::zeige()
{
    if (isCreated())
        updateData(false);
}

// Reads the edits, evaluates all points together and shows them, then brings the two-line cells
// into their fixed form. Without a window only the evaluation takes place.
void CPP_Fallplatte1::CalcEvd()
{
    lese();
    BerechneFallplatte(m_punkte, m_b15kg);
    zeige();
    if (!isCreated())
        return;
    // Every station and layer cell holds exactly two trimmed lines.
    for (int j = 0; j < kFallplatteSpalten; ++j) {
        for (int zeile : {kLfgZeileStation, kLfgZeileSchicht}) {
            std::string erste;
            std::string zweite;
            base::ui::GetEditZeilen(*this, FallplatteId(zeile, j), erste, zweite);
            // The line break is added even when a line is missing: "A" becomes "A\r\n", and a
            // blank cell holds just the line break, so it is not an empty string.
            std::string text = getrimmt(erste) + kCrLf + getrimmt(zweite);
            // The row constant also serves as index into the point's locations, so station and
            // layer must stay rows 0 and 1. Member and edit are both set, which keeps them equal
            // without another exchange.
            m_orte[std::size_t(j)][std::size_t(zeile)] = text;
            setItemText(FallplatteId(zeile, j), text);
        }
    }
}

void CPP_Fallplatte1::OnKillfocusSoll()
{
    // All edits are read, not just the targets, because zeige() rewrites the whole page.
    lese();
    for (std::string& soll : m_soll)
        soll = NormalisiereEvdSoll(soll);
    zeige();
}

void CPP_Fallplatte1::StoreVersuchDaten()
{
    // Evaluating first makes the stored results belong to the inputs on the screen.
    CalcEvd();
    // A target whose edit still has the focus (a menu command takes none) is stored as the page
    // shows it once the focus leaves: with "." and without blanks.
    OnKillfocusSoll();
    if (!m_pVersuch)
        return;
    testobjects::CVirtVersuch& v = *m_pVersuch;
    // The reverse of the conversion in onInitDialog; it is needed only for the location cells,
    // which can hold line breaks.
    const auto gespeichert = [](const std::string& text) {
        return common::ReplaceTextCopy(text, kCrLf, kGespeichertCrLf);
    };
    for (std::size_t i = 0; i < m_kopf.size(); ++i) {
        v.SetSpeziellWert(2, kKopfItem + int(i), m_kopf[i]);
        v.SetSpeziellWert(renderer::kFallplatteDruckFeld, renderer::kLfgKopf + int(i), m_kopf[i]);
    }
    for (int j = 0; j < kFallplatteSpalten; ++j) {
        const auto& orte = m_orte[std::size_t(j)];
        const FallplattePunkt& p = m_punkte[std::size_t(j)];
        const std::string& soll = m_soll[std::size_t(j)];
        // The position in this array is the item number used by the two loops below. Its order has
        // to match the row constants, and it needs an entry for each item up to renderer::kLfgEvd.
        const std::array<std::string, 8> zeilen{
            gespeichert(orte[0]), gespeichert(orte[1]), gespeichert(orte[2]), p.s1, p.s2, p.s3, p.mittel, p.evd};
        // Field 2 takes the inputs, field 4 the inputs with the results for the printed page.
        for (int item = 0; item <= kLfgZeileS3; ++item)
            v.SetSpeziellUnterwert(2, item, j, zeilen[std::size_t(item)]);
        v.SetSpeziellUnterwert(2, kSollItem, j, soll);
        v.SetSpeziellUnterwert(2, kTvItem, j, p.tv);
        for (int item = 0; item <= renderer::kLfgEvd; ++item)
            v.SetSpeziellUnterwert(renderer::kFallplatteDruckFeld, item, j, zeilen[std::size_t(item)]);
        v.SetSpeziellUnterwert(renderer::kFallplatteDruckFeld, renderer::kLfgEvdSoll, j, soll);
        v.SetSpeziellUnterwert(renderer::kFallplatteDruckFeld, renderer::kLfgTv, j, p.tv);

        // Here the two lines are joined by a blank: "km 1\r\nlinks" is passed on as "km 1 links".
        v.SetStationSchichtLage(j, common::ReplaceTextCopy(orte[0], kCrLf, " "),
                                common::ReplaceTextCopy(orte[1], kCrLf, " "), orte[2]);
        v.SetMesswert(j, "EVD", p.evd);
        v.SetMesswert(j, "EVD_SOLL", soll);
    }
}

void CPP_Fallplatte1::CopyZwischenablage()
{
    // Copies what the edits show now, without evaluating or normalising it.
    lese();
    // The format version and the sub-type code go in front of the values.
    std::vector<std::string> zeilen{"", ""};
    for (std::string& zeile : FallplatteZwischenablageZeilen(m_punkte))
        zeilen.push_back(std::move(zeile));
    // A file not written was told to the user by the base; the page has nothing more to do.
    (void)WriteZwischenablageKuerzel(zeilen);
}

void CPP_Fallplatte1::PasteZwischenablage()
{
    std::vector<std::string> zeilen;
    if (ReadZwischenablage(10, zeilen) != base::kZwischenablageGelesen)
        return;
    // The edits are read before the pasted values are merged in, because the zeige() that follows
    // rewrites header, locations and targets as well.
    lese();
    if (!LeseFallplatteZwischenablage(zeilen, m_punkte))
        return;
    // Shows the pasted values before CalcEvd reads the edits again; the other order would bring
    // the old ones back.
    zeige();
    CalcEvd();
}

void CPP_Fallplatte1::OnButton1()
{
    std::unique_ptr<CLfgGeraetDlg> dlg =
        m_b15kg ? std::make_unique<CLfg15kgGeraetDlg>(this) : std::make_unique<CLfgGeraetDlg>(this);
    if (m_pVersuch)
        dlg->m_strTitel = m_pVersuch->GetAllgemeinWert(0, 1);
    // Header values typed by hand are read now, so that the later zeige() doesn't replace them
    // with older member contents.
    lese();
    // An empty first value counts as no choice, even after OK, and leaves the header as it is.
    if (dlg->DoModal() != platform::IDOK || dlg->m_werte[0].empty())
        return;
    // The device values fill the header from index 0 on, so m_werte must not be longer than
    // m_kopf; header values behind them keep their contents.
    for (std::size_t i = 0; i < dlg->m_werte.size(); ++i)
        m_kopf[i] = dlg->m_werte[i];
    zeige();
}

} // namespace pages::compaction::ui
