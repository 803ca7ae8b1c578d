/*
 * Edits one "|"-separated record in seven edits. The caller fills m_strDatensatz before the dialog
 * opens; onInitDialog splits it into m_strFeld, and onOK joins the fields again. In between,
 * leaving an edit passes the texts through m_strFeld to normalise the numbers.
 */
#include "common/ui/gd_araeometer_dlg.h"

#include "common/master_data_file.h"
#include "common/text_helpers.h"

#include <algorithm>

namespace common::ui {

CGD_AraeometerDlg::CGD_AraeometerDlg(QWidget* parent) : platform::Dialog(IDD, parent)
{
    // Not the last edit: its value is rounded only when another edit loses the focus.
    for (int feld = 1; feld <= 6; ++feld)
        onNotify(editId(feld), platform::Notification::KillFocus,
                 [this](const platform::NotifyInfo&) { OnKillfocusFeld(); });
}

std::string CGD_AraeometerDlg::SaeubereFeld(std::string text)
{
    return common::CleanFeld(std::move(text));
}

// Serves both directions: updateData(true) fills m_strFeld from the edits, updateData(false)
// writes it back.
void CGD_AraeometerDlg::doDataExchange(platform::DataExchange& dx)
{
    for (int feld = 1; feld <= 7; ++feld)
        dx.text(editId(feld), m_strFeld[std::size_t(feld)]);
}

void CGD_AraeometerDlg::onInitDialog()
{
    m_symbolSkala.SubclassDlgItem(30306, *this);
    m_symbolAbstand.SubclassDlgItem(30406, *this);
    for (int feld = 1; feld <= 7; ++feld)
        m_strFeld[std::size_t(feld)] = GetToken(m_strDatensatz, '|', feld);
    updateData(false);
    OnKillfocusFeld();
}

// Field 1 is the name and stays as typed; fields 2 and 3 get two decimals, 4 to 7 one.
void CGD_AraeometerDlg::normalisiere()
{
    // Only the normalising of the text in place is wanted, not the number.
    for (int feld = 2; feld <= 7; ++feld)
        (void)ParseZahl(m_strFeld[std::size_t(feld)], feld <= 3 ? 2 : 1);
}

void CGD_AraeometerDlg::OnKillfocusFeld()
{
    // Must come first, or the older m_strFeld would overwrite what was just typed.
    updateData(true);
    normalisiere();
    updateData(false);
}

void CGD_AraeometerDlg::onOK()
{
    updateData(true);
    // Item 0 of the incoming record is not kept.
    m_strDatensatz = "999|";
    for (int feld = 1; feld <= 7; ++feld) {
        std::string& wert = m_strFeld[std::size_t(feld)];
        wert = SaeubereFeld(wert);
        m_strDatensatz += wert + "|";
    }
    endDialog(platform::IDOK);
}

} // namespace common::ui
