#include "browser/ui/neues_protokoll_dlg.h"

#include "browser/protokoll_aktionen.h"
#include "common/text_helpers.h"
#include "common/ui/massnahmen_baum_dlg.h"
#include "common/versuchsarten.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/modal.h"

namespace browser::ui {

namespace {

constexpr int kListe = 11300;
constexpr int kBeschreibung = 1047;
constexpr int kBemerkung = 11146;
constexpr int kVersion = 11147;
constexpr int kTitel = 1043;
constexpr int kTitelKnopf = 1044;

} // namespace

void CNeuesProtokollDlg::onInitDialog()
{
    for (int id : {kBeschreibung, kBemerkung, kVersion})
        if (QWidget* w = item(id)) {
            QPalette palette = w->palette();
            palette.setColor(QPalette::WindowText, QColor(0, 0, 191));
            w->setPalette(palette);
        }
    common::CVersuchsarten katalog;
    // The built-in catalogue: always there.
    (void)katalog.Load();
    m_zeilen = NeuesProtokollZeilen(katalog, m_zusatzDatei);

    auto* liste = control<platform::ReportListControl>(kListe);
    if (liste) {
        liste->insertColumn(0, "", 30);
        liste->insertColumn(1, "Kurzbez.", 170);
        liste->insertColumn(2, "Bezeichnung", 250);
        liste->insertColumn(3, "Info", 120);
        liste->insertColumn(4, "Version", 50, 2);
        liste->setFullRowSelect(true);
        for (std::size_t i = 0; i < m_zeilen.size(); ++i) {
            const std::string& z = m_zeilen[i];
            const int row = liste->insertItem(liste->getItemCount(), common::GetToken(z, '|', 1));
            liste->setItemText(row, 1, common::GetToken(z, '|', 2));
            liste->setItemText(row, 2, common::GetToken(z, '|', 3));
            liste->setItemText(row, 3, common::GetToken(z, '|', 5));
            liste->setItemText(row, 4, common::GetToken(z, '|', 4));
            liste->setItemData(row, i);
        }
        auto vorher = liste->notify;
        liste->notify = [this, vorher](const platform::NotifyInfo& info) {
            if (info.code == platform::Notification::DblClk)
                onOK();
            else if (vorher)
                vorher(info);
        };
        QObject::connect(liste, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelchange(); });
    }
    setItemText(kTitel, m_titelName + "    (" + m_titelID + ")");
    onCommand(kTitelKnopf, [this] { OnTitelWaehlen(); });
    updateData(false);
}

void CNeuesProtokollDlg::OnTitelWaehlen()
{
    common::ui::CMassnahmenBaumDlg dlg(this);
    dlg.m_typ = 1;
    dlg.m_strTitelID = m_titelID;
    dlg.SetTitelbaum(m_titelbaum);
    if (dlg.DoModal() != platform::IDOK)
        return;
    m_titelID = dlg.m_strTitelID;
    m_titelName = dlg.m_strTitelText;
    setItemText(kTitel, m_titelName + "    (" + m_titelID + ")");
}

void CNeuesProtokollDlg::OnSelchange()
{
    auto* liste = control<platform::ReportListControl>(kListe);
    const int row = liste ? liste->getSelectedItem() : -1;
    if (row < 0)
        return;
    const std::string& z = m_zeilen.at(static_cast<std::size_t>(liste->getItemData(row)));
    setItemText(kBeschreibung, common::GetToken(z, '|', 3));
    setItemText(kBemerkung, common::GetToken(z, '|', 5));
    setItemText(kVersion, common::GetToken(z, '|', 4));
}

void CNeuesProtokollDlg::onOK()
{
    auto* liste = control<platform::ReportListControl>(kListe);
    if (!liste || liste->selectedItems().size() != 1) {
        platform::messageBox(kPruefartWaehlen, platform::MB_OK);
        return;
    }
    const int row = liste->indexOfTopLevelItem(liste->selectedItems().front());
    const std::string& z = m_zeilen.at(static_cast<std::size_t>(liste->getItemData(row)));
    m_pruefartID = common::GetToken(z, '|', 0);
    m_variante = common::GetToken(z, '|', 4);
    endDialog(platform::IDOK);
}

} // namespace browser::ui
