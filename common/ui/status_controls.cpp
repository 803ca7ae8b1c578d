#include "common/ui/status_controls.h"

#include "common/text_helpers.h"
#include "platform/ui/dialog.h"
#include "platform/ui/text.h"

#include <QPalette>

namespace common::ui {

int CheckStatusWert(int art, double wert)
{
    switch (art) {
    case 1:
        return wert < 0 ? kStatusFehler : kStatusNormal;
    case 2:
        if (wert < 0)
            return kStatusFehler;
        return wert > 1 ? kStatusWarnung : kStatusNormal;
    case 3:
        return (wert < 1 || wert > 3) ? kStatusWarnung : kStatusNormal;
    case 4:
        return (wert < 1 || wert > 2) ? kStatusWarnung : kStatusNormal;
    case 5:
        return (wert < 300 || wert > 762.00001) ? kStatusWarnung : kStatusNormal;
    case 6:
        return (wert < 0.1 || wert > 1.50001) ? kStatusFehler : kStatusNormal;
    default:
        return kStatusNormal;
    }
}

namespace {

void colourEdit(QWidget* edit, COLORREF text, COLORREF background)
{
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Text, colorFromRef(text));
    pal.setColor(QPalette::Base, colorFromRef(background));
    edit->setPalette(pal);
    edit->update();
}

} // namespace

CStatusEdit::CStatusEdit() : m_textColor(sysColorWindowText()), m_bkColor(sysColor3DFace()) {}

bool CStatusEdit::SubclassDlgItem(int id, platform::Dialog& parent)
{
    return Attach(parent.control<platform::EditControl>(id));
}

bool CStatusEdit::Attach(platform::EditControl* edit)
{
    m_edit = edit;
    return edit != nullptr;
}

void CStatusEdit::SetWindowText(const std::string& text)
{
    if (m_edit)
        m_edit->setText(platform::toQt(text));
    m_bkColor = (m_edit && m_edit->isReadOnly()) ? sysColor3DFace() : 0x00FFFFFF;
    m_textColor = sysColorWindowText();
    if (!text.empty()) {
        const int status = CheckStatusWert(m_art, ParseDouble(text));
        if (status == kStatusFehler) {
            m_textColor = kFehlerText;
            m_bkColor = kFehlerHintergrund;
        } else if (status == kStatusWarnung) {
            m_textColor = kWarnungText;
            m_bkColor = kWarnungHintergrund;
        }
    }
    apply();
}

void CStatusEdit::apply()
{
    if (m_edit)
        colourEdit(m_edit, m_textColor, m_bkColor);
}

void CStatusStatic::SetWindowText(const std::string& text)
{
    SetText(text);
    SetTextColor(sysColorWindowText());
    SetBkColor(sysColor3DFace());
    if (!text.empty()) {
        const int status = CheckStatusWert(m_art, ParseDouble(text));
        if (status == kStatusFehler) {
            SetTextColor(kFehlerText);
            SetBkColor(kFehlerHintergrund);
        } else if (status == kStatusWarnung) {
            SetTextColor(kWarnungText);
            SetBkColor(kWarnungHintergrund);
        }
    }
    redraw();
}

bool CSollEdit::SubclassDlgItem(int id, platform::Dialog& parent)
{
    QWidget* edit = parent.item(id);
    if (!edit)
        return false;
    colourEdit(edit, kSollText, kSollHintergrund);
    return true;
}

bool CPraefixStatic::SubclassDlgItem(int id, platform::Dialog& parent)
{
    m_control = parent.control<platform::StaticControl>(id);
    return m_control != nullptr;
}

void CPraefixStatic::SetWindowText(const std::string& text)
{
    if (m_control)
        m_control->setWindowText(m_praefix + "-" + text);
}

} // namespace common::ui
