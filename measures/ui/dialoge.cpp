#include "measures/ui/dialoge.h"

#include "measures/startup.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/system.h"
#include "platform/ui/controls.h"

namespace measures::ui {

void CSortierungDlg::onInitDialog()
{
    if (auto* combo = control<platform::ComboBoxControl>(1085)) {
        for (const char* eintrag :
             {cp1252<"Maßnahmebezeichnung">, "Auftraggeber", "Baufirma", "Auftragsnr.", cp1252<"Präfix">})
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

void CAboutDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    setItemText(1111, "Version " + VersionAnzeige(platform::programVersion().parts));
    constexpr std::uint32_t kBlau = 0x00FF0000;
    if (auto* web = control<platform::StaticControl>(1116)) {
        m_webLink.Attach(web);
        m_webLink.SetLink(true, false)
            .SetTextColor(kBlau)
            .SetFontUnderline(true)
            .SetLinkCursor(QCursor(Qt::PointingHandCursor));
    }
    if (auto* mail = control<platform::StaticControl>(1117)) {
        m_mailLink.Attach(mail);
        m_mailLink.SetMailtoLink(true, false)
            .SetTextColor(kBlau)
            .SetFontUnderline(true)
            .SetLinkCursor(QCursor(Qt::PointingHandCursor));
    }
}

} // namespace measures::ui
