#pragma once

#include "common/pfade.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "platform/paint/font_mapper.h"
#include "platform/paint/printing.h"
#include "renderer/protokoll_druck.h"
#include "testobjects/druck_raster.h"
#include "testobjects/versuche.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Field density and nuclear gauge protocols as their pages store them before printing: field 4
// with two test points (one "@" sub-item each) and the header data.
namespace renderer::testing {

// Field 4 from its items; the items not given stay empty.
inline std::string druckFeld(const std::map<int, std::string>& items)
{
    std::string feld;
    const int letztes = items.empty() ? 0 : items.rbegin()->first;
    for (int i = 0; i <= letztes; ++i) {
        if (i)
            feld += "|";
        if (const auto it = items.find(i); it != items.end())
            feld += it->second;
    }
    return feld;
}

// The degree-of-compaction items of both types from their first item on.
inline void gradItems(std::map<int, std::string>& items, int erstes)
{
    const char* werte[] = {"0.250@0.212", "1.524@1.703", "2.650@2.660", "0.425@0.360", "0.044@-0.001",
                           "0.381@0.361", "0.739@0.562", "0.897@1.003", "0@2",         "@OU24-0017",
                           "1.800@1.935", "0.120@0.098", "0.200@0.150", "0.020@0.030", "2.600@2.580",
                           "1.908@1.992", "0.100@0.088", "79.9@85.5",   "97@97"};
    for (int i = 0; i < 19; ++i)
        items[erstes + i] = werte[i];
}

inline std::map<int, std::string> verdichtungItems(const std::string& verfahren)
{
    std::map<int, std::string> items{
        {0, "0+100#CRLF#Achse links#CRLF#dritte Zeile@0+150"},
        {1, "Planum@Planum#CRLF#-0,3 m"},
        {2, "links@Mitte"},
        {3, "100.0@98.5"},
        {4, "300.0@310.2"},
        {5, "260.0@271.3"},
        {6, "0.250@0.234"},
        {7, "1.500@1.480"},
        {8, "1500.0@1510.0"},
        {9, "50.0@45.0"},
        {10, "1050.0@1065.3"},
        {11, "500.0@480.0"},
        {12, "1600.0@1620.5"},
        {13, "1.905@2.018"},
        {14, "1.524@1.521"},
        {34, "2500.0@2630.0"},
        {37, verfahren},
    };
    gradItems(items, 15);
    return items;
}

inline std::map<int, std::string> troxlerItems(const std::string& modus)
{
    std::map<int, std::string> items{
        {0, "0+110#CRLF#rechts#CRLF#dritte Zeile@0+130"},
        {1, "Planum@Damm#CRLF#-0,5 m"},
        {2, "links@Achse"},
        {3, "0.100@0.085"},
        {4, "0.120@0.087"},
        {5, "@0.090"},
        {6, "0.110@0.087"},
        {7, "1.800@1.702"},
        {8, "1.821@1.704"},
        {9, "1.840@1.703"},
        {10, "1.820@1.703"},
        {31, "S 1"},
        {32, "3440"},
        {33, "Cs-137"},
        {34, "Am-241/Be"},
        {35, "2.020@1.851"},
        {36, modus},
    };
    gradItems(items, 11);
    return items;
}

inline void kopf(testobjects::CVirtVersuch& v, const char* titel)
{
    v.SetAllgemeinWert(0, 1, titel);
    const char* kopfdaten[] = {"BA 3",           "",        "",     "",         "SU*",   "Baufeld",
                               "erdfeucht",      "",        "0042", "20240315", "08:30", "",
                               cp1252<"Müller">, "Schmidt", "",     ""};
    for (int i = 0; i < 16; ++i)
        v.SetAllgemeinWert(1, i, kopfdaten[i]);
    v.SetMassnahmeInfos(
        cp1252<"Neubau der Ortsumgehung Musterstadt|km 12+400|Landesbetrieb Straßenbau|OU24">,
        cp1252<"Musterlabor GmbH|Laborstraße 1, 12345 Musterstadt|Tel. 0123 45670|www.musterlabor.de|0">);
}

inline std::unique_ptr<testobjects::CV_verdichtung> verdichtungBeispiel(const std::string& verfahren = "3004")
{
    auto v = std::make_unique<testobjects::CV_verdichtung>();
    kopf(*v, "Bestimmung der Dichte des Bodens (Feldversuche) nach DIN 18125 Teil 2");
    v->SetSpeziellFeld(4, druckFeld(verdichtungItems(verfahren)));
    return v;
}

inline std::unique_ptr<testobjects::CV_troxler> troxlerBeispiel(const std::string& modus = "0")
{
    auto v = std::make_unique<testobjects::CV_troxler>();
    kopf(*v, " Radiometrische Dichtebestimmung des Boden nach TP BF-StB Teil B 4.3");
    v->SetSpeziellFeld(4, druckFeld(troxlerItems(modus)));
    return v;
}

// A printed page on the recording context, with the two print settings as a test sets them and
// put back afterwards; the test object prints through the registered layouts.
class DruckSeiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_vorherAnteil = common::g_pfade.m_anteilAlsProzent;
        m_vorherNr = common::g_pfade.m_protokollnrDrucken;
        common::g_pfade.m_anteilAlsProzent = false;
        common::g_pfade.m_protokollnrDrucken = true;
        dc.setMapMode(platform::MapMode::HiMetric);
        m_vorherFabrik = testobjects::setProtokollRendererFactory({});
        registerRenderer({});
    }
    void TearDown() override
    {
        testobjects::setProtokollRendererFactory(m_vorherFabrik);
        common::g_pfade.m_anteilAlsProzent = m_vorherAnteil;
        common::g_pfade.m_protokollnrDrucken = m_vorherNr;
    }

    void drucke(testobjects::CVirtVersuch& v)
    {
        dc.clear();
        v.PrintSeite(1, &dc, platform::Rect{1500, -500, 20500, -29300});
    }
    // The texts in drawing order.
    std::vector<std::string> texte() const
    {
        std::vector<std::string> t;
        for (const auto& rec : dc.records())
            if (rec.kind == platform::RecordingDC::Kind::Text)
                t.push_back(rec.text);
        return t;
    }
    std::size_t anzahl(const std::string& text) const
    {
        const auto t = texte();
        return static_cast<std::size_t>(std::count(t.begin(), t.end(), text));
    }
    // The first record of the text; null when it is not drawn.
    const platform::RecordingDC::Record* record(const std::string& text) const
    {
        for (const auto& rec : dc.records())
            if (rec.kind == platform::RecordingDC::Kind::Text && rec.text == text)
                return &rec;
        return nullptr;
    }
    // The device rectangle of the page grid from (x1, y1) to (x2, y2), without offset.
    static platform::Rect gitter(double x1, double y1, double x2, double y2)
    {
        testobjects::CDruckRaster raster;
        raster.InitSeite();
        return platform::Rect{raster.MapX(x1), raster.MapY(y1), raster.MapX(x2), raster.MapY(y2)};
    }
    // Whether the text is drawn, each time in a bold font.
    bool fett(const std::string& text) const
    {
        bool gefunden = false;
        for (const auto& rec : dc.records()) {
            if (rec.kind == platform::RecordingDC::Kind::Text && rec.text == text) {
                gefunden = true;
                if (rec.font.weight < 700)
                    return false;
            }
        }
        return gefunden;
    }

    platform::RecordingDC dc;

private:
    bool m_vorherAnteil = false;
    bool m_vorherNr = true;
    testobjects::ProtokollRendererFactory m_vorherFabrik;
};

} // namespace renderer::testing
