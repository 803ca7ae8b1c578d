#include "browser/ui/import_dlg.h"

#include "common/protokoll.h"
#include "common/text_helpers.h"
#include "common/ui/protokollnummer_dlg.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "platform/ui/text.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QTreeWidget>

#include <algorithm>
#include <array>

namespace browser::ui {

using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;

namespace {

constexpr int kListe = 11300;
constexpr int kDurchsuchen = 1067;
constexpr int kZielTitel = 1044;
constexpr int kZielMassnahme = 1043;
constexpr int kQuellMassnahme = 1065;
constexpr int kQuellDatei = 1066;
constexpr int kAnzahl = 1064;

constexpr const char* kNummerWaehlen = cp1252<"       <- Protokoll-Nr. wählen">;

// The three images of the list, 16 by 16 pixels: an empty box, a ticked box (a row is ticked
// with a click on it), and the small button with three dots in front of a ticked row's number
// (a click on it chooses the number).
enum Bild { kKasten = 0, kHaken = 1, kKnopf = 2 };

QPixmap kastenBild(bool haken)
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    const QRect kasten(1, 1, 13, 13);
    p.fillRect(kasten, Qt::white);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(kasten.topLeft(), kasten.topRight());
    p.drawLine(kasten.topLeft(), kasten.bottomLeft());
    p.setPen(QColor(212, 208, 200));
    p.drawLine(kasten.bottomLeft(), kasten.bottomRight());
    p.drawLine(kasten.topRight(), kasten.bottomRight());
    p.setPen(QColor(64, 64, 64));
    p.drawRect(kasten.adjusted(1, 1, -1, -1));
    if (haken) {
        p.setPen(QPen(Qt::black, 2));
        p.drawPolyline(QPolygon({QPoint(4, 7), QPoint(6, 10), QPoint(11, 4)}));
    }
    return bild;
}

QPixmap knopfBild()
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    const QRect rand(1, 2, 14, 12);
    p.fillRect(rand, QColor(212, 208, 200));
    p.setPen(Qt::white);
    p.drawLine(rand.topLeft(), rand.topRight());
    p.drawLine(rand.topLeft(), rand.bottomLeft());
    p.setPen(QColor(64, 64, 64));
    p.drawLine(rand.bottomLeft(), rand.bottomRight());
    p.drawLine(rand.topRight(), rand.bottomRight());
    for (int x : {4, 7, 10})
        p.fillRect(x, 9, 2, 2, Qt::black);
    return bild;
}

const std::array<QPixmap, 3>& bilder()
{
    static const std::array<QPixmap, 3> b{kastenBild(false), kastenBild(true), knopfBild()};
    return b;
}

// Every finished left click in the list's rows.
class Klicks : public QObject {
public:
    Klicks(std::function<void(const QPoint&)> beiKlick, QObject* parent)
        : QObject(parent), m_beiKlick(std::move(beiKlick))
    {
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* maus = static_cast<QMouseEvent*>(event);
            if (maus->button() == Qt::LeftButton)
                m_beiKlick(maus->position().toPoint());
        }
        return QObject::eventFilter(objekt, event);
    }

private:
    std::function<void(const QPoint&)> m_beiKlick;
};

// A column shows a caption of its own or that of a value kind (the protocol list's columns, with
// the two protocol numbers in place of the one).
struct Spalte {
    const char* caption; // null: the kind's
    int art;
    int breite;
};
constexpr Spalte kSpaltenKoepfe[CImportListCtrl::kSpalten] = {
    {"", 0, 50},
    {"Ziel-Protokoll-Nr.", 0, 200},
    {"Quell-Protokoll-Nr.", 0, 200},
    {nullptr, 1, 200},
    {nullptr, 2, 220},
    {nullptr, 3, 200},
    {nullptr, 4, 200},
    {nullptr, 5, 200},
    {nullptr, 6, 200},
    {nullptr, 7, 200},
    {nullptr, 8, 200},
    {nullptr, 9, 200},
    {"", 0, 200},
    {nullptr, 12, 200},
    {nullptr, 13, 200},
    {nullptr, 14, 200},
    {nullptr, 15, 200},
    {nullptr, 16, 200},
    {"", 0, 200},
    {"", 0, 200},
    {nullptr, 28, 200},
};

