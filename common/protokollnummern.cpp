/*
 * Keeps the set of protocol numbers taken within one measure in a side file that several
 * workstations share, one bracketed entry per line. Open or OpenDatei must come first, since it
 * sets the path all other calls work on. Queries answer from the set in memory and reload it when
 * the time stamp of the file differs from the remembered one. Changes run through aendere, which
 * takes a lock, reads the file again, applies the change and writes the whole set back.
 */
#include "common/protokollnummern.h"

#include "common/massnahmen_datei.h"
#include "common/sperrdatei.h"
#include "common/text_helpers.h"
#include "platform/core/files.h"

#include <cerrno>
#include <cstdio>

namespace common {

// Strips blanks at both ends, but no tabs or other white space; a text of blanks alone becomes
// empty. Assign and IsFrei both use it, so " 12-EV " and "12-EV" are the same number.
std::string NummernEintrag(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

namespace {

// Compares the last two characters of the entry: "17-EV" belongs to "EV". An abbreviation longer
// than two characters therefore matches nothing.
bool gehoertZu(const std::string& eintrag, const std::string& kuerzel)
{
    const std::string ende = eintrag.size() <= 2 ? eintrag : eintrag.substr(eintrag.size() - 2);
    return ende == kuerzel;
}

} // namespace

// Takes the first bracketed field of each line, skips lines without one and merges duplicates. The
// last line needs no line end.
std::set<std::string> ParseProtokollnummern(std::string_view text)
{
    std::set<std::string> eintraege;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        auto ende = text.find('\n', pos);
        if (ende == std::string_view::npos)
            ende = text.size();
        std::string eintrag = GetFeld(text.substr(pos, ende - pos), '[', ']', 0);
        if (!eintrag.empty())
            eintraege.insert(std::move(eintrag));
        pos = ende + 1;
    }
    return eintraege;
}

void CProtokollnummern::Open(const std::string& massnahmeId, const CPfade& pfade)
{
    OpenDatei(std::filesystem::path(pfade.GetPfad(kPfadRuntime)) / ("protNrn." + massnahmeId));
}

void CProtokollnummern::OpenDatei(const std::filesystem::path& datei)
{
    m_datei = datei;
    Load();
}

// If the file cannot be read, the set and the remembered time stay as they were. If only its time
// cannot be read, the new set is kept but the result is false.
bool CProtokollnummern::Load()
{
    auto text = platform::readTextFile(m_datei, platform::Links::Refuse);
    if (!text)
        return false;
    m_eintraege = ParseProtokollnummern(text.value());
    std::error_code ec;
    const auto zeit = std::filesystem::last_write_time(m_datei, ec);
    if (ec)
        return false;
    m_geaendert = zeit;
    return true;
}

// Any difference in time counts, an older file too. A time that cannot be read, or a file not
// loaded yet, also counts as changed, so that a reload is tried.
bool CProtokollnummern::IsChanged() const
{
    std::error_code ec;
    const auto zeit = std::filesystem::last_write_time(m_datei, ec);
    return ec || !m_geaendert || zeit != *m_geaendert;
}

void CProtokollnummern::reloadIfChanged()
{
    if (IsChanged())
        Load();
}

// One more than the highest number in use; gaps are not filled. With "3-EV", "7-EV" and "9999-EV"
// the result is 8, because numbers above 9998 are passed over, which keeps the result at 9999 or
// below. Nothing is reserved here; that takes Assign.
int CProtokollnummern::GetNaechsteNummer(const std::string& kuerzel)
{
    reloadIfChanged();
    int max = 0;
    for (const auto& eintrag : m_eintraege) {
        if (!gehoertZu(eintrag, kuerzel))
            continue;
        const int n = leadingInt(eintrag.substr(0, eintrag.find('-')));
        if (n > max && n <= 9998)
            max = n;
    }
    return max + 1;
}

// Appends without clearing the list. The order is that of text, so "10-EV" comes before "2-EV".
void CProtokollnummern::GetNummern(std::vector<std::string>& nummern, const std::string& kuerzel)
{
    reloadIfChanged();
    for (const auto& eintrag : m_eintraege)
        if (gehoertZu(eintrag, kuerzel))
            nummern.push_back(eintrag);
}

// A snapshot without the lock: another workstation may take the number right afterwards, so the
// result of Assign is what counts.
bool CProtokollnummern::IsFrei(const std::string& eintrag)
{
    reloadIfChanged();
    return m_eintraege.count(NummernEintrag(eintrag)) == 0;
}

std::filesystem::path ProtokollnummernSperre(const std::filesystem::path& datei)
{
    std::filesystem::path pfad = datei;
    // Appended to the full name, because the measure's identifier follows the dot and would be
    // lost if the extension were replaced.
    pfad += ".sperre";
    return pfad;
}

std::filesystem::path CProtokollnummern::GetSperrPfad() const
{
    return ProtokollnummernSperre(m_datei);
}

// False has two meanings: with m_schreibfehler set, the lock or the write failed; without it, the
// change itself declined and the file was left alone.
bool CProtokollnummern::aendere(const std::function<bool(std::set<std::string>&)>& aenderung)
{
    m_schreibfehler.reset();
    auto sperre = Sperrdatei::nehmen(GetSperrPfad(), {{"datei", m_datei.filename().string()}});
    if (!sperre) {
        std::fprintf(stderr, "protocol numbers not changed, %s: %s\n", sperre.error().path.c_str(),
                     sperre.error().message.c_str());
        m_schreibfehler = sperre.error();
        return false;
    }
    // What another workstation wrote up to now counts; a file that cannot be read keeps the set
    // last read.
    (void)Load();
    if (!aenderung(m_eintraege))
        return false;
    // The lock may have been taken over while the change was worked out; writing then would
    // overwrite what its new holder saved.
    if (!sperre.value().istNochUnsere()) {
        m_schreibfehler = platform::Error{EBUSY, "lock taken over", GetSperrPfad().string()};
        return false;
    }
    return write();
}

// Refuses a number that is already in the set, even when neu equals alt. The new number goes in
// and the old one out in a single write, so a renumbering is not stored half done.
bool CProtokollnummern::Assign(const std::string& neu, const std::string& alt)
{
    const std::string eintrag = NummernEintrag(neu);
    return aendere([&](std::set<std::string>& eintraege) {
        if (eintraege.count(eintrag))
            return false;
        eintraege.insert(eintrag);
        if (!alt.empty())
            eintraege.erase(alt);
        return true;
    });
}

// An entry that is not there is no failure; the file is written all the same.
bool CProtokollnummern::Remove(const std::string& eintrag)
{
    return aendere([&](std::set<std::string>& eintraege) {
        eintraege.erase(eintrag);
        return true;
    });
}

bool CProtokollnummern::UebernimmGespeicherte(const std::filesystem::path& arbeitskopie)
{
    // The side file holds the numbers this workstation's overview saw when it opened the measure
    // and what its editors reserved since; an editor of another workstation that outlived its
    // browser may have saved a number into the measure file meanwhile.
    const auto gespeichert = LeseGespeicherteProtokollnummern(arbeitskopie);
    if (!gespeichert)
        return false;
    bool fehlte = false;
    const bool geschrieben = aendere([&](std::set<std::string>& vorhanden) {
        for (const std::string& e : *gespeichert)
            fehlte = vorhanden.insert(e).second || fehlte;
        return fehlte;
    });
    return geschrieben || !fehlte;
}

// Writes the whole set in the form ParseProtokollnummern reads, so it must run under the lock and
// after a fresh load, as aendere does.
bool CProtokollnummern::write()
{
    std::string text;
    for (const auto& eintrag : m_eintraege)
        text += "[" + eintrag + "]\n";
    if (auto geschrieben = platform::writeTextFile(m_datei, text); !geschrieben) {
        m_schreibfehler = geschrieben.error();
        return false;
    }
    // Our own write is not a change made by another program.
    std::error_code ec;
    const auto zeit = std::filesystem::last_write_time(m_datei, ec);
    // If the time cannot be read, the old one stays, and the next query simply loads the file
    // again.
    if (!ec)
        m_geaendert = zeit;
    return true;
}

} // namespace common
