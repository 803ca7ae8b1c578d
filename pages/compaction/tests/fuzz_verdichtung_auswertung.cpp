#include "common/testsupport/nan_inf.h"
#include "common/text_helpers.h"
#include "pages/compaction/troxler_auswertung.h"
#include "pages/compaction/verdichtung_auswertung.h"
#include "testobjects/versuche.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// The data text of a field density or nuclear gauge protocol comes from the measure file, the
// clipboard lines from a file any program may have written: whatever stands there, the pages'
// evaluation and store never produce "nan" or "inf".
namespace {

// Texts the pages pass through (a station, a layer) may spell these letters themselves.
bool g_eingabeEnthaeltSie = false;

void pruefe(const std::string& t)
{
    if (!g_eingabeEnthaeltSie && testsupport::zeigtNanOderInf(t))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pages::compaction;
    const std::string text(reinterpret_cast<const char*>(data), size);
    g_eingabeEnthaeltSie = testsupport::zeigtNanOderInf(text);
    testobjects::CV_verdichtung v;
    v.SetSpeziellFeld(2, text);

    DichteSpalten dichte;
    GradSpalten grad;
    int verfahren = 0;
    LadeVerdichtungDichte(v, dichte, verfahren);
    LadeVerdichtungsgrad(v, grad);
    // The same text as clipboard lines, one per "\n".
    const std::vector<std::string> zeilen = common::SplitTokens(text, '\n');
    if (zeilen.size() >= 21)
        VerdichtungEinfuegen(zeilen, dichte, grad);
    CalcVerdichtungDichte(dichte, verfahren);
    std::array<GradEingang, kVerdichtungSpalten> eingang;
    for (std::size_t k = 0; k < eingang.size(); ++k)
        eingang[k] = VerdichtungGradEingang(dichte[k]);
    CalcVerdichtungsgrad(grad, eingang);
    SpeichereVerdichtungDichte(v, dichte, verfahren);
    SpeichereVerdichtungsgrad(v, grad, 15);
    pruefe(v.GetSpeziellFeld(4));

    testobjects::CV_troxler t;
    t.SetSpeziellFeld(2, text);
    TroxlerSpalten spalten;
    TroxlerGeraet geraet;
    int modus = 0;
    LadeTroxler(t, spalten, geraet, modus, 0);
    LadeVerdichtungsgrad(t, grad);
    if (zeilen.size() >= 10)
        TroxlerEinfuegen(zeilen, spalten, grad);
    CalcTroxlerDichte(spalten, modus);
    for (std::size_t k = 0; k < eingang.size(); ++k)
        eingang[k] = TroxlerGradEingang(spalten[k]);
    CalcVerdichtungsgrad(grad, eingang);
    SpeichereTroxler(t, spalten, geraet, modus);
    SpeichereVerdichtungsgrad(t, grad, 11);
    pruefe(t.GetSpeziellFeld(4));
    return 0;
}
