/*
 * Shows measurements as rows that hold no cell texts but point to a protocol, a measurement index
 * and two shared texts. InitSpalten sets up the columns of the current group, rows are then added
 * or matched to a protocol's measurements, and one cell routine makes the texts for painting,
 * reading and sorting alike. Title paths and the sort direction are shared by all lists of the
 * program, while each list holds the texts its own rows point to. The caller must keep each
 * protocol alive as long as a row refers to it.
 */
#include "browser/ui/messungs_list_ctrl.h"

#include "common/pruefarten.h"
#include "common/text_helpers.h"
#include "common/ui/protokoll_list_ctrl.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "platform/ui/text.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include <cstdint>
#include <map>
#include <set>

namespace browser::ui {

using common::ui::ITEMINFOS;

namespace {

// Title paths by title ID, for every measurement list of the program's run. Rows share the text.
std::map<std::string, std::shared_ptr<const std::string>>& titelCache()
{
    static std::map<std::string, std::shared_ptr<const std::string>> cache;
    return cache;
}

int& sortRichtung()
{
    // Either 0 or 100, the amount OnColumnclick adds to the column number to make the parameter of
    // SortItems.
    static int richtung = 0;
    return richtung;
}

// Group 0 also stands for a test type that is not found.
int gruppeVon(const std::string& pruefartID)
{
    const common::Pruefart* zeile = common::FindPruefart(common::PruefartNummer(pruefartID));
    return zeile ? zeile->eckdatenGruppe : 0;
}

} // namespace

// What a row refers to: the protocol and the measurement's index, the test-type name and the
// title path (texts the list holds as long as its rows).
struct ZeilenVerweis {
    const common::CProtokoll* protokoll = nullptr;
    const std::string* artName = nullptr;
    const std::string* titel = nullptr;
    int messung = 0;
};

// A row of the list: its record and what it refers to; the cells are made when the view asks
// for them.
class CMessungsZeile : public platform::ReportRow, public ZeilenVerweis {
public:
    // The type UserType + 1 marks the rows made here; zeile() and SortItems check it before they
    // cast an item to this class.
    explicit CMessungsZeile(const CMessungsListCtrl& liste) : platform::ReportRow(UserType + 1), m_liste(liste) {}

    QVariant data(int column, int role) const override
    {
        // Column 0 hands out the address of the record inside the row, as an integer. It is valid
        // only until the row is deleted.
        if (role == platform::ReportListControl::kItemDataRole && column == 0)
            return QVariant::fromValue<qulonglong>(reinterpret_cast<std::uintptr_t>(&satz));
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && column >= 1) {
            std::string text;
            std::string sort;
            m_liste.zelle(*this, column, messungswerte(), text, sort);
            return platform::toQt(text);
        }
        return QTreeWidgetItem::data(column, role);
    }
    // The view repaints the row.
    void Geaendert() { emitDataChanged(); }
    // A row without a protocol gives a default measurement, so callers need no check of their own.
    common::MESSUNG messungswerte() const
    {
        common::MESSUNG m;
        if (protokoll)
            protokoll->GetMessung(messung, m);
        return m;
    }

    // The row's record lives with the row (the list's record store does not hold it).
    ITEMINFOS satz;

private:
    const CMessungsListCtrl& m_liste;
};

CMessungsListCtrl::CMessungsListCtrl() = default;

CMessungsListCtrl::~CMessungsListCtrl()
{
    OnDestroy();
    // The rows ask this control for their texts, the key filter hands it the list's keys; the
    // filter is the list's child, gone with it when the list went first.
    if (GetList() && m_tasten) {
        GetList()->removeEventFilter(m_tasten);
        delete m_tasten;
    }
    LoeseListe();
}

// Rows that still exist keep their title texts, because their list holds a share of each in
// m_gehalten.
void CMessungsListCtrl::ResetGemeinsamerZustand()
{
    titelCache().clear();
    sortRichtung() = 0;
}

namespace {

// Hands the list's key presses to its control before the list sees them.
class TastenFilter : public QObject {
public:
    TastenFilter(CMessungsListCtrl& liste, QObject* parent) : QObject(parent), m_liste(liste) {}

protected:
    // Returning true ends the event here, so the list does not also act on a key the export has
    // taken.
    bool eventFilter(QObject* objekt, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* taste = static_cast<QKeyEvent*>(event);
            if (m_liste.PreTranslateKey(taste->key(), taste->modifiers()))
                return true;
        }
        return QObject::eventFilter(objekt, event);
    }

private:
    CMessungsListCtrl& m_liste;
};

} // namespace

