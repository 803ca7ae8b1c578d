#pragma once

#include "pages/base/ui/virt_property_page.h"
#include "pages/classification/notiz_auswertung.h"
#include "platform/core/cp1252_literal.h"

#include <string>
#include <vector>

// The page of the file note (template 3081): area, subject, reference, heading, date and person
// in charge, the free text and the attachments; it keeps the stored form of both texts and the
// page count up to date and inserts the protocol numbers the browser remembered (button 4,
// "Anlagen"). Texts are Windows-1252.
namespace pages::classification::ui {

inline constexpr int kNotizVorlage = 3081;
// "Anlagen" without protocol numbers remembered in the protocol overview.
inline constexpr const char* kKeineNummern =
    cp1252<"Es wurden bisher keine Protokollnummern vorgemerkt!\n\nVorgehen:\n1. im Protokollübersichtsprogramm "
           "Protokolle/Messungen markieren,\n    deren Protokollnummern hier als Anlage eingefügt werden sollen\n2. im "
           "Protokollübersichtsprogramm den Menüpunkt\n         'Prüfprotokolle -> Sonstiges -> Protokollnummern "
           "merken'\n      wählen\nDanach können die gemerkten Protokollnummern hier eingefügt werden">;
// The question before the remembered numbers (their count given) are added to "Anlagen".
std::string AnlagenFrage(std::size_t anzahl);
inline constexpr int kNotizBereich = 40302;
inline constexpr int kNotizBetreff = 40402;
inline constexpr int kNotizHier = 40502;
inline constexpr int kNotizUeberschrift = 40602;
inline constexpr int kNotizNummer = 40304;
inline constexpr int kNotizDatum = 1033;
inline constexpr int kNotizBearbeiter = 40504;
inline constexpr int kNotizText = 1070;
inline constexpr int kNotizAnlagen = 1069;

class CPP_Notiz1 : public base::ui::CVirtPropertyPage {
public:
    CPP_Notiz1();

    // Encodes both texts from their edits' lines and counts the pages.
    void KodiereUndZaehle();
    void OnButton4() override;
    void StoreVersuchDaten() override;

    std::string m_strBereich, m_strBetreff, m_strHier, m_strUeberschrift, m_strNummer, m_strBearbeiter;
    std::string m_strText, m_strAnlagen;               // as the edits show them, CR LF
    std::string m_strTextKodiert, m_strAnlagenKodiert; // stored form
    std::string m_strDatum;                            // YYYYMMDD
    NotizSeiten m_seiten;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    // The lines of a multi-line edit as it shows them, word wrap included.
    std::vector<std::string> angezeigteZeilen(int id) const;
    void zeigeDatum();
    std::string gewaehltesDatum() const;

    std::string m_gespeichertesDatum; // a stored date that is no calendar date, kept unless one is picked
    bool m_datumGewaehlt = false;
    bool m_datumSetzen = false;
};

} // namespace pages::classification::ui
