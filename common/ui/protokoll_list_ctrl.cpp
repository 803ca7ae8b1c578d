#include "common/ui/protokoll_list_ctrl.h"

#include "common/massnahmen_datei.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "platform/ui/text.h"

#include <QHeaderView>
#include <QPainter>

#include <cstdint>
#include <set>

namespace common::ui {

namespace {

const std::array<const char*, kProtokollSpalten> kUeberschriften = {"",
                                                                    "Pr\xfc"
                                                                    "fart",
                                                                    "Titel",
                                                                    "Bereich/Bauabschnitt",
                                                                    "Station/Profil",
                                                                    "Schicht/H\xf6he",
                                                                    "Lage zur Achse",
                                                                    "Bodenart",
                                                                    "Bodenherkunft",
                                                                    "Bodenzustand",
                                                                    "",
                                                                    "Protokoll-Nr.",
                                                                    "Pr\xfc"
                                                                    "fdatum",
                                                                    "von",
                                                                    "bis",
                                                                    "Pr\xfc"
                                                                    "fer",
                                                                    "Bearbeiter",
                                                                    "",
                                                                    "",
                                                                    "interne Notiz"};

// The marks of protocols in use: image 1 open on this computer, image 2 on another one; image 0
// is never drawn. A small padlock, grey or red.
QPixmap schlossBild(const QColor& farbe)
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(farbe.darker(150), 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRect(4, 1, 8, 10), 0, 180 * 16);
    p.drawLine(4, 6, 4, 8);
    p.drawLine(12, 6, 12, 8);
    p.setPen(QPen(farbe.darker(170), 1));
    p.setBrush(farbe);
    p.drawRect(QRect(2, 7, 12, 8));
    return bild;
}

ITEMINFOS* satzAus(std::uint64_t data)
{
    return reinterpret_cast<ITEMINFOS*>(static_cast<std::uintptr_t>(data));
}

constexpr int kZeilenTyp = QTreeWidgetItem::UserType + 2;

// A row built whole: its record and its cell texts in one string, shown through data().
class ProtokollZeilenItem : public QTreeWidgetItem {
public:
    explicit ProtokollZeilenItem(ITEMINFOS* satz) : QTreeWidgetItem(kZeilenTyp), m_satz(satz) {}

    QVariant data(int column, int role) const override
    {
        if (role == platform::ReportListControl::kItemDataRole && column == 0)
            return QVariant::fromValue<qulonglong>(reinterpret_cast<std::uintptr_t>(m_satz));
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return platform::toQt(texte.Sicht(static_cast<std::size_t>(std::max(column, 0))));
        return QTreeWidgetItem::data(column, role);
    }
    void Geaendert() { emitDataChanged(); }

    SpaltenTexte texte;

private:
    ITEMINFOS* m_satz;
};

ProtokollZeilenItem* zeilenItem(QTreeWidgetItem* item)
{
    return item && item->type() == kZeilenTyp ? static_cast<ProtokollZeilenItem*>(item) : nullptr;
}

// Texts and sort forms of a row into the row and its record; column 1 only when the catalogue
// knew the test type (else its text stays as it was).
void setzeZeile(QTreeWidgetItem& item, ITEMINFOS* satz, const ProtokollZeile& z)
{
    ProtokollZeilenItem* ganz = zeilenItem(&item);
    for (int c = 0; c < kProtokollSpalten; ++c) {
        if (c == 1 && !z.spalte1Gesetzt)
            continue;
        const auto i = static_cast<std::size_t>(c);
        if (ganz)
            ganz->texte.Set(i, z.text[i]);
        else
            item.setText(c, platform::toQt(z.text[i]));
        if (satz)
            satz->sortText.Set(i, z.sort[i]);
    }
    if (satz && !z.spalte1Gesetzt)
        satz->sortText.Set(1, {});
    if (ganz)
        ganz->Geaendert();
}

} // namespace

CProtokollListCtrl::CProtokollListCtrl()
{
    m_bilder = {QPixmap(16, 16), schlossBild(QColor(128, 128, 128)), schlossBild(QColor(220, 0, 0))};
    m_bilder[0].fill(Qt::transparent);
}