std::string spaltenKopf(const Spalte& spalte)
{
    return spalte.caption ? spalte.caption : common::GetEckdatenArt(spalte.art).caption;
}

// One sort direction for every column of every import list, for the life of the program; the
// first click sorts descending.
bool g_absteigend = false;

} // namespace

std::string ImportFrage(int anzahl)
{
    return anzahl == 1 ? std::string(cp1252<"Wollen Sie das ausgewählte Protokoll tatsächlich importieren?">)
                       : "Wollen Sie die   " + std::to_string(anzahl) +
                             cp1252<"   ausgewählten Protokolle tatsächlich importieren?">;
}

// --- source choice ---

CMassnAuswahl4ImportDlg::CMassnAuswahl4ImportDlg(QWidget* parent, std::filesystem::path massnahmenOrdner)
    : platform::Dialog(154, parent), m_ordner(std::move(massnahmenOrdner))
{
    onCommand(kDurchsuchen, [this] { OnDurchsuchen(); });
    onNotify(kListe, platform::Notification::DblClk, [this](const platform::NotifyInfo&) { OnOeffnen(); });
}

void CMassnAuswahl4ImportDlg::onInitDialog()
{
    auto* liste = control<platform::ReportListControl>(kListe);
    if (!liste)
        return;
    enableWithChoice(kListe, {IDOK});
    liste->insertColumn(0, cp1252<"Präfix">, 60);
    liste->insertColumn(1, "Bezeichnung", 170);
    liste->insertColumn(2, "Auftraggeber", 250);
    liste->setFullRowSelect(true);
    m_massnahmen = SucheImportMassnahmen(m_ordner); // sorted by prefix
    for (std::size_t i = 0; i < m_massnahmen.size(); ++i) {
        const ImportMassnahme& m = m_massnahmen[i];
        const int row = liste->insertItem(liste->getItemCount(), m.praefix);
        liste->setItemText(row, 1, m.bezeichnung);
        liste->setItemText(row, 2, common::GetToken(m.auftraggeber, '|', 0));
        liste->setItemData(row, i);
    }
}

void CMassnAuswahl4ImportDlg::OnOeffnen()
{
    auto* liste = control<platform::ReportListControl>(kListe);
    if (!liste || liste->selectedItems().size() != 1)
        return;
    const int row = liste->indexOfTopLevelItem(liste->selectedItems().front());
    const std::uint64_t index = liste->getItemData(row);
    if (index >= m_massnahmen.size())
        return;
    m_pfad = m_massnahmen[index].pfad;
    endDialog(IDOK);
}

void CMassnAuswahl4ImportDlg::OnDurchsuchen()
{
    const auto pfad = platform::fileOpenDialog(this, cp1252<"Bitte LOR-Maßnahmendatei auswählen">,
                                               "Lor-Dateien (*.lor)|*.lor||", m_ordner);
    if (!pfad)
        return;
    m_pfad = *pfad;
    endDialog(IDOK);
}

// --- import list ---

void CImportListCtrl::SetZiel(std::string praefix, common::CProtokollnummern* nummern,
                              const common::CVersuchsarten* katalog, QWidget* dialog)
{
    m_zielPraefix = std::move(praefix);
    m_nummern = nummern;
    m_katalog = katalog;
    m_dialog = dialog;
}

CImportListCtrl::~CImportListCtrl()
{
    // The list window may outlive this control for a moment: nothing of it reaches here then.
    delete m_klicks;
    if (m_list)
        m_list->setDrawRow({});
}

