#include "testobjects/grafmisch_diagramm.h"

#include "common/text_helpers.h"
#include "testobjects/diagramm_helfer.h"
#include "testobjects/kornverteilung_diagramm.h"
#include "testobjects/proctor_diagramm.h"

#include <cstdio>

namespace testobjects {

namespace {

constexpr int kKurvenBreite = 20;
// The grain-size text of a curve that holds no more than its empty items.
constexpr std::size_t kLeereKornkurve = 8;
// A Proctor scale starts empty; the first curve's axes fill it.
constexpr double kSkalaStart = 999999999999999.0;

} // namespace

std::string GrafmischFarbeText(platform::Color farbe)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(farbe));
    return text;
}

std::optional<platform::Color> GrafmischFarbe(std::string_view text)
{
    const std::string kopie(text);
    unsigned long wert = 0;
    if (std::sscanf(kopie.c_str(), "0x%lx", &wert) != 1) {
        return std::nullopt;
    }
    return static_cast<platform::Color>(wert & 0xFFFFFFFFul);
}

bool GrafmischHatAchsen(std::string_view text)
{
    return !common::GetToken(text, '|', 0).empty() && !common::GetToken(text, '|', 1).empty();
}

bool GrafmischAchsenUebernehmen(std::string& spalte0, std::string_view quelle, bool proctor)
{
    if (GrafmischHatAchsen(spalte0) || !GrafmischHatAchsen(quelle)) {
        return false;
    }
    for (int item : {0, 1}) {
        common::SetToken(spalte0, '|', item, common::GetToken(quelle, '|', item));
    }
    if (!proctor) {
        common::SetToken(spalte0, '|', 8, common::GetToken(quelle, '|', 8));
    }
    return true;
}

bool GrafmischAchsenErgaenzen(GrafmischTexte& texte, bool proctor)
{
    if (texte[0].empty() || GrafmischHatAchsen(texte[0])) {
        return false;
    }
    for (std::size_t c = 1; c < texte.size(); ++c) {
        if (GrafmischAchsenUebernehmen(texte[0], texte[c], proctor)) {
            return true;
        }
    }
    return false;
}

bool GrafmischKurveZeichnen(std::string_view text, bool proctor, bool druck)
{
    if (druck && !proctor) {
        return text.size() > kLeereKornkurve;
    }
    return !text.empty();
}

void DrawGrafmischDiagramm(platform::DeviceContext* dc, platform::Rect plot, const GrafmischTexte& texte,
                           const GrafmischFarben& farben, bool proctor, const common::CCaptionTable* captions,
                           const platform::Pen* stift, const platform::Pen* stiftPunkt, const platform::Font* schrift,
                           const platform::Font* schriftSenkrecht, bool bildschirm, bool druck)
{
    bool erste = true;
    bool skaliert = false;
    DIAGRAMMSKALA kornSkala;
    kornSkala.markerGroesse = bildschirm ? 100 : 80;
    platform::Rect kornPlot = plot;
    PROCTORSKALA proctorSkala;
    proctorSkala.xMin = proctorSkala.yMin = kSkalaStart;
    proctorSkala.xMax = proctorSkala.yMax = 0;
    proctorSkala.xScale = proctorSkala.yScale = 1;
    proctorSkala.nItem2 = 0;

    for (std::size_t c = 0; c < texte.size(); ++c) {
        const std::string& text = texte[c];
        if (!GrafmischKurveZeichnen(text, proctor, druck)) {
            continue;
        }
        if (erste) {
            erste = false;
            skaliert = proctor ? DrawProctorAchsen(dc, &plot, text, captions, stift, stiftPunkt, schrift,
                                                   schriftSenkrecht, bildschirm, &proctorSkala)
                               : DrawKornverteilungAchsen(dc, plot, text, captions, stift, stiftPunkt, schrift,
                                                          schriftSenkrecht, &kornSkala, &kornPlot);
        } else if (proctor) {
            proctorSkala.nItem2 = common::CountTokens(common::GetToken(text, '|', 2), '@');
        }
        if (!skaliert) {
            continue;
        }
        const platform::Color farbe = farben[c];
        const platform::Pen kurvenStift{platform::PenStyle::Solid, kKurvenBreite, farbe};
        const int art = static_cast<int>(c);
        if (proctor) {
            DrawProctorKurve(dc, &plot, &kurvenStift, farbe, art, text, &proctorSkala);
        } else {
            DrawKornverteilungKurven(dc, &kornPlot, &kurvenStift, farbe, farbe, text, art, &kornSkala);
        }
    }
}

} // namespace testobjects

namespace testobjects {

void DrawGrafmischLinienmuster(platform::DeviceContext& dc, platform::Rect r, int art, platform::Color farbe)
{
    const int h = r.bottom - r.top;
    const platform::Pen vorher = dc.selectPen(platform::Pen{platform::PenStyle::Solid, 2, farbe});
    DrawMarkerLinie(dc, art, farbe, r.left + h / 3 + 1, r.top + h / 2, r.right - h / 3 - 1, r.top + h / 2, h / 3);
    dc.selectPen(vorher);
}

} // namespace testobjects