CProtokollListCtrl::~CProtokollListCtrl()
{
    OnDestroy();
}

std::map<std::string, std::string>& CProtokollListCtrl::titelCache()
{
    static std::map<std::string, std::string> cache;
    return cache;
}

int& CProtokollListCtrl::sortRichtung()
{
    static int richtung = 0;
    return richtung;
}

void CProtokollListCtrl::ResetGemeinsamerZustand()
{
    titelCache().clear();
    sortRichtung() = 0;
}

void CProtokollListCtrl::AttachList(platform::ReportListControl* list)
{
    Attach(list);
    if (!list)
        return;
    list->notify = [this](const platform::NotifyInfo& info) {
        if (info.code == platform::Notification::ColumnClick)
            OnColumnclick(info.subItem);
        else if (info.code == platform::Notification::HeaderRightClick)
            OnHeaderRightClick(info.subItem);
        else if (info.code == platform::Notification::ItemChanged && onItemChanged)
            onItemChanged();
    };
    QObject::connect(list, &QTreeWidget::itemSelectionChanged, list, [this] {
        if (onItemChanged)
            onItemChanged();
    });
    list->setDrawRow([this](QPainter& painter, const platform::ReportListControl::RowPaint& row) {
        DrawItem(painter, row.row, row.bounds, row.selected);
    });
    list->viewport()->setAutoFillBackground(true);
}

void CProtokollListCtrl::OnHeaderRightClick(int column)
{
    if (m_variante == 2 && (column == 0 || column == 1)) {
        const char* meldung = column == 0 ? "F\xfcr diese Spalte kann kein Filter gesetzt werden!"
                                          : "F\xfcr diese Spalte kann kein Filter gesetzt werden.\nW\xe4hlen Sie "
                                            "stattdessen bitte eine Pr\xfc"
                                            "fart in der Combobox aus!";
        platform::messageBox(m_list, meldung, "Filter setzen", platform::MB_OK | platform::MB_ICONEXCLAMATION);
    }
    if (onHeaderRightClick)
        onHeaderRightClick(column);
}

void CProtokollListCtrl::InitSpalten(int variante, const std::string& praefix)
{
    m_variante = variante;
    m_praefix = praefix;
    if (!m_list || m_list->columnCount() >= 2)
        return;
    for (int c = 0; c < kProtokollSpalten; ++c)
        m_list->insertColumn(c, kUeberschriften[static_cast<std::size_t>(c)], c == 2 ? 220 : 200);
    LoadColumnLayout("spaltenbreiten", "protokolluebersicht_" + std::to_string(variante), kProtokollSpaltenBreiten);
    m_list->setFullRowSelect(true);
    m_list->header()->setSectionsMovable(true);
    QPalette palette = m_list->viewport()->palette();
    palette.setColor(QPalette::Base, variante == 1 ? QColor(239, 239, 239) : QColor(220, 220, 130));
    m_list->viewport()->setPalette(palette);
}

void CProtokollListCtrl::LoadProtokolle(const std::string& pfad, const std::string& pruefartID)
{
    common::CMassnahmenDatei datei;
    datei.SetPfad(pfad);
    if (datei.Load()) {
        for (const auto& [offset, text] : datei.GetTextIndex()) {
            common::CProtokoll protokoll;
            if (protokoll.ReadXml(text) && protokoll.GetPruefartID() == pruefartID)
                m_protokolle.push_back(protokoll);
        }
    }
    for (std::size_t i = 0; i < m_protokolle.size(); ++i) {
        ITEMINFOS* satz = NewZeilensatz();
        satz->id = m_protokolle[i].GetID();
        satz->lfdNr = "0";
        satz->protokollIndex = static_cast<int>(i);
    }
}

