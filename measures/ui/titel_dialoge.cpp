/*
 * Lets the user rename, move and create titles and name a new measure, and hands the results back
 * in the dialogs' public members. Fields and members are matched in doDataExchange:
 * updateData(true) reads the controls, updateData(false) writes them. Each onOK that checks input
 * returns without ending the dialog when the input will not do, so the user can correct it. The
 * move dialog is different: it changes the caller's vector with every arrow click, refills its
 * list from it and compares the title identifiers only at the end. Its list rows carry the raw
 * entry, from which the delegate draws the text.
 */
#include "measures/ui/titel_dialoge.h"

#include "common/system_helpers.h"
#include "measures/massnahmedaten.h"
#include "measures/neue_massnahme.h"
#include "measures/titel_befehle.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/modal.h"
#include "platform/ui/text.h"

#include <QAbstractButton>
#include <QBitmap>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace measures::ui {

namespace {

// Side of the square arrow picture in pixels, and the upper limit for the icon on a button.
constexpr int kBildGroesse = 46;

// An arrow pointing right, turned by the given angle, blue on white.
QPixmap Pfeil(int grad)
{
    // The path is drawn around the origin, which is moved to the centre (23, 23) so that the
    // rotation keeps the arrow in the middle. Its farthest corner lies about 18 from there, so no
    // angle cuts it off. The y axis points down, hence positive angles turn clockwise: 90 points
    // down, 270 up.
    QPixmap bild(kBildGroesse, kBildGroesse);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(kBildGroesse / 2.0, kBildGroesse / 2.0);
    p.rotate(grad);
    QPainterPath pfad;
    pfad.moveTo(-17, -6);
    pfad.lineTo(2, -6);
    pfad.lineTo(2, -15);
    pfad.lineTo(18, 0);
    pfad.lineTo(2, 15);
    pfad.lineTo(2, 6);
    pfad.lineTo(-17, 6);
    pfad.closeSubpath();
    p.fillPath(pfad, QColor(0, 0, 191));
    // Ended before the return, so that no painter is still active on the pixmap when it is handed
    // out.
    p.end();
    return bild;
}

// Draws the entries of the move list: indented by level, a middle dot, the name; the selected
// item in the system's highlight colours, the others dark blue on white.
class CVerschiebeListBox : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the whole row itself and does not call the base class, so anything a row should show
    // has to be added here.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!index.isValid())
            return;
        // The raw Windows-1252 bytes that FuelleListe stored with the row; the conversion to Qt
        // text comes after the display form is made.
        const std::string eintrag = index.data(Qt::UserRole).toByteArray().toStdString();
        const bool gewaehlt = option.state & QStyle::State_Selected;
        // The view uses the same painter for other rows, so pen and font are restored afterwards.
        p->save();
        p->fillRect(option.rect, gewaehlt ? option.palette.highlight() : QBrush(Qt::white));
        p->setPen(gewaehlt ? option.palette.highlightedText().color() : QColor(0, 0, 191));
        p->setFont(option.font);
        p->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    platform::toQt(titelbaum::Anzeige(eintrag)));
        p->restore();
    }
};

} // namespace

// --- CButtonST

int CButtonST::LadeBitmaps(int bitmap, unsigned transparent, int, unsigned)
{
    // An unknown number returns 0 before the button is touched, which leaves its present icon in
    // place.
    int grad = 0;
    switch (bitmap) {
    case 198:
        grad = 0;
        break;
    case 199:
        grad = 180;
        break;
    case 200:
        grad = 270;
        break;
    case 201:
        grad = 90;
        break;
    default:
        return 0;
    }
    // The QPointer is null before Attach and again once the button has been deleted.
    if (!m_button)
        return 0;
    QPixmap bild = Pfeil(grad);
    // The colour number holds red in its lowest byte, then green, then blue: 0x0000FF is pure red,
    // 0xFFFFFF the white of the picture's background.
    const QColor weiss(int(transparent & 0xFF), int((transparent >> 8) & 0xFF), int((transparent >> 16) & 0xFF));
    // Only pixels of exactly this colour become transparent; the blended edge pixels from the
    // smoothing stay visible.
    bild.setMask(bild.createMaskFromColor(weiss, Qt::MaskInColor));
    m_button->setIcon(QIcon(bild));
    // Leaves 4 pixels of the button in each direction and never enlarges the picture: a button of
    // 40 by 30 gives min(46, 36, 26) = 26.
    const int seite = std::min({kBildGroesse, m_button->width() - 4, m_button->height() - 4});
    m_button->setIconSize(QSize(seite, seite));
    return 1;
}

// With aktivieren 0 the tooltip is cleared, whatever the text.
void CButtonST::SetzeTooltip(const std::string& text, int aktivieren)
{
    if (m_button)
        m_button->setToolTip(aktivieren ? platform::toQt(text) : QString());
}

// --- CTitelnamenAendernDlg

CTitelnamenAendernDlg::CTitelnamenAendernDlg(const platform::ResourceSet& resources) : platform::Dialog(IDD, resources)
{
}

