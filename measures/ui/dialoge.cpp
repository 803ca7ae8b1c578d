#include "measures/ui/dialoge.h"

namespace measures::ui {

void CSortierungDlg::onInitDialog()
{
    if (auto* combo = control<platform::ComboBoxControl>(1085)) {
        for (const char* eintrag : {"Ma\xdfnahmebezeichnung", "Auftraggeber", "Baufirma", "Auftragsnr.",
                                    "Pr\xe4"
                                    "fix"})
            combo->addString(eintrag);
    }
    platform::Dialog::onInitDialog();
}

void CSortierungDlg::doDataExchange(platform::DataExchange& dx)
{
    if (!dx.saving() && (m_nAuswahl < 0 || m_nAuswahl > 4)) {
        int keine = -1;
        dx.comboIndex(1085, keine);
        return;
    }
    dx.comboIndex(1085, m_nAuswahl);
}

void CVeralteteVersionDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.text(1117, m_strEigeneVersion);
    dx.text(1118, m_strNeuesteVersion);
}

} // namespace measures::ui