void CProtokollListCtrl::ZeigeGeladeneProtokolle()
{
    if (!m_list)
        return;
    for (std::size_t i = 0; i < m_zeilen.size(); ++i) {
        const int row = m_list->insertItem(m_list->getItemCount(), "");
        m_list->setItemData(row, reinterpret_cast<std::uintptr_t>(m_zeilen[i].get()));
        const int index = m_zeilen[i]->protokollIndex;
        if (index >= 0 && static_cast<std::size_t>(index) < m_protokolle.size())
            SetZeile(row, m_protokolle[static_cast<std::size_t>(index)]);
    }
}

const common::CProtokoll* CProtokollListCtrl::ProtokollDerZeile(int row) const
{
    const ITEMINFOS* satz = GetZeilensatz(row);
    if (!satz || satz->protokollIndex < 0 || static_cast<std::size_t>(satz->protokollIndex) >= m_protokolle.size())
        return nullptr;
    return &m_protokolle[static_cast<std::size_t>(satz->protokollIndex)];
}

ProtokollZeile CProtokollListCtrl::MakeZeile(const common::CProtokoll& protokoll)
{
    ProtokollZeile z;
    z.text[0] = protokoll.GetPruefartID();
    if (m_hooks.selectVersuchsart && m_hooks.selectVersuchsart(protokoll.GetPruefartID(), protokoll.GetPruefartVER())) {
        const std::string name = m_hooks.getVersuchsartName ? m_hooks.getVersuchsartName() : std::string();
        z.text[1] = protokoll.GetPruefunterartKuerzel() + "  " + name;
        z.sort[1] = platform::upper1252(name);
        z.spalte1Gesetzt = true;
    }
    auto& cache = titelCache();
    const std::string titelID = protokoll.GetTitelID();
    auto it = cache.find(titelID);
    if (it == cache.end())
        it = cache.emplace(titelID, m_hooks.getTitelText ? m_hooks.getTitelText(titelID) : std::string()).first;
    z.text[2] = it->second;
    z.sort[2] = platform::upper1252(it->second);

    const std::string allgemein = protokoll.GetDatenAllgemein();
    const std::string feld1 = common::GetFeld(allgemein, '{', '}', 1);
    for (int i = 0; i < 16; ++i) {
        const std::string item = common::GetToken(feld1, '|', i);
        const auto c = static_cast<std::size_t>(i + 3);
        z.text[c] = i == 8 ? m_praefix + "-" + item : i == 9 ? common::FormatDatum(item) : item;
        z.sort[c] = platform::upper1252(item);
        if (i == 1)
            z.sort[c] = common::MakeStationSortKey(z.sort[c]);
    }
    z.text[19] = common::GetToken(common::GetFeld(allgemein, '{', '}', 2), '|', 0);
    z.sort[19] = platform::upper1252(z.text[19]);
    return z;
}

void CProtokollListCtrl::SetZeile(int row, const common::CProtokoll& protokoll)
{
    const ProtokollZeile z = MakeZeile(protokoll);
    ITEMINFOS* satz = GetZeilensatz(row);
    if (!m_list)
        return;
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return;
    setzeZeile(*item, satz, z);
}

void CProtokollListCtrl::AppendZeilen(const std::vector<const common::CProtokoll*>& protokolle)
{
    if (!m_list)
        return;
    QList<QTreeWidgetItem*> neu;
    neu.reserve(static_cast<qsizetype>(protokolle.size()));
    for (const common::CProtokoll* p : protokolle) {
        if (!p)
            continue;
        ITEMINFOS* satz = NewZeilensatz();
        satz->id = p->GetID();
        auto* item = new ProtokollZeilenItem(satz);
        // A new row: column 1 stays empty when the catalogue did not know the test type.
        const ProtokollZeile z = MakeZeile(*p);
        item->texte.SetAlle(z.text);
        satz->sortText.SetAlle(z.sort);
        neu.append(item);
    }
    m_list->addTopLevelItems(neu);
}

int CProtokollListCtrl::FindZeile(const std::string& id) const
{
    if (!m_list)
        return -1;
    for (int row = 0; row < m_list->getItemCount(); ++row) {
        const ITEMINFOS* satz = GetZeilensatz(row);
        if (satz && satz->id == id)
            return row;
    }
    return -1;
}

