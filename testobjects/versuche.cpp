/*
 * Builds the test objects with their titles, codes and print tables, prints their pages, and keeps
 * the registry of factories that creates them by test-type number. A factory has to be registered
 * before createVersuch can find it; the call then passes variant and template source on to the
 * constructor. Constructors look up their print code base in the test-type table, and the ones
 * with a print table also fill it from a dialog template. When a page is printed, base plus page
 * number selects the layout.
 */
#include "testobjects/versuche.h"

#include "common/pruefarten.h"
#include "platform/core/cp1252_literal.h"
#include "platform/resources/resource_set.h"

#include <map>

namespace testobjects {

namespace {

// The print codes of a test type come from its row of the test-type table.
int druckCodeBasis(int pruefart)
{
    // A type without a row gets base 0, so its pages would print with the bare page number as
    // code.
    const common::Pruefart* zeile = common::FindPruefart(pruefart);
    return zeile ? zeile->druckCodeBasis : 0;
}

DialogTemplate vorlageAus(const SeitenVorlagen& vorlagen, int dialogId)
{
    // Calling an empty std::function throws std::bad_function_call, so an absent template source
    // is caught here and gives an empty template instead.
    return vorlagen ? vorlagen(dialogId) : DialogTemplate();
}

std::map<int, VersuchFabrik>& fabriken()
{
    // Created on first use, so a registration works however early it runs, even during the
    // initialisation of other static objects. createVersuch and registerVersuch share this one
    // map.
    static std::map<int, VersuchFabrik> f;
    return f;
}

} // namespace

CStandardVersuch::CStandardVersuch(const char* titel, const char* kuerzel, int druckCodeBasis)
    : m_druckCodeBasis(druckCodeBasis)
{
    m_strTitel = titel;
    m_pruefunterartKuerzel = kuerzel;
}

void CStandardVersuch::PrintSeite(int seite, platform::DeviceContext* dc, platform::Rect rect)
{
    // With a base of 100, for example, page 2 prints with code 102.
    PrintStandardSeite(seite, dc, rect, m_druckCodeBasis + seite);
}

CRahmenVersuch::CRahmenVersuch(const char* titel, const char* kuerzel, int druckCodeBasis)
    : m_druckCodeBasis(druckCodeBasis)
{
    m_strTitel = titel;
    m_pruefunterartKuerzel = kuerzel;
}

void CRahmenVersuch::PrintSeite(int seite, platform::DeviceContext* dc, platform::Rect rect)
{
    // One renderer serves both the frame and the content of the page and is released when the page
    // is done.
    const std::unique_ptr<ProtokollRenderer> renderer = createProtokollRenderer();
    ProtokollRenderer::Texte texte;
    // Has to run before DrawInhalt: texte is handed over empty here, and its entries 1 and 2 go
    // into the content afterwards.
    PrintSeitenrahmen(seite, dc, rect, m_druckCodeBasis + seite, *renderer, texte);
    renderer->DrawInhalt(SeitenInhalt{dc, rect, m_druckCodeBasis + seite, texte[1], texte[2], GetAllgemeinWert(0, 1),
                                      this, druckTabelle()});
}

SeitenVorlagen VorlagenAus(const platform::ResourceSet& resourcen)
{
    // Captures the resource set by reference, and copies of the function share that reference.
    // CV_Wasserdlkb keeps such a copy, so the set must live as long as templates are requested
    // from that object.
    return [&resourcen](int dialogId) {
        const std::vector<std::uint8_t>* vorlage = resourcen.dialogTemplate(dialogId);
        return vorlage ? DialogTemplate(*vorlage) : DialogTemplate();
    };
}

CV_kornsummenlinie::CV_kornsummenlinie()
    : CStandardVersuch(cp1252<" Bestimmung der Korngrößenverteilung nach DIN 18123">, "KV", druckCodeBasis(1000))
{
}
CV_proctor::CV_proctor() : CStandardVersuch(" Proctorversuch nach DIN 18127", "PV", druckCodeBasis(1001)) {}
CV_verdichtung::CV_verdichtung()
    : CStandardVersuch("Bestimmung der Dichte des Bodens (Feldversuche) nach DIN 18125 Teil 2", "D?",
                       druckCodeBasis(1002))
{
}
CV_lastplatte::CV_lastplatte()
    : CStandardVersuch(" Dynamischer Plattendruckversuch nach TP BF-StB Teil B 8.3", "LD", druckCodeBasis(1003))
{
}
CV_rammsondierung::CV_rammsondierung()
    : CStandardVersuch(" Erkundung durch Sondierung nach DIN 4094", "RS", druckCodeBasis(1004))
{
}
CV_plattendruck::CV_plattendruck() : CStandardVersuch(" Plattendruckversuch nach DIN 18134", "LP", druckCodeBasis(1005))
{
}
CV_zustandsgrenzen::CV_zustandsgrenzen()
    : CStandardVersuch("Zustandsgrenzen nach DIN 18122 Teil 1", "ZG", druckCodeBasis(1006))
{
}
CV_troxler::CV_troxler()
    : CStandardVersuch(" Radiometrische Dichtebestimmung des Boden nach TP BF-StB Teil B 4.3", "DT",
                       druckCodeBasis(1007))
{
}
CV_korndichte::CV_korndichte()
    : CStandardVersuch(" Bestimmung der Rohdichte mit Pyknometer nach TPMin-StB Teil 3.2.1/2", "KD",
                       druckCodeBasis(1008))
{
}
CV_bindemittelmenge::CV_bindemittelmenge()
    : CStandardVersuch(cp1252<" Empfehlung für die Bindemittelmenge">, "BV", druckCodeBasis(1009))
{
}
CV_bodenaustauschdicke::CV_bodenaustauschdicke()
    : CStandardVersuch(cp1252<" Empfehlung für die Bodenaustauschdicke">, "BA", druckCodeBasis(1010))
{
}
CV_wassergehalt::CV_wassergehalt()
    : CStandardVersuch(" Bestimmung des Wassergehaltes nach DIN 18121", "WG", druckCodeBasis(1011))
{
}
CV_lastplatte15kg::CV_lastplatte15kg()
    : CStandardVersuch(" Dynamischer Plattendruckversuch nach TP BF-StB Teil B 8.3 (15kg)", "L5", druckCodeBasis(1012))
{
}
CV_Notiz::CV_Notiz() : CStandardVersuch(" Aktennotiz", "AN", druckCodeBasis(1020)) {}

// Variant 2 compares Proctor tests; any other value, 0 included, falls back to the grain-size
// comparison. Both variants share the print code base of 1018.
CV_Grafikmisch::CV_Grafikmisch(int variante)
    : CStandardVersuch(variante == 2 ? " Proctorversuche vergleichen" : " Kornverteilungen vergleichen",
                       variante == 2 ? "GP" : "GK", druckCodeBasis(1018))
{
}

CV_Glueverlust::CV_Glueverlust()
    : CRahmenVersuch(cp1252<"Bestimmung des Glühverlustes nach DIN 18128">, "GV", druckCodeBasis(1013))
{
}

CV_Sedimentation::CV_Sedimentation(const SeitenVorlagen& vorlagen)
    : CTabellenVersuch(cp1252<"Sedimentation nach DIN 18123-6 (Schlämmanalyse)">, "SE", druckCodeBasis(1014))
{
    // The template is needed just while the table is being filled, so neither it nor vorlagen is
    // kept after construction.
    const DialogTemplate seite = vorlageAus(vorlagen, 5102);
    // Device data, sample data, the time table and the largest grain, in print order.
    static constexpr int kZeilen[][2] = {{30101, 3}, {30201, 3},  {30301, 3}, {30401, 3}, {30205, 3},
                                         {30305, 3}, {30405, 3},  {30501, 3}, {30505, 3}, {30601, 6},
                                         {30701, 9}, {30801, 10}, {30105, 3}};
    // Rows are added in the order of the list, not of their ids: 30105 comes last on purpose of
    // the print order. Sorting the list would rearrange the printed table.
    for (const auto& [idBasis, spalten] : kZeilen) {
        m_druckDaten.AddZeile(seite, idBasis, spalten);
    }
}

CV_Terzaghi::CV_Terzaghi(const SeitenVorlagen& vorlagen)
    : CTabellenVersuch(cp1252<"Nachweis der Filterstabilität nach Terzaghi">, "FT", druckCodeBasis(1015))
{
    const DialogTemplate seite = vorlageAus(vorlagen, 5103);
    m_druckDaten.AddZeilen(seite, 40402, 6, 3);
    m_druckDaten.AddZeilen(seite, 40608, 4, 9);
}

CV_Kalkgehalt::CV_Kalkgehalt(const SeitenVorlagen& vorlagen)
    : CTabellenVersuch("Bestimmung des Kalkgehaltes nach DIN 18129", "CA", druckCodeBasis(1016))
{
    m_druckDaten.AddZeilen(vorlageAus(vorlagen, 5104), 40101, 8, 14);
}

CV_Wasserdlkb::CV_Wasserdlkb(int /*variante*/, const SeitenVorlagen& vorlagen)
    : CTabellenVersuch(cp1252<"Bestimmung des Wasserdurchlässigkeitsbeiwertes nach DIN 18130">, "WD",
                       druckCodeBasis(1017)),
      m_vorlagen(vorlagen)
{
    // Uses the parameter for the fixed table; the copy in m_vorlagen is for the later calls of
    // Vorlage, when the caller's function may be gone.
    m_druckDaten.AddZeilen(vorlageAus(vorlagen, 5105), 40101, 8, 11);
    // Addresses a cell of the rows just added, so it follows AddZeilen.
    m_druckDaten.SetZellenFlags(0, 0, kZelleFett);
}

DialogTemplate CV_Wasserdlkb::Vorlage(int dialogId) const
{
    return vorlageAus(m_vorlagen, dialogId);
}

std::unique_ptr<CVirtVersuch> createVersuch(int pruefart, int variante, const SeitenVorlagen& vorlagen)
{
    // Searches with find because operator[] would insert an empty factory for an unknown type, and
    // calling that would throw instead of giving null.
    const auto it = fabriken().find(pruefart);
    return it != fabriken().end() ? it->second(variante, vorlagen) : nullptr;
}

VersuchFabrik registerVersuch(int pruefart, VersuchFabrik fabrik)
{
    // For a type not yet registered, operator[] inserts an empty factory, and that is what the
    // caller gets back. The moved-from entry is overwritten or erased below, so no empty factory
    // stays in the map. Passing the returned value to a second call restores the earlier state: a
    // factory is put back, an empty one removes the entry.
    VersuchFabrik vorher = std::move(fabriken()[pruefart]);
    if (fabrik)
        fabriken()[pruefart] = std::move(fabrik);
    else
        fabriken().erase(pruefart);
    return vorher;
}

} // namespace testobjects