void CImportListCtrl::InitSpalten(const std::string& quellPraefix)
{
    m_quellPraefix = quellPraefix;
    auto* liste = GetList();
    if (!liste)
        return;
    for (int c = 0; c < kSpalten; ++c)
        liste->insertColumn(c, spaltenKopf(kSpaltenKoepfe[c]), kSpaltenKoepfe[c].breite);
    LoadColumnLayout("spaltenbreiten", "importlistctrl", "25;116;163;113;73;80;101;61;90;82;0;82;64;66;81;0;0;0;0;100");
    // The prompt beside a ticked row without number is read whole: a column narrower than the
    // prompt (the default width is) opens wide enough for it, unless it is hidden on purpose.
    const int hinweis = HinweisBreite();
    if (liste->getColumnWidth(1) >= platform::ReportListControl::kCollapsedWidth && liste->getColumnWidth(1) < hinweis)
        liste->setColumnWidth(1, hinweis);
    liste->setFullRowSelect(true);
    QPalette palette = liste->viewport()->palette();
    palette.setColor(QPalette::Base, QColor(239, 239, 239));
    liste->viewport()->setPalette(palette);
    liste->viewport()->setAutoFillBackground(true);
    liste->setDrawRow([this](QPainter& painter, const platform::ReportListControl::RowPaint& row) {
        DrawItem(painter, row.row, row.bounds, row.selected);
    });
    delete m_klicks;
    m_klicks = new Klicks([this](const QPoint& punkt) { OnKlick(punkt); }, liste->viewport());
    liste->viewport()->installEventFilter(m_klicks);
    QObject::connect(liste->header(), &QHeaderView::sectionClicked, liste,
                     [this](int spalte) { OnColumnclick(spalte); });
}

int CImportListCtrl::HinweisBreite() const
{
    auto* liste = GetList();
    return liste ? 3 + liste->fontMetrics().horizontalAdvance(platform::toQt(kNummerWaehlen)) + 3 : 0;
}

void CImportListCtrl::OnKlick(const QPoint& punkt)
{
    auto* liste = GetList();
    if (!liste)
        return;
    const QModelIndex index = liste->indexAt(punkt);
    const int row = index.isValid() ? index.row() : -1;
    IMPORTZEILE* z = GetZeile(row);
    if (!z)
        return;
    const auto imBereich = [&punkt](int links) { return punkt.x() >= links + 3 && punkt.x() <= links + 18; };
    if (imBereich(liste->rowRect(row).left()))
        SetAngehakt(row, !z->angehakt);
    else if (z->angehakt && imBereich(liste->cellRect(row, 1).left()))
        WaehleProtokollNr(row);
}

void CImportListCtrl::DrawItem(QPainter& painter, int row, const QRect& bounds, bool selected) const
{
    auto* liste = GetList();
    const IMPORTZEILE* z = GetZeile(row);
    if (!liste || !z)
        return;
    QColor hintergrund = row % 2 == 0 ? QColor(255, 255, 255) : QColor(239, 239, 239);
    QColor schrift(0, 0, 0);
    if (selected) {
        hintergrund = QColor(0, 0, 255);
        schrift = Qt::white;
    }
    painter.fillRect(bounds, hintergrund);
    painter.setFont(liste->font());
    const int ersteSichtbare = liste->header()->logicalIndex(0);
    // The column lines of the last row go on through the empty space below the rows; the others
    // end with their row (the row below paints over anything further down).
    const bool letzteZeile = row == liste->getItemCount() - 1;
    const auto text = [&painter](const QRect& zelle, const std::string& t, const QColor& farbe) {
        const QRect rechteck = zelle.adjusted(3, 0, 0, 0);
        painter.setPen(farbe);
        painter.drawText(rechteck, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(platform::toQt(t), Qt::ElideRight, rechteck.width()));
    };
    for (int c = 0; c < liste->columnCount(); ++c) {
        const QRect zelle = liste->cellRect(row, c);
        if (zelle.isNull())
            continue;
        if (c == 0) {
            painter.drawPixmap(zelle.left() + 2, zelle.top() - 1, bilder()[z->angehakt ? kHaken : kKasten]);
        } else if (c == 1) {
            if (z->angehakt) {
                painter.drawPixmap(zelle.left() + 2, zelle.top() - 1, bilder()[kKnopf]);
                text(zelle, liste->getItemText(row, 1), z->neueNummer.empty() ? QColor(255, 0, 0) : schrift);
            }
        } else {
            text(zelle, liste->getItemText(row, c), schrift);
        }
        if (c != ersteSichtbare) {
            const int x = zelle.left() - (c == 0 ? 2 : 0);
            painter.setPen(QColor(191, 191, 191));
            painter.drawLine(x, zelle.top(), x, letzteZeile ? zelle.top() + 800 : zelle.bottom());
        }
    }
}

