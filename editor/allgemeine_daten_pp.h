#pragma once

#include "pages/base/ui/allgemeine_daten.h"
#include "platform/ui/dialog.h"

#include <QDateTime>

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace testobjects {
class CVirtVersuch;
}

// The general-data page (template 107): the sixteen header lines of a protocol (general items
// 1.0 to 1.15), its number, test date and times and the remark (item 2.1). Reads them from the
// test object when it is created and writes them back when the view asks it to store; keeps
// the protocol number and test date in the view's head line. Texts are Windows-1252.
namespace editor {

class CPrufexApp;

inline constexpr int kAllgemeineDatenPP = 107;
inline constexpr const char* kEingabeBeiMessungen = "(Eingabe erfolgt bei den einzelnen Messungen)";

// A value of a date or time picker: valid, invalid (the stored text formed no date or time)
// or null (no time set).
struct DatumZeit {
    enum class Status { Valid, Invalid, Null };
    Status status = Status::Valid;
    QDateTime wert;
};

// The sixteen header lines as the header-line dialog takes them, each followed by "|". A "|"
// typed into a line becomes "#", as the stored value has it: the dialog's list must not split a
// line in two and move every later line into the next one.
std::string KopfzeilenWerte(const std::array<std::string, 16>& kopf);

class CAllgemeineDatenPP : public platform::Dialog, public pages::base::ui::AllgemeineDaten {
public:
    // Stands in for this page's header-line dialog while set (an empty function restores it):
    // gets the page (test object, header lines, station flag) and returns the sixteen values
    // joined by "|" on OK, nothing on cancel.
    using KopfzeilenDialog = std::function<std::optional<std::string>(CAllgemeineDatenPP& seite)>;
    void SetKopfzeilenDialog(KopfzeilenDialog dialog) { m_kopfzeilenDialog = std::move(dialog); }

    explicit CAllgemeineDatenPP(CPrufexApp& app);

    void SetMassnahmeText(const std::string& text) { m_strMassnahme = text; }
    void SetStationJeMessung();
    void OnKopfzeilen();
    void StoreVersuchDaten();
    void UpdateKopfAnzeige();
    // The view whose controls 113 and 115 show number and test date.
    void SetKopfAnzeige(platform::Dialog* view) { m_pKopfAnzeige = view; }

    CPrufexApp& App() const { return m_app; }

    // What the test pages may use. The two texts are read from and written to their controls
    // as well, so that what the user typed on this page since it last exchanged its values is
    // neither missed nor overwritten.
    std::string Schicht() const override;
    void SetSchicht(const std::string& text) override;
    std::string Bemerkung() const override;
    void SetBemerkung(const std::string& text) override;
    void ZeigeWerte() override;

    testobjects::CVirtVersuch* m_pVersuch = nullptr;
    std::string m_strBemerkungen;
    DatumZeit m_datPruefdatum;
    DatumZeit m_datVon;
    DatumZeit m_datBis;
    std::string m_strMassnahme;
    bool m_bStationJeMessung = false;
    std::array<std::string, 16> m_strKopf;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void exchangeDatum(platform::DataExchange& dx, int id, DatumZeit& wert, bool& geaendert);
    std::string datumText() const;
    std::optional<std::string> kopfzeilenAuswahl();

    CPrufexApp& m_app;
    KopfzeilenDialog m_kopfzeilenDialog;
    platform::Dialog* m_pKopfAnzeige = nullptr;
    // Stored texts that formed no date or time stay as they were unless the picker is changed.
    std::array<std::string, 3> m_ungueltigerText;
    std::array<bool, 3> m_geaendert{};
};

} // namespace editor
