/*
 * Builds input for the browser's tests: single protocols in memory, and a measure file on disk
 * with the hand-over text that points into it. MassnahmeFixture writes its protocols through
 * makeProtokoll and notes the offset each record was given; uebergabe then lists the offsets that
 * belong to the chosen titles. The constructor, addMitMessungen and loesche each leave the file
 * closed, so a test can read it between calls. A hand-over text is a snapshot: protocols added
 * later are not in it.
 */
#pragma once

#include "common/massnahmen_datei.h"
#include "common/massnahmen_uebergabe.h"
#include "common/protokoll.h"
#include "common/testsupport/dateien.h"
#include "common/testsupport/uebergaben.h"
#include "platform/core/cp1252_literal.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace browser::testing {

namespace fs = std::filesystem;

using testsupport::readBytes;
using testsupport::TempFolder;
using testsupport::writeBytes;

// The caller supplies the header items joined by "|", and their positions count: the protocol
// number is item 8 and the date item 9, so unused items before them still need their separators.
inline std::unique_ptr<common::CProtokoll> makeProtokoll(const std::string& id, const std::string& titelID,
                                                         const std::string& pruefart, const std::string& feld1,
                                                         const std::string& notiz = {})
{
    auto p = std::make_unique<common::CProtokoll>();
    (void)p->Init(id, titelID, pruefart);
    // Six filler fields come first so that the key data land in field 6, as the pairs Dichte 1,85
    // and Wasser 12.
    p->SetDaten("{x}{" + feld1 + "}{" + notiz + "}", "{s0}{s1}{s2}{s3}{s4}{s5}{Dichte_1,85_Wasser_12}");
    return p;
}

// A measure file as the overview keeps it, with the title tree
//   A (1) > B (2) > C (3), D (1)
// and protocols P0 (measure itself), PA, PB1, PB2, PC, PD, and the hand-over text the overview
// writes for it (same elements, order and escaping).
class MassnahmeFixture {
public:
    explicit MassnahmeFixture(const fs::path& folder, const std::string& name = "test.lor")
    {
        fs::create_directories(folder);
        // The name on disk carries a suffix that m_name lacks; the hand-over text gives both, the
        // plain name and the full path.
        m_pfad = folder / (name + "{WS-A_meier}");
        m_datei.SetPfad(m_pfad);
        EXPECT_TRUE(m_datei.OpenWrite());
        EXPECT_GE(m_datei.AppendSatz(common::kSatzKopf, "Kopfsatz"), 0);
        // Each entry starts with the identifier, which uebergabe cuts off at the first "|". The
        // entries stand in tree order with their level as third item, and the measure itself ("0")
        // has no entry.
        m_titel = {"A|Achse|1|", "B|Bauwerk|2|Notiz", "C|Consol|3|", "D|Damm|1|"};
        add("P0", "0", "1001", "Bereich 0|0+100|S1|links|||||0007|20240105");
        add("PA", "A", "1002", "Bereich A|12+050|S2|rechts|||||0002|20231224");
        add("PB1", "B", "1001", "Bereich B|0+125|S3|Mitte|||||0010|20240301");
        // Shares title B with PB1 but has a lower number, an earlier date and a station that is no
        // number, so file order differs from number and date order.
        add("PB2", "B", "1000", "Bereich B|abc|S3|Mitte|||||0003|20220101");
        add("PC", "C", "1003", "Bereich C|1+000|S4||||||0004|20240102");
        add("PD", "D", "1001", "Bereich D|2+000|S5||||||0005|20240103");
        m_datei.Close();
        m_name = name;
    }

    // Writes to the file as it is, so it belongs between OpenWrite and Close, as in the
    // constructor; addMitMessungen opens and closes the file itself.
    void add(const std::string& id, const std::string& titel, const std::string& art, const std::string& feld1)
    {
        const auto p = makeProtokoll(id, titel, art, feld1, "Notiz " + id);
        m_protokolle.push_back({id, titel, m_datei.AppendSatz(common::kSatzProtokoll, p->WriteXml())});
    }