void CImportListCtrl::AddZeile(std::unique_ptr<IMPORTZEILE> zeile)
{
    auto* liste = GetList();
    if (!liste || !zeile || !zeile->protokoll)
        return;
    const int row = liste->insertItem(0, "");
    liste->setItemData(row, reinterpret_cast<std::uintptr_t>(zeile.get()));
    m_zeilen.push_back(std::move(zeile));
    SetZeile(row);
}

IMPORTZEILE* CImportListCtrl::GetZeile(int row) const
{
    auto* liste = GetList();
    if (!liste || row < 0 || row >= liste->getItemCount())
        return nullptr;
    return reinterpret_cast<IMPORTZEILE*>(static_cast<std::uintptr_t>(liste->getItemData(row)));
}

int CImportListCtrl::zeileVon(const IMPORTZEILE* z) const
{
    auto* liste = GetList();
    for (int row = 0; liste && row < liste->getItemCount(); ++row)
        if (GetZeile(row) == z)
            return row;
    return -1;
}

int CImportListCtrl::GetAnzahl() const
{
    return GetList() ? GetList()->getItemCount() : 0;
}

int CImportListCtrl::GetAngehakt() const
{
    int n = 0;
    for (const auto& z : m_zeilen)
        n += z->angehakt ? 1 : 0;
    return n;
}

void CImportListCtrl::SetZeile(int row)
{
    auto* liste = GetList();
    IMPORTZEILE* z = GetZeile(row);
    if (!liste || !z)
        return;
    const common::CProtokoll& p = *z->protokoll;
    const std::string feld1 = common::GetFeld(p.GetDatenAllgemein(), '{', '}', 1);
    auto item = [&](int n) { return common::GetToken(feld1, '|', n); };
    liste->setItemText(row, 2, m_quellPraefix + "-" + item(8));
    z->sortTexte[2] = item(8);
    std::string art;
    std::string name;
    if (m_katalog) {
        common::CVersuchsarten katalog = *m_katalog;
        if (katalog.Select(p.GetPruefartID(), p.GetPruefartVER())) {
            name = katalog.GetName();
            art = p.GetPruefunterartKuerzel() + "  " + name;
        }
    }
    liste->setItemText(row, 3, art);
    z->sortTexte[3] = platform::upper1252(name);
    liste->setItemText(row, 4, z->titelPfad);
    z->sortTexte[4] = platform::upper1252(z->titelPfad);
    static constexpr int kItems[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < 15; ++i) {
        const int n = kItems[i];
        const std::string wert = item(n);
        liste->setItemText(row, 5 + i, n == 9 ? common::FormatDatum(wert) : wert);
        z->sortTexte[static_cast<std::size_t>(5 + i)] =
            n == 1 ? common::MakeStationSortKey(platform::upper1252(wert)) : platform::upper1252(wert);
    }
    const std::string notiz = common::GetToken(common::GetFeld(p.GetDatenAllgemein(), '{', '}', 2), '|', 0);
    liste->setItemText(row, 20, notiz);
    z->sortTexte[20] = platform::upper1252(notiz);
    zeigeNummer(row);
}