void CTitelnamenAendernDlg::onInitDialog()
{
    // The base class goes first, since the text must be in the field before it can be selected.
    platform::Dialog::onInitDialog();
    // The name opens selected, as the field that gets the focus first shows it: what the user
    // types replaces it (a new title's " <unbenannt>" above all) instead of being added to it.
    if (auto* e = dynamic_cast<QLineEdit*>(item(kName))) {
        e->setFocus();
        e->selectAll();
    }
}

void CTitelnamenAendernDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kName, m_strName);
}

// The cleaned name serves only for the check: m_strName keeps any bars, so "a|b" is handed back as
// typed. An empty name leaves the dialog open without a message.
void CTitelnamenAendernDlg::onOK()
{
    updateData(true);
    m_strName = TrimWeiss(m_strName);
    // A name of bars alone is as empty as a blank one: the title entry holds no "|".
    if (BereinigeTitelname(m_strName).empty())
        return;
    updateData(false);
    endDialog(platform::IDOK);
}

// --- CTitelVerschiebenDlg

CTitelVerschiebenDlg::CTitelVerschiebenDlg(const platform::ResourceSet& resources) : platform::Dialog(IDD, resources)
{
    onCommand(kHoch, [this] { OnHoch(); });
    onCommand(kLinks, [this] { OnLinks(); });
    onCommand(kRechts, [this] { OnRechts(); });
    onCommand(kRunter, [this] { OnRunter(); });
    setDefaultId(kRechts);
}

void CTitelVerschiebenDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    struct Knopf {
        int id, bitmap;
        const char* tooltip;
    };
    const Knopf knoepfe[4] = {
        {kHoch, 200, cp1252<"mit Geschwistertitel drüber tauschen">},
        {kLinks, 199, cp1252<"gewählten Titel eine Ebene höher">},
        {kRechts, 198, cp1252<"gewählten Titel eine Ebene tiefer (unterhalb des Geschwistertitels drüber)">},
        {kRunter, 201, "mit Geschwistertitel drunter tauschen"},
    };
    for (int i = 0; i < 4; ++i) {
        // Attach has to come first, as the two calls after it do nothing without a button.
        m_buttons[i].Attach(control<QAbstractButton>(knoepfe[i].id));
        m_buttons[i].LadeBitmaps(knoepfe[i].bitmap, 0xFFFFFF, 0, 0);
        m_buttons[i].SetzeTooltip(knoepfe[i].tooltip, 1);
    }
    // The view does not take ownership of a delegate; the list as its parent deletes it.
    if (auto* liste = Liste())
        liste->setItemDelegate(new CVerschiebeListBox(liste));
    // Remembers the identifiers before the first move, as the reference for the check in onOK.
    m_ids.clear();
    if (m_pListe)
        m_ids = titelbaum::IDs(*m_pListe);
    FuelleListe();
    // Starts without a selection, so Bewege does nothing until the user picks a title.
    if (auto* liste = Liste())
        liste->setCurSel(-1);
    enableWithChoice(kListe, {kHoch, kLinks, kRechts, kRunter});
}

// Brings the rows in line with the vector. Missing rows are added and existing ones overwritten,
// but none is removed, so the vector must not become shorter while the dialog is open.
void CTitelVerschiebenDlg::FuelleListe()
{
    auto* liste = Liste();
    if (!liste || !m_pListe)
        return;
    // Keeps the list from sending its own signals while the rows are only partly refilled.
    const QSignalBlocker block(liste);
    for (std::size_t i = 0; i < m_pListe->size(); ++i) {
        if (liste->getCount() < int(i) + 1)
            liste->addString({});
        QListWidgetItem* item = liste->item(int(i));
        const std::string& eintrag = (*m_pListe)[i];
        item->setData(Qt::UserRole, QByteArray::fromStdString(eintrag));
        item->setText(platform::toQt(titelbaum::Anzeige(eintrag)));
    }
    liste->viewport()->update();
}

// Shared by the four arrows. The function passed in changes the vector in place and returns the
// new index of the title, or a negative number when there is no such move. In that case the rows
// are not refilled, so it must then leave the vector as it was.
void CTitelVerschiebenDlg::Bewege(int (*zug)(std::vector<std::string>&, int))
{
    auto* liste = Liste();
    if (!liste || !m_pListe)
        return;
    const int gewaehlt = liste->getCurSel();
    if (gewaehlt < 0)
        return;
    const int neu = zug(*m_pListe, gewaehlt);
    if (neu < 0)
        return;
    FuelleListe();
    // The selection follows the title: if it moved from row 3 to row 1, row 1 is selected and the
    // next click moves the same title again.
    liste->setCurSel(neu);
}

void CTitelVerschiebenDlg::OnHoch()
{
    Bewege(titelbaum::MitGeschwisterDrueber);
}

void CTitelVerschiebenDlg::OnLinks()
{
    Bewege(titelbaum::EbeneHoeher);
}

void CTitelVerschiebenDlg::OnRechts()
{
    Bewege(titelbaum::EbeneTiefer);
}

void CTitelVerschiebenDlg::OnRunter()
{
    Bewege(titelbaum::MitGeschwisterDrunter);
}

