#include "measures/titel_befehle.h"

#include "measures/massnahmedaten.h"
#include "platform/core/cp1252_literal.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace measures {

std::string FolgeSekunde(const std::string& zeitstempel)
{
    if (zeitstempel.size() != 12 || zeitstempel.find_first_not_of("0123456789") != std::string::npos)
        return {};
    const auto zahl = [&](int pos) { return std::atoi(zeitstempel.substr(std::size_t(pos), 2).c_str()); };
    std::tm t{};
    t.tm_year = 100 + zahl(0);
    t.tm_mon = zahl(2) - 1;
    t.tm_mday = zahl(4);
    t.tm_hour = zahl(6);
    t.tm_min = zahl(8);
    t.tm_sec = zahl(10);
    // Calendar arithmetic in UTC: no summer-time hour is skipped or doubled.
    const std::time_t sekunden = ::timegm(&t) + 1;
    std::tm neu{};
    if (!::gmtime_r(&sekunden, &neu))
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d", neu.tm_year % 100, neu.tm_mon + 1, neu.tm_mday,
                  neu.tm_hour, neu.tm_min, neu.tm_sec);
    return text;
}

std::string FreieTitelID(const CMassnahme& massnahme, std::string zeitstempel)
{
    std::string name, level, notiz;
    while (massnahme.FindTitel(zeitstempel, name, level, notiz)) {
        std::string weiter = FolgeSekunde(zeitstempel);
        if (weiter.empty())
            break;
        zeitstempel = std::move(weiter);
    }
    return zeitstempel;
}

std::string BereinigeTitelname(std::string_view name)
{
    std::string text = TrimWeiss(name);
    for (char& c : text)
        if (c == '|')
            c = ' ';
    return TrimWeiss(text);
}

std::string TitelEntfernenVerweigert(const CMassnahme& massnahme, const std::string& titelID)
{
    if (titelID == "0")
        return kMassnahmeNichtEntfernbar;
    if (massnahme.CountProtokolleRekursiv(titelID) >= 1)
        return kTitelHatProtokolle;
    std::vector<std::string> unter;
    if (massnahme.GetUntertitel(titelID, unter) && !unter.empty())
        return kTitelHatUntertitel;
    return {};
}

namespace titelbaum {

namespace {

std::string MitEbene(const std::string& eintrag, int ebene)
{
    auto teile = TitelTeile(eintrag);
    teile[2] = std::to_string(ebene);
    return TitelEintrag(teile);
}

// The end (exclusive) of the block of entry s: s and the entries after it of greater level.
int BlockEnde(const std::vector<std::string>& liste, int s)
{
    const int ebene = TitelEbene(liste[std::size_t(s)]);
    int e = s + 1;
    while (e < int(liste.size()) && TitelEbene(liste[std::size_t(e)]) > ebene)
        ++e;
    return e;
}

// Moves the block of s directly before the target entry or directly behind the target entry
// itself, adding d to the block's levels; the index of the block's first entry afterwards.
int Verschiebe(std::vector<std::string>& liste, int s, int ziel, bool davor, int d)
{
    const int e = BlockEnde(liste, s);
    std::vector<std::string> block(liste.begin() + s, liste.begin() + e);
    if (d != 0)
        for (std::string& eintrag : block)
            eintrag = MitEbene(eintrag, TitelEbene(eintrag) + d);
    std::vector<std::string> rest(liste.begin(), liste.begin() + s);
    rest.insert(rest.end(), liste.begin() + e, liste.end());
    const int z = ziel < s ? ziel : ziel - (e - s);
    const int pos = davor ? z : z + 1;
    rest.insert(rest.begin() + pos, block.begin(), block.end());
    liste = std::move(rest);
    return pos;
}

bool Gueltig(const std::vector<std::string>& liste, int s)
{
    return s >= 0 && s < int(liste.size());
}

} // namespace

std::vector<std::string> Eintraege(const CMassnahme& massnahme)
{
    std::vector<std::string> ids, liste;
    massnahme.GetUntertitel("0", ids);
    for (const std::string& id : ids) {
        std::string name, level, notiz;
        massnahme.GetTitel(id, name, level, notiz);
        liste.push_back(TitelEintrag({id, name, level, notiz}));
    }
    return liste;
}

int MitGeschwisterDrueber(std::vector<std::string>& liste, int s)
{
    if (!Gueltig(liste, s))
        return -1;
    const int ebene = TitelEbene(liste[std::size_t(s)]);
    for (int k = s - 1; k >= 0; --k) {
        const int e = TitelEbene(liste[std::size_t(k)]);
        if (e < ebene)
            return -1;
        if (k == 0)
            return Verschiebe(liste, s, 0, true, 0);
        if (e == ebene)
            return Verschiebe(liste, s, k - 1, false, 0);
    }
    return -1;
}

int MitGeschwisterDrunter(std::vector<std::string>& liste, int s)
{
    if (!Gueltig(liste, s))
        return -1;
    const int ebene = TitelEbene(liste[std::size_t(s)]);
    int ziel = -1;
    for (int k = s + 1; k < int(liste.size()); ++k) {
        const int e = TitelEbene(liste[std::size_t(k)]);
        if (ziel < 0) {
            if (e > ebene)
                continue; // s's own sub-titles
            if (e < ebene)
                return -1;
            ziel = k; // the sibling below
            continue;
        }
        if (e <= ebene)
            break;
        ziel = k; // the sibling's sub-titles
    }
    return ziel < 0 ? -1 : Verschiebe(liste, s, ziel, false, 0);
}

int EbeneHoeher(std::vector<std::string>& liste, int s)
{
    if (!Gueltig(liste, s))
        return -1;
    const int ebene = TitelEbene(liste[std::size_t(s)]);
    if (ebene == 1)
        return -1;
    // The first entry after s of a lower level, at the latest the end: the title goes behind
    // its parent's whole sub-tree.
    for (int k = s + 1; k <= int(liste.size()); ++k) {
        if (k == int(liste.size()) || TitelEbene(liste[std::size_t(k)]) < ebene) {
            if (k == int(liste.size()) && ebene < 1)
                return -1; // no level below it: nothing to do
            liste.push_back("99999999|dummi|1|");
            const int pos = Verschiebe(liste, s, k, true, -1);
            liste.pop_back();
            return pos;
        }
    }
    return -1;
}

int EbeneTiefer(std::vector<std::string>& liste, int s)
{
    if (!Gueltig(liste, s) || s == 0)
        return -1;
    if (TitelEbene(liste[std::size_t(s - 1)]) < TitelEbene(liste[std::size_t(s)]))
        return -1;
    return Verschiebe(liste, s, s - 1, false, 1);
}

std::set<std::string> IDs(const std::vector<std::string>& liste)
{
    std::set<std::string> ids;
    for (const std::string& e : liste)
        ids.insert(TitelTeile(e)[0]);
    return ids;
}

bool GleicheTitel(const std::vector<std::string>& liste, const std::set<std::string>& ids)
{
    if (liste.size() != ids.size())
        return false;
    return IDs(liste) == ids;
}

std::string Anzeige(const std::string& eintrag)
{
    const int ebene = TitelEbene(eintrag);
    return std::string(ebene > 1 ? std::size_t(ebene - 1) * 7 : 0, ' ') + cp1252<"·"> + TitelTeile(eintrag)[1];
}

} // namespace titelbaum

} // namespace measures