void CImportListCtrl::zeigeNummer(int row)
{
    auto* liste = GetList();
    IMPORTZEILE* z = GetZeile(row);
    if (!liste || !z)
        return;
    if (!z->angehakt)
        liste->setItemText(row, 1, "");
    else if (z->neueNummer.empty())
        liste->setItemText(row, 1, kNummerWaehlen);
    else
        liste->setItemText(row, 1, "      " + m_zielPraefix + "-" + z->neueNummer);
    liste->viewport()->update();
}

void CImportListCtrl::SetAngehakt(int row, bool angehakt)
{
    IMPORTZEILE* z = GetZeile(row);
    if (!z)
        return;
    z->angehakt = angehakt;
    z->sortTexte[0] = z->sortTexte[1] = angehakt ? "A" : "Z";
    if (!angehakt && !z->neueNummer.empty()) {
        // Not given back, the number stays reserved and the type's next protocol takes the one after it.
        if (m_nummern)
            (void)m_nummern->Remove(z->neueNummer);
        z->neueNummer.clear();
    }
    zeigeNummer(row);
    if (onAnzahlGeaendert)
        onAnzahlGeaendert();
}

void CImportListCtrl::WaehleProtokollNr(int row)
{
    IMPORTZEILE* z = GetZeile(row);
    if (!z || !z->angehakt)
        return;
    common::ui::CProtokollnummerDlg dlg(m_dialog);
    dlg.m_pNummern = m_nummern;
    dlg.m_strKuerzel = z->protokoll->GetPruefunterartKuerzel();
    dlg.m_strPraefix = m_zielPraefix;
    dlg.m_strStart = z->neueNummer;
    if (dlg.DoModal() != IDOK)
        return;
    // A number replaced by another choice is free again; should it not be given back, it stays
    // reserved and the type's next protocol takes the one after it.
    if (!z->neueNummer.empty() && z->neueNummer != dlg.m_strErgebnis && m_nummern)
        (void)m_nummern->Remove(z->neueNummer);
    z->neueNummer = dlg.m_strErgebnis;
    zeigeNummer(zeileVon(z));
}

void CImportListCtrl::OnColumnclick(int spalte)
{
    auto* liste = GetList();
    if (!liste || spalte < 0 || spalte >= kSpalten)
        return;
    g_absteigend = !g_absteigend;
    const bool absteigend = g_absteigend;
    liste->sortItems([spalte, absteigend](std::uint64_t a, std::uint64_t b) {
        const auto* za = reinterpret_cast<const IMPORTZEILE*>(static_cast<std::uintptr_t>(a));
        const auto* zb = reinterpret_cast<const IMPORTZEILE*>(static_cast<std::uintptr_t>(b));
        const int c = platform::compareNoCase1252(za->sortTexte[static_cast<std::size_t>(spalte)],
                                                  zb->sortTexte[static_cast<std::size_t>(spalte)]);
        return absteigend ? -c : c;
    });
}

std::vector<std::unique_ptr<IMPORTZEILE>> CImportListCtrl::EntnehmeAngehakte()
{
    std::vector<std::unique_ptr<IMPORTZEILE>> ergebnis;
    auto* liste = GetList();
    for (int row = 0; liste && row < liste->getItemCount(); ++row) {
        IMPORTZEILE* z = GetZeile(row);
        if (!z || !z->angehakt)
            continue;
        const auto it = std::find_if(m_zeilen.begin(), m_zeilen.end(), [z](const auto& e) { return e.get() == z; });
        if (it != m_zeilen.end()) {
            ergebnis.push_back(std::move(*it));
            m_zeilen.erase(it);
        }
    }
    if (liste)
        liste->deleteAllItems();
    m_zeilen.clear();
    return ergebnis;
}

void CImportListCtrl::GibNummernZurueck()
{
    for (const auto& z : m_zeilen)
        // Not given back, the number stays reserved and the type's next protocol takes the one after it.
        if (!z->neueNummer.empty() && m_nummern)
            (void)m_nummern->Remove(z->neueNummer);
    if (auto* liste = GetList())
        liste->deleteAllItems();
    m_zeilen.clear();
}

// --- import dialog ---

