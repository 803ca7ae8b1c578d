#include "common/ui/siebweiten_dlg.h"

#include "common/master_data_file.h"
#include "common/pfade.h"
#include "common/siebweiten_katalog.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/ui/modal.h"

#include <algorithm>
#include <cmath>

namespace common::ui {

std::optional<std::string> NormalisiereSiebweite(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    if (std::count(text.begin(), text.end(), '.') > 1)
        return std::nullopt;
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || IstZiffer(c); }))
        return std::nullopt;
    if (text.find('.') == std::string::npos)
        text += '.';
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    while (!text.empty() && text.back() == '.')
        text.pop_back();
    text.erase(0, std::min(text.find_first_not_of('0'), text.size()));
    if (text.empty())
        return std::nullopt;
    if (text.front() == '.')
        text = "0" + text;
    return text;
}

std::optional<int> SiebweitenEinfuegePosition(const std::vector<std::string>& liste, const std::string& siebweite)
{
    const double wert = ParseDouble(siebweite);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const double w = ParseDouble(liste[i]);
        if (std::fabs(w - wert) < 1e-6)
            return std::nullopt;
        if (w > wert)
            return int(i);
    }
    return int(liste.size());
}

// --- size input

CNeuesSiebDlg::CNeuesSiebDlg(QWidget* parent) : platform::Dialog(IDD, parent) {}

void CNeuesSiebDlg::onOK()
{
    // Invalid input keeps the dialog open; the user sees the text as typed.
    if (auto siebweite = NormalisiereSiebweite(itemText(kEditSiebweite))) {
        m_strSiebweite = std::move(*siebweite);
        endDialog(platform::IDOK);
    }
}

// --- catalogue editor

CSiebweitenVerwaltungDlg::CSiebweitenVerwaltungDlg(QWidget* parent, std::filesystem::path dbOrdner)
    : platform::Dialog(IDD, parent),
      m_dbOrdner(dbOrdner.empty() ? std::filesystem::path(g_pfade.GetPfad(kPfadDb)) : std::move(dbOrdner)),
      m_datei(findMasterDataFile(m_dbOrdner, "siebweiten.db"))
{
    onCommand(kNeuesSieb, [this] { OnNeuesSieb(); });
    onCommand(kSiebLoeschen, [this] { OnSiebLoeschen(); });
    onNotify(kListe, platform::Notification::SelChange,
             [this](const platform::NotifyInfo&) { AktualisiereLoeschen(); });
}

void CSiebweitenVerwaltungDlg::AktualisiereLoeschen()
{
    // The delete button deletes the selected size: without one there is nothing to delete.
    enableItem(kSiebLoeschen, liste()->getCurSel() >= 0);
}

void CSiebweitenVerwaltungDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    Lade();
}

void CSiebweitenVerwaltungDlg::Lade()
{
    // The default sizes shown for a catalogue that could not be read must not replace it.
    const auto gelesen = m_datei.lesen();
    m_unlesbar = !gelesen && isUnreadableList(gelesen.error());
    // The sizes of the bytes read, which a save compares the file with.
    const std::string_view ersteZeile =
        gelesen && !gelesen.value().empty() ? std::string_view(gelesen.value().front()) : std::string_view();
    liste()->resetContent();
    for (const std::string& siebweite : SiebweitenListeAus(ersteZeile))
        liste()->addString(siebweite);
    AktualisiereLoeschen();
}

std::vector<std::string> CSiebweitenVerwaltungDlg::Siebweiten() const
{
    std::vector<std::string> result;
    for (int i = 0; i < liste()->getCount(); ++i)
        result.push_back(liste()->getText(i));
    return result;
}

void CSiebweitenVerwaltungDlg::OnNeuesSieb()
{
    CNeuesSiebDlg dlg(this);
    if (dlg.DoModal() != platform::IDOK || dlg.m_strSiebweite.empty())
        return;
    if (const auto pos = SiebweitenEinfuegePosition(Siebweiten(), dlg.m_strSiebweite))
        liste()->insertString(*pos, dlg.m_strSiebweite);
}

void CSiebweitenVerwaltungDlg::OnSiebLoeschen()
{
    const int sel = liste()->getCurSel();
    if (sel < 0)
        return;
    liste()->deleteString(sel);
    liste()->setCurSel(std::min(sel, liste()->getCount() - 1));
    AktualisiereLoeschen();
}

void CSiebweitenVerwaltungDlg::onOK()
{
    // Both programs open this editor under the list lock; a catalogue that was saved since it was
    // read all the same (by a program that takes no lock, or by another program of this computer
    // and user, which shares the lock) is not overwritten with sizes that lack its changes.
    if (!m_unlesbar && m_datei.geaendert()) {
        platform::messageBox(this, common::KatalogInzwischenGeaendert("Siebweitenkatalog"), "Siebweitenkatalog",
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        Lade();
        return;
    }
    // The list stays on screen when the file cannot be written, so the edits are not lost.
    if (m_unlesbar) {
        platform::messageBox(this, KatalogNichtGespeichert("Siebweitenkatalog", nullptr), "Siebweitenkatalog",
                             platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    if (auto gespeichert = SaveSiebweitenListe(m_dbOrdner, Siebweiten()); !gespeichert) {
        platform::messageBox(this, KatalogNichtGespeichert("Siebweitenkatalog", &gespeichert.error()),
                             "Siebweitenkatalog", platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    endDialog(platform::IDOK);
}

} // namespace common::ui
