#include "browser/ui/filter_setzen_dlg.h"

#include "browser/spalten_filter.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"

namespace browser::ui {

namespace {

constexpr int kSpalte = 1038;
constexpr int kOp1 = 1056;
constexpr int kOp2 = 1057;
constexpr int kUnd = 1058;
constexpr int kWert1 = 1060;
constexpr int kWert2 = 1061;

} // namespace

void CFilterSetzenDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.comboIndex(kOp1, m_op1);
    dx.comboIndex(kOp2, m_op2);
    dx.radio(kUnd, m_oder);
    dx.text(kSpalte, m_spalte);
}

void CFilterSetzenDlg::onInitDialog()
{
    // Near the right screen edge the dialog moves left so that it ends at the edge; the edge
    // is that of the screen under the cursor, and the bottom edge holds it likewise.
    const QPoint ecke(m_x, m_y + 10);
    platform::placeOnScreen(this, ecke);
    m_x = pos().x();

    const FilterDefinition d = ParseFilterDefinition(m_definition);
    m_oder = d.oder;
    m_op1 = d.op1;
    m_op2 = d.op2;
    for (int id : {kOp1, kOp2})
        if (auto* box = control<platform::ComboBoxControl>(id))
            for (const char* text : FilterOperatorTexte())
                box->addString(text);
    for (int id : {kWert1, kWert2})
        if (auto* box = control<platform::ComboBoxControl>(id)) {
            box->addString("");
            for (const std::string& wert : m_werte)
                box->addString(wert);
        }
    if (auto* box = control<platform::ComboBoxControl>(kWert1))
        box->setWindowText(d.wert1);
    if (auto* box = control<platform::ComboBoxControl>(kWert2))
        box->setWindowText(d.wert2);
    updateData(false);
}

void CFilterSetzenDlg::onOK()
{
    if (!updateData(true))
        return;
    const auto* w1 = control<platform::ComboBoxControl>(kWert1);
    const auto* w2 = control<platform::ComboBoxControl>(kWert2);
    const std::string wert1 = w1 ? w1->windowText() : std::string();
    const std::string wert2 = w2 ? w2->windowText() : std::string();
    // "|" separates the parts of a stored filter: a value holding one would turn into another
    // condition. The dialog stays open with the text as typed.
    if (wert1.find('|') != std::string::npos || wert2.find('|') != std::string::npos) {
        platform::messageBox(this, kFilterwertMitTrenner, "Filter", platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    m_definition = MakeFilterDefinition(m_oder, m_op1, wert1, m_op2, wert2);
    endDialog(platform::IDOK);
}

} // namespace browser::ui