// Without an export callback the key is left to the list. Only Ctrl is tested, so further
// modifiers pressed with it do not prevent the export.
bool CMessungsListCtrl::PreTranslateKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::ControlModifier) || !startMessungsExport || (key != Qt::Key_C && key != Qt::Key_E))
        return false;
    startMessungsExport(key == Qt::Key_C);
    return true;
}

void CMessungsListCtrl::AttachList(platform::ReportListControl* list)
{
    Attach(list);
    if (!list)
        return;
    // The list is the filter's Qt parent and deletes it with itself; the control's destructor
    // removes it when the list outlives the control.
    m_tasten = new TastenFilter(*this, list);
    list->installEventFilter(m_tasten);
    // The page's own handlers (double click, click) stay reachable behind the list's.
    auto vorher = list->notify;
    // Column clicks and right clicks on the header are consumed here; every other notification
    // goes on to the handler that was set before. That handler is captured by value, since notify
    // itself is being replaced.
    list->notify = [this, vorher](const platform::NotifyInfo& info) {
        if (info.code == platform::Notification::ColumnClick)
            OnColumnclick(info.subItem);
        else if (info.code == platform::Notification::HeaderRightClick)
            OnHeaderRightClick(info.subItem);
        else if (vorher)
            vorher(info);
    };
    list->setDrawRow([this](QPainter& painter, const platform::ReportListControl::RowPaint& row) {
        DrawItem(painter, row.row, row.bounds, row.selected);
    });
    list->viewport()->setAutoFillBackground(true);
    QPalette palette = list->viewport()->palette();
    // The same colour as the odd rows in DrawItem, so the area below the last row matches the
    // list.
    palette.setColor(QPalette::Base, QColor(220, 220, 130));
    list->viewport()->setPalette(palette);
}

void CMessungsListCtrl::SetVariante(int variante, const std::string& praefix)
{
    m_variante = variante;
    m_praefix = praefix;
}

// Only the group number changes here. Cells are made by the new group at once, but the columns
// follow only in InitSpalten, so that call has to come next.
void CMessungsListCtrl::SetPruefart(const std::string& pruefartID)
{
    m_gruppe = gruppeVon(pruefartID);
}

// Counts from column 1 until a column has no key-data type, and adds column 0. If columns 1 to 4
// have a type and column 5 has none, n stops at 5, for columns 0 to 4. The result is kept per
// group; a group out of range counts as group 0.
int CMessungsListCtrl::GetSpaltenAnzahl(int gruppe)
{
    static std::map<int, int> anzahl;
    if (gruppe < 0 || gruppe >= common::kEckdatenGruppen)
        gruppe = 0;
    auto it = anzahl.find(gruppe);
    if (it == anzahl.end()) {
        int n = 1;
        while (n < common::kEckdatenSpaltenAnzahl && common::GetEckdatenArtVonSpalte(gruppe, n) != 0)
            ++n;
        it = anzahl.emplace(gruppe, n).first;
    }
    return it->second;
}

void CMessungsListCtrl::InitSpalten()
{
    if (!m_list)
        return;
    // The layout of the group shown so far is kept before its columns go.
    OnDestroy();
    // The rows must go before the two maps below are cleared, because they hold plain pointers to
    // the texts owned there.
    m_list->deleteAllItems();
    ClearZeilensaetze();
    m_artNamen.clear();
    m_gehalten.clear();
    m_list->setColumnCount(0);
    if (m_gruppe < 0 || m_gruppe >= common::kEckdatenGruppen)
        m_gruppe = 0;
    std::string breiten;
    for (int n = 0; n < GetSpaltenAnzahl(m_gruppe); ++n) {
        const common::EckdatenArt& art = common::GetEckdatenArt(common::GetEckdatenArtVonSpalte(m_gruppe, n));
        m_list->insertColumn(n, art.caption, art.width);
        // Collects the default widths for the stored layout; widths of 20, 60 and 200 give
        // "20;60;200;".
        breiten += std::to_string(art.width) + ";";
    }
    // Variant and group are part of the key, so each combination has a layout of its own. The
    // columns must exist by now for the layout to be applied to them.
    LoadColumnLayout("spaltenbreiten",
                     "Messungsuebersicht_" + std::to_string(m_variante) + "_" + std::to_string(m_gruppe), breiten);
    m_list->setFullRowSelect(true);
    m_list->header()->setSectionsMovable(true);
}

