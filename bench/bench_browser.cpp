/*
 * Times PDF printing and the protocol list, with floor cases that do the bare Qt share of the same
 * work. For printing, a PrintClient fills, paginates and draws its pages: drucke hands it to
 * platform::printToPdf inside the timed loop, while boden has aufzeichnen record the pages
 * beforehand and times only their replay through Abspieler. The printing cases share one lazily
 * made Umgebung holding fonts, renderers, logo and output folder, and they call for it before they
 * fill a client. The list cases build their protocols outside the timed loop and keep them alive
 * while the list works with pointers to them. main creates the QApplication before any case runs,
 * because widgets, fonts and painters depend on it.
 */
#include "bench/bench_protokolle.h"
#include "browser/druckseiten_verwaltung.h"
#include "browser/messungs_druck.h"
#include "common/dib.h"
#include "common/pfade.h"
#include "common/protokoll.h"
#include "common/ui/protokoll_list_ctrl.h"
#include "platform/core/atomic_file.h"
#include "platform/core/files.h"
#include "platform/draw/recording_dc.h"
#include "platform/paint/font_mapper.h"
#include "platform/paint/painter_dc.h"
#include "platform/paint/printing.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/controls.h"
#include "renderer/proctor_seite.h"
#include "renderer/protokoll_druck.h"
#include "renderer/tests/proctor_beispiel.h"

#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPdfWriter>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

// lor1's printing to PDF: the summary sheet of 2,000 measurements of five key-data groups
// (collected, measured, broken, paginated and drawn) and 100 protocol pages of Proctor tests (the
// page manager filled and every page drawn by its test object), each through platform::printToPdf.
// The floor draws the same primitives with a bare QPainter on a QPdfWriter: the pages are
// recorded once, then lines, texts and the logo are replayed in the same run, and the file is
// written the same atomic way.
namespace {

namespace fs = std::filesystem;

// The process id in the folder name keeps two runs at the same time apart, so the one that ends
// first does not remove the other's files.
fs::path benchOrdner()
{
    const char* ordner = std::getenv("LOR_BENCH_ORDNER");
    fs::path p = ordner ? fs::path(ordner) : fs::path(LOR_BENCH_STANDARD_ORDNER);
    p /= "browser-druck-" + std::to_string(::getpid());
    fs::create_directories(p);
    return p;
}

// A 24-bit BMP file image standing in for the firm logo (240 by 64 pixels, as the default one).
std::string logoBild()
{
    const int w = 240;
    const int h = 64;
    // Rows of a BMP are padded to a multiple of 4 bytes. With 240 pixels this is (720 + 3) / 4 * 4
    // = 720, so no padding arises here, but another width would need it.
    const int zeile = (w * 3 + 3) / 4 * 4;
    std::string b = "BM";
    // BMP fields are little-endian, so the bytes are pushed from the lowest up, whatever the byte
    // order of the machine.
    const auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto u16 = [&b](std::uint16_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>(v >> 8));
    };
    // The 54 bytes are the 14 of the file header and the 40 of the info header. The whole file is
    // 54 + 720 * 64 = 46134 bytes, and the third field repeats 54 as the offset of the pixels.
    u32(static_cast<std::uint32_t>(54 + zeile * h));
    u32(0);
    u32(54);
    u32(40);
    u32(w);
    u32(h);
    u16(1);
    u16(24);
    // The remaining six fields of the info header (no compression, sizes and palette counts left
    // at zero) fill it up to the 40 bytes announced above.
    for (int i = 0; i < 6; ++i)
        u32(0);
    // The first byte of each pixel is fixed and the others vary with column and row, so the
    // picture is not one flat colour.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < zeile; ++x)
            b.push_back(static_cast<char>(x % 3 == 0 ? 200 : (x * 7 + y) % 255));
    return b;
}

// Set-up shared by the printing cases. The renderer is given the address of the logo, so the
// object must stay in place while pages are drawn; the one instance is the static in umgebung().
struct Umgebung {
    Umgebung()
    {
        platform::FontMapper::loadApplicationFonts();
        (void)logo.ReadFromGlobal(logoBild());
        renderer::registerRenderer({&logo, nullptr, nullptr});
        renderer::registerProctorSeite();
        common::g_pfade.m_protokollnrDrucken = true;
    }
    // Runs when the statics are destroyed, after main has returned and the QApplication is gone,
    // so nothing that needs Qt's application object belongs here.
    ~Umgebung() { fs::remove_all(ordner); }
    common::CDib logo;
    fs::path ordner = benchOrdner();
};

