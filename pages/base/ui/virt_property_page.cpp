/*
 * Colours the controls of a test page, watches what is typed into its edits and moves its values
 * through the clipboard files. A control's look has two sources, the page's own colour in m_farben
 * and the mark for a mistyped number in m_tippfehler; a change to either ends in applyColour,
 * which decides what is shown. Typed text reaches getippt through connections made when the page
 * is polished, and waits there until alsZahlGelesen reports the same text as read for a number.
 * The clipboard methods choose the file name, leave the format to the file functions and turn
 * their failures into message boxes.
 */
#include "pages/base/ui/virt_property_page.h"

#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "pages/base/zwischenablage.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/modal.h"
#include "platform/ui/text.h"
#include "testobjects/virt_versuch.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>

#include <algorithm>

namespace pages::base::ui {

namespace {

// Hands the mouse moves and clicks on a tool control to the page's tooltip.
class TipRelais : public QObject {
public:
    explicit TipRelais(common::ui::CXInfoTip& tip) : m_tip(tip) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        m_tip.RelayEvent(event);
        return QObject::eventFilter(watched, event);
    }

private:
    common::ui::CXInfoTip& m_tip;
};

// One folder shared by every page, empty until it is set; as a local static it exists from the
// first call on.
std::filesystem::path& gesetzterZwischenablageOrdner()
{
    static std::filesystem::path ordner;
    return ordner;
}

// Red sits in the lowest byte: kOrange, 0x003FB9FF, gives red 255, green 185, blue 63.
QColor qcolor(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A text as the evaluations hand it to be read as a number: without the blanks around it and
// with a point for the decimal separators they accept.
std::string alsZahltext(std::string_view text)
{
    // Once a non-blank is found here, the search from the end below finds one too. " 12:5 "
    // becomes "12.5".
    const std::size_t anfang = text.find_first_not_of(" \t\r\n");
    if (anfang == std::string_view::npos)
        return {};
    std::string t(text.substr(anfang, text.find_last_not_of(" \t\r\n") - anfang + 1));
    std::replace_if(
        t.begin(), t.end(), [](char c) { return c == ',' || c == ':' || c == ';'; }, '.');
    return t;
}

} // namespace

CVirtPropertyPage::CVirtPropertyPage(int templateId) : platform::Dialog(templateId) {}

CVirtPropertyPage::~CVirtPropertyPage() = default;

// Finds the entry or appends an inactive one without a brush. The reference holds only until the
// next append, which may move the vector.
CIDColor& CVirtPropertyPage::eintrag(int nID)
{
    for (CIDColor& e : m_farben)
        if (e.nID == nID)
            return e;
    m_farben.push_back(CIDColor{nID});
    return m_farben.back();
}

const CIDColor* CVirtPropertyPage::FarbEintrag(int nID) const
{
    for (const CIDColor& e : m_farben)
        if (e.nID == nID)
            return &e;
    return nullptr;
}

void CVirtPropertyPage::SetzeSeitenRand(int unten, int rechts)
{
    // Edges as the window system counts them: the first pixel outside.
    QRect r = geometry();
    // QRect's bottom is the last row inside, hence the 1: with top 0 and unten 300 the page is 300
    // pixels high.
    r.setBottom(unten - 1);
    if (rechts >= 0)
        r.setRight(rechts - 1);
    setGeometry(r);
}

// Unlike SetzeSeitenRand, the right edge is always applied; a negative rechts does not mean
// "keep".
void CVirtPropertyPage::SetzeControlRand(int nID, int unten, int rechts)
{
    if (QWidget* w = item(nID)) {
        QRect r = w->geometry();
        r.setBottom(unten - 1);
        r.setRight(rechts - 1);
        w->setGeometry(r);
    }
}

void CVirtPropertyPage::SetFarbe(int nID, COLORREF farbe)
{
    CIDColor& e = eintrag(nID);
    // Compared before the new colour is stored. Red, cleared, red again keeps brush 1; red,
    // orange, red ends at brush 3.
    if (!e.hatPinsel || e.farbe != farbe) {
        e.hatPinsel = true;
        e.pinselNummer = ++m_pinsel;
    }
    e.farbe = farbe;
    e.aktiv = true;
    applyColour(nID);
}

// The entry keeps its colour and brush, so setting the same colour again counts no new one. An id
// that was never coloured gets no entry.
void CVirtPropertyPage::ClearFarbe(int nID)
{
    for (CIDColor& e : m_farben)
        if (e.nID == nID) {
            e.aktiv = false;
            applyColour(nID);
        }
}

void CVirtPropertyPage::SetFarbeIf(int nID, COLORREF farbe, bool flag)
{
    if (flag)
        SetFarbe(nID, farbe);
    else
        ClearFarbe(nID);
}

void CVirtPropertyPage::SetFarbeIfChecked(int nID, COLORREF farbe)
{
    SetFarbeIf(nID, farbe, isButtonChecked(nID) == 1);
}

// The parameter is wider than COLORREF so that -1 can mean "no colour" without colliding with the
// colour value 0xFFFFFFFF.
void CVirtPropertyPage::SetOrClearFarbe(int nID, std::int64_t farbe)
{
    if (farbe == -1)
        ClearFarbe(nID);
    else
        SetFarbe(nID, COLORREF(farbe));
}

// Without a text the control's own is read; an empty one clears the mark instead of counting as 0.
// With limits 10 and 20, 9.9 gets farbeUnten, 10 and 20 clear the mark, 20.1 gets farbeOben.
void CVirtPropertyPage::CheckGrenzwerte(int nID, std::optional<std::string> text, double minimum, COLORREF farbeUnten,
                                        double maximum, COLORREF farbeOben)
{
    const std::string wert = text ? *text : itemText(nID);
    if (wert.empty()) {
        ClearFarbe(nID);
        return;
    }
    const double zahl = common::ParseDouble(wert);
    if (minimum > zahl)
        SetFarbe(nID, farbeUnten);
    else if (maximum < zahl)
        SetFarbe(nID, farbeOben);
    else
        ClearFarbe(nID);
}

std::optional<COLORREF> CVirtPropertyPage::GetFarbe(int nID) const
{
    const CIDColor* e = FarbEintrag(nID);
    if (!e || !e->aktiv)
        return std::nullopt;
    return e->farbe;
}

bool CVirtPropertyPage::event(QEvent* event)
{
    // Qt sends Polish before the widget is first shown; edits added to the page after that are not
    // connected.
    if (event->type() == QEvent::Polish)
        verbindeEingabefelder();
    return platform::Dialog::event(event);
}

void CVirtPropertyPage::verbindeEingabefelder()
{
    // The observer also marks the connections as made: a second pass would report each keystroke
    // twice.
    if (m_zahlenBeobachtung)
        return;
    m_zahlenBeobachtung =
        std::make_unique<common::ZahlenBeobachtung>([this](std::string_view text) { alsZahlGelesen(text); });
    // Only what the user types counts: the page's own texts (the numbers it writes back, say)
    // change nothing.
    for (QLineEdit* feld : findChildren<QLineEdit*>())
        if (const int nID = controlId(feld); nID != 0)
            connect(feld, &QLineEdit::textEdited, this,
                    [this, nID](const QString& text) { getippt(nID, platform::fromQt(text)); });
}

// "5o.2" typed into a field not yet known as numeric only waits; once the evaluation has read it,
// the field counts as numeric for the page's lifetime, and the next slip shows red at once.
void CVirtPropertyPage::getippt(int nID, const std::string& text)
{
    if (common::IstSaubereZahl(text)) {
        m_offeneTippfehler.erase(nID);
        setzeTippfehler(nID, false);
    } else if (m_zahlenfelder.count(nID)) {
        setzeTippfehler(nID, true);
    } else {
        // A text field takes any text: only the evaluation tells that it reads this one as a number.
        m_offeneTippfehler[nID] = text;
    }
}

// Matching goes by text, not by field: two waiting fields with the same text are both marked. Both
// sides are normalised, so a typed "5o,2" matches a read "5o.2".
void CVirtPropertyPage::alsZahlGelesen(std::string_view text)
{
    if (m_offeneTippfehler.empty())
        return;
    const std::string gelesen = alsZahltext(text);
    for (auto it = m_offeneTippfehler.begin(); it != m_offeneTippfehler.end();) {
        if (alsZahltext(it->second) != gelesen) {
            ++it;
            continue;
        }
        // The id is copied first because erase invalidates the iterator.
        const int nID = it->first;
        it = m_offeneTippfehler.erase(it);
        m_zahlenfelder.insert(nID);
        setzeTippfehler(nID, true);
    }
}

void CVirtPropertyPage::setzeTippfehler(int nID, bool an)
{
    if (an == HatTippfehler(nID))
        return;
    if (an)
        m_tippfehler.insert(nID);
    else
        m_tippfehler.erase(nID);
    // Must follow the change to the set, which applyColour reads; when the mark goes, the page's
    // own colour shows again.
    applyColour(nID);
}

void CVirtPropertyPage::applyColour(int nID)
{
    QWidget* w = item(nID);
    if (!w)
        return;
    // The slip's red only covers the page's colour: a SetFarbe made meanwhile is stored and
    // appears once the slip is corrected.
    const std::optional<COLORREF> farbe = HatTippfehler(nID) ? std::optional<COLORREF>(kRot) : GetFarbe(nID);
    if (auto* s = dynamic_cast<platform::StaticControl*>(w)) {
        if (farbe)
            s->setColorHook([c = *farbe](platform::ControlColors& colors) { colors.background = qcolor(c); });
        else
            s->setColorHook({});
        s->update();
        return;
    }
    QPalette pal = w->palette();
    // Unmarked controls take the style's colours, since the widget's current palette may still
    // hold the last mark.
    const QPalette standard = w->style() ? w->style()->standardPalette() : QPalette();
    pal.setColor(QPalette::Base, farbe ? qcolor(*farbe) : standard.color(QPalette::Base));
    pal.setColor(QPalette::Button, farbe ? qcolor(*farbe) : standard.color(QPalette::Button));
    w->setPalette(pal);
    w->update();
}

void CVirtPropertyPage::SetReadOnly(int nID, bool readOnly)
{
    // A missing control or one of another kind fails both casts and is left alone, focus policy
    // included.
    QWidget* w = item(nID);
    if (auto* e = dynamic_cast<QLineEdit*>(w))
        e->setReadOnly(readOnly);
    else if (auto* m = dynamic_cast<QPlainTextEdit*>(w))
        m->setReadOnly(readOnly);
    else
        return;
    // Out of the tab order, but a click still takes the focus (where typing changes nothing),
    // as a read-only edit without a tab stop does: keys must not go on into the field before.
    w->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
}

void CVirtPropertyPage::AddTipTool(int nID, const std::string& text)
{
    QWidget* w = item(nID);
    if (!w)
        return;
    // One relay serves all tools of the page. It refers to m_tip, which is declared earlier and so
    // outlives it.
    if (!m_tipRelais)
        m_tipRelais = std::make_unique<TipRelais>(m_tip);
    m_tip.AddTool(w, text);
    // Without tracking, Qt reports mouse moves only while a button is pressed.
    w->setMouseTracking(true);
    w->installEventFilter(m_tipRelais.get());
}

void CVirtPropertyPage::SetZwischenablageOrdner(const std::filesystem::path& ordner)
{
    gesetzterZwischenablageOrdner() = ordner;
}

std::filesystem::path CVirtPropertyPage::ZwischenablageOrdner()
{
    return gesetzterZwischenablageOrdner();
}

int CVirtPropertyPage::WriteZwischenablage(std::vector<std::string>& zeilen, std::optional<std::string> name,
                                           int ausnahme1, int ausnahme2)
{
    const std::string datei = name ? *name : (m_pVersuch ? m_pVersuch->GetPruefunterartKuerzel() : std::string());
    platform::Error fehler;
    const int ergebnis = WriteZwischenablageDatei(ZwischenablagePfad(ZwischenablageOrdner(), datei), zeilen, ausnahme1,
                                                  ausnahme2, &fehler);
    // The folder is there but the file could not be written (a full disk, a folder without the
    // right to write): the file still holds what was copied before, which a paste would take for
    // these values without a word, so the failure is said. (Without the folder the commands are
    // not offered.)
    if (ergebnis == kZwischenablageFehlt && fehler.code != 0)
        platform::messageBox(this, kZwischenablageNichtGeschrieben + common::FehlerGrund(fehler), "Zwischenablage",
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return ergebnis;
}

int CVirtPropertyPage::WriteZwischenablageKuerzel(std::vector<std::string>& zeilen)
{
    if (zeilen.size() < 2)
        zeilen.resize(2);
    zeilen[1] = m_pVersuch ? m_pVersuch->GetPruefunterartKuerzel() : std::string();
    return WriteZwischenablage(zeilen);
}

// minZeilen counts the version line too. After a wrong version or too few lines, zeilen still
// holds what was read, so callers must check the result before using it.
int CVirtPropertyPage::ReadZwischenablage(int minZeilen, std::vector<std::string>& zeilen,
                                          std::optional<std::string> name)
{
    const std::string datei = name ? *name : (m_pVersuch ? m_pVersuch->GetPruefunterartKuerzel() : std::string());
    const int ergebnis = ReadZwischenablageDatei(ZwischenablagePfad(ZwischenablageOrdner(), datei), minZeilen, zeilen);
    if (ergebnis != kZwischenablageGelesen)
        platform::messageBox(this, ZwischenablageMeldung(ergebnis), "Zwischenablage",
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return ergebnis;
}

// Each line is cut to 250 bytes; without the control both strings are emptied.
void GetEditZeilen(platform::Dialog& dialog, int nID, std::string& zeile1, std::string& zeile2)
{
    auto* edit = dialog.control<platform::MultiLineEditControl>(nID);
    zeile1 = edit ? edit->line(0).substr(0, 250) : std::string();
    zeile2 = edit ? edit->line(1).substr(0, 250) : std::string();
}

void EnableDlgItem(platform::Dialog* dialog, int nID, bool enable)
{
    if (!dialog)
        return;
    if (QWidget* w = dialog->item(nID)) {
        w->setEnabled(enable);
        // Enabling always restores the tab stop, even on an edit that SetReadOnly took out of the
        // tab order; call SetReadOnly afterwards to keep it out.
        w->setFocusPolicy(enable ? Qt::StrongFocus : Qt::NoFocus);
    }
}

} // namespace pages::base::ui