// Null for a row number out of range and for an item of another type, so callers can pass any
// number.
CMessungsZeile* CMessungsListCtrl::zeile(int row) const
{
    if (!m_list || row < 0 || row >= m_list->getItemCount())
        return nullptr;
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    return item && item->type() == QTreeWidgetItem::UserType + 1 ? static_cast<CMessungsZeile*>(item) : nullptr;
}

// Points the row at its measurement and at the two shared texts. The row's record is not touched;
// neueZeile fills it.
void CMessungsListCtrl::verweise(CMessungsZeile& zeile, const common::CProtokoll& protokoll, int messung)
{
    zeile.protokoll = &protokoll;
    zeile.messung = messung;
    // The catalogue is asked once per test type and variant; an unknown test type shows its
    // abbreviation alone.
    const auto art = std::make_pair(protokoll.GetPruefartID(), protokoll.GetPruefartVER());
    auto name = m_artNamen.find(art);
    if (name == m_artNamen.end()) {
        // getVersuchsartName takes no argument and is asked only after selectVersuchsart has
        // succeeded for this type and variant, so the order of the two calls matters. An empty
        // name is stored as well, which spares asking again for an unknown type.
        const bool bekannt = m_hooks.selectVersuchsart && m_hooks.selectVersuchsart(art.first, art.second);
        name = m_artNamen
                   .emplace(art, std::make_shared<const std::string>(
                                     bekannt && m_hooks.getVersuchsartName ? m_hooks.getVersuchsartName() : ""))
                   .first;
    }
    zeile.artName = name->second.get();
    auto& cache = titelCache();
    const std::string titelID = protokoll.GetTitelID();
    auto titel = cache.find(titelID);
    if (titel == cache.end())
        titel = cache
                    .emplace(titelID, std::make_shared<const std::string>(
                                          m_hooks.getTitelText ? m_hooks.getTitelText(titelID) : std::string()))
                    .first;
    // The row gets a plain pointer, so the list takes a share in the text; clearing the
    // program-wide cache then leaves the row intact.
    zeile.titel = halte(titel->second);
}

// The address of the text is the key, so a text used by many rows is held once.
const std::string* CMessungsListCtrl::halte(const std::shared_ptr<const std::string>& text)
{
    m_gehalten.try_emplace(text.get(), text);
    return text.get();
}

// The caller takes over the new row. With a previous row of the same protocol its references and
// record values are copied instead of looked up; the running number is still read from the new
// row's own measurement.
CMessungsZeile* CMessungsListCtrl::neueZeile(const common::CProtokoll& protokoll, int messung,
                                             const CMessungsZeile* vorige)
{
    common::MESSUNG m;
    protokoll.GetMessung(messung, m);
    auto* zeile = new CMessungsZeile(*this);
    zeile->satz.lfdNr = m.lfdNr;
    if (vorige && vorige->protokoll == &protokoll) {
        // The rows of one protocol share its test-type name and title path.
        static_cast<ZeilenVerweis&>(*zeile) = *vorige;
        // The copy also brought the previous row's index, which must be replaced or both rows
        // would show the same measurement.
        zeile->messung = messung;
        zeile->satz.id = vorige->satz.id;
        zeile->satz.mehrereMessungen = vorige->satz.mehrereMessungen;
    } else {
        zeile->satz.id = protokoll.GetID();
        zeile->satz.mehrereMessungen = protokoll.GetMessungAnzahl() > 1;
        verweise(*zeile, protokoll, messung);
    }
    return zeile;
}

// A position outside the list means the end: with 5 rows, both -1 and 9 insert at row 5. Returns
// the row used, or -1 without a list.
int CMessungsListCtrl::InsertZeile(int row, const common::CProtokoll& protokoll, int messung)
{
    if (!m_list)
        return -1;
    const int n = m_list->getItemCount();
    if (row < 0 || row > n)
        row = n;
    m_list->insertTopLevelItem(row, neueZeile(protokoll, messung));
    return row;
}

