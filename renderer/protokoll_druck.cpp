#include "renderer/protokoll_druck.h"

#include "common/dib.h"
#include "common/pfade.h"
#include "common/text_helpers.h"
#include "testobjects/druck_daten.h"

#include <cstdlib>
#include <memory>

namespace renderer {

namespace {

// Left and right edge of the page border and the bands, in grid columns.
constexpr double kRandLinks = -0.16;
constexpr double kRandRechts = 30.26;
// The line between the left and the right column of the header and the footer.
constexpr double kMitte = 22.5;

constexpr const char* kVersionsZeile = "Projektdatenbank Lor2011 / Lor2011.n  Version 4.1.5";

bool istNotizSeite(int druckCode)
{
    return druckCode >= 10201 && druckCode <= 10200 + kNotizSeitenMax;
}

// A text at grid x with anchor 1 or 3 (1 mm right of its point) in font (-1: the one selected)
// that must end 1 mm before grid x grenze: a header value before the middle line (left column) or
// the page border (right column), a footer line before the next column or the border. One too
// long, such as a long header line, a long name of the tester or a long telephone line of the
// footer, is printed in a smaller size of the same font, on the baseline it would have had, so
// that it ends there: it is neither cut at the edge of the paper, nor run into its neighbour, nor
// lost. A text that fits keeps its font and place.
void textBis(DruckKontext& k, int font, int anker, double x, double y, const std::string& w, double grenze)
{
    platform::DeviceContext* dc = k.dc;
    if (font >= 0) {
        k.selectFont(font);
    }
    if (dc == nullptr || w.empty()) {
        k.text(-1, anker, x, y, w);
        return;
    }
    const int raum = k.raster.MapX(grenze) - k.raster.MapX(x) - 200;
    const int breite = dc->textExtent(w).cx;
    const int zeile = k.raster.MapY(0) - k.raster.MapY(1);
    if (raum <= 0 || breite <= raum || zeile <= 0) {
        k.text(-1, anker, x, y, w);
        return;
    }
    const platform::TextMetrics gross = dc->textMetrics();
    platform::Font kleiner = dc->font();
    kleiner.height = static_cast<int>(static_cast<long long>(kleiner.height) * raum / breite);
    const platform::Font vorher = dc->selectFont(kleiner);
    // Widths do not scale exactly with the height: step down until the text fits.
    while (dc->textExtent(w).cx > raum && std::abs(kleiner.height) > 1) {
        kleiner.height += kleiner.height > 0 ? -1 : 1;
        // The font to select back was kept from the first selection.
        (void)dc->selectFont(kleiner);
    }
    const platform::TextMetrics klein = dc->textMetrics();
    // Anchor 1 hangs the text from the point, anchor 3 stands it on the point.
    const double versatz = anker == 1 ? static_cast<double>(gross.ascent - klein.ascent) / zeile
                                      : -static_cast<double>(gross.descent - klein.descent) / zeile;
    k.text(-1, anker, x, y + versatz, w);
    // Selected back: the font it replaces was the step-down one of this text.
    (void)dc->selectFont(vorher);
}

// Bitmaps are stretched whole into a device rectangle.
void zeichneBitmap(platform::DeviceContext* dc, const common::CDib* dib, const platform::Rect& ziel)
{
    if (dib == nullptr || dib->IsEmpty()) {
        return;
    }
    // An unreadable bitmap leaves its block empty.
    (void)dib->Draw(*dc, ziel, platform::Rect{0, 0, dib->GetWidth(), std::abs(dib->GetHeight())});
}

} // namespace

CProtokollDruck::CProtokollDruck(DruckUmgebung umgebung) : m_umgebung(umgebung) {}

void CProtokollDruck::CreateFonts(testobjects::CVirtVersuch* versuch)
{
    m_seite.versuch = versuch;
    m_seite.CreateFonts();
}

void CProtokollDruck::DrawSeite(platform::DeviceContext* dc, platform::Rect rect, int druckCode, Texte& texte,
                                const std::string& kopf, const std::string& fusstext, const std::string& titel)
{
    DrawSeitenrahmen(dc, rect, druckCode, texte, kopf, fusstext);
    m_seite.titel = titel;
    drawLayout();
}

void CProtokollDruck::DrawInhalt(const testobjects::SeitenInhalt& inhalt)
{
    // The frame was drawn before on the same device context, with the same texts.
    m_seite.dc = inhalt.dc;
    m_seite.rect = inhalt.rect;
    m_seite.druckCode = inhalt.druckCode;
    m_seite.feld4 = inhalt.feld4;
    m_seite.feld5 = inhalt.feld5;
    m_seite.titel = inhalt.titel;
    m_seite.versuch = inhalt.versuch;
    m_seite.tabelle = inhalt.tabelle;
    drawLayout();
}

void CProtokollDruck::drawLayout()
{
    if (m_seite.dc == nullptr) {
        return;
    }
    if (const DruckLayout layout = findLayout(m_seite.druckCode)) {
        layout(m_seite);
        return;
    }
    switch (m_seite.druckCode) {
    case 24:
        // The old grain-size chart page: its frame, the chart comes with the grain-size layout.
        (void)DiagrammSeite(m_seite);
        break;
    case 3:
    case 4:
        m_seite.setRichFonts(0, 8, 50);
        break;
    default:
        // No layout for this code (yet): the page prints its frame.
        break;
    }
}

void CProtokollDruck::DrawSeitenrahmen(platform::DeviceContext* dc, platform::Rect rect, int druckCode, Texte& texte,
                                       const std::string& kopf, const std::string& fusstext)
{
    m_seite.InitSeite(dc);
    m_seite.rect = rect;
    m_seite.druckCode = druckCode;
    m_seite.kopfZeile = texte.size() > 0 ? texte[0] : std::string();
    m_seite.feld4 = texte.size() > 1 ? texte[1] : std::string();
    m_seite.feld5 = texte.size() > 2 ? texte[2] : std::string();
    m_seite.tabelle = nullptr;
    dc->setBkMode(platform::BkMode::Transparent);

    if (m_umgebung.unterschriftDrucken && *m_umgebung.unterschriftDrucken) {
        const platform::Point ecke = m_seite.raster.MapPunkt(30, 67);
        zeichneBitmap(dc, m_umgebung.unterschrift,
                      platform::Rect{ecke.x - 5500, ecke.y + 1300, ecke.x + 500, ecke.y - 900});
    }

    if (istNotizSeite(druckCode)) {
        DrawKopfblock0(dc, rect, kopf, fusstext, false);
    } else {
        DrawKopfblock0(dc, rect, kopf, fusstext, true);
        DrawKopfblock1(dc, rect, m_seite.kopfZeile);
    }
}

void CProtokollDruck::DrawKopfblock0(platform::DeviceContext* dc, platform::Rect, const std::string& kopf,
                                     const std::string& fusstext, bool mitBemerkung)
{
    m_seite.dc = dc;
    DruckKontext& k = m_seite;
    // The measure's name may hold a "|" of its own; the items after it never do.
    const std::vector<std::string> items = common::GetTokensFromEnd(kopf, '|', 4);
    const std::string& massnahme = items[0];
    const std::string& bemerkung = items[1];
    const std::string& auftraggeber = items[2];
    m_protNrPrefix = items[3];
    m_seite.protNrPrefix = m_protNrPrefix;

    k.selectPen(2);
    k.raster.SetOffset(0, 0);
    zeichneBitmap(dc, m_umgebung.logo,
                  platform::Rect{k.raster.MapX(kRandLinks) + 50, k.raster.MapY(-1.6) - 50,
                                 k.raster.MapX(kRandRechts) - 50, k.raster.MapY(3) + 50});
    k.raster.DrawRechteck(kRandLinks, -1.6, kRandRechts, 68);

    k.raster.DrawLinie(kRandLinks, 3, kRandRechts, 3);
    k.text(3, 3, 0, 4.4, k.captions.GetItem("KOPFBLOCK0", 0));
    k.text(3, 3, 5, 4.4, massnahme);
    k.text(0, 3, 0, 5.45, "Auftraggeber");
    k.text(0, 3, 5, 5.45, auftraggeber);
    k.raster.DrawLinie(kRandLinks, 5.7, kRandRechts, 5.7);
    k.raster.DrawLinie(kRandLinks, 65.4, kRandRechts, 65.4);
    k.raster.DrawLinie(kMitte, 65.4, kMitte, 68);

    const int fussFont = common::GetToken(fusstext, '|', 4) == "0" ? 10 : 11;
    textBis(k, fussFont, 1, kRandLinks, 65.7, common::GetToken(fusstext, '|', 0), kMitte);
    textBis(k, fussFont, 1, kRandLinks, 66.6, common::GetToken(fusstext, '|', 1), kMitte);
    textBis(k, fussFont, 1, kMitte, 65.7, common::GetToken(fusstext, '|', 2), kRandRechts);
    textBis(k, fussFont, 1, kMitte, 66.6, common::GetToken(fusstext, '|', 3), kRandRechts);

    if (mitBemerkung) {
        k.selectPen(1);
        k.raster.DrawLinie(kRandLinks, 64, kRandRechts, 64);
        k.text(1, 3, 0, 65.2, "Bemerkung:");
        k.text(0, 3, 3.5, 65.2, bemerkung);
        k.selectPen(2);
    }
    k.text(6, 3, -0.45, 68.1, kVersionsZeile);
}

void CProtokollDruck::DrawKopfblock1(platform::DeviceContext* dc, platform::Rect, const std::string& kopfZeile)
{
    m_seite.dc = dc;
    DruckKontext& k = m_seite;
    const testobjects::CDruckDaten daten(kopfZeile);
    auto wert = [&daten](int i) { return daten.GetZelle(1, i, nullptr); };
    auto caption = [&k](int i) { return k.captions.GetItem("KOPFBLOCK1", i); };

    // Rows relative to the block's origin at page row 7.
    k.raster.SetOffset(0, 7);
    k.selectFont(0);
    auto zeile = [&](double xCaption, double xWert, double y, int ankerText, int ankerDoppelpunkt, int i,
                     const std::string& w) {
        const std::string c = caption(i);
        if (!c.empty()) {
            k.text(-1, ankerText, xCaption, y, c);
            k.text(-1, ankerDoppelpunkt, xWert, y, ":");
        }
        // The right column is the one whose captions stand at x 23; the left one ends at the
        // line between them.
        textBis(k, -1, ankerText, xWert, y, w, xCaption > 0 ? kRandRechts : kMitte);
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

    k.selectPen(1);
    k.raster.SetOffset(0, 0);
    k.raster.DrawLinie(kMitte, 5.7, kMitte, 15);
    k.raster.DrawLinie(kMitte, 10.2, kRandRechts, 10.2);

    k.selectFont(3);
    k.selectPen(2);
    k.raster.SetOffset(0, 15);
    k.raster.DrawLinie(kRandLinks, 0, kRandRechts, 0);
    k.raster.DrawLinie(kRandLinks, 1.7, kRandRechts, 1.7);
}

namespace {
DruckUmgebung& registrierte()
{
    static DruckUmgebung umgebung;
    return umgebung;
}
} // namespace

void registerRenderer(DruckUmgebung umgebung)
{
    registrierte() = umgebung;
    testobjects::setProtokollRendererFactory([umgebung] { return std::make_unique<CProtokollDruck>(umgebung); });
}

DruckUmgebung registrierteDruckUmgebung()
{
    return registrierte();
}

} // namespace renderer
