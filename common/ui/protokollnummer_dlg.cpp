/*
 * Chooses a four-digit number for an abbreviation and reserves it. onInitDialog proposes the next
 * number and fills the list; after that each change of the number field and each spin step runs
 * PruefeNummer, which only asks whether the number is free and switches the label and the OK
 * button. The reservation itself happens in onOK through Assign, which can still refuse a number
 * that was free a moment before. Without m_pNummern every number except 0000 counts as free and
 * nothing is reserved.
 */
#include "common/ui/protokollnummer_dlg.h"

#include "common/protokollnummern.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace common::ui {

namespace {

constexpr int kIdListe = 11300;
constexpr int kIdNaechste = 11002;
constexpr int kIdNummer = 11003;
constexpr int kIdPraefix = 11039;
constexpr int kIdKuerzel = 11040;
constexpr int kIdSpin = 11041;
constexpr int kIdVergeben = 11042;

// Four is the least width, not a limit: 7 gives "0007", while 12345 would keep its five digits.
std::string vierstellig(int n)
{
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%04d", n);
    return puffer;
}

std::string trimmed(const std::string& text)
{
    // Only spaces are cut, not tabs. Text of nothing but spaces has to leave early, since substr
    // throws when it starts at npos.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

CProtokollnummerDlg::CProtokollnummerDlg(QWidget* parent) : platform::Dialog(kProtokollnummerDlg, parent)
{
    onCommand(kIdNichtSpeichern, [this] {
        m_bNichtSpeichern = true;
        endDialog(platform::IDCANCEL);
    });
    onNotify(kIdNummer, platform::Notification::Change, [this](const platform::NotifyInfo&) { PruefeNummer(); });
    onNotify(kIdNummer, platform::Notification::KillFocus,
             [this](const platform::NotifyInfo&) { OnKillfocusNummer(); });
    onNotify(kIdSpin, platform::Notification::DeltaPos,
             [this](const platform::NotifyInfo& info) { OnSpin(info.delta); });
}

void CProtokollnummerDlg::onInitDialog()
{
    const int n = m_pNummern ? m_pNummern->GetNaechsteNummer(m_strKuerzel) : 1;
    m_strNaechste = m_strPraefix + "-" + vierstellig(n) + "-" + m_strKuerzel;
    setItemText(kIdNaechste, m_strNaechste);
    setItemText(kIdPraefix, m_strPraefix);
    setItemText(kIdKuerzel, m_strKuerzel);
    if (auto* edit = control<platform::EditControl>(kIdNummer))
        edit->setLimitText(4);
    // Windows' default range runs from 100 down to 0, so the up arrow reports -1.
    if (auto* spin = control<platform::UpDownControl>(kIdSpin))
        spin->setRange(100, 0);
    m_strNummer = vierstellig(n);
    setItemText(kIdNummer, m_strNummer);
    fillList();
    if (m_label.SubclassDlgItem(kIdVergeben, *this))
        m_label.SetBkColor(0x000000FF).SetTextColor(0x00FFFFFF);
    // Comes last because it reads the number field filled above; it sets the label and the OK
    // button for the proposed number.
    PruefeNummer();
}

void CProtokollnummerDlg::fillList()
{
    auto* liste = control<platform::ListBoxControl>(kIdListe);
    if (!liste)
        return;
    // onOK fills the list a second time after a refused number, so the old rows have to go first.
    liste->resetContent();
    std::vector<std::string> nummern;
    if (m_pNummern)
        m_pNummern->GetNummern(nummern, m_strKuerzel);
    for (const std::string& nummer : nummern)
        liste->addString(m_strPraefix + "-" + nummer);
}

std::string CProtokollnummerDlg::normalisiert() const
{
    // atoi stops at the first character that is no digit: " 12a" becomes "0012", while "abc" and
    // an empty field become "0000", which PruefeNummer and onOK treat as no number.
    return vierstellig(std::atoi(trimmed(itemText(kIdNummer)).c_str()));
}

bool CProtokollnummerDlg::PruefeNummer()
{
    m_strNummer = normalisiert();
    // Numbers run from 1: "0000" (also an empty field) is none and cannot be entered.
    if (m_strNummer == vierstellig(0)) {
        showItem(kIdVergeben, false);
        enableItem(platform::IDOK, false);
        return false;
    }
    // The key carries no prefix: number and abbreviation only, the same form onOK hands to Assign.
    const std::string eintrag = m_strNummer + "-" + m_strKuerzel;
    const bool frei = !m_pNummern || m_pNummern->IsFrei(eintrag);
    showItem(kIdVergeben, !frei);
    enableItem(platform::IDOK, frei);
    return frei;
}

bool CProtokollnummerDlg::IsVergebenShown() const
{
    const QWidget* label = item(kIdVergeben);
    // isHidden tells the label's own state, so the answer holds even while the dialog itself is
    // not on the screen; isVisible would then be false.
    return label && !label->isHidden();
}

void CProtokollnummerDlg::OnKillfocusNummer()
{
    // PruefeNummer leaves the field's text alone, so "12" is not padded to "0012" under the user's
    // cursor until the focus leaves.
    setItemText(kIdNummer, normalisiert());
}

void CProtokollnummerDlg::OnSpin(int delta)
{
    // The arrows report -1 for up, which raises the number.
    int wert = std::atoi(trimmed(itemText(kIdNummer)).c_str()) - delta;
    // At 9999 the up arrow changes nothing. An empty field reads as 0, so up gives 1 and down
    // gives -1, raised to 1.
    wert = std::clamp(wert, 1, 9999);
    setItemText(kIdNummer, vierstellig(wert));
    PruefeNummer();
}

void CProtokollnummerDlg::onOK()
{
    m_bNichtSpeichern = false;
    m_strNummer = normalisiert();
    setItemText(kIdNummer, m_strNummer);
    if (m_strNummer == vierstellig(0))
        return;
    m_strErgebnis = m_strNummer + "-" + m_strKuerzel;
    // The order of the tests matters: a result equal to m_strStart is accepted without calling
    // Assign, and so is any result when there is no m_pNummern.
    if (m_strErgebnis != m_strStart && m_pNummern && !m_pNummern->Assign(m_strErgebnis, "")) {
        if (const platform::Error* fehler = m_pNummern->GetSchreibfehler()) {
            // Not taken: the reservation could not be written (a full or write-protected data
            // folder). The number stays as typed, to be confirmed again once that is mended.
            platform::messageBox(this, std::string(kNummerNichtReserviert) + "\n" + common::FehlerGrund(*fehler),
                                 "Fehler", platform::MB_OK | platform::MB_ICONERROR);
            return;
        }
        platform::messageBox(this, kNummerVergeben, "Fehler", platform::MB_OK | platform::MB_ICONERROR);
        // Brings the list, the label and the OK button up to date with the number just refused;
        // the dialog stays open for another choice.
        fillList();
        PruefeNummer();
        return;
    }
    endDialog(platform::IDOK);
}

} // namespace common::ui