void CMessungsListCtrl::AppendZeilen(const std::vector<std::pair<const common::CProtokoll*, int>>& zeilen,
                                     int sortierung)
{
    if (!m_list)
        return;
    QList<QTreeWidgetItem*> neu;
    neu.reserve(static_cast<qsizetype>(zeilen.size()));
    CMessungsZeile* vorige = nullptr;
    for (const auto& [protokoll, messung] : zeilen) {
        if (!protokoll)
            continue;
        // Sharing works only between neighbours, so entries of one protocol should stand together
        // in the input. Otherwise the texts are looked up again, with the same result.
        vorige = neueZeile(*protokoll, messung, vorige);
        neu.append(vorige);
    }
    FuegeZeilenAn(
        std::move(neu), sortierung < 0 ? std::function<void()>() : [&] { SortItems(sortierung); });
}

// Changes what the row shows but not the ID and running number in its record. The caller must
// therefore pass a measurement that matches them, as UpdateProtokoll does.
void CMessungsListCtrl::SetZeile(int row, const common::CProtokoll& protokoll, int messung)
{
    if (CMessungsZeile* z = zeile(row)) {
        verweise(*z, protokoll, messung);
        z->Geaendert();
    }
}

int CMessungsListCtrl::GetGleicheNummerDavor(int row) const
{
    const CMessungsZeile* z = zeile(row);
    return z && z->protokoll ? z->protokoll->GetGleicheNummerDavor(z->messung) : 0;
}

// Makes the shown text and the sort form together. Types 1 and 2, test type and title, come from
// the row's shared texts and sort by their upper-case form; for other types the protocol gives
// both. A column outside the group leaves both empty.
void CMessungsListCtrl::zelle(const CMessungsZeile& zeile, int spalte, const common::MESSUNG& m, std::string& text,
                              std::string& sort) const
{
    text.clear();
    sort.clear();
    const int spalten = std::min(GetSpaltenAnzahl(m_gruppe), common::ui::ITEMINFOS::kSpalten);
    if (!zeile.protokoll || spalte < 1 || spalte >= spalten)
        return;
    const int art = common::GetEckdatenArtVonSpalte(m_gruppe, spalte);
    if (art == 1) {
        text = zeile.protokoll->GetPruefunterartKuerzel() + "  " + (zeile.artName ? *zeile.artName : std::string());
        sort = platform::upper1252(text);
    } else if (art == 2) {
        text = zeile.titel ? *zeile.titel : std::string();
        sort = platform::upper1252(text);
    } else {
        zeile.protokoll->GetEckdatum(m_praefix, art, m, text, sort);
    }
}

std::string CMessungsListCtrl::GetZellenText(int row, int spalte, std::string* sort) const
{
    std::string text;
    std::string sortForm;
    if (const CMessungsZeile* z = zeile(row))
        zelle(*z, spalte, z->messungswerte(), text, sortForm);
    if (sort)
        *sort = std::move(sortForm);
    return text;
}

int CMessungsListCtrl::FindZeile(const std::string& id, const std::string& lfdNr, int davor) const
{
    if (!m_list)
        return -1;
    for (int row = 0; row < m_list->getItemCount(); ++row) {
        // The countdown runs only on rows that match both ID and number. With davor 1, the first
        // match lowers it to 0 and the second is returned.
        const ITEMINFOS* satz = GetZeilensatz(row);
        if (satz && satz->id == id && satz->lfdNr == lfdNr && davor-- == 0)
            return row;
    }
    return -1;
}

