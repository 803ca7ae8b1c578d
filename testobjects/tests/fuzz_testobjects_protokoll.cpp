// Protocol texts and dialog templates from outside: reading never fails hard, whatever was read
// writes back as a document that reads again, and every type's key data read from its data texts.
#include "common/protokoll.h"
#include "common/pruefart_eckdaten.h"
#include "testobjects/druck_daten.h"
#include "testobjects/versuche.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    testobjects::CV_proctor v;
    if (v.ReadXml(text, false)) {
        v.SetSpeziellWert(4, 1, "x");
        const std::string geschrieben = v.WriteXml();
        testobjects::CV_proctor wieder;
        if (!wieder.ReadXml(geschrieben, false)) {
            std::abort();
        }
    }

    static const bool registriert = (testobjects::registerPruefarten(), true);
    (void)registriert;
    if (const auto protokoll = common::ReadProtokollXml(text)) {
        for (int pruefart : common::registrierteEckdaten()) {
            for (int art = 0; art < common::kEckdatenArten; ++art) {
                (void)common::FindEckdaten(pruefart)->wert(protokoll.value(), art);
            }
        }
    }

    testobjects::PPZELLE zelle;
    const testobjects::DialogTemplate vorlage(data, size);
    for (int id : {0, 1, 100, 1000, 30101, 65535}) {
        (void)testobjects::FindDlgItemText(vorlage, id, &zelle);
    }
    testobjects::CPPDruckDaten tabelle;
    tabelle.AddZeilen(vorlage, 100, 10, 3);
    tabelle.FillZellen(0, 0, 3, 10, text, 0);
    return 0;
}
