#pragma once

#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/resources/resource_set.h"
#include "testobjects/versuche.h"

#include <memory>
#include <string>

// Permeability protocols as the permeability pages store them before printing: the specimen's
// characteristics, a constant-head test of three readings (h 10 cm, l 12 cm, A 78.54 cm2, 100
// and 150 cm3 at 20 degrees C in two hours each: k10 1.64e-06 and 2.46e-06, the result the last
// one) and a falling-head test of two readings (a 0.5 cm2; 135 s from 1.00 m to 0.80 m at 20
// degrees C and 180 s from 1.00 m to 0.75 m at 10 degrees C: 9.74e-07 and 1.22e-06, mean
// 1.10e-06), with the chart texts of the graph page.
namespace renderer::testing {

inline std::string wdReihen(const std::string& geraet, const std::string& kopf, const std::string* zeilen, int anzahl,
                            const std::string& ergebnis)
{
    std::string t = "Sonderprobe|konstant|von unten nach oben|2.65|1.95|0.31|0.12|0.18|20 kPa|25 kPa|" + geraet + "@" +
                    kopf + "@12.00@78.54";
    for (int i = 0; i < 16; ++i)
        t += "|" + (i < anzahl ? zeilen[i] : std::string("@@@@@@"));
    return t + "|" + ergebnis;
}

inline const std::string kWdKonstant[] = {"01.03.2024@08:00@@@@@", "01.03.2024@10:00@2.00@2.00@20.0@100.0@1.64e-06",
                                          "01.03.2024@12:00@4.00@2.00@20.0@150.0@2.46e-06"};
inline const std::string kWdVeraenderlich[] = {"2@15@1.00@0.80@20.0@0.771@9.74e-07",
                                               "3@0@1.00@0.75@10.0@1.000@1.22e-06"};

inline const std::string kWdKonstantFeld4 = wdReihen("TX-DE-ST-SB-2", "10.00", kWdKonstant, 3, "2.46e-06");
inline const std::string kWdKonstantFeld5 = "2.00@2.50@3.00@3.50@4.00|1.00e-6@1.00e-5@1.00e-4|2.00@4.00|"
                                            "1.64e-06@2.46e-06|1";
inline const std::string kWdVeraenderlichFeld4 = wdReihen("Standrohr 3", "0.500", kWdVeraenderlich, 2, "1.10e-06");
inline const std::string kWdVeraenderlichFeld5 = "1@1@1@2@2@2|1.00e-6@1.00e-5@1.00e-4|1@2|9.74e-07@1.22e-06|0";

// The templates of the permeability pages, as lor1 and lor2 link them.
inline const platform::ResourceSet& wasserdlkbVorlagen()
{
    static const std::unique_ptr<platform::ResourceSet> set = [] {
        auto s = std::make_unique<platform::ResourceSet>();
        const auto text = platform::readBinaryFile(LOR_TEST_DATA "/../../../resources/druck/wasserdlkb.rc");
        if (text)
            (void)s->addScript(text.value(), "wasserdlkb.rc");
        return s;
    }();
    return *set;
}

inline std::unique_ptr<testobjects::CV_Wasserdlkb> wasserdlkbBeispiel(int variante)
{
    auto versuch =
        std::make_unique<testobjects::CV_Wasserdlkb>(variante, testobjects::VorlagenAus(wasserdlkbVorlagen()));
    versuch->SetPruefartVER(variante);
    versuch->SetAllgemeinWert(0, 1, cp1252<" Bestimmung des Wasserdurchlässigkeitsbeiwertes nach DIN 18130">);
    const char* const kopf[] = {"BA 3",           "km 12+400", "Planum", "links",    "SU*",   "Entnahme Baufeld",
                                "erdfeucht",      "",          "0042",   "20240315", "08:30", "",
                                cp1252<"Müller">, "Schmidt",   "",       ""};
    for (int i = 0; i < 16; ++i)
        versuch->SetAllgemeinWert(1, i, kopf[i]);
    const bool veraenderlich = variante >= 2;
    versuch->SetSpeziellFeld(4, veraenderlich ? kWdVeraenderlichFeld4 : kWdKonstantFeld4);
    versuch->SetSpeziellFeld(5, veraenderlich ? kWdVeraenderlichFeld5 : kWdKonstantFeld5);
    return versuch;
}

} // namespace renderer::testing