// Works in three steps: count the measurements to show per running number, delete surplus rows,
// then refill or insert. No sort follows, so new rows stay at the top until the next one.
void CMessungsListCtrl::UpdateProtokoll(const common::CProtokoll& protokoll,
                                        const std::function<bool(const common::MESSUNG&)>& zeigen)
{
    if (!m_list)
        return;
    // A protocol read from a measure file may carry a running number more than once: each of its
    // measurements keeps a row of its own, the k-th of a number the k-th row of that number.
    std::vector<int> gezeigt;
    std::map<std::string, int> anzahl;
    for (int i = 0; i < protokoll.GetMessungAnzahl(); ++i) {
        common::MESSUNG m;
        protokoll.GetMessung(i, m);
        if (!zeigen || zeigen(m)) {
            gezeigt.push_back(i);
            ++anzahl[m.lfdNr];
        }
    }
    std::map<std::string, int> gesehen;
    std::vector<int> weg;
    for (int row = 0; row < m_list->getItemCount(); ++row) {
        const ITEMINFOS* satz = GetZeilensatz(row);
        // A number that is no longer shown counts as 0, so all its rows go. With two measurements
        // numbered "1" and three such rows, the third has gesehen 3 > 2 and is deleted.
        if (satz && satz->id == protokoll.GetID() && ++gesehen[satz->lfdNr] > anzahl[satz->lfdNr])
            weg.push_back(row);
    }
    // From the bottom up, because deleting a row shifts the numbers of those below it.
    for (auto it = weg.rbegin(); it != weg.rend(); ++it) {
        ITEMINFOS* satz = GetZeilensatz(*it);
        m_list->deleteItem(*it);
        FreeZeilensatz(satz);
    }
    std::map<std::string, int> vergeben;
    for (const int i : gezeigt) {
        common::MESSUNG m;
        protokoll.GetMessung(i, m);
        // The counter rises with each measurement of the number: the first asks for the row with 0
        // matches before it, the second for the one with 1.
        const int row = FindZeile(protokoll.GetID(), m.lfdNr, vergeben[m.lfdNr]++);
        if (row >= 0) {
            GetZeilensatz(row)->mehrereMessungen = protokoll.GetMessungAnzahl() > 1;
            SetZeile(row, protokoll, i);
        } else {
            InsertZeile(0, protokoll, i);
        }
    }
}

void CMessungsListCtrl::RemoveProtokolle(const std::set<std::string>& ids)
{
    if (!ids.empty())
        EntferneZeilen([&](const ITEMINFOS& satz) { return ids.contains(satz.id); });
}

