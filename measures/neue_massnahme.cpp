#include "measures/neue_massnahme.h"

#include "common/massnahmen_datei.h"
#include "measures/kopfsatz.h"
#include "measures/massnahmen_aenderung.h"
#include "measures/massnahmen_liste.h"
#include "platform/core/atomic_file.h"
#include "platform/core/files.h"
#include "platform/core/system.h"
#include "platform/xml/xml_document.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace measures {

namespace {

bool IstBuchstabeOderZiffer(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

std::string DateinamenBasis(std::string_view name)
{
    std::string basis;
    for (char c : name)
        if (IstBuchstabeOderZiffer(c))
            basis += c;
    return basis;
}

bool IstGueltigeBasis(std::string_view basis)
{
    if (basis.empty())
        return false;
    for (char c : basis)
        if (!IstBuchstabeOderZiffer(c) && c != '_')
            return false;
    return true;
}

bool DateinameBelegt(const std::filesystem::path& ordner, const std::string& basis)
{
    const std::string name = basis + ".lor";
    std::error_code ec;
    if (std::filesystem::exists(ordner / name, ec) || std::filesystem::is_symlink(ordner / name, ec))
        return true;
    // A working copy of any workstation: the measure it belongs to may not be written back yet.
    const std::string kopie = name + "{";
    for (std::filesystem::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec))
        if (it->path().filename().string().rfind(kopie, 0) == 0)
            return true;
    return false;
}

std::optional<std::string> EindeutigeBasis(const std::filesystem::path& ordner, std::string basis)
{
    for (int versuch = 0; versuch < kNamensVersuche; ++versuch) {
        if (!DateinameBelegt(ordner, basis))
            return basis;
        basis += "_";
    }
    return std::nullopt;
}

std::string NeueMassnahmeBytes(const std::string& id, const std::string& name, const std::string& praefix)
{
    using platform::XmlDocument;
    const std::string metadaten = "<metadaten><ID>" + XmlDocument::escapeText(id) + "</ID><bezeichnung>" +
                                  XmlDocument::escapeText(name) + "</bezeichnung><protNrPraefix>" +
                                  XmlDocument::escapeText(praefix) +
                                  "</protNrPraefix><notiz /><weitereNotiz /><auftraggeber/><auftragnr /> "
                                  "<datumAngelegt /><datumBeendet /> <ausfueFirma /><fusstext/><metameta "
                                  "/></metadaten>\r\n";
    std::string bytes;
    // A fixed text far below the limit.
    (void)common::appendSatzBytes(bytes, common::kSatzKopf, KopfsatzText());
    if (!common::appendSatzBytes(bytes, common::kSatzMetadaten, metadaten))
        return {};
    // Fixed texts far below the limit.
    (void)common::appendSatzBytes(bytes, common::kSatzTitelListe, "<titel_liste />\r\n");
    (void)common::appendSatzBytes(bytes, common::kSatzVorgabedaten, "<vorgabedaten />\r\n");
    return bytes;
}

platform::Result<void> LegeMassnahmenDateiAn(const std::filesystem::path& ordner, const std::string& dateiname,
                                             const Workstation& workstation, const std::string& bytes)
{
    const std::filesystem::path datei = ordner / dateiname;
    const std::filesystem::path kopie = ArbeitskopiePfad(datei, workstation);
    if (auto r = platform::createExclusive(kopie, bytes); !r)
        return r;
    // The measure file is written beside its name first and then given it: another workstation
    // that lists the folder meanwhile never sees it half written, and a name taken in the meantime
    // is never written over. The computer's name keeps two workstations whose programs have the
    // same process number out of each other's file.
    const std::filesystem::path neu =
        datei.string() + ".neu." + platform::computerName() + "." + std::to_string(::getpid());
    platform::removeRetrying(neu, std::chrono::seconds(2)); // left by an earlier process of that number
    auto r = platform::createExclusive(neu, bytes);
    if (r)
        r = BenenneMassnahmenDatei(neu, datei);
    platform::removeRetrying(neu, std::chrono::seconds(2)); // gone already where it took the name
    if (!r)
        platform::removeRetrying(kopie, std::chrono::seconds(2)); // the working copy of a measure never made
    return r;
}

} // namespace measures