Umgebung& umgebung()
{
    // Built on the first call and not at program start, because loading the fonts needs the
    // QApplication that main creates.
    static Umgebung u;
    return u;
}

// The measurements as the view collects them: rows of five key-data groups in list order, with
// soil descriptions that need breaking now and then.
struct Messung {
    // One measurement as a row of fields separated by "|", in the order the sheet expects them;
    // the protocol beside it is passed on with the row.
    std::string zeile;
    common::CProtokoll protokoll;
};

// Twenty measurements in a row share a protocol, and the test type changes with the protocol:
// 2,000 measurements give 100 protocols, 20 of each type. The values depend on the index alone, so
// a case and its floor get the same rows.
std::vector<Messung> messungen(int anzahl)
{
    const char* arten[] = {"1001", "1003", "1010", "1009", "1000"};
    const char* boeden[] = {"SU*", "Frostschutzschicht", "Kies-Sand-Gemisch, schwach schluffig", "GW",
                            "Schottertragschicht 0/32"};
    std::vector<Messung> m;
    for (int i = 0; i < anzahl; ++i) {
        Messung x;
        (void)x.protokoll.Init("P" + std::to_string(i / 20), "0", arten[(i / 20) % 5]);
        const std::string nr = std::to_string(1000 + i / 20) + "-PV";
        // The month needs two digits: i = 45 gives 45 % 12 + 1 = 10 without a leading zero and so
        // the date 20241015, while i = 48 gives month 1 and 20240115. The same i = 45 belongs to
        // protocol P2 with the number 1002-PV and has the station 5+145.
        x.zeile = nr + "|2024" + (i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "15|Bauabschnitt " +
                  std::to_string(i % 7) + "|" + std::to_string(i % 40) + "+" + std::to_string(100 + i % 900) +
                  "|Planum|links|" + boeden[i % 5] + "|Entnahme Baufeld|erdfeucht|PV|0" + std::to_string(100 + i % 50) +
                  "-PV|1.95" + std::to_string(i % 10) + "|0.1" + std::to_string(i % 10) + "|0.09|1.88|4.1|3.9|" +
                  "100.2|97.0|45.2|45.0|2.3|2.5|38.0|35.0|";
        m.push_back(std::move(x));
    }
    return m;
}

// Keeps a reference to the measurements and not a copy, so the vector must outlive the client; the
// cases declare it first for that reason.
class SheetClient : public platform::PrintClient {
public:
    explicit SheetClient(const std::vector<Messung>& daten) : m_daten(daten) {}
    bool preparePrinting(platform::PrintInfo&) override
    {
        // One client is printed once per iteration. Without emptying it here, the rows of the
        // earlier runs would be added up and the sheet would grow with each iteration.
        m_druck.RemoveAll();
        m_druck.SetBaustelle("Neubau der Ortsumgehung Musterstadt");
        m_druck.SetProtNrPraefix("OU24");
        for (const Messung& m : m_daten)
            m_druck.AddZeile(m.zeile, m.protokoll);
        return true;
    }
    void beginPrinting(platform::DeviceContext& dc, platform::PrintInfo& info) override
    {
        // The page count is known only now, because breaking the rows needs the text widths of the
        // context they are printed on. printPage relies on the pagination made here.
        info.maxPage = m_druck.BerechneSeiten(&dc);
    }
    void printPage(platform::DeviceContext& dc, platform::PrintInfo& info) override
    {
        m_druck.PrintSeite(info.currentPage, &dc, seitenRechteck(dc));
    }
    // The printing area in units of 0.01 mm with y pointing upward, hence the negative values
    // below the top edge. It starts 10 mm from the left and the top, reaches the right edge and
    // ends 1 mm above the bottom: a sheet of 297 by 210 mm gives 1000, -1000, 29700, -20900.
    static platform::Rect seitenRechteck(const platform::DeviceContext& dc)
    {
        const platform::DeviceCaps caps = dc.deviceCaps();
        return platform::Rect{1000, -1000, caps.horzSizeMm * 100, 100 - caps.vertSizeMm * 100};
    }
    browser::CMessungsDruck m_druck;

private:
    const std::vector<Messung>& m_daten;
};

// Unlike the sheet, the protocol pages need no measuring, so the page count is already set in
// preparePrinting and beginPrinting is not overridden.
class ProtokollClient : public platform::PrintClient {
public:
    explicit ProtokollClient(int anzahl) : m_anzahl(anzahl) {}
    bool preparePrinting(platform::PrintInfo& info) override
    {
        // Emptied first for the same reason as in SheetClient: the client is prepared anew for
        // each printing.
        m_seiten.RemoveAll();
        for (int i = 0; i < m_anzahl; ++i)
            m_seiten.AddVersuch(renderer::testing::proctorBeispiel());
        info.maxPage = m_seiten.GetSeitenanzahl();
        return true;
    }
    void printPage(platform::DeviceContext& dc, platform::PrintInfo& info) override
    {
        m_seiten.PrintSeite(info.currentPage, &dc, SheetClient::seitenRechteck(dc));
    }

private:
    int m_anzahl;
    browser::CDruckseitenVerwaltung m_seiten;
};

// The pages of a client as primitives, recorded once on a sheet of the orientation's size. The
// rows are measured on a PDF writer's context, as the printed run measures them, so that both
// draw the same pages.
std::vector<std::vector<platform::RecordingDC::Record>> aufzeichnen(platform::PrintClient& client, bool quer)
{
    platform::DeviceCaps caps = platform::RecordingDC::a4Printer();
    if (quer) {
        // The recording context describes a portrait sheet. For landscape, the millimetres, the
        // resolution and the physical size must be swapped together, as seitenRechteck derives the
        // printing area from them.
        std::swap(caps.horzSizeMm, caps.vertSizeMm);
        std::swap(caps.horzRes, caps.vertRes);
        std::swap(caps.physicalWidth, caps.physicalHeight);
    }
    // Carries the page count from preparePrinting or beginPrinting, whichever sets it, out of the
    // block below to the page loop.
    platform::PrintInfo info;
    (void)client.preparePrinting(info);
    {
        // This file serves only for measuring: no page is drawn into it. The block ends the
        // painter and then the writer before recording starts, while the pagination stays in the
        // client.
        const fs::path temp = umgebung().ordner / "messen.pdf";
        QPdfWriter writer(QString::fromStdString(temp.string()));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(quer ? QPageLayout::Landscape : QPageLayout::Portrait);
        QPainter painter(&writer);
        platform::PainterDC messDC(painter);
        messDC.setMapMode(platform::MapMode::HiMetric);
        client.beginPrinting(messDC, info);
    }
    platform::RecordingDC dc(caps);
    std::vector<std::vector<platform::RecordingDC::Record>> seiten;
    // Pages count from 1, as the clients pass currentPage on unchanged.
    for (int s = 1; s <= info.maxPage; ++s) {
        // The context collects records until it is cleared; without this, each page would also
        // hold the primitives of the pages before it.
        dc.clear();
        info.currentPage = s;
        client.prepareDC(dc, info);
        client.printPage(dc, info);
        seiten.push_back(dc.records());
    }
    return seiten;
}

// Replays recorded primitives with a bare QPainter: 0.01 mm with y upward from the sheet's top
// left onto the writer's pixels.
class Abspieler {
public:
    // An inch is 2540 units of 0.01 mm, so dpi / 2540 turns units into pixels: at 1200 dpi a width
    // of 29700 units becomes about 14031 pixels. Painter and logo are kept by reference and must
    // outlive the player.
    Abspieler(QPainter& painter, double dpi, const QImage& logo)
        : m_p(painter), m_scale(dpi / 2540.0), m_dpi(static_cast<int>(dpi)), m_logo(logo)
    {
    }

    void seite(const std::vector<platform::RecordingDC::Record>& records)
    {
        using K = platform::RecordingDC::Kind;
        for (const auto& r : records) {
            switch (r.kind) {
            case K::Line:
            case K::Polyline: {
                m_p.setPen(pen(r.pen));
                QPolygonF poly;
                for (const auto& pt : r.points)
                    poly << punkt(pt.x, pt.y);
                m_p.drawPolyline(poly);
                break;
            }
            case K::Polygon:
            case K::Rectangle:
            case K::Ellipse:
            case K::FillRect: {
                // A filled area has no outline; the other shapes take the recorded pen, which may
                // itself be a null pen.
                m_p.setPen(r.kind == K::FillRect ? QPen(Qt::NoPen) : pen(r.pen));
                m_p.setBrush(r.brush.style == platform::BrushStyle::Null ? QBrush(Qt::NoBrush)
                                                                         : QBrush(farbe(r.brush.color)));
                // normalized() swaps the corners where they come in the other order, since a
                // rectangle of negative width or height would not be drawn as meant.
                const QRectF rect =
                    QRectF(punkt(r.rect.left, r.rect.top), punkt(r.rect.right, r.rect.bottom)).normalized();
                if (r.kind == K::Ellipse)
                    m_p.drawEllipse(rect);
                else if (r.kind == K::Polygon) {
                    QPolygonF poly;
                    for (const auto& pt : r.points)
                        poly << punkt(pt.x, pt.y);
                    m_p.drawPolygon(poly);
                } else
                    m_p.drawRect(rect);
                break;
            }
            case K::Text: {
                m_p.setFont(font(r.font));
                m_p.setPen(farbe(r.textColor));
                const QString text = QString::fromLatin1(r.text.data(), static_cast<int>(r.text.size()));
                // The first point is taken as the left end of the baseline, which is where
                // QPainter places a text given a point.
                const QPointF basis = punkt(r.points.front().x, r.points.front().y);
                if (r.font.escapement != 0) {
                    m_p.save();
                    m_p.translate(basis);
                    // Escapement is given in tenths of a degree counterclockwise, while QPainter
                    // turns clockwise: 900 becomes a rotation by -90. The origin is moved to the
                    // text first so that it turns about its own start.
                    m_p.rotate(-r.font.escapement / 10.0);
                    m_p.drawText(QPointF(0, 0), text);
                    m_p.restore();
                } else {
                    m_p.drawText(basis, text);
                }
                break;
            }
            // The picture in the record is not looked at: the logo is drawn for each bitmap,
            // stretched to the recorded rectangle.
            case K::Bitmap:
                m_p.drawImage(QRectF(punkt(r.rect.left, r.rect.top), punkt(r.rect.right, r.rect.bottom)).normalized(),
                              m_logo);
                break;
            case K::DrawText:
                break; // its lines follow as texts
            }
        }
    }

private:
    // The sign of y is turned because the records count upward from the top edge and QPainter
    // counts downward: y = -1000 lies 10 mm below the top.
    QPointF punkt(double x, double y) const { return QPointF(x * m_scale, -y * m_scale); }
    static QColor farbe(platform::Color c)
    {
        return QColor(platform::redOf(c), platform::greenOf(c), platform::blueOf(c));
    }
    QPen pen(const platform::Pen& p) const
    {
        if (p.style == platform::PenStyle::Null)
            return QPen(Qt::NoPen);
        QPen q(farbe(p.color));
        // Width 0 means the thinnest line of the device, so the pen is made cosmetic and is not
        // scaled with the other widths.
        if (p.width == 0)
            q.setCosmetic(true);
        else
            q.setWidthF(p.width * m_scale);
        return q;
    }
    // Looks a font up among those already made, so that each distinct one is built once per
    // replay. The returned reference holds only until the next call, because a new entry may move
    // the vector; setFont takes its copy at once.
    const QFont& font(const platform::Font& f)
    {
        for (const auto& [schrift, qt] : m_fonts)
            if (schrift == f)
                return qt;
        // A negative height is the em height itself, a positive one the height of the cell, which
        // has to be converted. A height of -350 is an em of 3.5 mm, about 165 pixels at 1200 dpi.
        const double em = f.height < 0 ? -f.height : f.height * platform::FontMapper::emPerCell(f);
        m_fonts.emplace_back(f, platform::FontMapper::qtFont(f, em * m_scale, m_dpi));
        return m_fonts.back().second;
    }

    QPainter& m_p;
    double m_scale;
    int m_dpi;
    const QImage& m_logo;
    // Lives as long as one player, and abspielen makes a new player each time, so every timed
    // replay pays for its fonts.
    std::vector<std::pair<platform::Font, QFont>> m_fonts;
};

QImage logoImage()
{
    std::vector<std::uint32_t> pixel;
    const common::CDib& logo = umgebung().logo;
    (void)logo.ToRgb32(pixel);
    // The height of a DIB may be negative, as its sign tells the order of the rows; the image
    // needs the plain number. The pixels are read row by row, index y * width + x.
    QImage bild(logo.GetWidth(), std::abs(logo.GetHeight()), QImage::Format_RGB32);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            bild.setPixel(x, y, pixel[static_cast<std::size_t>(y * bild.width() + x)]);
    return bild;
}

// Writes one complete PDF of the recorded pages and returns false when the finished file cannot be
// read back or stored.
bool abspielen(const std::vector<std::vector<platform::RecordingDC::Record>>& seiten, bool quer, const fs::path& datei,
               const QImage& logo)
{
    // concat changes the path it is called on, hence the copy. The pages go to "<name>.schreiben"
    // first, and the target is written only from the finished bytes.
    const fs::path temp = fs::path(datei).concat(".schreiben");
    {
        QPdfWriter writer(QString::fromStdString(temp.string()));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(quer ? QPageLayout::Landscape : QPageLayout::Portrait);
        // Without margins, the painter's origin is the corner of the sheet, which the recorded
        // coordinates start from.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QPainter painter(&writer);
        Abspieler abspieler(painter, writer.resolution(), logo);
        for (std::size_t s = 0; s < seiten.size(); ++s) {
            // The writer begins with an open page, so a new one is needed only between pages;
            // asking for it before the first would leave a blank sheet in front.
            if (s > 0)
                writer.newPage();
            abspieler.seite(seiten[s]);
        }
    }
    // The block above must have ended by now: the PDF is complete only after the painter has
    // finished and the writer is gone.
    auto bytes = platform::readBinaryFile(temp);
    fs::remove(temp);
    return bytes && platform::writeFileAtomic(datei, bytes.value());
}

// Times the whole printing, from filling the client to the stored file. The file name is the same
// in every iteration, so each run replaces the PDF of the one before.
void drucke(benchmark::State& state, platform::PrintClient& client, bool quer, const char* name)
{
    platform::PrinterDefaults defaults;
    defaults.orientation = quer ? platform::PageOrientation::Landscape : platform::PageOrientation::Portrait;
    const fs::path datei = umgebung().ordner / name;
    int seiten = 0;
    for (auto _ : state) {
        auto r = platform::printToPdf(datei, defaults, client);
        if (!r) {
            // After SkipWithError the loop has to be left by hand; the error text then appears in
            // the results in place of a time.
            state.SkipWithError(r.error().message.c_str());
            break;
        }
        seiten = r.value();
    }
    // The page count is reported here and in the floor under the same name, so a difference
    // between the two shows that they did not draw the same pages.
    state.counters["Seiten"] = seiten;
}

void boden(benchmark::State& state, platform::PrintClient& client, bool quer, const char* name)
{
    // Recording and converting the logo happen before the loop, so the floor is charged for
    // drawing and writing but not for collecting, measuring or breaking.
    const auto seiten = aufzeichnen(client, quer);
    const QImage logo = logoImage();
    const fs::path datei = umgebung().ordner / name;
    for (auto _ : state) {
        if (!abspielen(seiten, quer, datei, logo)) {
            state.SkipWithError("the floor's PDF could not be written");
            break;
        }
    }
    state.counters["Seiten"] = static_cast<double>(seiten.size());
}

void BM_Messungsdruck2000(benchmark::State& state)
{
    (void)umgebung();
    const auto daten = messungen(2000);
    SheetClient client(daten);
    // The sheet is printed in landscape and the protocol pages in portrait; each floor must pass
    // the same orientation as its counterpart.
    drucke(state, client, true, "messungen.pdf");
}

void BM_BodenMessungsdruck2000(benchmark::State& state)
{
    (void)umgebung();
    const auto daten = messungen(2000);
    SheetClient client(daten);
    boden(state, client, true, "messungen_boden.pdf");
}

void BM_Protokollseiten100(benchmark::State& state)
{
    (void)umgebung();
    ProtokollClient client(100);
    drucke(state, client, false, "protokolle.pdf");
}

void BM_BodenProtokollseiten100(benchmark::State& state)
{
    (void)umgebung();
    ProtokollClient client(100);
    boden(state, client, false, "protokolle_boden.pdf");
}

// The share of measuring and breaking: the pagination alone on a PDF writer's context.
void BM_MessungsSeitenBerechnen2000(benchmark::State& state)
{
    (void)umgebung();
    const auto daten = messungen(2000);
    SheetClient client(daten);
    const fs::path temp = umgebung().ordner / "messen.pdf";
    QPdfWriter writer(QString::fromStdString(temp.string()));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    // One writer and one painter serve all iterations, since nothing is drawn and only text widths
    // are asked for. Opening the PDF is therefore not part of the time.
    QPainter painter(&writer);
    platform::PainterDC dc(painter);
    dc.setMapMode(platform::MapMode::HiMetric);
    for (auto _ : state) {
        platform::PrintInfo info;
        (void)client.preparePrinting(info);
        client.beginPrinting(dc, info);
        benchmark::DoNotOptimize(info.maxPage);
    }
}

// lor1's protocol list at its start: a row for each of N protocols of a laboratory
// (bench_protokolle.h: test types mixed, 20 titles, 1 to 5 measurements each) appended in one step, then sorted by the
// test type, as the browser fills its list. The floor: N bare rows added to a tree widget in one step and put back in
// reverse order (the work of the widget itself for any list of N rows).
std::vector<std::unique_ptr<common::CProtokoll>> listenProtokolle(int n)
{
    std::vector<std::unique_ptr<common::CProtokoll>> protokolle;
    double bytes = 0;
    for (int i = 0; i < n; ++i) {
        // The protocols are held by pointer so that their addresses stay valid while the vector
        // grows and for as long as the lists use them. The XML is written only to add up its size
        // for the report.
        protokolle.push_back(std::make_unique<common::CProtokoll>(bench::BenchProtokoll(i)));
        bytes += static_cast<double>(protokolle.back()->WriteXml().size());
    }
    bench::MeldeSaetze(("bench_browser, " + std::to_string(n) + " Protokolle").c_str(), bytes, n, false);
    return protokolle;
}

void BM_ProtokollListeFuellenSortieren(benchmark::State& state)
{
    const auto protokolle = listenProtokolle(static_cast<int>(state.range(0)));
    std::vector<const common::CProtokoll*> zeiger;
    for (const auto& p : protokolle)
        zeiger.push_back(p.get());
    QWidget fenster;
    // The window is given as parent and so owns the list; deleting it here as well would free it
    // twice.
    auto* liste = new platform::ReportListControl(platform::LVS_REPORT, &fenster);
    common::ui::CProtokollListCtrl ctrl;
    ctrl.AttachList(liste);
    std::string gewaehlt;
    // The first two hooks work together: the first remembers the id it was given and the second
    // builds its text from that id, so the text depends on the last call of the first.
    ctrl.SetHooks({[&](const std::string& id, int) {
                       gewaehlt = id;
                       return true;
                   },
                   [&] { return "Versuchsart " + gewaehlt; },
                   [](const std::string& titel) { return "Titel " + titel; }});
    ctrl.InitSpalten(1, "1234");
    for (auto _ : state) {
        ctrl.AppendZeilen(zeiger);
        ctrl.SortItems(1);
        // Emptying is kept out of the time. The control, its row records and the state shared
        // between controls must all be reset, or the next iteration would not start from an empty
        // list.
        state.PauseTiming();
        liste->deleteAllItems();
        ctrl.ClearZeilensaetze();
        common::ui::CProtokollListCtrl::ResetGemeinsamerZustand();
        state.ResumeTiming();
    }
    // Counts rows, so the results of 10,000 and 50,000 rows can be compared as rows per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Boden_ListeFuellenSortieren(benchmark::State& state)
{
    QTreeWidget liste;
    liste.setColumnCount(20);
    liste.setUniformRowHeights(true);
    for (auto _ : state) {
        QList<QTreeWidgetItem*> zeilen;
        zeilen.reserve(static_cast<qsizetype>(state.range(0)));
        for (int i = 0; i < state.range(0); ++i)
            zeilen.append(new QTreeWidgetItem());
        liste.addTopLevelItems(zeilen);
        // takeChildren hands the rows over without deleting them; adding them again returns them
        // to the widget, whose clear() then deletes them.
        zeilen = liste.invisibleRootItem()->takeChildren();
        std::reverse(zeilen.begin(), zeilen.end());
        liste.addTopLevelItems(zeilen);
        state.PauseTiming();
        liste.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Every 50th of N listed protocols removed (as a forwarded deletion removes them) while all rows
// are marked and the current row is one of those that go: the marks of the rows that stay and the
// current row are kept, with no work per marked row (a selection rebuilt row by row made this
// quadratic) or per removed row beyond the widget's own. The floor is that work of the widget: the
// same rows of N bare rows, all marked, unmarked in one step and taken out from the last.
void BM_ProtokolleEntfernenMarkiert(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const auto protokolle = listenProtokolle(n);
    std::vector<const common::CProtokoll*> zeiger;
    std::set<std::string> weg;
    for (int i = 0; i < n; ++i) {
        zeiger.push_back(protokolle[static_cast<std::size_t>(i)].get());
        // Picks the rows 25, 75, 125 and so on: 200 of 10,000 and 1,000 of 50,000.
        if (i % 50 == 25)
            weg.insert(protokolle[static_cast<std::size_t>(i)]->GetID());
    }
    QWidget fenster;
    auto* liste = new platform::ReportListControl(platform::LVS_REPORT, &fenster);
    common::ui::CProtokollListCtrl ctrl;
    ctrl.AttachList(liste);
    ctrl.SetHooks({[](const std::string&, int) { return true; }, [] { return std::string("Versuchsart"); },
                   [](const std::string& titel) { return "Titel " + titel; }});
    ctrl.InitSpalten(1, "1234");
    for (auto _ : state) {
        state.PauseTiming();
        liste->deleteAllItems();
        ctrl.ClearZeilensaetze();
        common::ui::CProtokollListCtrl::ResetGemeinsamerZustand();
        ctrl.AppendZeilen(zeiger);
        liste->selectAll();
        // n / 2 + 25 hits a removed row as long as n / 2 is a multiple of 50: with 10,000 it is
        // 5025, and 5025 % 50 = 25. NoUpdate is needed because setting the current row would
        // otherwise replace the selection of all rows.
        liste->setCurrentItem(liste->topLevelItem(n / 2 + 25), 0, QItemSelectionModel::NoUpdate);
        state.ResumeTiming();
        ctrl.RemoveProtokolle(weg);
    }
    // Checked once, on the list the last iteration left: with n = 10,000 there must be 9,800 rows,
    // all of them still marked.
    if (liste->getItemCount() != n - static_cast<int>(weg.size()) ||
        liste->selectedItems().size() != liste->getItemCount())
        state.SkipWithError("rows or marks lost");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(weg.size()));
}

void BM_Boden_ListeEntfernen(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    QTreeWidget liste;
    liste.setColumnCount(20);
    liste.setUniformRowHeights(true);
    // More than one row must be selectable, or selectAll could not mark them all.
    liste.setSelectionMode(QAbstractItemView::ExtendedSelection);
    liste.setSelectionBehavior(QAbstractItemView::SelectRows);
    std::int64_t anzahl = 0;
    for (auto _ : state) {
        state.PauseTiming();
        liste.clear();
        QList<QTreeWidgetItem*> zeilen;
        zeilen.reserve(n);
        for (int i = 0; i < n; ++i)
            zeilen.append(new QTreeWidgetItem());
        liste.addTopLevelItems(zeilen);
        liste.selectAll();
        state.ResumeTiming();
        // Made anew in each iteration, because its ranges refer to rows of the model that are
        // deleted further down.
        QItemSelection weg;
        for (int i = 25; i < n; i += 50)
            weg.select(liste.model()->index(i, 0), liste.model()->index(i, 0));
        // One call takes the marks off all rows that go, and Rows widens the first column to the
        // whole row. Taking out rows that are still marked would make the selection split its
        // ranges one by one.
        liste.selectionModel()->select(weg, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        anzahl = 0;
        // From the last row to the first, so that the indices of the rows still to be removed do
        // not shift.
        for (int i = n - 1; i >= 0; --i)
            if (i % 50 == 25) {
                // takeTopLevelItem gives the row to the caller, who has to delete it.
                delete liste.takeTopLevelItem(i);
                ++anzahl;
            }
    }
    state.SetItemsProcessed(state.iterations() * anzahl);
}

// Registration runs before main and only stores the functions. Arg supplies state.range(0), here
// the number of rows, so each list case runs once per size.
BENCHMARK(BM_ProtokollListeFuellenSortieren)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Boden_ListeFuellenSortieren)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProtokolleEntfernenMarkiert)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Boden_ListeEntfernen)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessungsSeitenBerechnen2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Messungsdruck2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BodenMessungsdruck2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Protokollseiten100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BodenProtokollseiten100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which reads the variable when it is created. The last
    // argument 0 leaves a platform alone that the caller has already set; otherwise no display is
    // needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // Qt has already taken its own options out of argc and argv by now, and the benchmark library
    // reads what remains.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