void CMessungsListCtrl::SelectAll()
{
    if (!m_list)
        return;
    m_list->selectAll();
    // Moves the current item to the first row without touching the selection; the default
    // behaviour would reduce it to that row.
    if (m_list->getItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
}

void CMessungsListCtrl::SetTitelText(const std::set<std::string>& ids, const std::string& text)
{
    if (!m_list || ids.empty())
        return;
    // One copy of the text serves all rows concerned, and the list must hold it because the rows
    // keep only its address.
    const std::string* titel = halte(std::make_shared<const std::string>(text));
    for (int row = 0; row < m_list->getItemCount(); ++row) {
        CMessungsZeile* z = zeile(row);
        if (z && ids.contains(z->satz.id)) {
            z->titel = titel;
            z->Geaendert();
        }
    }
}

// The flags are separated by "|" and looked up by column number; DrawItem colours the columns
// whose flag is "1".
void CMessungsListCtrl::SetFilterSpalten(const std::string& flags)
{
    m_filterSpalten = flags;
    if (m_list)
        m_list->viewport()->update();
}

// The toggle belongs to no column: a first click on column 3 sorts by 103, descending, and a
// following click on column 5 sorts by 5, ascending.
void CMessungsListCtrl::OnColumnclick(int column)
{
    sortRichtung() = sortRichtung() == 0 ? 100 : 0;
    SortItems(column + sortRichtung());
}

void CMessungsListCtrl::SortItems(int parameter)
{
    if (!m_list)
        return;
    // As the shared column sort: by the sort forms of column (parameter % 100), compared without
    // regard to case, descending for 100 and more, rows of equal forms keep their order. Only
    // the sorted column's forms are made, once per row.
    const bool absteigend = parameter >= 100;
    // 103 means column 3 descending, 3 the same column ascending.
    const int spalte = absteigend ? parameter - 100 : parameter;
    if (spalte < 0 || spalte >= common::ui::ITEMINFOS::kSpalten)
        return;
    const int art = common::GetEckdatenArtVonSpalte(m_gruppe, spalte);
    std::string text;
    const common::CProtokoll* voriges = nullptr;
    // Returning false means that the row shares the form of the row before it, so none is made.
    SortiereZeilen(absteigend, [&](QTreeWidgetItem& item, std::string& sort) {
        if (item.type() != QTreeWidgetItem::UserType + 1) {
            // Forgetting the protocol here keeps the next row from sharing a form across a foreign
            // item.
            voriges = nullptr;
            return true;
        }
        const auto& z = static_cast<const CMessungsZeile&>(item);
        // The test type and the title are the protocol's: its rows share the form.
        if (art < 3 && voriges && z.protokoll == voriges)
            return false;
        voriges = z.protokoll;
        // Only the key-data cells need the measurement's values.
        zelle(z, spalte, art >= 3 ? z.messungswerte() : common::MESSUNG{}, text, sort);
        return true;
    });
}

// Acts only in variant 2. Columns 0, 1 and from 19 on show a message; columns 2 to 18 reach the
// callback, and so does any negative value, as -1.
void CMessungsListCtrl::OnHeaderRightClick(int spalte)
{
    if (m_variante != 2)
        return;
    const char* meldung = nullptr;
    if (spalte == 0)
        meldung = common::ui::kKeinFilterFuerSpalte;
    else if (spalte == 1)
        meldung = cp1252<"Für diese Spalte kann kein Filter gesetzt werden.\nWählen Sie stattdessen bitte eine Prüfart "
                         "in der Combobox \"Versuchsart\" aus!">;
    else if (spalte >= 19)
        meldung = cp1252<"Für diese Spalte kann (noch) kein Filter gesetzt werden">;
    if (meldung) {
        platform::messageBox(m_list, meldung, "Filter setzen", platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    if (setMessungsFilter)
        setMessungsFilter(spalte < 0 ? -1 : spalte);
}

void CMessungsListCtrl::DrawItem(QPainter& painter, int row, const QRect& bounds, bool selected) const
{
    if (!m_list)
        return;
    const ITEMINFOS* satz = GetZeilensatz(row);
    const bool offen = satz && satz->offen;
    const bool gerade = row % 2 == 0;
    QColor hintergrund = gerade ? QColor(236, 236, 146) : QColor(220, 220, 130);
    QColor schrift = offen ? QColor(64, 64, 64) : QColor(0, 0, 0);
    if (selected) {
        hintergrund = QColor(0, 0, 255);
        schrift = Qt::white;
    }
    painter.fillRect(bounds, hintergrund);
    // The user can move columns, so this is the column now standing leftmost; it gets no separator
    // line at its left edge.
    const int ersteSichtbare = m_list->header()->logicalIndex(0);
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    const CMessungsZeile* z = zeile(row);
    // Fetched once per row and used for all its cells.
    const common::MESSUNG m = z ? z->messungswerte() : common::MESSUNG{};
    std::string text;
    std::string sort;
    for (int c = 0; c < m_list->columnCount(); ++c) {
        const QRect zelle = m_list->cellRect(row, c);
        if (zelle.isNull())
            continue;
        // The selection colour takes precedence over the filter colour.
        if (!selected && common::GetToken(m_filterSpalten, '|', c) == "1")
            painter.fillRect(zelle, gerade ? QColor(255, 255, 61) : QColor(239, 239, 45));
        if (c == 0 && offen)
            m_schloss.DrawLockIcon(painter, zelle.left() + 2, zelle.top() - 1, satz->woanders);
        if (c != ersteSichtbare) {
            const int x = zelle.left() - (c == 0 ? 2 : 0);
            painter.setPen(QColor(188, 188, 98));
            painter.drawLine(x, zelle.top(), x, zelle.bottom());
        }
        painter.setPen(schrift);
        if (c >= 1 && item) {
            const QRect textRect = zelle.adjusted(3, 0, -3, 0);
            // Key-data types with flag 2 are aligned to the right.
            const bool rechts = common::GetEckdatenArt(common::GetEckdatenArtVonSpalte(m_gruppe, c)).flag == 2;
            QString zellText;
            if (z) {
                this->zelle(*z, c, m, text, sort);
                zellText = platform::toQt(text);
            } else {
                // An item that is not one of this list's rows shows the text stored in it.
                zellText = item->text(c);
            }
            // The text is shortened to the cell less 3 pixels on each side, so it does not run
            // into the next column.
            const QString gekuerzt = painter.fontMetrics().elidedText(zellText, Qt::ElideRight, textRect.width());
            painter.drawText(
                textRect, (rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine, gekuerzt);
        } else if (c == 0 && satz && satz->mehrereMessungen) {
            painter.drawText(zelle, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("M"));
        }
    }
}

} // namespace browser::ui
