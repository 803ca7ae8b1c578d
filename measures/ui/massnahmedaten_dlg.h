#pragma once

#include "measures/massnahmedaten.h"
#include "measures/ui/praefix_edit.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/registry_store.h"
#include "platform/ui/dialog.h"

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The dialogs in which a measure is described: its data, the choice of client and contractor
// from the address lists, the order number, and its name with the prefix of its protocol
// numbers. They read the master-data lists of the "db" folder and write nothing; the caller
// stores what they hand back. Texts are Windows-1252.
namespace measures::ui {

// The refusal of a new measure without a name.
inline constexpr const char* kEingabenUnvollstaendig = cp1252<"Eingaben unvollständig">;

// " Auftraggeber / Baufirma": the client and the contractor chosen from "ag.db" and "an.db".
// The caller sets m_strMassnahme, runs it and on IDOK reads m_strAdresse: 0-3 client name,
// street, town, postcode; 4-7 the contractor's. The fields keep the last choice between runs.
class CDLG_Mass_Neu_Ag : public platform::Dialog {
public:
    static constexpr int IDD = 148;
    static constexpr int kAuftraggeber = 1035;
    static constexpr int kBaufirmen = 34500;

    explicit CDLG_Mass_Neu_Ag(std::filesystem::path dbOrdner,
                              const platform::ResourceSet& resources = platform::programResources());

    std::string m_strMassnahme;
    std::array<std::string, 8> m_strAdresse;

    void OnSelchangeAuftraggeber();
    void OnSelchangeBaufirma();
    platform::ListBoxControl* ListeAuftraggeber() const { return control<platform::ListBoxControl>(kAuftraggeber); }
    platform::ListBoxControl* ListeBaufirmen() const { return control<platform::ListBoxControl>(kBaufirmen); }

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    bool FuelleListe(const char* datei, platform::ListBoxControl* liste, std::vector<std::string>& zeilen);
    void Uebernimm(platform::ListBoxControl* liste, const std::vector<std::string>& zeilen, int erstes);

    std::filesystem::path m_dbOrdner;
    // A list entry's item data is its row's index + 1; 0 is "(keine Auswahl)".
    std::vector<std::string> m_zeilenAuftraggeber;
    std::vector<std::string> m_zeilenBaufirmen;
};

// " Auftragnummer": shown for the order number; it changes nothing, whichever way it ends.
class CDLG_Mass_Neu_AuftragNr : public platform::Dialog {
public:
    static constexpr int IDD = 149;
    explicit CDLG_Mass_Neu_AuftragNr(const platform::ResourceSet& resources = platform::programResources());
};

// "Maßnahmebezeichnung und Präfix": the name (not blank) and the prefix of 3 to 8 digits.
class CMassnahmenameUndPraefixDlg : public platform::Dialog {
public:
    static constexpr int IDD = 193;
    explicit CMassnahmenameUndPraefixDlg(const platform::ResourceSet& resources = platform::programResources());

    CPraefixEdit m_editPraefix;
    std::string m_strBezeichnung;
    std::string m_strProtNrPraefix;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;
};

// " Maßnahmedaten bearbeiten". The caller sets the name, prefix, further notes, fields 0 to 10,
// footer, signature and file path, runs it, and on IDOK takes the name, prefix, further notes,
// footer and signature from the members and the client, contractor, order number and dates from
// m_mapMetadaten. The dialog ends with IDOK only through "Eintragen" (the button or Enter), which
// fills the map; IstMassnahmedatenErgebnis tells a caller that it holds a result.
class CNeueMassnahmeDlg : public platform::Dialog {
public:
    static constexpr int IDD = 150;
    static constexpr int kEintragen = 203;
    static constexpr int kAbbrechen = 202;
    static constexpr int kAgBaufirma = 201;
    static constexpr int kAuftragNr = 204;
    static constexpr int kNameUndPraefix = 1104;
    static constexpr int kFusstext = 1106;
    static constexpr int kUnterschrift = 1107;

    // dbOrdner: the master-data folder with the address and footer lists.
    explicit CNeueMassnahmeDlg(std::filesystem::path dbOrdner, QWidget* parent = nullptr,
                               const platform::ResourceSet& resources = platform::programResources());

    std::map<std::string, std::string> m_mapMetadaten;
    std::string m_strUnterschrift;
    std::string m_strName;
    std::string m_strNotiz;
    std::string m_strWeitereNotiz;
    std::string m_strPraefix;
    std::string m_strFusstextAnzeige;
    std::string m_strDateipfad;
    std::string m_strUnterschriftAnzeige;
    MassnahmeFelder m_strFelder;
    std::string m_strFusstext;
    CDLG_Mass_Neu_Ag m_dlgAgBaufirma;
    CDLG_Mass_Neu_AuftragNr m_dlgAuftragNr;
    // The user's settings, where the signature choice remembers its folder.
    platform::RegistryStore m_registry = platform::RegistryStore::currentUser();

    // The control of field n.
    static int FeldId(int n) { return n < 8 ? 40302 + 100 * n : 40304 + 100 * (n - 8); }

    void OnEintragen();
    void OnAgBaufirma();
    void OnAuftragNr();
    void OnNameUndPraefix();
    void OnFusstext();
    void OnUnterschrift();

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    // The framework's OK (Enter in a field) runs "Eintragen": no OK without the result map.
    void onOK() override { OnEintragen(); }

private:
    std::filesystem::path m_dbOrdner;
    const platform::ResourceSet& m_resources;
};

} // namespace measures::ui
