#pragma once

#include "platform/core/cp1252_literal.h"
#include "renderer/plattendruck_seite.h"
#include "testobjects/versuche.h"

#include <memory>
#include <string>

// Plate load protocols as the plate load page stores them (its evaluation wrote these fields).
namespace renderer::testing {

// Twenty first-loading steps 0.025 MN/m2 apart (lever ratio 1.5, plate 300 mm), six unloading
// and four second-loading steps, subgrade "Schotter 0/32", device "PDG 3" no. "0815", sensor
// "Messuhr" no. "M-4", no targets.
inline const std::string kPlattendruckFeld4 =
    "20|"
    "0.025@0.050@0.075@0.100@0.125@0.150@0.175@0.200@0.225@0.250@0.275@0.300@0.325@0.350@0.375@0.400@0.425@0.450@0.475@"
    "0.500|"
    "10@21@34@49@66@85@106@129@154@181@210@241@274@309@346@385@426@469@514@561|"
    "15@32@51@74@99@128@159@194@231@272@315@362@411@464@519@578@639@704@771@842|6|"
    "0.410@0.310@0.210@0.110@0.060@0.010|300@290@275@255@240@200|450@435@413@383@360@300|4|"
    "0.110@0.210@0.310@0.410|230@250@268@290|345@375@402@435|||0.017|4.802|24.000|13.4|2.981|"
    "4.080|-1.929|72.2|5.39|||1.50|300|Schotter 0/32|12|PDG 3|0815|Messuhr|M-4|||";
inline const std::string kPlattendruckFeld5 =
    "0.0@0.1@0.2@0.3@0.4@0.5|"
    "0@50@100@150@200@250@300@350@400@450@500@550@600@650@700@750@800@850@900|"
    "0.025@0.050@0.075@0.100@0.125@0.150@0.175@0.200@0.225@0.250@0.275@0.300@0.325@0.350@0.375@0.400@0.425@0.450@0.475@"
    "0.500|"
    "15@32@51@74@99@128@159@194@231@272@315@362@411@464@519@578@639@704@771@842|"
    "0.010@0.060@0.110@0.210@0.310@0.410@0.500|300@360@383@413@435@450@842|"
    "0.010@0.110@0.210@0.310@0.410|300@345@375@402@435";

// The same with five first-loading steps.
inline const std::string kPlattendruckFeld4Kurz =
    "5|0.025@0.050@0.075@0.100@0.125|10@21@34@49@66|15@32@51@74@99|6|"
    "0.410@0.310@0.210@0.110@0.060@0.010|300@290@275@255@240@200|450@435@413@383@360@300|4|"
    "0.110@0.210@0.310@0.410|230@250@268@290|345@375@402@435|||0.012|4.971|22.857|28.7|2.981|"
    "4.080|-1.929|58.6|2.04|||1.50|300|Schotter 0/32|12|PDG 3|0815|Messuhr|M-4|||";

// Three first-loading steps at one load: no fit, no modulus.
inline const std::string kPlattendruckOhneErgebnisFeld4 =
    "3|0.200@0.200@0.200|100@101@102|100@101@102|0||||0|||||||||||||||||1.00|300|||||||||";
inline const std::string kPlattendruckOhneErgebnisFeld5 =
    "0.0@0.1@0.2|0@50@100@150|0.200@0.200@0.200|100@101@102|0.200|102";

// Field 4 with the two targets set (empty: none).
inline std::string MitSollwerten(const std::string& feld4, const std::string& sollEv2,
                                 const std::string& sollVerhaeltnis)
{
    testobjects::CV_plattendruck v;
    v.SetSpeziellFeld(kPlattendruckDruckFeld, feld4);
    v.SetSpeziellWert(kPlattendruckDruckFeld, kLPSollEv2, sollEv2);
    v.SetSpeziellWert(kPlattendruckDruckFeld, kLPSollVerhaeltnis, sollVerhaeltnis);
    return v.GetSpeziellFeld(kPlattendruckDruckFeld);
}

// A whole protocol for the printed page: eight first-loading steps from 0, an unloading of three
// steps, four second-loading steps, device data, targets 120 and 2.5, header and firm data.
inline std::unique_ptr<testobjects::CV_plattendruck> plattendruckBeispiel()
{
    static const char* const kKopf[] = {
        "BA 3",     "km 12+400", "Planum", "links",          "",        "", "", "", "0042",
        "20240315", "08:30",     "",       cp1252<"Müller">, "Schmidt", "", ""};
    auto versuch = std::make_unique<testobjects::CV_plattendruck>();
    versuch->SetAllgemeinWert(0, 1, " Plattendruckversuch nach DIN 18134");
    for (int i = 0; i < 16; ++i) {
        versuch->SetAllgemeinWert(1, i, kKopf[i]);
    }
    versuch->SetAllgemeinWert(2, 1, "Planum, Schotter 0/32 eingebaut");
    versuch->SetSpeziellFeld(2, "8|0.000@0.080@0.160@0.240@0.320@0.400@0.450@0.500|0@62@118@168@212@250@272@292|3|"
                                "0.250@0.125@0.000|240@215@175|4|0.080@0.160@0.250@0.400|190@203@218@245|||1.00|300|"
                                "Schotter 0/32||PDG 3|0815|Messuhr|M-4|||||||120|2.5");
    versuch->SetSpeziellFeld(3, "38.7|129.3|3.34");
    versuch->SetSpeziellFeld(4,
                             "8|0.000@0.080@0.160@0.240@0.320@0.400@0.450@0.500|0@62@118@168@212@250@272@292|"
                             "0@62@118@168@212@250@272@292|3|0.250@0.125@0.000|240@215@175|240@215@175|4|"
                             "0.080@0.160@0.250@0.400|190@203@218@245|190@203@218@245|||0.003|8.038|-4.436|38.7|1.755|"
                             "1.711|0.057|129.3|3.34|||1.00|300|Schotter 0/32||PDG 3|0815|Messuhr|M-4||120|2.5");
    versuch->SetSpeziellFeld(
        5, "0.0@0.1@0.2@0.3@0.4@0.5|0@50@100@150@200@250@300|"
           "0.000@0.080@0.160@0.240@0.320@0.400@0.450@0.500|0@62@118@168@212@250@272@292|"
           "0.000@0.125@0.250@0.500|175@215@240@292|0.000@0.080@0.160@0.250@0.400|175@190@203@218@245");
    versuch->SetSpeziellFeld(6, "Ev2/Ev1:_3.34");
    versuch->SetMassnahmeInfos(
        cp1252<"Neubau der Ortsumgehung Musterstadt|km 12+400|Landesbetrieb Straßenbau|OU24">,
        cp1252<"Musterlabor GmbH|Laborstraße 1, 12345 Musterstadt|Tel. 0123 45670|www.musterlabor.de|0">);
    return versuch;
}

} // namespace renderer::testing
