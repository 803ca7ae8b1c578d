#pragma once

#include "common/text_helpers.h"
#include "common/ui/xinfo_tip.h"
#include "platform/ui/dialog.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace testobjects {
class CVirtVersuch;
}

// The base of every test page of the editor: a child page built from its template and placed
// into the view's page area. Gives the view its hooks (buttons, store, clipboard, device
// imports, tab changes), the pages colour marking of controls (limit checks in red and orange),
// read-only switching of edits and the program's clipboard files.
namespace pages::base::ui {

using COLORREF = std::uint32_t;

// The tooltip of the target edits (CSollEdit) of every page.
inline constexpr const char* kSollTip = "hier kann ein Soll-Wert\neingegeben werden";

inline constexpr COLORREF kRot = 0x000000FF;
inline constexpr COLORREF kOrange = 0x003FB9FF;

// One coloured control of a page.
struct CIDColor {
    int nID = 0;
    bool aktiv = false;
    COLORREF farbe = 0;
    bool hatPinsel = false; // the brush exists; it is made once and replaced only by another colour
    int pinselNummer = 0;   // counts the brushes made, so that reuse can be seen
};

class CVirtPropertyPage : public platform::Dialog {
public:
    explicit CVirtPropertyPage(int templateId);
    ~CVirtPropertyPage() override;

    testobjects::CVirtVersuch* m_pVersuch = nullptr;
    common::ui::CXInfoTip m_tip;

    virtual void OnButton1() {}
    virtual void OnButton2() {}
    virtual void OnButton3() {}
    virtual void OnButton4() {}
    virtual void StoreVersuchDaten() {}
    virtual void PasteZwischenablage() {}
    virtual void CopyZwischenablage() {}
    virtual void ImportAX01() {}
    virtual void ImportFreundl() {}
    virtual void OnEnterTab() {}
    virtual void OnLeaveTab() {}
    // Whether the page serves the view's button knopf (1 to 4, buttons 201 to 204); the view
    // disables the others while the page is shown.
    virtual bool KnopfBedient(int knopf) const { return true; }
    // The test-type settings command (menu 32772), for the page the test type names.
    virtual void OnEinstellungen() {}
    // Whether this page serves OnEinstellungen (the command stays disabled until it does).
    virtual bool HatEinstellungen() const { return false; }
    // The view was resized: breite and hoehe are the right and bottom edges of its tab control
    // (client width - 4, client height - 1). A page that grows with the view overrides this,
    // usually with SetzeSeitenRand and SetzeControlRand (the graph pages of grain size,
    // filter stability and permeability); every other page keeps its size.
    virtual void OnViewSize(int breite, int hoehe) {}
    // The page's bottom edge, and its right edge when rechts >= 0, in the view's coordinates
    // (an edge is the first pixel outside, as the window system counts).
    void SetzeSeitenRand(int unten, int rechts = -1);
    // A control's bottom and right edges in the page's coordinates, counted alike.
    void SetzeControlRand(int nID, int unten, int rechts);

    void SetFarbe(int nID, COLORREF farbe);
    void ClearFarbe(int nID);
    void SetFarbeIf(int nID, COLORREF farbe, bool flag);
    void SetFarbeIfChecked(int nID, COLORREF farbe);
    void SetOrClearFarbe(int nID, std::int64_t farbe);
    void MarkRot(int nID, bool flag) { SetFarbeIf(nID, kRot, flag); }
    void MarkOrange(int nID, bool flag) { SetFarbeIf(nID, kOrange, flag); }
    // The control's text (or the given one) against the limits; equal to a limit is inside.
    void CheckGrenzwerte(int nID, std::optional<std::string> text, double minimum, COLORREF farbeUnten, double maximum,
                         COLORREF farbeOben);
    void CheckGrenzwerteRotOrange(int nID, std::optional<std::string> text, double minimum, double maximum)
    {
        CheckGrenzwerte(nID, std::move(text), minimum, kRot, maximum, kOrange);
    }
    void CheckGrenzwerteOrange(int nID, std::optional<std::string> text, double minimum, double maximum)
    {
        CheckGrenzwerte(nID, std::move(text), minimum, kOrange, maximum, kOrange);
    }
    void CheckGrenzwerteRot(int nID, std::optional<std::string> text, double minimum, double maximum)
    {
        CheckGrenzwerte(nID, std::move(text), minimum, kRot, maximum, kRot);
    }
    // The page's own colour of the control, if any.
    std::optional<COLORREF> GetFarbe(int nID) const;
    // The field is read as a number and was typed with a slip ("5o.2", "12a": more than digits,
    // blanks, one sign and one decimal separator): it shows red, whatever the page's own colour,
    // until a clean number is typed. What the page reads and stores from it is not touched.
    bool HatTippfehler(int nID) const { return m_tippfehler.count(nID) != 0; }
    const CIDColor* FarbEintrag(int nID) const;

    void SetReadOnly(int nID, bool readOnly);

    // Shows the text in the page's tooltip (m_tip, created first) while the mouse rests on the
    // control.
    void AddTipTool(int nID, const std::string& text);

    // The clipboard file of the name, or of the test object's sub-type code. 0 written, 2 not.
    int WriteZwischenablage(std::vector<std::string>& zeilen, std::optional<std::string> name = std::nullopt,
                            int ausnahme1 = -1, int ausnahme2 = -1);
    int WriteZwischenablageKuerzel(std::vector<std::string>& zeilen);
    // 1 read and valid; 2 no file, 3 wrong version, 4 too few lines, each told to the user.
    int ReadZwischenablage(int minZeilen, std::vector<std::string>& zeilen,
                           std::optional<std::string> name = std::nullopt);

    // The clipboard folder; the program folder's "zwischenablage" unless set (tests).
    static void SetZwischenablageOrdner(const std::filesystem::path& ordner);
    static std::filesystem::path ZwischenablageOrdner();

protected:
    void applyColour(int nID);
    bool event(QEvent* event) override;

private:
    CIDColor& eintrag(int nID);
    // The edit fields report what the user types, once the page is about to be shown.
    void verbindeEingabefelder();
    void getippt(int nID, const std::string& text);
    // A text the page's evaluation reads as a number: a field typed so with a slip is one.
    void alsZahlGelesen(std::string_view text);
    void setzeTippfehler(int nID, bool an);
    // Fields typed with a slip not yet known to be read as numbers, with the typed text.
    std::map<int, std::string> m_offeneTippfehler;
    std::set<int> m_zahlenfelder;
    std::set<int> m_tippfehler;
    std::unique_ptr<common::ZahlenBeobachtung> m_zahlenBeobachtung;
    std::vector<CIDColor> m_farben;
    int m_pinsel = 0;
    std::unique_ptr<QObject> m_tipRelais; // hands mouse events of the tool controls to m_tip
};

// Copies lines 0 and 1 of a multi-line edit.
void GetEditZeilen(platform::Dialog& dialog, int nID, std::string& zeile1, std::string& zeile2);
// Enables or disables the control and with it its place in the tab order.
void EnableDlgItem(platform::Dialog* dialog, int nID, bool enable);

} // namespace pages::base::ui
