#include "common/ui/massnahmen_baum_dlg.h"

#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"
#include "platform/xml/xml_document.h"

#include <QTreeWidgetItemIterator>

#include <cstdlib>

namespace common::ui {

namespace {

constexpr int kIdTree = 11043;
constexpr int kIdPfad = 11049;
constexpr int kIdFrage = 11145;

} // namespace

CMassnahmenBaumDlg::CMassnahmenBaumDlg(QWidget* parent) : platform::Dialog(kMassnahmenBaumDlg, parent) {}

void CMassnahmenBaumDlg::onInitDialog()
{
    std::string titel = "Titelauswahl";
    std::string frage;
    switch (m_typ) {
    case 1:
        frage = kTitelFuerNeuesProtokoll;
        break;
    case 2:
        frage = kTitelFuerProtokoll;
        break;
    case 3:
        frage = kTitelFuerProtokolle;
        break;
    default:
        titel = frage = kUngueltigerTyp;
        break;
    }
    setWindowTitle(platform::toQt(titel));
    setItemText(kIdFrage, frage);
    // OK waits for a chosen title: the callers expect one.
    enableItem(platform::IDOK, false);

    auto* tree = control<platform::TreeControl>(kIdTree);
    if (!tree)
        return;
    tree->clear();
    tree->setHeaderHidden(true);
    QObject::connect(tree, &QTreeWidget::currentItemChanged, this, [this] { OnSelchanged(); });

    platform::XmlDocument xml;
    if (!xml.setDoc(m_strTitelbaum) || !xml.findElem("titelbaum"))
        return;
    std::vector<std::string> zeilen;
    while (xml.findChildElem("titel"))
        zeilen.push_back(xml.getChildData());

    QTreeWidgetItem* wurzel = tree->insertItem(kMassnahmeWurzel);
    wurzel->setData(0, Qt::UserRole + 2, QString::fromLatin1("0"));
    if (m_strTitelID == "0")
        m_auswahl = wurzel;
    m_zuletzt = wurzel;
    InsertTitel(zeilen, 0, 1, wurzel);
    if (m_auswahl) {
        tree->setCurrentItem(m_auswahl);
        tree->scrollToItem(m_auswahl);
    }
    OnSelchanged();
}

int CMassnahmenBaumDlg::InsertTitel(const std::vector<std::string>& zeilen, int index, int tiefe,
                                    QTreeWidgetItem* eltern)
{
    auto* tree = control<platform::TreeControl>(kIdTree);
    // One entry per open level of the tree, deepest last: its depth, the item the rows of that
    // depth hang on (null: the top of the tree control) and the last item inserted there. A
    // title list of any depth is handled without recursion.
    struct Ebene {
        long tiefe;
        QTreeWidgetItem* eltern;
        QTreeWidgetItem* letzter;
    };
    std::vector<Ebene> ebenen{{tiefe, eltern, nullptr}};
    for (int i = index; i < int(zeilen.size()); ++i) {
        const std::string& zeile = zeilen[std::size_t(i)];
        const std::string id = GetToken(zeile, '|', 0);
        const std::string name = GetToken(zeile, '|', 1);
        const long zeilenTiefe = leadingInt(GetToken(zeile, '|', 2));
        while (zeilenTiefe < ebenen.back().tiefe) {
            // A row above the first level ends the tree.
            if (ebenen.size() == 1)
                return i - 1;
            ebenen.pop_back();
        }
        if (zeilenTiefe > ebenen.back().tiefe) {
            // One level deeper hangs on the last item of this level. The levels beyond it have
            // no item to hang on: a jump of more than one level lands at the top of the tree
            // control, beside the measure, and so do the levels between.
            const Ebene& oben = ebenen.back();
            ebenen.push_back({oben.tiefe + 1, oben.letzter, nullptr});
            if (zeilenTiefe > ebenen.back().tiefe)
                ebenen.push_back({zeilenTiefe, nullptr, nullptr});
        }
        Ebene& ebene = ebenen.back();
        QTreeWidgetItem* item = tree->insertItem(name, ebene.eltern);
        item->setData(0, Qt::UserRole + 2, platform::toQt(id));
        // The parents above an expanded one are expanded already.
        for (QTreeWidgetItem* p = ebene.eltern; p && !p->isExpanded(); p = p->parent())
            p->setExpanded(true);
        if (id == m_strTitelID)
            m_auswahl = item;
        ebene.letzter = item;
    }
    return int(zeilen.size());
}

QTreeWidgetItem* CMassnahmenBaumDlg::SelectedItem() const
{
    auto* tree = control<platform::TreeControl>(kIdTree);
    return tree ? tree->currentItem() : nullptr;
}

bool CMassnahmenBaumDlg::SelectTitel(const std::string& id)
{
    auto* tree = control<platform::TreeControl>(kIdTree);
    if (!tree)
        return false;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (platform::fromQt((*it)->data(0, Qt::UserRole + 2).toString()) == id) {
            tree->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

std::string CMassnahmenBaumDlg::PfadText() const
{
    return itemText(kIdPfad);
}

void CMassnahmenBaumDlg::OnSelchanged()
{
    std::string pfad;
    for (QTreeWidgetItem* item = SelectedItem(); item; item = item->parent()) {
        const std::string text = platform::TreeControl::itemText(item);
        pfad = pfad.empty() ? text : text + " -> " + pfad;
    }
    setItemText(kIdPfad, pfad);
    enableItem(platform::IDOK, SelectedItem() != nullptr);
}

void CMassnahmenBaumDlg::onOK()
{
    // Without a selection (OK is disabled then) the dialog stays open.
    QTreeWidgetItem* item = SelectedItem();
    if (!item)
        return;
    m_strTitelText = platform::TreeControl::itemText(item);
    m_strTitelID = platform::fromQt(item->data(0, Qt::UserRole + 2).toString());
    endDialog(platform::IDOK);
}

} // namespace common::ui
