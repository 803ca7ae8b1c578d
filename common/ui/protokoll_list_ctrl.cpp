#include "common/ui/protokoll_list_ctrl.h"

#include "common/massnahmen_datei.h"
#include "common/protokoll.h"
#include "common/text_helpers.h"
#include "common/versuchsarten.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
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

// The caption of a column: the value kinds of the same numbers from the test type to the editor,
// the internal note (kind 28) in the last column; the icon column and columns 17 and 18 have none.
std::string ueberschrift(int spalte)
{
    if (spalte >= 1 && spalte <= 16)
        return common::GetEckdatenArt(spalte).caption;
    if (spalte == kProtokollSpalten - 1)
        return common::GetEckdatenArt(28).caption;
    return {};
}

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

constexpr int kZeilenTyp = QTreeWidgetItem::UserType + 2;

// Texts and sort forms of a row that holds its texts into the row and its record; column 1 only
// when the catalogue knew the test type (else its text stays as it was).
void setzeZeile(QTreeWidgetItem& item, ITEMINFOS* satz, const ProtokollZeile& z)
{
    for (int c = 0; c < kProtokollSpalten; ++c) {
        if (c == 1 && !z.spalte1Gesetzt)
            continue;
        const auto i = static_cast<std::size_t>(c);
        item.setText(c, platform::toQt(z.text[i]));
        if (satz)
            satz->sortText.Set(i, z.sort[i]);
    }
    if (satz && !z.spalte1Gesetzt)
        satz->sortText.Set(1, {});
}

} // namespace

// A row built by AppendZeilen: its record and what it refers to; the cells are made when the
// view asks for them.
class ProtokollZeilenItem : public platform::ReportRow {
public:
    ProtokollZeilenItem(const CProtokollListCtrl& liste, ProtokollBezug bezug)
        : platform::ReportRow(kZeilenTyp), bezug(std::move(bezug)), m_liste(liste)
    {
    }

    QVariant data(int column, int role) const override
    {
        if (role == platform::ReportListControl::kItemDataRole && column == 0)
            return QVariant::fromValue<qulonglong>(reinterpret_cast<std::uintptr_t>(&satz));
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            std::string text;
            m_liste.zelle(bezug, std::max(column, 0), &text, nullptr);
            return platform::toQt(text);
        }
        return QTreeWidgetItem::data(column, role);
    }
    void Geaendert() { emitDataChanged(); }

    ProtokollBezug bezug;
    // The row's record lives with the row (the list's record store does not hold it): a row is
    // one block, not two.
    ITEMINFOS satz;

private:
    const CProtokollListCtrl& m_liste;
};

ProtokollListHooks KatalogHooks()
{
    auto katalog = std::make_shared<common::CVersuchsarten>();
    // The built-in catalogue: always there.
    (void)katalog->Load();
    return {
        [katalog](const std::string& id, int variante) { return katalog->Select(id, variante); },
        [katalog] { return katalog->GetName(); },
        [](const std::string&) { return std::string(); },
    };
}