// The moves are already in the caller's vector, so the result only says whether to keep them. The
// null check has to stand before the comparison, which dereferences the pointer.
void CTitelVerschiebenDlg::onOK()
{
    // Every title once, and no other: anything else ends as cancelled.
    if (!m_pListe || !titelbaum::GleicheTitel(*m_pListe, m_ids)) {
        endDialog(platform::IDCANCEL);
        return;
    }
    endDialog(platform::IDOK);
}

// --- CTestausgabeDlg

CTestausgabeDlg::CTestausgabeDlg(const platform::ResourceSet& resources) : platform::Dialog(IDD, resources) {}

void CTestausgabeDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.text(1055, m_strText);
}

// --- CNeueUntermassnahmeDlg

CNeueUntermassnahmeDlg::CNeueUntermassnahmeDlg(const platform::ResourceSet& resources)
    : platform::Dialog(IDD, resources)
{
}

void CNeueUntermassnahmeDlg::onInitDialog()
{
    // Taken once per opening and before the base class initialises the dialog, so the identifier
    // is there when the fields are filled.
    m_strID = common::GetTimestampCompact();
    platform::Dialog::onInitDialog();
}

void CNeueUntermassnahmeDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.text(1065, m_strID);
    dx.text(1055, m_strName);
}

// Reading the fields also takes the identifier back from its control. The trimmed name goes only
// into the member, as the dialog closes right away.
void CNeueUntermassnahmeDlg::onOK()
{
    updateData(true);
    m_strName = TrimWeiss(m_strName);
    if (BereinigeTitelname(m_strName).empty())
        return;
    endDialog(platform::IDOK);
}

// --- CNeueMassnahmeAnlegenDlg

CNeueMassnahmeAnlegenDlg::CNeueMassnahmeAnlegenDlg(std::filesystem::path massnahmenOrdner, QWidget* parent,
                                                   const platform::ResourceSet& resources)
    : platform::Dialog(IDD, parent, resources), m_ordner(std::move(massnahmenOrdner))
{
    // Reacts to the name field only; the handler writes to the file name field and so does not
    // trigger itself.
    onNotify(kName, platform::Notification::Change, [this](const platform::NotifyInfo&) { OnChangeName(); });
}

void CNeueMassnahmeAnlegenDlg::onInitDialog()
{
    m_editPraefix.Attach(control<platform::EditControl>(kPraefix));
    platform::Dialog::onInitDialog();
}

// m_strDateiname has no field: onOK builds it from the base.
void CNeueMassnahmeAnlegenDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kName, m_strName);
    dx.text(kPraefix, m_strPraefix);
    dx.text(kBasis, m_strBasis);
}

// Reads the control directly and leaves the members alone until OK. Each change of the name
// replaces the file name, even one typed by hand. If no free variant is found, the plain base is
// shown and onOK refuses it if that is still so.
void CNeueMassnahmeAnlegenDlg::OnChangeName()
{
    const std::string basis = DateinamenBasis(itemText(kName));
    setItemText(kBasis, EindeutigeBasis(m_ordner, basis).value_or(basis));
}

// Checks name, prefix, characters of the base and free file name in this order and reports only
// the first failure. The search for a free name comes last because it needs a valid base.
void CNeueMassnahmeAnlegenDlg::onOK()
{
    updateData(true);
    m_strName = TrimWeiss(m_strName);
    if (m_strName.empty()) {
        platform::messageBox(this, kBezeichnungFehlt, "", platform::MB_ICONEXCLAMATION);
        return;
    }
    // Checks the length alone: "12" is refused, "123" and "12345678" pass, nine characters are
    // refused.
    if (m_strPraefix.size() < 3 || m_strPraefix.size() > 8) {
        platform::messageBox(this, kPraefixLaenge, "", platform::MB_ICONEXCLAMATION);
        return;
    }
    // The base names a file of the measures folder: nothing that leads elsewhere.
    if (!IstGueltigeBasis(m_strBasis)) {
        platform::messageBox(this,
                             "Der LOR-Dateiname darf nur aus Buchstaben (ohne Umlaute), Ziffern und \"_\" bestehen "
                             "und nicht leer sein!",
                             "", platform::MB_ICONEXCLAMATION);
        setFocusTo(kBasis);
        return;
    }
    // Searched again although a free name was proposed, since the user may have edited the base or
    // the file may have appeared meanwhile. The result can differ from what was typed and then
    // replaces it without a question. Nothing is created here, so the name is not reserved.
    const auto frei = EindeutigeBasis(m_ordner, m_strBasis);
    if (!frei) {
        platform::messageBox(this,
                             "Zu diesem LOR-Dateinamen wurde kein freier Name gefunden.\nBitte einen anderen "
                             "Dateinamen eingeben!",
                             "", platform::MB_ICONEXCLAMATION);
        setFocusTo(kBasis);
        return;
    }
    m_strBasis = *frei;
    m_strDateiname = m_strBasis + ".lor";
    updateData(false);
    endDialog(platform::IDOK);
}

} // namespace measures::ui