void CProtokollListCtrl::UpdateProtokoll(const common::CProtokoll& protokoll)
{
    const int row = FindZeile(protokoll.GetID());
    if (row >= 0)
        SetZeile(row, protokoll);
}

void CProtokollListCtrl::RemoveProtokoll(const std::string& id)
{
    const int row = FindZeile(id);
    if (row < 0)
        return;
    ITEMINFOS* satz = GetZeilensatz(row);
    m_list->deleteItem(row);
    FreeZeilensatz(satz);
}

void CProtokollListCtrl::SetTitelText(const std::string& id, const std::string& text)
{
    const int row = FindZeile(id);
    if (row < 0)
        return;
    if (ProtokollZeilenItem* ganz = zeilenItem(m_list->topLevelItem(row))) {
        ganz->texte.Set(2, text);
        ganz->Geaendert();
    } else {
        m_list->setItemText(row, 2, text);
    }
    if (ITEMINFOS* satz = GetZeilensatz(row))
        satz->sortText.Set(2, platform::upper1252(text));
}

void CProtokollListCtrl::OnColumnclick(int column)
{
    sortRichtung() = sortRichtung() == 0 ? 100 : 0;
    SortItems(column + sortRichtung());
}

void CProtokollListCtrl::SortItems(int parameter)
{
    if (!m_list)
        return;
    m_list->sortItems(
        [parameter](std::uint64_t a, std::uint64_t b) { return CompareFunc(satzAus(a), satzAus(b), parameter); });
}

int CProtokollListCtrl::CompareFunc(const ITEMINFOS* a, const ITEMINFOS* b, int parameter)
{
    if (!a || !b)
        return 0;
    const bool absteigend = parameter >= 100;
    const int spalte = absteigend ? parameter - 100 : parameter;
    if (spalte < 0 || spalte >= ITEMINFOS::kSpalten)
        return 0;
    const auto s = static_cast<std::size_t>(spalte);
    const int r = platform::compareNoCase1252(a->sortText.Sicht(s), b->sortText.Sicht(s));
    return absteigend ? -r : r;
}

void CProtokollListCtrl::DrawLockIcon(QPainter& painter, int x, int y, bool woanders) const
{
    painter.drawPixmap(x, y, m_bilder[woanders ? 2 : 1]);
}

void CProtokollListCtrl::DrawItem(QPainter& painter, int row, const QRect& bounds, bool selected) const
{
    if (!m_list)
        return;
    const ITEMINFOS* satz = GetZeilensatz(row);
    const bool offen = satz && satz->offen;
    QColor hintergrund =
        m_variante == 1 ? (row % 2 == 0 ? QColor(255, 255, 255) : QColor(239, 239, 239)) : QColor(220, 220, 130);
    QColor schrift = offen ? QColor(64, 64, 64) : QColor(0, 0, 0);
    if (selected) {
        hintergrund = QColor(0, 0, 255);
        schrift = Qt::white;
    }
    painter.fillRect(bounds, hintergrund);
    const int spalten = m_list->columnCount();
    const int ersteSichtbare = m_list->header()->logicalIndex(0);
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    for (int c = 0; c < spalten; ++c) {
        const QRect zelle = m_list->cellRect(row, c);
        if (zelle.isNull())
            continue;
        if (!selected && common::GetToken(m_filterSpalten, '|', c) == "1")
            painter.fillRect(zelle, QColor(255, 255, 128));
        if (c == 0 && offen)
            DrawLockIcon(painter, zelle.left() + 2, zelle.top() - 1, satz->woanders);
        if (c != ersteSichtbare) {
            const int x = zelle.left() - (c == 0 ? 2 : 0);
            painter.setPen(QColor(191, 191, 191));
            painter.drawLine(x, zelle.top(), x, zelle.top() + 800);
        }
        if (c != 0 && item) {
            painter.setPen(schrift);
            const QRect textRect = zelle.adjusted(3, 0, 0, 0);
            const QString text = painter.fontMetrics().elidedText(item->text(c), Qt::ElideRight, textRect.width());
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
    }
}

} // namespace common::ui
