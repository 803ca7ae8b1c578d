/*
 * Puts together a set of sieve sizes, taken from a stored tower or picked singly. Two lists run in
 * parallel: row i of kSiebweiten shows a size, and row i of kAusgewaehlt shows the same size when
 * it is chosen or an empty string when it is not. ApplySiebauswahl builds both from a text such as
 * "1|2|4" and Auswahl reads that text back, so code that adds or removes a row in one list must do
 * the same in the other. m_strSiebe is written only in OnEintragen; cancelling leaves it as given.
 */
#include "common/ui/siebturm_dlg.h"

#include "common/list_lock.h"
#include "common/master_data_file.h"
#include "common/pfade.h"
#include "common/siebweiten_katalog.h"
#include "common/text_helpers.h"
#include "common/ui/siebweiten_dlg.h"
#include "common/ui/unter_listensperre.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/ui/modal.h"

#include <QSignalBlocker>

#include <algorithm>

namespace common::ui {

namespace {

// Empty items are dropped because an empty size would get a row of its own in both lists and look
// like one not chosen.
std::vector<std::string> nichtLeereItems(const std::string& text)
{
    std::vector<std::string> items;
    for (std::string& item : GetTokens(text, '|'))
        if (!item.empty())
            items.push_back(std::move(item));
    return items;
}

} // namespace

// Adds the sizes still absent from target and sorts by value: "1", "4" merged with "2", "4" gives
// "1", "2", "4". Sizes are compared as text, so two spellings of one value both stay, and the
// stable sort keeps the one already in target ahead. A skip other than 0 leaves target as it is,
// unsorted too.
void MergeSiebweiten(std::vector<std::string>& target, const std::vector<std::string>& more, int skip)
{
    if (skip != 0)
        return;
    for (const std::string& s : more)
        if (std::find(target.begin(), target.end(), s) == target.end())
            target.push_back(s);
    std::stable_sort(target.begin(), target.end(),
                     [](const std::string& a, const std::string& b) { return ParseDouble(a) < ParseDouble(b); });
}

// An empty folder argument is replaced by the configured one from g_pfade.
CSiebturmDlg::CSiebturmDlg(QWidget* parent, std::filesystem::path dbOrdner, std::filesystem::path lockOrdner)
    : platform::Dialog(IDD, parent),
      m_dbOrdner(dbOrdner.empty() ? std::filesystem::path(g_pfade.GetPfad(kPfadDb)) : std::move(dbOrdner)),
      m_lockOrdner(lockOrdner.empty() ? std::filesystem::path(g_pfade.GetPfad(kPfadLock)) : std::move(lockOrdner))
{
    using platform::Notification;
    onNotify(kTuerme, Notification::SelChange, [this](const platform::NotifyInfo&) { OnSelchangeTuerme(); });
    onNotify(kSiebweiten, Notification::SelChange, [this](const platform::NotifyInfo&) { OnSelchangeSiebweiten(); });
    onNotify(kAusgewaehlt, Notification::SelChange, [this](const platform::NotifyInfo&) { OnSelchangeAusgewaehlt(); });
    onCommand(kKatalog, [this] { OnKatalog(); });
    onCommand(kEintragen, [this] { OnEintragen(); });
    onCommand(kAbbrechen, [this] { endDialog(platform::IDCANCEL); });
}

void CSiebturmDlg::onInitDialog()
{
    // The limit is checked only when a size is clicked; ApplySiebauswahl shows a longer selection
    // in full.
    m_nMaxSiebe = 16;
    setItemText(kText, m_strText);
    ApplySiebauswahl(m_strSiebe);
    ReadSiebtuerme();
}

void CSiebturmDlg::ReadSiebtuerme()
{
    auto* tuerme = liste(kTuerme);
    tuerme->resetContent();
    m_turmZeilen.clear();
    const auto lines = platform::readTextLines(findMasterDataFile(m_dbOrdner, "siebtuerme.db"));
    // Without a readable file the tower list stays empty, and sizes can still be picked by hand.
    if (!lines)
        return;
    for (const std::string& line : lines.value()) {
        if (line.empty() || line[0] != '[')
            continue;
        const int index = tuerme->addString(GetToken(GetFeld(line, '[', ']', 0), '|', 1));
        // Taken before the push_back, the size is the index the line is about to get. The row
        // finds its line through this number, whatever place addString gave it.
        tuerme->setItemData(index, m_turmZeilen.size());
        m_turmZeilen.push_back(line);
    }
}

void CSiebturmDlg::ApplySiebauswahl(const std::string& siebe)
{
    CSiebweitenKatalog katalog;
    // Always true: a missing catalogue gives the built-in sizes.
    (void)katalog.loadFrom(m_dbOrdner);
    std::vector<std::string> alle;
    katalog.GetSiebweiten(alle);
    // Sizes in the selection that the catalogue lacks get rows too; otherwise they would silently
    // drop out of the choice.
    MergeSiebweiten(alle, nichtLeereItems(siebe), 0);

    // The bars at both ends make the search match whole sizes: "|0.5|" is not found in "|10.5|2|",
    // though "0.5" would be.
    const std::string gewaehlt = "|" + siebe + "|";
    auto* weiten = liste(kSiebweiten);
    auto* auswahl = liste(kAusgewaehlt);
    // Emptying and refilling the lists must not arrive as selection changes, whose handlers would
    // alter rows half way through.
    const QSignalBlocker blockWeiten(weiten);
    const QSignalBlocker blockAuswahl(auswahl);
    weiten->resetContent();
    auswahl->resetContent();
    for (const std::string& s : alle) {
        weiten->addString(s);
        auswahl->addString(gewaehlt.find("|" + s + "|") != std::string::npos ? s : std::string());
    }
}

void CSiebturmDlg::setzeZeile(platform::ListBoxControl* liste, int row, const std::string& text)
{
    // Replacing a row is no selection change of the user's.
    const QSignalBlocker block(liste);
    // Delete and insert at the same index keep the row count, and with it the match between the
    // two lists.
    liste->deleteString(row);
    liste->insertString(row, text);
}

void CSiebturmDlg::OnSelchangeTuerme()
{
    auto* tuerme = liste(kTuerme);
    const int sel = tuerme->getCurSel();
    if (sel < 0)
        return;
    const std::size_t index = tuerme->getItemData(sel);
    // Field 1 of the line holds the tower's sizes. They replace the current choice, including
    // sizes picked by hand.
    if (index < m_turmZeilen.size())
        ApplySiebauswahl(GetFeld(m_turmZeilen[index], '[', ']', 1));
}

void CSiebturmDlg::OnSelchangeSiebweiten()
{
    auto* weiten = liste(kSiebweiten);
    auto* auswahl = liste(kAusgewaehlt);
    auswahl->setCurSel(-1);
    int gewaehlt = 0;
    for (int i = 0; i < auswahl->getCount(); ++i)
        gewaehlt += auswahl->getText(i).empty() ? 0 : 1;
    // Filled rows are counted, not all rows: with a limit of 16, a click at 15 chosen sizes still
    // adds one, and at 16 it brings the message.
    if (gewaehlt >= m_nMaxSiebe) {
        const std::string text = common::SiebeHoechstens(m_nMaxSiebe);
        platform::messageBox(this, text, "Siebauswahl", platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    const int sel = weiten->getCurSel();
    if (sel >= 0 && sel < auswahl->getCount())
        setzeZeile(auswahl, sel, weiten->getText(sel));
}

// Takes a size out of the choice by blanking its row rather than removing it, so the rows below
// keep their partners in kSiebweiten, where the size can be picked again.
void CSiebturmDlg::OnSelchangeAusgewaehlt()
{
    auto* auswahl = liste(kAusgewaehlt);
    liste(kSiebweiten)->setCurSel(-1);
    const int sel = auswahl->getCurSel();
    if (sel < 0)
        return;
    setzeZeile(auswahl, sel, {});
    auswahl->setCurSel(sel);
}

// Joins the filled rows from top to bottom, so the sizes come out in ascending order: rows "1",
// "", "4" give "1|4|", and the last bar is then cut off.
std::string CSiebturmDlg::Auswahl() const
{
    std::string result;
    const auto* auswahl = liste(kAusgewaehlt);
    for (int i = 0; i < auswahl->getCount(); ++i)
        if (std::string s = auswahl->getText(i); !s.empty())
            result += s + "|";
    if (!result.empty())
        result.pop_back();
    return result;
}

void CSiebturmDlg::OnKatalog()
{
    // The catalogue editor runs under the list lock the overview program's editor takes, so that
    // only one workstation edits the catalogue at a time.
    int ergebnis = platform::IDCANCEL;
    // Refused, the user was told who holds the list; the choice stays as it was.
    (void)ui::UnterListenSperre(m_lockOrdner, kSperreSiebweiten, Workstation::current(), [&] {
        CSiebweitenVerwaltungDlg katalog(this, m_dbOrdner);
        ergebnis = katalog.DoModal();
    });
    // Stays IDCANCEL when the lock is refused, as the editor then never ran. After IDOK the lists
    // are rebuilt around the current choice, which keeps chosen sizes even if the catalogue no
    // longer has them.
    if (ergebnis == platform::IDOK)
        ApplySiebauswahl(Auswahl());
}

void CSiebturmDlg::OnEintragen()
{
    const std::string auswahl = Auswahl();
    // Three sizes are the minimum: "1|2" is refused and the dialog stays open, "1|2|4" passes.
    if (CountTokens(auswahl, '|') <= 2 || auswahl.empty()) {
        platform::messageBox(this, common::kMindestensDreiSiebe, "Siebturmdefinition",
                             platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    m_strSiebe = auswahl;
    updateData(true);
    endDialog(platform::IDOK);
}

} // namespace common::ui
