/*
 * Lists the grading bands of a file and shows the sieves and limits of the selected one.
 * onInitDialog reads the lines into m_zeilen and ties each row to its line by index. A selection
 * change fills the three limit lists, stores the band line in m_strErgebnis and calls the virtual
 * AuswahlUebernehmen. The derived dialog uses that call to pass the band on to the sieve analysis
 * page while the dialog is still open.
 */
#include "pages/classification/ui/kornverteilung_grenzwerte_dlg.h"

#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "pages/classification/kornverteilung_baender.h"
#include "pages/classification/ui/pp_kornverteilung1.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"

namespace pages::classification::ui {

CKornsummenGrenzwerteDlg::CKornsummenGrenzwerteDlg(QWidget* parent, std::filesystem::path datei)
    : platform::Dialog(IDD, parent), m_datei(std::move(datei))
{
    onNotify(kBaender, platform::Notification::ItemChanged, [this](const platform::NotifyInfo&) { OnAuswahl(); });
    onCommand(kOK, [this] { OnButtonOk(); });
    onCommand(kAbbrechen, [this] { endDialog(platform::IDCANCEL); });
}

void CKornsummenGrenzwerteDlg::onInitDialog()
{
    setDefaultId(kOK);
    setItemText(kKopf, m_strKopf);
    const std::filesystem::path datei = m_datei.empty() ? KornsummenDatei() : m_datei;
    auto baender = ReadKornsummenBaender(datei);
    // After the message the dialog stays open with an empty list.
    if (!baender) {
        platform::messageBox(this, common::DateiNichtGeoeffnet(kKornsummenDatei), kKornsummenDatei,
                             platform::MB_ICONERROR);
        return;
    }
    m_zeilen = baender.value();
    auto* liste = control<platform::ReportListControl>(kBaender);
    if (!liste) {
        return;
    }
    liste->insertColumn(0, "Bezeichnung", 350);
    liste->insertColumn(1, "", 50);
    liste->setFullRowSelect(true);
    for (std::size_t i = 0; i < m_zeilen.size(); ++i) {
        // The second item of the "|"-separated line is the name on display; the whole line stays
        // in m_zeilen as the later result.
        const int zeile = liste->insertItem(static_cast<int>(i), common::GetToken(m_zeilen[i], '|', 1));
        liste->setItemText(zeile, 1, BandSiebe(m_zeilen[i]));
        // The item data is the index into m_zeilen. OnAuswahl and OnButtonOk use it unchecked, so
        // m_zeilen must not be changed while the rows exist.
        liste->setItemData(zeile, i);
    }
}

void CKornsummenGrenzwerteDlg::OnAuswahl()
{
    auto* liste = control<platform::ReportListControl>(kBaender);
    const int zeile = liste ? liste->getSelectedItem() : -1;
    // Clearing the selection also raises a change; the limits and the result of the last band then
    // remain.
    if (zeile < 0) {
        return;
    }
    const std::string& band = m_zeilen[static_cast<std::size_t>(liste->getItemData(zeile))];
    const Grenzwerte grenzen = GrenzwertEintraege(band);
    // The pointers refer to the vectors inside grenzen, which lives until the end of the method,
    // so nothing is copied.
    const std::pair<int, const std::vector<std::string>*> listen[] = {
        {kSiebweiten, &grenzen.siebe}, {kUntergrenzen, &grenzen.minima}, {kObergrenzen, &grenzen.maxima}};
    for (const auto& [id, werte] : listen) {
        if (auto* box = control<platform::ListBoxControl>(id)) {
            box->resetContent();
            for (const std::string& wert : *werte) {
                box->addString(wert);
            }
        }
    }
    // The result has to be set before the call, because the override reads m_strErgebnis.
    m_strErgebnis = band;
    AuswahlUebernehmen();
}

void CKornsummenGrenzwerteDlg::OnButtonOk()
{
    auto* liste = control<platform::ReportListControl>(kBaender);
    const int zeile = liste ? liste->getSelectedItem() : -1;
    // Without a selected band OK ends like a cancel. The caller has to go by the return code,
    // since OnAuswahl may have filled m_strErgebnis long before the dialog closes.
    if (zeile < 0) {
        endDialog(platform::IDCANCEL);
        return;
    }
    m_strErgebnis = m_zeilen[static_cast<std::size_t>(liste->getItemData(zeile))];
    endDialog(platform::IDOK);
}

CKVKornsummenGrenzwerteDlg::CKVKornsummenGrenzwerteDlg(QWidget* parent, CPP_Kornverteilung1* seite,
                                                       std::filesystem::path datei)
    : CKornsummenGrenzwerteDlg(parent, std::move(datei)), m_pSeite(seite)
{
}

void CKVKornsummenGrenzwerteDlg::AuswahlUebernehmen()
{
    // The page is not owned and may be null, in which case a selection only updates the dialog
    // itself.
    if (m_pSeite) {
        m_pSeite->BandUebernehmen(m_strErgebnis);
    }
}

} // namespace pages::classification::ui
