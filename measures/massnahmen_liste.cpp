#include "measures/massnahmen_liste.h"

#include "common/crc32.h"
#include "common/lock_line.h"
#include "common/massnahmen_datei.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "common/uebergabe_datei.h"
#include "measures/aktionslog.h"
#include "measures/massnahmen_aenderung.h"
#include "platform/core/atomic_file.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <thread>

namespace measures {

namespace {

constexpr const char* kStandEndung = ".stand";

// "crc size" of the measure file the working copy was taken from.
std::string DateiStand(const fs::path& datei)
{
    std::uint32_t crc = 0;
    if (common::CalcFileCrc32(datei.c_str(), crc) != 0)
        return {};
    std::error_code ec;
    const auto size = fs::file_size(datei, ec);
    if (ec)
        return {};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%08x %llu", crc, static_cast<unsigned long long>(size));
    return buf;
}

std::string Bytes(const fs::path& datei)
{
    auto r = platform::readBinaryFile(datei);
    return r ? std::move(r.value()) : std::string();
}

// The live records of both files are the same (the copy holds nothing the measure file lacks).
bool GleicheLebendeSaetze(const fs::path& kopie, const fs::path& datei, const fs::path& tmpOrdner)
{
    std::error_code ec;
    if (fs::file_size(kopie, ec) == fs::file_size(datei, ec) && !ec && Bytes(kopie) == Bytes(datei))
        return true;
    if (!common::CheckMassnahmenDatei(kopie))
        return false;
    const std::string basis = kopie.filename().string();
    const fs::path a = tmpOrdner / (basis + ".vergleich1");
    const fs::path b = tmpOrdner / (basis + ".vergleich2");
    const bool gleich =
        common::CompactMassnahmenDatei(kopie, a) && common::CompactMassnahmenDatei(datei, b) && Bytes(a) == Bytes(b);
    platform::removeRetrying(a, std::chrono::seconds(2));
    platform::removeRetrying(b, std::chrono::seconds(2));
    return gleich;
}

// Reads the measure file whole, held without sharing (another workstation may hold it for a
// moment while it writes a change: waited for), and brings the working copy up to those bytes.
// A copy whose stored checksum is that of the bytes holds them already and stays. Bytes that lade
// refuses leave copy and checksum as they are (kFehlerBeschaedigt).
platform::Result<std::string> KopiereWennNoetig(const fs::path& datei, const fs::path& kopie, bool ordnerSpaeter,
                                                const LadePruefung& lade)
{
    const fs::path pruefPfad = ArbeitskopiePruefsummenPfad(kopie.string());
    platform::Error letzter = platform::makeError(EINVAL, "no tries", kopie.string());
    for (int versuch = 0; versuch < 100; ++versuch) {
        if (versuch > 0) {
            if (!IstVoruebergehenderFehler(letzter.code))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        auto quelle = platform::ExclusiveFile::open(datei, platform::ExclusiveFile::Mode::Read);
        if (!quelle) {
            letzter = quelle.error();
            continue;
        }
        auto groesse = quelle.value().size();
        if (!groesse) {
            letzter = groesse.error();
            continue;
        }
        std::string bytes(static_cast<std::size_t>(groesse.value()), '\0');
        auto gelesen = quelle.value().read(bytes.data(), bytes.size());
        if (!gelesen) {
            letzter = gelesen.error();
            continue;
        }
        bytes.resize(gelesen.value());
        // Let go at once: a share that renames no open file would hold another workstation's
        // save of the measure file off while this one writes its copy.
        quelle.value().close();
        if (lade && !lade(bytes))
            return platform::makeError(common::kFehlerBeschaedigt, "measure file refused", datei.string());
        char stand[48];
        std::snprintf(stand, sizeof stand, "%08x %zu", common::CalcBufferCrc32(bytes.data(), bytes.size()),
                      bytes.size());
        std::error_code ec;
        const bool kopieDa = fs::is_regular_file(kopie, ec);
        if (kopieDa) {
            const auto gemerkt = platform::readFirstLine(pruefPfad, platform::Links::Refuse);
            if (gemerkt && gemerkt.value() == stand)
                return bytes;
        }
        // A program reading the copy holds it for a moment: waited for, as for the source.
        std::optional<platform::ExclusiveFile> ziel;
        if (kopieDa) {
            auto gehalten = platform::ExclusiveFile::open(kopie, platform::ExclusiveFile::Mode::Read);
            if (!gehalten && gehalten.error().code == EBUSY) {
                letzter = gehalten.error();
                continue;
            }
            if (gehalten)
                ziel = std::move(gehalten.value());
        }
        // Nobody reads the copy now; it is let go before the new one takes its name, which a share
        // that renames no open file would refuse while it is held.
        ziel.reset();
        // Until the new checksum stands, none: a copy is never taken for one it is not.
        platform::removeRetrying(pruefPfad, std::chrono::seconds(2));
        auto geschrieben = ordnerSpaeter ? platform::writeFileAtomicFolderLater(kopie, bytes)
                                         : platform::writeFileAtomic(kopie, bytes);
        if (!geschrieben) {
            letzter = geschrieben.error();
            continue;
        }
        // Without the checksum the copy is not trusted next time and is made again.
        (void)platform::writeFileIfChanged(pruefPfad, stand);
        return bytes;
    }
    return letzter;
}

std::string Item(const std::string& text, int n)
{
    return common::GetToken(text, '|', n);
}

// Why a measure file is not even looked at, for the user; empty when it may be loaded.
// A file's name as the messages show it: Windows-1252 text, where the file system names it in
// UTF-8.
std::string AnzeigeName(const fs::path& datei)
{
    return platform::nativeToCp1252(datei.filename().string());
}

std::string UmfangHinweis(const fs::path& datei)
{
    const auto umfang = common::PruefeMassnahmenDateiUmfang(datei);
    if (umfang)
        return {};
    const std::string name = AnzeigeName(datei);
    switch (umfang.error().code) {
    case EFBIG:
        return cp1252<"Die Maßnahmendatei \""> + name +
               cp1252<"\" ist 2 GB groß oder größer und kann nicht gelesen werden. Sie wird nicht geladen.">;
    case ENODATA:
        return cp1252<"Die Maßnahmendatei \""> + name +
               cp1252<"\" enthält eine Lücke (einen nie geschriebenen Bereich) und ist beschädigt. Sie wird nicht "
                      "geladen.">;
    default:
        return cp1252<"Die Maßnahmendatei \""> + name +
               "\" kann nicht gelesen werden: " + common::FehlerGrund(umfang.error()) + " Sie wird nicht geladen.";
    }
}

// A measure file whose records cannot be read: named, with what happens to it (folge), and that the
// file itself stays as it is.
// A measure read for the overview, made anew for each read: from the bytes just read for its
// working copy (indexed before the copy is written, so that a damaged file gets no copy), or from
// the copy where that stayed as it was.
struct Einlesen {
    Einlesen(std::function<std::unique_ptr<CMassnahme>()> neueMassnahme, fs::path kopiePfad)
        : neu(std::move(neueMassnahme)), kopie(std::move(kopiePfad))
    {
    }

    std::function<std::unique_ptr<CMassnahme>()> neu;
    fs::path kopie;
    std::unique_ptr<CMassnahme> massnahme;
    bool beschaedigt = false;

    bool ausGelesenem(const std::string& bytes)
    {
        massnahme = neu();
        beschaedigt = !massnahme->OpenGelesen(kopie.string(), bytes) || !massnahme->IstLesbar();
        return !beschaedigt;
    }
    // pruefen: the copy's checksum is checked first.
    void ausKopie(bool pruefen)
    {
        massnahme = neu();
        beschaedigt = (pruefen && !common::CheckMassnahmenDatei(kopie)) || !massnahme->Open(kopie.string()) ||
                      !massnahme->IstLesbar();
    }
};

std::string BeschaedigtText(const std::string& name, const std::string& folge)
{
    return cp1252<"Die Maßnahmendatei \""> + platform::nativeToCp1252(name) + cp1252<"\" ist beschädigt und "> + folge +
           cp1252<". Die Datei selbst bleibt unverändert.">;
}

std::string Sortierschluessel(std::uint32_t sortierung)
{
    static const char* const kElemente[] = {"bezeichnung", "auftraggeber", "ausfueFirma", "auftragnr", "protNrPraefix"};
    return kElemente[sortierung <= 4 ? sortierung : 0];
}

} // namespace

bool IstVoruebergehenderFehler(int fehler)
{
    return fehler == EBUSY || fehler == EAGAIN || fehler == EINTR || fehler == ETXTBSY || fehler == ESTALE;
}

std::string ReserviereLaufZeitstempel(const fs::path& runtimeOrdner, const platform::Clock& clock)
{
    return common::ReserviereZeitstempel(runtimeOrdner, kLaufEndung, clock);
}

fs::path ArbeitskopiePfad(const fs::path& massnahmenDatei, const Workstation& workstation)
{
    return fs::path(massnahmenDatei.string() + workstation.marker());
}

bool ErneuereArbeitskopie(const fs::path& datei, const Workstation& workstation, const fs::path& tmpOrdner,
                          const std::string& zeitstempel, std::string& hinweis, const WriteBackSettings& schreiben,
                          std::optional<std::string>* gelesen, bool ordnerSpaeter, std::string* nichtGeladen,
                          const LadePruefung& lade)
{
    if (gelesen)
        gelesen->reset();
    const fs::path kopie = ArbeitskopiePfad(datei, workstation);
    const fs::path stand = kopie.string() + kStandEndung;
    const std::string name = AnzeigeName(datei);
    std::error_code ec;
    const bool kopieDa = fs::exists(kopie, ec);

    // Own changes that could not be written yet: written now, field by field, into the measure
    // file as it is; while that is not possible the copy stays as it is.
    const bool offenDa = kopieDa && fs::exists(kopie.string() + ".offen", ec);
    if (offenDa) {
        CMassnahme offen(workstation);
        offen.SetWriteBackSettings(schreiben);
        if (!offen.Open(kopie.string()) || !offen.IstLesbar()) {
            // The copy cannot be read any more: kept aside, whole, rather than overwritten (its
            // open fields would go into the measure file empty).
            const fs::path aufbewahrt = kopie.string() + "." + zeitstempel + ".ungesichert";
            fs::rename(kopie, aufbewahrt, ec);
            platform::removeRetrying(kopie.string() + ".offen", std::chrono::seconds(2));
            hinweis = cp1252<"Die Arbeitskopie der Maßnahme \""> + name +
                      cp1252<"\" enthielt Änderungen, die nicht mehr gelesen werden konnten; sie wurde als\n\""> +
                      AnzeigeName(aufbewahrt) + "\"\naufbewahrt.";
        } else if (!offen.CommitWorkingCopy()) {
            hinweis = cp1252<"Die Änderungen der Maßnahme \""> + name +
                      cp1252<"\" konnten noch nicht in die Maßnahmendatei geschrieben werden.\nSie bleiben in der "
                             "Arbeitskopie und werden mit der nächsten Änderung oder beim nächsten Start geschrieben.">;
            return true;
        }
    } else if (kopieDa && fs::exists(stand, ec) && !GleicheLebendeSaetze(kopie, datei, tmpOrdner)) {
        // A copy left by an earlier version, which wrote whole copies back: written back only
        // when the measure file is still the one it was taken from, under the measure lock.
        const auto gemerkt = platform::readFirstLine(stand);
        bool zurueck = false;
        if (gemerkt && !gemerkt.value().empty() && common::CheckMassnahmenDatei(kopie)) {
            const SchreibUmgebung umgebung{schreiben.lockOrdner, schreiben.zeiten, schreiben.ops};
            auto r = AendereMassnahmenDatei(datei, umgebung, [&](MassnahmenBild& bild) {
                if (gemerkt.value() != DateiStand(datei))
                    return false;
                auto quelle = platform::ExclusiveFile::open(kopie, platform::ExclusiveFile::Mode::Read);
                if (!quelle)
                    return false;
                auto inhalt = common::readMassnahmenInhalt(quelle.value(), kopie);
                if (!inhalt)
                    return false;
                bild.SetzeInhalt(std::move(inhalt.value()));
                zurueck = true;
                return true;
            });
            zurueck = zurueck && r.ok();
        }
        if (!zurueck) {
            // The measure file holds what other workstations saved since; the copy is kept
            // aside, whole, for the user to look at.
            const fs::path aufbewahrt = kopie.string() + "." + zeitstempel + ".ungesichert";
            fs::rename(kopie, aufbewahrt, ec);
            if (ec) {
                hinweis = cp1252<"Die Arbeitskopie der Maßnahme \""> + name +
                          cp1252<"\" enthält Veränderungen, die noch nicht in der Maßnahmendatei stehen, und konnte "
                                 "nicht beiseite gelegt werden. Die Maßnahme wird nicht geladen.">;
                return false;
            }
            hinweis = cp1252<"Die Arbeitskopie der Maßnahme \""> + name +
                      cp1252<"\" enthielt Veränderungen, die nicht mehr in die Maßnahmendatei geschrieben wurden.\n"
                             "Die Maßnahmendatei wurde inzwischen verändert und wird neu geladen; die Arbeitskopie "
                             "wurde als\n\""> +
                      AnzeigeName(aufbewahrt) + "\"\naufbewahrt.";
        }
    }
    // Another workstation may hold the measure file for a moment while it writes a change: wait
    // for it rather than leave the measure out of the list.
    // A copy whose own changes were just written into the measure file goes to the disk with its
    // folder at once: an old copy coming back after a power cut would write them again.
    bool abgelehnt = false;
    auto kopiert = KopiereWennNoetig(datei, kopie, ordnerSpaeter && !offenDa, [&](const std::string& bytes) {
        abgelehnt = lade && !lade(bytes);
        return !abgelehnt;
    });
    if (!kopiert) {
        if (hinweis.empty() && !abgelehnt) {
            // Nothing unsaved: the measure is only left out, and said so as such.
            std::string grund = cp1252<"Die Maßnahme \""> + name + "\" konnte nicht geladen werden:\n" +
                                common::FehlerGrund(kopiert.error());
            (nichtGeladen ? *nichtGeladen : hinweis) = std::move(grund);
        }
        return false;
    }
    platform::removeRetrying(stand, std::chrono::seconds(2));
    if (gelesen)
        *gelesen = std::move(kopiert.value());
    return true;
}

CMassnahmenListe::~CMassnahmenListe() = default;

void CMassnahmenListe::LoadMassnahmen(const LadeOptionen& o, std::vector<std::string>& hinweise)
{
    m_zeilen.clear();
    m_massnahmen.clear();
    m_nichtGeladen.clear();
    int zaehler = 11;
    for (const std::string& name : platform::findFiles(o.massnahmenOrdner, "*.lor")) {
        // Exactly ".lor": neither working copies nor other spellings of the extension.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".lor") != 0)
            continue;
        if (o.ausgeblendet.count(name))
            continue;
        const fs::path datei = o.massnahmenOrdner / name;
        // Looked at before anything is copied or read.
        if (std::string grund = UmfangHinweis(datei); !grund.empty()) {
            m_nichtGeladen.push_back(std::move(grund));
            continue;
        }
        std::string hinweis;
        WriteBackSettings schreiben;
        schreiben.lockOrdner = o.lockOrdner;
        schreiben.zeiten = o.zeiten;
        std::optional<std::string> gelesen;
        std::string grund;
        // Before it is read: a save of another workstation after this shows as another state.
        const auto vorDemLesen = ZustandVon(datei.string());
        const fs::path kopie = ArbeitskopiePfad(datei, o.workstation);
        const auto bekannt = o.laufIDs.find(common::cleanLockValue(name));
        Einlesen einlesen{[&] {
                              auto m = std::make_unique<CMassnahme>(o.workstation);
                              m->SetWriteBackSettings(schreiben);
                              m->SetLaufID(bekannt != o.laufIDs.end() ? bekannt->second
                                                                      : o.zeitstempel + "_" + std::to_string(zaehler));
                              return m;
                          },
                          kopie};
        const bool kopiert =
            ErneuereArbeitskopie(datei, o.workstation, o.runtimeOrdner, o.zeitstempel, hinweis, schreiben, &gelesen,
                                 true, &grund, [&](const std::string& bytes) { return einlesen.ausGelesenem(bytes); });
        if (!hinweis.empty())
            hinweise.push_back(hinweis);
        if (!grund.empty())
            m_nichtGeladen.push_back(std::move(grund));
        // The copy was kept as it was (own changes not yet written): read from the disk.
        if (kopiert && !gelesen)
            einlesen.ausKopie(true);
        std::unique_ptr<CMassnahme>& m = einlesen.massnahme;
        if (einlesen.beschaedigt) {
            // Left out of the list, but never silently: the user would take it for lost.
            m_nichtGeladen.push_back(BeschaedigtText(name, "wird nicht geladen"));
            continue;
        }
        if (!kopiert)
            continue;
        if (bekannt == o.laufIDs.end()) {
            // A side file not written keeps its last numbers: a number it lacks is still refused when a protocol is
            // saved.
            (void)WriteProtNrnDatei(*m, o.runtimeOrdner);
        } else {
            // The editors of the earlier run still use this file: a number one of them reserved
            // for a protocol not yet saved stays taken.
            const std::vector<std::string> nummern = ProtNrnEintraege(*m);
            // A side file not written keeps its last numbers: a number it lacks is still refused when a protocol is
            // saved.
            (void)WriteProtNrnDatei(*m, o.runtimeOrdner, &nummern);
        }
        // Defaults not written keep their last state until the measure's next change; they only prefill the editors.
        (void)m->WriteVorgabedatenDatei(VorgabedatenPfad(*m, o.runtimeOrdner).string());
        m->SetGelesenerZustand(vorDemLesen, gelesen.has_value());
        m_massnahmen.push_back(std::move(m));
        ++zaehler;
    }
    // The replaced working copies' new names reach the disk together.
    platform::flushFolder(o.massnahmenOrdner);

    const std::string element = Sortierschluessel(o.sortierung);
    std::stable_sort(m_massnahmen.begin(), m_massnahmen.end(), [&](const auto& a, const auto& b) {
        return platform::upper1252(a->GetMetadatum(element)) < platform::upper1252(b->GetMetadatum(element));
    });

    for (const auto& m : m_massnahmen) {
        Zeile z;
        z.info = std::make_unique<ZEILENINFO>();
        z.info->massnahme = m.get();
        z.info->titelID = "0";
        m_zeilen.push_back(std::move(z));
    }
    FillMassnahmenListe();
}

std::string NameUndOrt(const std::string& adresse)
{
    std::string text = Item(adresse, 0) + ", " + Item(adresse, 2);
    while (!text.empty() && (text.back() == ',' || text.back() == ' '))
        text.pop_back();
    return text;
}

namespace {

void SetzeMassnahmenTexte(Zeile& z, const CMassnahme& m)
{
    z.texte[0] = "0|" + std::to_string(m.CountProtokolleUnterTitel("0")) + "|" + m.GetMetadatum("bezeichnung");
    z.texte[1] = std::to_string(m.CountProtokolle("0"));
    z.texte[2] = NameUndOrt(m.GetMetadatum("auftraggeber"));
    z.texte[3] = NameUndOrt(m.GetMetadatum("ausfueFirma"));
    z.texte[4] = m.GetMetadatum("auftragnr");
    z.texte[5] = m.GetMetadatum("protNrPraefix");
    z.texte[6] = m.GetDateiname();
    z.texte[7] = "0";
}

// The rows of the measure's titles, in title order.
std::vector<Zeile> TitelZeilen(CMassnahme& m)
{
    std::vector<Zeile> zeilen;
    m.BuildBaumlinien();
    for (int t = 0; t < m.GetTitelCount(); ++t) {
        std::string id, name, level, notiz;
        m.GetTitel(t, id, name, level, notiz);
        Zeile tz;
        tz.info = std::make_unique<ZEILENINFO>();
        tz.info->massnahme = &m;
        // Level 0 marks the measure rows: a title whose level is no number of at least 1 (only in
        // a damaged list) still counts as a title, or every rebuild would keep it as a measure.
        const int ebene = std::atoi(level.c_str());
        tz.info->ebene = ebene >= 1 ? ebene : 1;
        tz.info->titelID = id;
        tz.info->baumlinien = m.GetBaumlinien(t);
        tz.texte[0] = (ebene >= 1 ? level : std::string("1")) + "|" + std::to_string(m.CountProtokolleUnterTitel(id)) +
                      "|" + name;
        tz.texte[1] = std::to_string(m.CountProtokolle(id));
        tz.texte[7] = id;
        zeilen.push_back(std::move(tz));
    }
    return zeilen;
}

} // namespace

void CMassnahmenListe::FillMassnahmenListe()
{
    std::vector<Zeile> neu;
    for (Zeile& z : m_zeilen) {
        if (z.info->ebene != 0)
            continue;
        CMassnahme& m = *z.info->massnahme;
        Zeile mz;
        mz.info = std::move(z.info);
        SetzeMassnahmenTexte(mz, m);
        const bool auf = mz.info->aufgeklappt != 0;
        neu.push_back(std::move(mz));
        if (!auf)
            continue;
        for (Zeile& tz : TitelZeilen(m))
            neu.push_back(std::move(tz));
    }
    m_zeilen = std::move(neu);
}

std::optional<std::vector<int>> CMassnahmenListe::AktualisiereMassnahme(const CMassnahme* massnahme)
{
    std::vector<int> geaendert;
    for (int i = 0; i < GetZeilenCount(); ++i) {
        Zeile& z = m_zeilen[std::size_t(i)];
        if (z.info->massnahme != massnahme || z.info->ebene != 0)
            continue;
        CMassnahme& m = *z.info->massnahme;
        SetzeMassnahmenTexte(z, m);
        geaendert.push_back(i);
        if (!z.info->aufgeklappt)
            return geaendert;
        // The title rows follow the measure row; the marks and what else they hold stay.
        std::vector<Zeile> titel = TitelZeilen(m);
        const auto erste = std::size_t(i + 1);
        if (erste + titel.size() > m_zeilen.size())
            return std::nullopt;
        for (std::size_t t = 0; t < titel.size(); ++t) {
            Zeile& alt = m_zeilen[erste + t];
            if (alt.info->massnahme != &m || alt.info->titelID != titel[t].info->titelID ||
                alt.info->ebene != titel[t].info->ebene)
                return std::nullopt;
            alt.texte = std::move(titel[t].texte);
            alt.info->baumlinien = std::move(titel[t].info->baumlinien);
            geaendert.push_back(int(erste + t));
        }
        const std::size_t danach = erste + titel.size();
        if (danach < m_zeilen.size() && m_zeilen[danach].info->ebene != 0)
            return std::nullopt;
        return geaendert;
    }
    return std::nullopt;
}

bool CMassnahmenListe::ToggleAufgeklappt(int zeile)
{
    if (zeile < 0 || zeile >= GetZeilenCount() || m_zeilen[zeile].info->ebene != 0)
        return false;
    ZEILENINFO& info = *m_zeilen[zeile].info;
    info.aufgeklappt = info.aufgeklappt ? 0 : 1;
    FillMassnahmenListe();
    return true;
}

std::vector<int> CMassnahmenListe::Markiere(int zeile)
{
    std::vector<std::uint8_t> vorher;
    for (const Zeile& z : m_zeilen) {
        vorher.push_back(z.info->markiert);
        z.info->markiert = 0;
    }
    if (zeile >= 0 && zeile < GetZeilenCount()) {
        const int ebene = m_zeilen[zeile].info->ebene;
        m_zeilen[zeile].info->markiert = 1;
        for (int i = zeile + 1; i < GetZeilenCount() && m_zeilen[i].info->ebene > ebene; ++i)
            m_zeilen[i].info->markiert = 1;
    }
    std::vector<int> geaendert;
    for (int i = 0; i < GetZeilenCount(); ++i)
        if (vorher[i] != m_zeilen[i].info->markiert)
            geaendert.push_back(i);
    return geaendert;
}

Auswahl CMassnahmenListe::GetAuswahl(int zeile) const
{
    Auswahl a;
    if (zeile < 0 || zeile >= GetZeilenCount())
        return a;
    const ZEILENINFO& info = *m_zeilen[zeile].info;
    const CMassnahme& m = *info.massnahme;
    // A measure row has no title entry to hold a note: what was typed there would be dropped
    // without a word at the next selection, so only a title row's note takes input.
    a.titelNotizBeschreibbar = info.titelID != "0";
    std::string name, level, notiz;
    if (m.FindTitel(info.titelID, name, level, notiz)) {
        common::ReplaceText(notiz, "{{{CR}}}", "\r", true);
        common::ReplaceText(notiz, "{{{LF}}}", "\n", true);
        a.titelNotiz = notiz;
    }
    std::vector<std::string> pfad;
    m.GetTitelPfad(info.titelID, pfad);
    for (const std::string& teil : pfad)
        a.titelPfad += " --> " + teil;
    a.massnahmeName = " " + m.GetMetadatum("bezeichnung");
    a.auftraggeber = Item(m.GetMetadatum("auftraggeber"), 0);
    a.baufirma = Item(m.GetMetadatum("ausfueFirma"), 0);
    a.auftragsnr = m.GetMetadatum("auftragnr");
    a.angelegt = m.GetMetadatum("datumAngelegt");
    a.notiz = m.GetMetadatum("notiz");
    return a;
}

std::string CMassnahmenListe::GetAufgeklappte() const
{
    std::string text;
    for (const Zeile& z : m_zeilen)
        if (z.info->titelID == "0" && z.info->aufgeklappt)
            text += Kennung(*z.info->massnahme) + "|";
    return text;
}

void CMassnahmenListe::SetAufgeklappte(const std::string& text)
{
    std::set<std::string> namen;
    for (int i = 0; i < common::CountTokens(text, '|'); ++i)
        namen.insert(Item(text, i));
    for (Zeile& z : m_zeilen)
        if (z.info->ebene == 0 && namen.count(Kennung(*z.info->massnahme)))
            z.info->aufgeklappt = 1;
    FillMassnahmenListe();
}

std::string CMassnahmenListe::GetEintrag(int zeile) const
{
    if (zeile < 0 || zeile >= GetZeilenCount())
        return {};
    const ZEILENINFO& info = *m_zeilen[zeile].info;
    return Kennung(*info.massnahme) + "|" + info.titelID;
}

int CMassnahmenListe::FindEintrag(const std::string& eintrag)
{
    const std::string kennung = Item(eintrag, 0);
    const std::string titel = Item(eintrag, 1);
    if (kennung.empty())
        return -1;
    for (int i = 0; i < GetZeilenCount(); ++i) {
        if (m_zeilen[i].info->ebene != 0 || Kennung(*m_zeilen[i].info->massnahme) != kennung)
            continue;
        if (!m_zeilen[i].info->aufgeklappt)
            ToggleAufgeklappt(i);
        for (int j = i; j < GetZeilenCount() && m_zeilen[j].info->massnahme == m_zeilen[i].info->massnahme; ++j)
            if (m_zeilen[j].info->titelID == titel)
                return j;
        return -1;
    }
    return -1;
}

int CMassnahmenListe::FuegeMassnahmeAn(std::unique_ptr<CMassnahme> massnahme)
{
    Zeile z;
    z.info = std::make_unique<ZEILENINFO>();
    z.info->massnahme = massnahme.get();
    z.info->titelID = "0";
    m_massnahmen.push_back(std::move(massnahme));
    m_zeilen.push_back(std::move(z));
    FillMassnahmenListe();
    return GetZeilenCount() - 1;
}

std::vector<CMassnahme*> CMassnahmenListe::GetMassnahmen() const
{
    std::vector<CMassnahme*> liste;
    for (const Zeile& z : m_zeilen)
        if (z.info->ebene == 0)
            liste.push_back(z.info->massnahme);
    return liste;
}

CMassnahme* CMassnahmenListe::ErneuereMassnahme(CMassnahme* alt, const fs::path& runtimeOrdner,
                                                const std::string& zeitstempel, std::string& hinweis)
{
    // Reasons of an earlier load are not this measure's.
    m_nichtGeladen.clear();
    const auto eigen =
        std::find_if(m_massnahmen.begin(), m_massnahmen.end(), [&](const auto& m) { return m.get() == alt; });
    if (eigen == m_massnahmen.end())
        return nullptr;
    // What was typed here goes into the measure file first; while it cannot, the copy that holds
    // it is not replaced.
    if (!alt->CommitWorkingCopy()) {
        const std::string kopf = cp1252<"Die Änderungen der Maßnahme \""> + alt->GetDateiname() + "\" konnten ";
        hinweis =
            alt->AenderungenGesichert()
                ? kopf + cp1252<"nicht in die Maßnahmendatei geschrieben werden.\nSie bleiben in der Arbeitskopie und "
                                "werden mit der nächsten Änderung oder beim nächsten Start geschrieben.">
                : kopf +
                      cp1252<"weder in die Maßnahmendatei noch in die Arbeitskopie geschrieben werden.\nSie werden mit "
                             "der nächsten Änderung geschrieben; sie gehen verloren, wenn Lor vorher beendet wird.">;
        return alt;
    }

    const fs::path kopie = alt->GetDateipfad();
    const fs::path datei = alt->GetZielPfad();
    std::error_code ec;
    if (fs::exists(datei, ec)) {
        if (std::string grund = UmfangHinweis(datei); !grund.empty()) {
            m_nichtGeladen.push_back(std::move(grund));
            return nullptr;
        }
    }
    // A damaged file leaves the copy the rows' measure works on as it is.
    Einlesen einlesen{[&] {
                          auto m = std::make_unique<CMassnahme>(alt->GetWorkstation());
                          m->SetLaufID(alt->GetLaufID());
                          m->SetWriteBackSettings(alt->GetWriteBackSettings());
                          return m;
                      },
                      kopie};
    std::optional<std::string> gelesen;
    std::string grund;
    const bool erneuert = !fs::exists(datei, ec) ||
                          ErneuereArbeitskopie(datei, alt->GetWorkstation(), runtimeOrdner, zeitstempel, hinweis,
                                               alt->GetWriteBackSettings(), &gelesen, false, &grund,
                                               [&](const std::string& bytes) { return einlesen.ausGelesenem(bytes); });
    if (erneuert && !gelesen)
        einlesen.ausKopie(false);
    std::unique_ptr<CMassnahme>& neu = einlesen.massnahme;
    if (einlesen.beschaedigt) {
        // A damaged measure file would give an empty overview in which nothing can be saved, and
        // no word why: said as at the start, and the rows keep the measure as it was read.
        m_nichtGeladen.push_back(BeschaedigtText(alt->GetDateiname(), cp1252<"kann nicht geöffnet werden">));
        return nullptr;
    }
    if (!erneuert) {
        if (!grund.empty())
            m_nichtGeladen.push_back(std::move(grund));
        return nullptr;
    }
    // Renewed only while none of the measure's overviews and editors runs: no number is
    // reserved, and one left by an editor that ended without its save goes.
    // A side file not written keeps its last numbers: a number it lacks is still refused when a protocol is saved.
    (void)WriteProtNrnDatei(*neu, runtimeOrdner);
    // Defaults not written keep their last state until the measure's next change; they only prefill the editors.
    (void)neu->WriteVorgabedatenDatei(VorgabedatenPfad(*neu, runtimeOrdner).string());
    CMassnahme* zeiger = neu.get();
    for (Zeile& z : m_zeilen)
        if (z.info->massnahme == alt)
            z.info->massnahme = zeiger;
    *eigen = std::move(neu);
    return zeiger;
}

std::vector<CMassnahmenListe::NichtGeschrieben> CMassnahmenListe::SchreibeAlle()
{
    std::vector<NichtGeschrieben> fehler;
    for (const auto& m : m_massnahmen)
        if (!m->CommitWorkingCopy())
            fehler.push_back({m->GetDateiname(), m->AenderungenGesichert()});
    return fehler;
}

std::vector<CMassnahmenListe::NichtGeschrieben> CMassnahmenListe::SchliesseAlle(bool schreiben)
{
    std::vector<NichtGeschrieben> fehler = schreiben ? SchreibeAlle() : std::vector<NichtGeschrieben>{};
    m_zeilen.clear();
    m_massnahmen.clear();
    return fehler;
}

} // namespace measures
