#include "pages/classification/terzaghi_auswertung.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"

#include <cmath>
#include <vector>

namespace pages::classification {

namespace {

constexpr double kSiebe[] = {0.02, 0.063, 0.125, 0.25, 0.5, 1, 2, 4, 8, 22.4, 32, 63, 90};

std::size_t z(int i)
{
    return static_cast<std::size_t>(i);
}

// 4 * d, "%.3f"; empty without d.
std::string vierfach(const std::string& d)
{
    return d.empty() ? std::string() : common::FormatDouble(4 * common::ParseDouble(d), 3);
}

std::string item(const std::string& text, int n)
{
    return common::GetToken(text, '|', n);
}

} // namespace

std::array<std::string, 2> TerzaghiWerte(const TerzaghiDaten& d, int bedingung)
{
    const TerzaghiKurve& fein = d.kurven[bedingung < 2 ? 0 : 1];
    const TerzaghiKurve& grob = d.kurven[bedingung < 2 ? 1 : 2];
    const bool sperr = bedingung % 2 == 0;
    return {sperr ? fein.aStrich : fein.a, grob.d15};
}

void CalcFilterstabilitaet(TerzaghiDaten& d)
{
    std::string siebe;
    std::string durchgaenge;
    std::string marker;
    for (int k = 0; k < kTerzaghiKurven; ++k) {
        TerzaghiKurve& c = d.kurven[z(k)];
        for (auto& s : c.sieb)
            s = common::NormalizeZahl(s, -1);
        for (auto& p : c.durchgang)
            p = common::NormalizeZahl(p, 1);
        for (std::string* w : {&c.d15, &c.d50, &c.d85})
            *w = common::NormalizeZahl(*w, 3);
        c.a = vierfach(c.d15);
        c.aStrich = vierfach(c.d85);

        // A curve runs from row 0 up to the first row that lacks either value.
        std::string s;
        std::string p;
        for (int j = 0; j < kTerzaghiZeilen && !c.sieb[z(j)].empty() && !c.durchgang[z(j)].empty(); ++j) {
            s += (j ? "@" : "") + c.sieb[z(j)];
            p += (j ? "@" : "") + c.durchgang[z(j)];
        }
        const std::string trenner = k ? "," : "";
        siebe += trenner + "(" + s + ")";
        durchgaenge += trenner + "(" + p + ")";
        const bool zeigen = k < 2 && d.marker[z(k)];
        marker += trenner + "(" + (zeigen ? "1" : "0") + "@" + c.a + "@" + c.aStrich + ")";
    }
    std::string xAchse = item(d.diagramm, 0);
    if (xAchse.empty())
        xAchse = kTerzaghiXAchse;
    std::string kopf = item(d.diagramm, 8);
    if (kopf.empty())
        kopf = "0";
    d.diagramm = xAchse + "|" + kTerzaghiYAchse + "|" + siebe + "|" + durchgaenge + "|||||" + kopf + "|" + marker;

    for (int b = 0; b < kTerzaghiBedingungen; ++b) {
        const auto [links, rechts] = TerzaghiWerte(d, b);
        std::string& e = d.ergebnis[z(b)];
        if (links.empty() || rechts.empty()) {
            e.clear();
            continue;
        }
        const double l = common::ParseDouble(links);
        const double r = common::ParseDouble(rechts);
        const bool erfuellt = b % 2 == 0 ? l >= r : r >= l;
        e = erfuellt ? kErfuellt : kNichtErfuellt;
    }
}

void LadeTerzaghi(TerzaghiDaten& d, std::string_view speziell)
{
    for (int k = 0; k < kTerzaghiKurven; ++k) {
        TerzaghiKurve& c = d.kurven[z(k)];
        for (int j = 0; j < kTerzaghiZeilen; ++j) {
            c.sieb[z(j)] = common::GetDatenUnterwert(speziell, 2, 1 + k, 2 * j);
            c.durchgang[z(j)] = common::GetDatenUnterwert(speziell, 2, 1 + k, 2 * j + 1);
        }
        c.d15 = common::GetDatenUnterwert(speziell, 2, 4 + k, 0);
        c.d50 = common::GetDatenUnterwert(speziell, 2, 4 + k, 1);
        c.d85 = common::GetDatenUnterwert(speziell, 2, 4 + k, 2);
        c.label = common::GetDatenUnterwert(speziell, 2, 4 + k, 5);
        if (k < 2)
            d.marker[z(k)] = common::GetDatenUnterwert(speziell, 2, 4 + k, 4) == "1";
    }
    d.diagramm = common::GetDatenFeld(speziell, 5);
}

void SpeichereTerzaghi(const TerzaghiDaten& d, common::CVersuchData& v)
{
    for (int k = 0; k < kTerzaghiKurven; ++k) {
        const TerzaghiKurve& c = d.kurven[z(k)];
        for (int j = 0; j < kTerzaghiZeilen; ++j) {
            v.SetSpeziellUnterwert(2, 1 + k, 2 * j, c.sieb[z(j)]);
            v.SetSpeziellUnterwert(2, 1 + k, 2 * j + 1, c.durchgang[z(j)]);
            v.SetSpeziellUnterwert(4, 2 * k, j, c.sieb[z(j)]);
            v.SetSpeziellUnterwert(4, 2 * k + 1, j, c.durchgang[z(j)]);
        }
        const std::string flag = k < 2 && d.marker[z(k)] ? "1" : "0";
        const std::array<std::string, 7> werte{c.d15, c.d50, c.d85, flag, c.a, c.aStrich, c.label};
        for (int i = 0; i < 3; ++i)
            v.SetSpeziellUnterwert(2, 4 + k, i, werte[z(i)]);
        v.SetSpeziellUnterwert(2, 4 + k, 4, flag);
        v.SetSpeziellUnterwert(2, 4 + k, 5, c.label);
        for (int i = 0; i < 7; ++i)
            v.SetSpeziellUnterwert(4, 6 + k, i, werte[z(i)]);
    }
    for (int b = 0; b < kTerzaghiBedingungen; ++b)
        v.SetSpeziellUnterwert(4, 14, b, d.ergebnis[z(b)]);
    v.SetSpeziellFeld(5, d.diagramm);
}

std::string TerzaghiAchse(const std::string& von, const std::string& bis)
{
    const double unten = common::ParseDouble(von) - 0.00001;
    const double oben = common::ParseDouble(bis) + 0.00001;
    std::string achse;
    double letzte = 0;
    bool erste = true;
    for (double sieb : kSiebe) {
        if (sieb <= unten || sieb >= oben)
            continue;
        if (erste && common::ParseDouble(von) < sieb - 0.0001)
            achse = von + "@";
        achse += common::FormatDouble(sieb, -1) + "@";
        letzte = sieb;
        erste = false;
    }
    while (!achse.empty() && achse.back() == '@')
        achse.pop_back();
    if (erste)
        return von + (common::ParseDouble(bis) > common::ParseDouble(von) + 0.001 ? "@" + bis : std::string());
    if (common::ParseDouble(bis) > letzte + 0.001)
        achse += "@" + bis;
    return achse;
}

} // namespace pages::classification
