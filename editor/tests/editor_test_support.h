#pragma once

#include "common/dib.h"
#include "common/pfade.h"
#include "platform/core/files.h"
#include "platform/ui/modal_script.h"
#include "platform/xml/xml_document.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace editor::testing {

namespace fs = std::filesystem;

inline void writeBytes(const fs::path& datei, const std::string& bytes)
{
    std::ofstream(datei, std::ios::binary) << bytes;
}

inline std::string readBytes(const fs::path& datei)
{
    return platform::readBinaryFile(datei).valueOr(std::string("<fehlt>"));
}

inline const std::string kTitelbaum = "<titelbaum><titel>1|Damm|1</titel><titel>2|Lage 1|2</titel><titel>3|Br\xfc"
                                      "cke|1</titel></titelbaum>";

// The protocol element of a hand-over file.
inline std::string protokollXml(const std::string& pruefart, const std::string& id, const std::string& allgemein,
                                const std::string& kuerzel = "PV")
{
    platform::XmlDocument xml;
    xml.addElem("protokoll");
    xml.setAttrib("version", "1");
    xml.setAttrib("ID", id);
    xml.setAttrib("titel_ID", "2");
    xml.setAttrib("pruefart_ID", pruefart);
    xml.setAttrib("pruefart_VER", "0");
    xml.setAttrib("pruefunterartKuerzel", kuerzel);
    xml.intoElem();
    xml.addElem("daten");
    xml.intoElem();
    xml.addElem("daten_allgemein", allgemein);
    xml.addElem("daten_speziell", "");
    return xml.getDoc();
}

// A hand-over file as the browser writes it.
inline std::string uebergabeXml(const std::string& pruefart, const std::string& aktion, const std::string& protokoll,
                                const std::string& dateipfad = "/daten/massnahmen/Strasse.lor{PC7_mueller}")
{
    platform::XmlDocument xml;
    xml.addElem("protokoll4protokollprogramm");
    xml.setAttrib("version", "0.0.1");
    xml.setAttrib("protokolluebersichtID", "4711");
    xml.setAttrib("pruefart_ID", pruefart);
    xml.setAttrib("pruefart_VER", "0");
    xml.setAttrib("aktion", aktion);
    xml.addChildElem("massnahmeninfos");
    xml.intoElem();
    xml.addChildElem("massnahme_ID", "M1");
    xml.addChildElem("massnahme_bezeichnung", "Stra\xdf"
                                              "e");
    xml.addChildElem("massnahme_protNrPraefix", "P");
    xml.addChildElem("massnahme_auftraggeber", "Stadt [Nord]");
    xml.addChildElem("massnahme_fusstext", "Fuss");
    xml.addChildElem("massnahme_unterschrift", "");
    xml.addChildElem("massnahme_pfad", "Abschnitt 1");
    xml.addChildElem("massnahme_dateiname", "Strasse.lor");
    xml.addChildElem("massnahme_dateipfad", dateipfad);
    xml.addChildElem("massnahme_baum", kTitelbaum);
    xml.addChildElem("metameta", "");
    xml.outOfElem();
    xml.addChildSubDoc(protokoll);
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n" + xml.getDoc();
}

// A program folder with logo and "datapfad.dat", a data folder with runtime and lock folders,
// and per-test settings and runtime folders.
class EditorUmgebung {
public:
    EditorUmgebung()
    {
        setenv("XDG_CONFIG_HOME", (root() / "config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (root() / "xdg").c_str(), 1);
        fs::create_directories(root() / "xdg");
        fs::create_directories(programm() / "db");
        for (const char* ordner : {"runtime", "lock/p", "tmp", "massnahmen"})
            fs::create_directories(daten() / ordner);
        writeBytes(programm() / "datapfad.dat", daten().string() + "\r\n");
        schreibeLogo();
    }

    void schreibeLogo()
    {
        // A 1 x 1 bitmap of 24 bits, scrambled as logo files are.
        std::string bmp("BM", 2);
        auto le32 = [&bmp](std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bmp.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        auto le16 = [&bmp](std::uint16_t v) {
            bmp.push_back(static_cast<char>(v & 0xFF));
            bmp.push_back(static_cast<char>(v >> 8));
        };
        le32(58), le32(0), le32(54), le32(40), le32(1), le32(1), le16(1), le16(24);
        le32(0), le32(4), le32(2835), le32(2835), le32(0), le32(0);
        bmp += std::string("\x10\x20\x30\x00", 4);
        common::XorScrambleBuffer(bmp);
        writeBytes(programm() / "lor.sys", bmp);
    }

    fs::path root() const { return fs::path(temp.path().toStdString()); }
    fs::path programm() const { return root() / "programm"; }
    fs::path daten() const { return root() / "daten"; }
    fs::path lockP() const { return daten() / "lock" / "p"; }

    // Writes a hand-over file into the runtime folder; its name.
    std::string uebergabe(const std::string& text, const std::string& name = "240131093015_1.pue2pp.xml")
    {
        writeBytes(daten() / "runtime" / name, text);
        return name;
    }

    QTemporaryDir temp;
};

} // namespace editor::testing
