/*
 * Builds a plain-text list of the layouts, templates, test objects and key-data readers registered
 * in the running program, and adds a line if the embedded scripts do not fit.
 */
#include "pages/base/inventar.h"

#include "common/pruefart_eckdaten.h"
#include "common/pruefarten.h"
#include "platform/resources/resource_set.h"
#include "renderer/druck_kontext.h"
#include "testobjects/versuche.h"

namespace pages::base {

std::string DruckInventar()
{
    std::string text;
    for (int code : renderer::registrierteLayouts())
        text += "layout " + std::to_string(code) + "\n";

    // Every test object is made once with the program's templates; it asks for those of its
    // print table.
    const platform::ResourceSet& resourcen = platform::programResources();
    for (const common::Pruefart& zeile : common::Pruefarten()) {
        // Appends to the text while createVersuch runs, so the template lines of a row stand
        // before its versuch line. A missing template is noted as fehlt and answered with a
        // default-constructed one.
        const testobjects::SeitenVorlagen vorlagen = [&](int id) {
            const auto* vorlage = resourcen.dialogTemplate(id);
            text += "vorlage " + std::to_string(zeile.pruefart) + " " + std::to_string(zeile.variante) + " " +
                    std::to_string(id) + (vorlage ? " da\n" : " fehlt\n");
            return vorlage ? testobjects::DialogTemplate(*vorlage) : testobjects::DialogTemplate();
        };
        // A null result adds no versuch line, but the templates asked for on the way stay listed.
        if (testobjects::createVersuch(zeile.pruefart, zeile.variante, vorlagen))
            text += "versuch " + std::to_string(zeile.pruefart) + " " + std::to_string(zeile.variante) + "\n";
    }
    for (int pruefart : common::registrierteEckdaten())
        text += "eckdaten " + std::to_string(pruefart) + "\n";

    if (const auto geprueft = platform::checkEmbeddedScripts(); !geprueft)
        text += "skriptfehler " + geprueft.error().message + "\n";
    return text;
}

} // namespace pages::base