CImportDlg::CImportDlg(QWidget* parent, std::filesystem::path massnahmenOrdner, std::string zielPraefix,
                       const std::string& zielMassnahmeID, const common::CVersuchsarten* katalog,
                       const std::filesystem::path& zielDatei)
    : platform::Dialog(153, parent), m_ordner(std::move(massnahmenOrdner)), m_zielPraefix(std::move(zielPraefix)),
      m_katalog(katalog)
{
    m_nummern.Open(zielMassnahmeID);
    // Numbers another workstation saved into the measure since this one's overview opened it.
    // Best effort: a number still missing here is refused by the overview when the protocol arrives.
    if (!zielDatei.empty())
        (void)m_nummern.UebernimmGespeicherte(zielDatei);
}

CImportDlg::~CImportDlg()
{
    m_liste.OnDestroy();
    // However the dialog ended: numbers of rows not handed over are free again.
    m_liste.GibNummernZurueck();
}

void CImportDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kZielTitel, m_zielTitel);
    dx.text(kZielMassnahme, m_zielMassnahme);
    dx.text(kQuellMassnahme, m_quellMassnahme);
    dx.text(kQuellDatei, m_quellDatei);
    dx.integer(kAnzahl, m_anzahl);
}

void CImportDlg::onInitDialog()
{
    CMassnAuswahl4ImportDlg auswahl(this, m_ordner);
    if (auswahl.DoModal() != IDOK) {
        endDialog(IDCANCEL);
        return;
    }
    m_liste.Attach(control<platform::ReportListControl>(kListe));
    m_liste.SetZiel(m_zielPraefix, &m_nummern, m_katalog, this);
    // "Importieren" hands over the ticked protocols: with none ticked it would do nothing.
    m_liste.onAnzahlGeaendert = [this] {
        m_anzahl = m_liste.GetAngehakt();
        updateData(false);
        enableItem(IDOK, m_anzahl > 0);
    };
    enableItem(IDOK, false);
    // Read-only, every record bounded: a file that is no sound measure file lists nothing.
    ImportQuelle quelle = LeseImportQuelle(auswahl.m_pfad);
    // The path as the file system spells it (UTF-8), shown as text.
    const std::string pfadText = platform::nativeToCp1252(auswahl.m_pfad.string());
    if (quelle.geladen) {
        m_quellDatei = pfadText;
        m_quellMassnahme = quelle.bezeichnung;
        m_liste.InitSpalten(quelle.praefix);
        for (ImportProtokoll& q : quelle.protokolle) {
            auto zeile = std::make_unique<IMPORTZEILE>();
            zeile->protokoll = std::make_unique<common::CProtokoll>(std::move(q.protokoll));
            zeile->titelPfad = q.titelPfad;
            m_liste.AddZeile(std::move(zeile));
        }
    } else {
        // Not in the list, but said: the user chose a file and sees why it lists nothing.
        platform::messageBox(this, kKeineMassnahmendatei + pfadText, "Importieren",
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
    }
    updateData(false);
}

void CImportDlg::onOK()
{
    if (m_liste.GetAnzahl() == 0)
        return;
    for (int row = 0; row < m_liste.GetAnzahl(); ++row)
        if (const IMPORTZEILE* z = m_liste.GetZeile(row); z && z->angehakt && z->neueNummer.empty()) {
            platform::messageBox(this, kImportOhneNummer, "", platform::MB_OK | platform::MB_ICONERROR);
            return;
        }
    const int n = m_liste.GetAngehakt();
    if (n == 0)
        return;
    if (platform::messageBox(this, ImportFrage(n), "Importieren",
                             platform::MB_YESNOCANCEL | platform::MB_ICONEXCLAMATION) != IDYES)
        return;
    m_ergebnis = m_liste.EntnehmeAngehakte();
    endDialog(IDOK);
}

void CImportDlg::onCancel()
{
    m_liste.GibNummernZurueck();
    m_ergebnis.clear();
    endDialog(IDCANCEL);
}

} // namespace browser::ui
