#pragma once

#include "platform/core/cp1252_literal.h"
#include "testobjects/versuche.h"

#include <memory>
#include <string>

// A Proctor protocol as the Proctor pages store it before printing: five tests with an
// over-size correction, results at 100, 98, 97 and 95 %, the chart text and the header data.
namespace renderer::testing {

inline const std::string kProctorFeld4 =
    "50.2@51.0@49.8@50.5@50.9|342.5@349.6@336.8@347.0@332.0|360.6@373.8@364.9@381.1@369.1|"
    "0.062@0.081@0.098@0.115@0.132|4250.0@4250.0@4250.0@4250.0@4250.0|120.0@120.0@120.0@120.0@120.0|"
    "942.5@942.5@942.5@942.5@942.5|6093.7@6186.8@6252.5@6259.3@6235.5|5986.1@6041.7@6073.7@6052.1@6004.0|"
    "1.956@2.055@2.125@2.132@2.107|1.842@1.901@1.935@1.912@1.861|0.050|0.020|2.700|"
    "0.060@0.078@0.094@0.110@0.126|1.871@1.927@1.960@1.938@1.889|2.650|"
    "0.214@0.197@0.189@0.208@0.229|0.131@0.080@0.041@0.018@0.016|"
    "0.099@0.075@0.121@0.070@0.126@0.061@0.135|1.936@1.897@1.878@1.839|0.269@0.284@0.291@0.306|"
    "0.013@0.052@0.018@0.065@0.024@0.088@0.037|||A|100.0|120.0|942.5|4250.0|450.0|2500.0|3|25|31.5|35";

inline const std::string kProctorFeld5 = "0.04@0.06@0.08@0.10@0.12@0.14|1.80@1.85@1.90@1.95@2.00|"
                                         "0.060@0.078@0.094@0.110@0.126|1.871@1.927@1.960@1.938@1.889|"
                                         "0.062@0.081@0.098@0.115@0.132|1.842@1.901@1.935@1.912@1.861|"
                                         "0@0.10@0.15@0.20@0.25@0.30@0.35@0.40@0.45@0.50|"
                                         "2.650@2.095@1.896@1.732@1.594@1.476@1.375@1.286@1.209@1.140";

// Header items 0 to 15 of general field 1.
inline const char* const kKopfdaten[] = {
    "BA 3",           "km 12+400", "Planum", "links",    "SU*",   "Entnahme Baufeld",
    "erdfeucht",      "",          "0042",   "20240315", "08:30", "",
    cp1252<"Müller">, "Schmidt",   "",       ""};

inline std::unique_ptr<testobjects::CV_proctor> proctorBeispiel()
{
    auto versuch = std::make_unique<testobjects::CV_proctor>();
    versuch->SetAllgemeinWert(0, 1, " Proctorversuch nach DIN 18127");
    for (int i = 0; i < 16; ++i) {
        versuch->SetAllgemeinWert(1, i, kKopfdaten[i]);
    }
    versuch->SetAllgemeinWert(2, 1, "Probe aus Schurf 3, Tiefe 0,8 m");
    versuch->SetSpeziellFeld(4, kProctorFeld4);
    versuch->SetSpeziellFeld(5, kProctorFeld5);
    versuch->SetMassnahmeInfos(
        cp1252<"Neubau der Ortsumgehung Musterstadt|km 12+400|Landesbetrieb Straßenbau|OU24">,
        cp1252<"Musterlabor GmbH|Laborstraße 1, 12345 Musterstadt|Tel. 0123 45670|www.musterlabor.de|0">);
    return versuch;
}

} // namespace renderer::testing
