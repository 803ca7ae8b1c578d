/*
 * Supplies the grading-curve choice for the filter stability and registers the factory of its two
 * pages. The calculation page receives the choice as a callback, so it needs no knowledge of the
 * measure, and both pages are linked to each other before they are handed over.
 */
#include "pages/classification/ui/terzaghi_seiten.h"

#include "common/protokoll.h"
#include "pages/base/ui/test_seiten.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/text.h"

#include <memory>
#include <vector>

namespace pages::classification::ui {

CTerzaghiKornverteilAuswahlDlg::CTerzaghiKornverteilAuswahlDlg(QWidget* parent)
    : CProtokollWerteAuswahlDlg("1000", parent)
{
}

void CTerzaghiKornverteilAuswahlDlg::onInitDialog()
{
    // The base fills the dialog first; the title and captions set afterwards replace its texts.
    CProtokollWerteAuswahlDlg::onInitDialog();
    setWindowTitle(platform::toQt(cp1252<"Kornverteilung auswählen">));
    setItemText(kListeTitel, "Kornverteilungsversuche:");
    setItemText(kTitelLinks, "Siebweite");
    setItemText(kTitelRechts, "D-Summe");
}

std::vector<std::pair<std::string, std::string>>
CTerzaghiKornverteilAuswahlDlg::uebernehmen(const common::CProtokoll& protokoll)
{
    m_wahl.punkte = LeseTerzaghiKornverteilung(protokoll.GetDatenSpeziell());
    m_wahl.label = m_strPraefix + "-" + protokoll.GetProtokollNr();
    // Only the first anzahl entries are handed on, so unused places of the container do not appear
    // as rows; a count of 0 leaves both columns empty.
    return {m_wahl.punkte.punkte.begin(), m_wahl.punkte.punkte.begin() + m_wahl.punkte.anzahl};
}

std::optional<KornverteilWahl> TerzaghiKornverteilungWaehlen(QWidget* parent, const std::string& kopfzeile,
                                                             const base::ui::MassnahmeUmfeld& massnahme)
{
    CTerzaghiKornverteilAuswahlDlg dlg(parent);
    dlg.m_strKopf = kopfzeile;
    dlg.m_strDateipfad = massnahme.dateipfad;
    dlg.m_strPraefix = massnahme.protNrPraefix;
    if (dlg.DoModal() != platform::IDOK)
        return std::nullopt;
    return dlg.m_wahl;
}

void registerTerzaghiSeiten()
{
    base::ui::RegisterTestSeiten(1015, [](base::ui::SeitenKontext& k) {
        auto berechnung =
            std::make_unique<CPP_Terzaghi1>([massnahme = k.massnahme](QWidget* parent, const std::string& kopfzeile) {
                return TerzaghiKornverteilungWaehlen(parent, kopfzeile, massnahme);
            });
        auto grafik = std::make_unique<CPP_Terzaghi2>(&k.captions);
        // The partners are plain pointers without ownership. Moving the unique_ptrs into the list
        // below leaves the page objects where they are, so the links stay valid.
        berechnung->SetPartner(grafik.get());
        grafik->SetPartner(berechnung.get());
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::move(berechnung)});
        seiten.push_back(base::ui::TestSeite{std::move(grafik)});
        return seiten;
    });
}

} // namespace pages::classification::ui