    // One more protocol, with measurement rows (running number and station each), after the start.
    void addMitMessungen(const std::string& id, const std::string& titel, const std::string& art,
                         const std::string& feld1, const std::vector<std::pair<std::string, std::string>>& messungen)
    {
        auto p = makeProtokoll(id, titel, art, feld1, "Notiz " + id);
        for (const auto& [lfd, station] : messungen) {
            common::MESSUNG m;
            m.lfdNr = lfd;
            m.station = station;
            // The running number is pasted into the values to tell the rows apart: "1" gives 41,5
            // and 91,0, "2" gives 42,5 and 92,0.
            m.text = "[EV2|4" + lfd + ",5][DPR|9" + lfd + ",0]";
            p->AddMessung(m);
        }
        EXPECT_TRUE(m_datei.OpenWrite());
        m_protokolle.push_back({id, titel, m_datei.AppendSatz(common::kSatzProtokoll, p->WriteXml())});
        m_datei.Close();
    }

    // Marks a protocol's record deleted, as the overview does when it deletes the protocol.
    void loesche(const std::string& id)
    {
        EXPECT_TRUE(m_datei.OpenWrite());
        for (const auto& p : m_protokolle)
            if (p.id == id) {
                // The noted offset is set as the key of this identifier before the deletion by
                // identifier. The entry stays in m_protokolle, so uebergabe goes on listing the
                // deleted record's offset.
                m_datei.SetKey(id, p.offset);
                EXPECT_TRUE(m_datei.DeleteProtokoll(id));
            }
        m_datei.Close();
    }

    // The hand-over file, declaration included: the chosen title and, unless alone, the titles
    // below it; for "0" the whole measure.
    std::string uebergabe(const std::string& titelID, bool nurGewaehlterTitel) const
    {
        std::vector<std::string> gewaehlt{titelID};
        std::string pfad;
        if (titelID == "0") {
            for (const auto& t : m_titel)
                gewaehlt.push_back(t.substr(0, t.find('|')));
        } else {
            // These tables repeat by hand the tree in m_titel and must change with it; an
            // identifier they lack makes at() throw.
            const auto pfade = std::map<std::string, std::string>{{"A", " --> Achse"},
                                                                  {"B", " --> Achse --> Bauwerk"},
                                                                  {"C", " --> Achse --> Bauwerk --> Consol"},
                                                                  {"D", " --> Damm"}};
            pfad = pfade.at(titelID);
            const std::map<std::string, std::vector<std::string>> unter{
                {"A", {"B", "C"}}, {"B", {"C"}}, {"C", {}}, {"D", {}}};
            for (const auto& u : unter.at(titelID))
                gewaehlt.push_back(u);
        }
        common::MassnahmenUebergabe u;
        u.infos.massnahme_ID = "240131093015";
        u.infos.massnahme_bezeichnung = "B 27 Ortsumgehung";
        u.infos.massnahme_protNrPraefix = "1234";
        u.infos.massnahme_auftraggeber = "Land, Stadt";
        u.infos.massnahme_fusstext = cp1252<"Fuß">;
        u.infos.massnahme_pfad = pfad;
        u.infos.massnahme_dateiname = m_name;
        u.infos.massnahme_dateipfad = m_pfad.string();
        // Holds markup characters and a ready-made entity, which come back unchanged only if
        // writing and reading escape alike.
        u.infos.metameta = "<a>&amp;</a>";
        u.titel = m_titel;
        if (!nurGewaehlterTitel)
            u.gewaehlteTitel = gewaehlt;
        // The offsets go title by title and in file order within a title: "B" with its subtitles
        // lists PB1, PB2, PC. For "0" the measure's own P0 comes first, and alone it is the only
        // one.
        for (const auto& g : nurGewaehlterTitel ? std::vector<std::string>{titelID} : gewaehlt)
            for (const auto& p : m_protokolle)
                if (p.titel == g)
                    u.protokollPositionen.push_back(p.offset);
        return testsupport::massnahmenUebergabeDatei(u);
    }

    const fs::path& pfad() const { return m_pfad; }

private:
    struct Eintrag {
        std::string id;
        std::string titel;
        std::int32_t offset;
    };
    fs::path m_pfad;
    std::string m_name;
    common::CMassnahmenDatei m_datei;
    std::vector<std::string> m_titel;
    std::vector<Eintrag> m_protokolle;
};

} // namespace browser::testing
