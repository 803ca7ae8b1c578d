#include "renderer/protokoll_druck.h"

#include "common/dib.h"
#include "common/feld_strings.h"
#include "common/pfade.h"
#include "common/text_helpers.h"
#include "testobjects/druck_daten.h"
#include "testobjects/proctor_diagramm.h"

#include <memory>

namespace renderer {

namespace {

constexpr int kRasterX0 = 2500;
constexpr int kRasterY0 = -1620;
constexpr int kRasterBreite = 16800;
constexpr int kRasterHoehe = 26000;
constexpr int kRasterSpalten = 30;
constexpr int kRasterZeilen = 67;

// Left and right edge of the page border and the bands, in grid columns.
constexpr double kRandLinks = -0.16;
constexpr double kRandRechts = 30.26;

constexpr const char* kVersionsZeile = "Projektdatenbank Lor2011 / Lor2011.n  Version 4.1.5";

bool istNotizSeite(int druckCode)
{
    return druckCode >= 10201 && druckCode <= 10209;
}

platform::Font tahoma(int hoehe, int escapement, int orientation, int weight)
{
    return platform::Font{"Tahoma", hoehe, 0, escapement, orientation, weight};
}

platform::Font schrift(const char* face, int hoehe, int winkel, int weight)
{
    return platform::Font{face, hoehe, 0, winkel, winkel, weight};
}

// Bitmaps are stretched whole into a device rectangle.
void zeichneBitmap(platform::DeviceContext* dc, const common::CDib* dib, const platform::Rect& ziel)
{
    if (dib == nullptr || dib->IsEmpty()) {
        return;
    }
    (void)dib->Draw(*dc, ziel, platform::Rect{0, 0, dib->GetWidth(), std::abs(dib->GetHeight())});
}

} // namespace

CProtokollDruck::CProtokollDruck(DruckUmgebung umgebung) : m_umgebung(umgebung) {}

void CProtokollDruck::CreateFonts(testobjects::CVirtVersuch* versuch)
{
    m_versuch = versuch;
    m_fonts[0] = tahoma(300, 0, 0, 400);
    m_fonts[1] = tahoma(300, 0, 0, 700);
    m_fonts[2] = tahoma(335, 0, 0, 400);
    m_fonts[3] = tahoma(335, 0, 0, 700);
    m_fonts[4] = tahoma(525, 0, 0, 400);
    m_fonts[5] = tahoma(525, 0, 0, 700);
    m_fonts[6] = tahoma(300, 2700, 0, 400);
    m_fonts[7] = tahoma(300, 2701, 2701, 700);
    m_fonts[8] = schrift("Symbol", 335, 1, 400);
    m_fonts[9] = schrift("Symbol", 335, 1, 700);
    m_fonts[10] = schrift("Arial", 335, 1, 400);
    m_fonts[11] = schrift("Courier New", 335, 1, 400);
    m_fonts[12] = schrift("Courier New", 335, 1, 600);
    m_fonts[13] = schrift("Courier New", 350, 1, 400);
    m_fonts[14] = schrift("Courier New", 330, 2701, 600);
    m_fonts[15] = schrift("Arial", 335, 1, 400);
    m_fonts[16] = schrift("Times New Roman", 310, 2701, 400);

    m_pens[0] = platform::Pen{platform::PenStyle::Solid, 1, platform::rgb(100, 100, 100)};
    m_pens[1] = platform::Pen{platform::PenStyle::Solid, 20, platform::rgb(0, 0, 0)};
    m_pens[2] = platform::Pen{platform::PenStyle::Solid, 40, platform::rgb(0, 0, 0)};
    m_pens[3] = platform::Pen{platform::PenStyle::Dot, 20, platform::rgb(220, 220, 220)};
    m_pens[4] = platform::Pen{platform::PenStyle::Dot, 1, platform::rgb(0, 0, 0)};

    (void)m_captions.Load();
}

void CProtokollDruck::selectFont(int n)
{
    if (const auto& f = m_fonts[static_cast<std::size_t>(n)]) {
        m_dc->selectFont(*f);
    }
}

void CProtokollDruck::selectPen(int n)
{
    if (const auto& p = m_pens[static_cast<std::size_t>(n)]) {
        m_dc->selectPen(*p);
    }
}

void CProtokollDruck::setRichFonts(int normal, int symbol, int versatz)
{
    m_richNormal = normal;
    m_richSymbol = symbol;
    m_richVersatz = versatz;
    const auto* n = normal >= 0 && m_fonts[static_cast<std::size_t>(normal)]
                        ? &*m_fonts[static_cast<std::size_t>(normal)]
                        : nullptr;
    const auto* s = symbol >= 0 && m_fonts[static_cast<std::size_t>(symbol)]
                        ? &*m_fonts[static_cast<std::size_t>(symbol)]
                        : nullptr;
    m_raster.SetFonts(n, s, versatz);
}

void CProtokollDruck::text(int font, int anker, double x, double y, const std::string& s)
{
    if (font >= 0) {
        selectFont(font);
    }
    m_raster.DrawText(anker, x, y, s);
}

void CProtokollDruck::DrawSeite(platform::DeviceContext* dc, platform::Rect rect, int druckCode, Texte& texte,
                                const std::string& kopf, const std::string& fusstext, const std::string& titel)
{
    DrawSeitenrahmen(dc, rect, druckCode, texte, kopf, fusstext);
    auto feld = [&texte](std::size_t i) { return i < texte.size() ? texte[i] : std::string(); };
    switch (druckCode) {
    case 10011:
    case 2:
        DrawProctor(dc, rect, feld(1), feld(2), titel);
        break;
    case 24:
    case 25:
        drawDiagrammSeite(druckCode, texte);
        break;
    case 3:
    case 4:
        setRichFonts(0, 8, 50);
        break;
    default:
        // The layouts of the other test types are not built yet: their pages print the frame.
        break;
    }
}

void CProtokollDruck::drawDiagrammSeite(int druckCode, const Texte& texte)
{
    m_raster.SetOffset(0, 6);
    const platform::Rect diagramm{m_raster.MapX(3), m_raster.MapY(1), m_raster.MapX(29), m_raster.MapY(17)};
    m_raster.DrawRechteck(0, 0, 30, 20);
    if (druckCode == 25 && m_fonts[0] && m_pens[1]) {
        const std::string feld5 = texte.size() > 2 ? texte[2] : std::string();
        testobjects::DrawProctorDiagramm(m_dc, diagramm, feld5, &m_captions, &*m_pens[1], 0, &*m_pens[4], &*m_fonts[0],
                                         &*m_fonts[6], false);
    }
    // Code 24 holds the grain-size chart, which is drawn once that chart exists.
}

void CProtokollDruck::DrawSeitenrahmen(platform::DeviceContext* dc, platform::Rect rect, int druckCode, Texte& texte,
                                       const std::string& kopf, const std::string& fusstext)
{
    m_dc = dc;
    dc->setBkMode(platform::BkMode::Transparent);
    m_raster.Init(kRasterX0, kRasterY0, kRasterBreite, kRasterHoehe, kRasterSpalten, kRasterZeilen);
    m_raster.SetDC(dc);
    m_raster.SetOffset(0, 0);
    m_richNormal = m_richSymbol = -1;
    m_richVersatz = 0;

    if (m_umgebung.unterschriftDrucken && *m_umgebung.unterschriftDrucken) {
        const platform::Point ecke = m_raster.MapPunkt(30, 67);
        zeichneBitmap(dc, m_umgebung.unterschrift,
                      platform::Rect{ecke.x - 5500, ecke.y + 1300, ecke.x + 500, ecke.y - 900});
    }

    if (istNotizSeite(druckCode)) {
        DrawKopfblock0(dc, rect, kopf, fusstext, false);
    } else {
        DrawKopfblock0(dc, rect, kopf, fusstext, true);
        DrawKopfblock1(dc, rect, texte.empty() ? std::string() : texte[0]);
    }
}

void CProtokollDruck::DrawKopfblock0(platform::DeviceContext* dc, platform::Rect, const std::string& kopf,
                                     const std::string& fusstext, bool mitBemerkung)
{
    m_dc = dc;
    const std::string massnahme = common::GetToken(kopf, '|', 0);
    const std::string bemerkung = common::GetToken(kopf, '|', 1);
    const std::string auftraggeber = common::GetToken(kopf, '|', 2);
    m_protNrPrefix = common::GetToken(kopf, '|', 3);

    selectPen(2);
    m_raster.SetOffset(0, 0);
    zeichneBitmap(dc, m_umgebung.logo,
                  platform::Rect{m_raster.MapX(kRandLinks) + 50, m_raster.MapY(-1.6) - 50,
                                 m_raster.MapX(kRandRechts) - 50, m_raster.MapY(3) + 50});
    m_raster.DrawRechteck(kRandLinks, -1.6, kRandRechts, 68);

    m_raster.DrawLinie(kRandLinks, 3, kRandRechts, 3);
    text(3, 3, 0, 4.4, m_captions.GetItem("KOPFBLOCK0", 0));
    text(3, 3, 5, 4.4, massnahme);
    text(0, 3, 0, 5.45, "Auftraggeber");
    text(0, 3, 5, 5.45, auftraggeber);
    m_raster.DrawLinie(kRandLinks, 5.7, kRandRechts, 5.7);
    m_raster.DrawLinie(kRandLinks, 65.4, kRandRechts, 65.4);
    m_raster.DrawLinie(22.5, 65.4, 22.5, 68);

    const int fussFont = common::GetToken(fusstext, '|', 4) == "0" ? 10 : 11;
    text(fussFont, 1, kRandLinks, 65.7, common::GetToken(fusstext, '|', 0));
    text(fussFont, 1, kRandLinks, 66.6, common::GetToken(fusstext, '|', 1));
    text(fussFont, 1, 22.5, 65.7, common::GetToken(fusstext, '|', 2));
    text(fussFont, 1, 22.5, 66.6, common::GetToken(fusstext, '|', 3));

    if (mitBemerkung) {
        selectPen(1);
        m_raster.DrawLinie(kRandLinks, 64, kRandRechts, 64);
        text(1, 3, 0, 65.2, "Bemerkung:");
        text(0, 3, 3.5, 65.2, bemerkung);
        selectPen(2);
    }
    text(6, 3, -0.45, 68.1, kVersionsZeile);
}

void CProtokollDruck::DrawKopfblock1(platform::DeviceContext* dc, platform::Rect, const std::string& kopfZeile)
{
    m_dc = dc;
    const testobjects::CDruckDaten daten(kopfZeile);
    auto wert = [&daten](int i) { return daten.GetZelle(1, i, nullptr); };
    auto caption = [this](int i) { return m_captions.GetItem("KOPFBLOCK1", i); };

    // Rows relative to the block's origin at page row 7.
    m_raster.SetOffset(0, 7);
    selectFont(0);
    auto zeile = [&](double xCaption, double xWert, double y, int ankerText, int ankerDoppelpunkt, int i,
                     const std::string& w) {
        const std::string c = caption(i);
        if (!c.empty()) {
            text(-1, ankerText, xCaption, y, c);
            text(-1, ankerDoppelpunkt, xWert, y, ":");
        }
        text(-1, ankerText, xWert, y, w);
    };
    for (int i = 0; i <= 3; ++i) {
        zeile(0, 5, i, 3, 6, i, wert(i));
    }
    for (int i = 4; i <= 7; ++i) {
        zeile(0, 5, i - 0.4, 1, 4, i, wert(i));
    }
    for (int i = 12; i <= 15; ++i) {
        zeile(23, 26, i - 8.4, 1, 4, i, wert(i));
    }
    if (common::g_pfade.m_protokollnrDrucken) {
        zeile(23, 26, 0, 3, 6, 8, m_protNrPrefix + "-" + wert(8));
    }
    zeile(23, 26, 1, 3, 6, 9, common::FormatDatum(wert(9)));
    for (int i = 10; i <= 11; ++i) {
        if (!wert(i).empty()) {
            zeile(23, 26, i - 8, 3, 6, i, wert(i));
        }
    }

    selectPen(1);
    m_raster.SetOffset(0, 0);
    m_raster.DrawLinie(22.5, 5.7, 22.5, 15);
    m_raster.DrawLinie(22.5, 10.2, kRandRechts, 10.2);

    selectFont(3);
    selectPen(2);
    m_raster.SetOffset(0, 15);
    m_raster.DrawLinie(kRandLinks, 0, kRandRechts, 0);
    m_raster.DrawLinie(kRandLinks, 1.7, kRandRechts, 1.7);
}

void CProtokollDruck::DrawTabelle(const testobjects::CDruckDatenBase& daten, const double* spalten, int ersteZeile,
                                  int spaltenAnzahl, int zeilen, bool mitRahmen)
{
    if (m_dc == nullptr || spaltenAnzahl <= 0 || zeilen <= 0) {
        return;
    }
    const int n = spaltenAnzahl;
    selectFont(0);
    if (mitRahmen) {
        selectPen(1);
        m_raster.DrawRechteck(0, 0, spalten[n], zeilen);
        selectPen(0);
        for (int r = 1; r <= zeilen - 1; ++r) {
            m_raster.DrawLinie(0, r, spalten[n], r);
        }
    }
    double y = 1;
    for (int r = 0; r < zeilen; ++r) {
        bool fettVerschoben = false;
        double xl = spalten[0];
        for (int c = 0; c < n; ++c) {
            int flags = 0;
            const std::string zelle = daten.GetZelle(ersteZeile + r, c, &flags);
            // Cells marked absent merge into this one, never past the table's last column.
            while (c < n - 1) {
                int naechste = 0;
                (void)daten.GetZelle(ersteZeile + r, c + 1, &naechste);
                if ((naechste & testobjects::kZelleFehlt) == 0) {
                    break;
                }
                ++c;
            }
            const double xr = spalten[c + 1];
            const bool fett = (flags & testobjects::kZelleFett) != 0;
            if (fett && !fettVerschoben) {
                y += 0.1;
                fettVerschoben = true;
            }
            const int vorherNormal = m_richNormal;
            if (fett) {
                setRichFonts(3, m_richSymbol, m_richVersatz);
            }
            if ((flags & testobjects::kZelleZentriert) != 0) {
                m_raster.DrawTextZwischen(testobjects::CDruckRaster::kRichZentriert, xl, xr, y, zelle);
            } else {
                m_raster.DrawText(testobjects::CDruckRaster::kRichUnten, xl, y, zelle);
            }
            if (fett) {
                setRichFonts(vorherNormal, m_richSymbol, m_richVersatz);
            }
            if (mitRahmen) {
                m_raster.DrawLinie(xr, r, xr, r + 1);
            }
            xl = xr;
        }
        y += 1;
    }
}

void registerRenderer(DruckUmgebung umgebung)
{
    testobjects::setProtokollRendererFactory([umgebung] { return std::make_unique<CProtokollDruck>(umgebung); });
}

} // namespace renderer