namespace {

ProtokollZeilenItem* zeilenItem(QTreeWidgetItem* item)
{
    return item && item->type() == kZeilenTyp ? static_cast<ProtokollZeilenItem*>(item) : nullptr;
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
    // The rows ask this control for their texts.
    QObject::disconnect(m_auswahlVerbindung);
    LoeseListe();
}

std::map<std::string, std::shared_ptr<const std::string>>& CProtokollListCtrl::titelCache()
{
    static std::map<std::string, std::shared_ptr<const std::string>> cache;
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
    QObject::disconnect(m_auswahlVerbindung);
    m_auswahlVerbindung = QObject::connect(list, &QTreeWidget::itemSelectionChanged, list, [this] {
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
        const char* meldung = column == 0 ? kKeinFilterFuerSpalte : kKeinFilterPruefartWaehlen;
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
        m_list->insertColumn(c, ueberschrift(c), c == 2 ? 220 : 200);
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
        std::vector<common::CProtokoll> gelesen;
        for (const auto& [offset, text] : datei.GetTextIndex()) {
            common::CProtokoll protokoll;
            if (protokoll.ReadXml(text))
                gelesen.push_back(std::move(protokoll));
        }
        // Only the latest record of a protocol counts, also when it changed its test type.
        common::BehalteLetzteJeID(gelesen, [](const common::CProtokoll& p) { return p.GetID(); });
        for (common::CProtokoll& protokoll : gelesen)
            if (protokoll.GetPruefartID() == pruefartID)
                m_protokolle.push_back(std::move(protokoll));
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

ProtokollBezug
CProtokollListCtrl::bezug(const common::CProtokoll& protokoll,
                          std::map<std::pair<std::string, int>, std::shared_ptr<const std::string>>* artNamen)
{
    ProtokollBezug b;
    b.protokoll = &protokoll;
    const auto frage = [&]() -> std::shared_ptr<const std::string> {
        if (!m_hooks.selectVersuchsart ||
            !m_hooks.selectVersuchsart(protokoll.GetPruefartID(), protokoll.GetPruefartVER()))
            return nullptr;
        return std::make_shared<const std::string>(m_hooks.getVersuchsartName ? m_hooks.getVersuchsartName()
                                                                              : std::string());
    };
    if (artNamen) {
        const auto art = std::make_pair(protokoll.GetPruefartID(), protokoll.GetPruefartVER());
        auto name = artNamen->find(art);
        if (name == artNamen->end())
            name = artNamen->emplace(art, frage()).first;
        b.artName = name->second;
    } else {
        b.artName = frage();
    }
    auto& cache = titelCache();
    const std::string titelID = protokoll.GetTitelID();
    auto it = cache.find(titelID);
    if (it == cache.end())
        it = cache
                 .emplace(titelID, std::make_shared<const std::string>(
                                       m_hooks.getTitelText ? m_hooks.getTitelText(titelID) : std::string()))
                 .first;
    b.titel = it->second;
    return b;
}

void CProtokollListCtrl::zelle(const ProtokollBezug& b, int spalte, std::string* text, std::string* sort) const
{
    std::string t;
    std::string s;
    if (b.protokoll && spalte == 0) {
        t = b.protokoll->GetPruefartID();
    } else if (b.protokoll && spalte == 1) {
        // A sort asks for the sort form alone.
        if (b.artName) {
            if (text)
                t = b.protokoll->GetPruefunterartKuerzel() + "  " + *b.artName;
            if (sort)
                s = platform::upper1252(*b.artName);
        }
    } else if (b.protokoll && spalte == 2) {
        t = b.titel ? *b.titel : std::string();
        if (sort)
            s = platform::upper1252(t);
    } else if (b.protokoll && spalte >= 3 && spalte < kProtokollSpalten) {
        const std::string allgemein = b.protokoll->GetDatenAllgemein();
        if (spalte == kProtokollSpalten - 1) {
            t = common::GetToken(common::GetFeld(allgemein, '{', '}', 2), '|', 0);
            s = platform::upper1252(t);
        } else {
            const int i = spalte - 3;
            const std::string item = common::GetToken(common::GetFeld(allgemein, '{', '}', 1), '|', i);
            t = i == 8 ? m_praefix + "-" + item : i == 9 ? common::FormatDatum(item) : item;
            s = platform::upper1252(item);
            if (i == 1)
                s = common::MakeStationSortKey(s);
        }
    }
    if (text)
        *text = std::move(t);
    if (sort)
        *sort = std::move(s);
}

ProtokollZeile CProtokollListCtrl::MakeZeile(const common::CProtokoll& protokoll)
{
    ProtokollZeile z;
    const ProtokollBezug b = bezug(protokoll, nullptr);
    for (int c = 0; c < kProtokollSpalten; ++c)
        zelle(b, c, &z.text[static_cast<std::size_t>(c)], &z.sort[static_cast<std::size_t>(c)]);
    z.spalte1Gesetzt = b.artName != nullptr;
    return z;
}

void CProtokollListCtrl::SetZeile(int row, const common::CProtokoll& protokoll)
{
    if (!m_list)
        return;
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return;
    if (ProtokollZeilenItem* z = zeilenItem(item)) {
        ProtokollBezug neu = bezug(protokoll, nullptr);
        // Column 1 stays as it was when the catalogue does not know the test type.
        if (!neu.artName)
            neu.artName = z->bezug.artName;
        z->bezug = std::move(neu);
        z->Geaendert();
        return;
    }
    setzeZeile(*item, GetZeilensatz(row), MakeZeile(protokoll));
}

void CProtokollListCtrl::AppendZeilen(const std::vector<const common::CProtokoll*>& protokolle, int sortierung)
{
    if (!m_list)
        return;
    // The catalogue is asked once per test type and variant of this filling.
    std::map<std::pair<std::string, int>, std::shared_ptr<const std::string>> artNamen;
    QList<QTreeWidgetItem*> neu;
    neu.reserve(static_cast<qsizetype>(protokolle.size()));
    for (const common::CProtokoll* p : protokolle) {
        if (!p)
            continue;
        auto* zeile = new ProtokollZeilenItem(*this, bezug(*p, &artNamen));
        zeile->satz.id = p->GetID();
        neu.append(zeile);
    }
    FuegeZeilenAn(
        std::move(neu), sortierung < 0 ? std::function<void()>() : [&] { SortItems(sortierung); });
}

std::string CProtokollListCtrl::GetSortText(int row, int spalte) const
{
    QTreeWidgetItem* item = m_list ? m_list->topLevelItem(row) : nullptr;
    std::string sort;
    if (const ProtokollZeilenItem* z = zeilenItem(item))
        zelle(z->bezug, spalte, nullptr, &sort);
    else if (const ITEMINFOS* satz = GetZeilensatz(row); satz && spalte >= 0)
        sort = satz->sortText[static_cast<std::size_t>(spalte)];
    return sort;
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

std::vector<int> CProtokollListCtrl::FindZeilen(const std::vector<std::string>& ids) const
{
    std::vector<int> zeilen(ids.size(), -1);
    if (!m_list || ids.empty())
        return zeilen;
    std::map<std::string, int> erste;
    for (int row = 0; row < m_list->getItemCount(); ++row)
        if (const ITEMINFOS* satz = GetZeilensatz(row))
            erste.try_emplace(satz->id, row);
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (const auto it = erste.find(ids[i]); it != erste.end())
            zeilen[i] = it->second;
    return zeilen;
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

void CProtokollListCtrl::RemoveProtokolle(const std::set<std::string>& ids)
{
    if (!ids.empty())
        EntferneZeilen([&](const ITEMINFOS& satz) { return ids.contains(satz.id); });
}

void CProtokollListCtrl::SetTitelText(const std::string& id, const std::string& text)
{
    SetTitelText(std::set<std::string>{id}, text);
}

void CProtokollListCtrl::SetTitelText(const std::set<std::string>& ids, const std::string& text)
{
    if (!m_list || ids.empty())
        return;
    const auto titel = std::make_shared<const std::string>(text);
    const std::string sort = platform::upper1252(text);
    std::size_t offen = ids.size();
    for (int row = 0; row < m_list->getItemCount() && offen > 0; ++row) {
        ITEMINFOS* satz = GetZeilensatz(row);
        if (!satz || !ids.contains(satz->id))
            continue;
        --offen;
        if (ProtokollZeilenItem* z = zeilenItem(m_list->topLevelItem(row))) {
            z->bezug.titel = titel;
            z->Geaendert();
            continue;
        }
        m_list->setItemText(row, 2, text);
        satz->sortText.Set(2, sort);
    }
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
    // By the sort forms of column (parameter % 100), compared without regard to case, descending
    // for 100 and more; rows of equal forms keep their order. A row that refers to its protocol
    // makes the form of the one column, once.
    const bool absteigend = parameter >= 100;
    const int spalte = absteigend ? parameter - 100 : parameter;
    if (spalte < 0 || spalte >= ITEMINFOS::kSpalten)
        return;
    const auto form = [&](QTreeWidgetItem& item, std::string& sort) {
        if (const ProtokollZeilenItem* z = zeilenItem(&item)) {
            zelle(z->bezug, spalte, nullptr, &sort);
        } else {
            const auto data = item.data(0, platform::ReportListControl::kItemDataRole).toULongLong();
            if (const auto* satz = reinterpret_cast<const ITEMINFOS*>(static_cast<std::uintptr_t>(data)))
                sort = satz->sortText[static_cast<std::size_t>(spalte)];
        }
        return true;
    };
    if (spalte != 1 && spalte != 2) {
        SortiereZeilen(absteigend, form);
        return;
    }
    // The test-type name and the title path are shared by the rows of a filling: the form of
    // each is made once. A row without one has the empty form.
    static const char ohne = 0;
    SortiereZeilen(absteigend, form, [spalte](QTreeWidgetItem& item) -> const void* {
        const ProtokollZeilenItem* z = zeilenItem(&item);
        if (!z || !z->bezug.protokoll)
            return nullptr;
        const std::string* text = spalte == 1 ? z->bezug.artName.get() : z->bezug.titel.get();
        return text ? static_cast<const void*>(text) : &ohne;
    });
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
    // The column lines of the last row go on through the empty space below the rows; the others
    // end with their row (the row below paints over anything further down).
    const bool letzteZeile = row == m_list->topLevelItemCount() - 1;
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
            painter.drawLine(x, zelle.top(), x, letzteZeile ? zelle.top() + 800 : zelle.bottom());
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
