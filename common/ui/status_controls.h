#pragma once

#include "common/ui/label.h"

#include <QObject>

#include <string>

namespace platform {
class Dialog;
class EditControl;
} // namespace platform

// Controls that show at a glance whether a value is plausible: edits and statics coloured by
// a check kind each time their text is set (error white on red, warning black on orange), the
// target-value edit in fixed colours, and a static that puts a prefix before its text.
namespace common::ui {

inline constexpr COLORREF kFehlerHintergrund = 0x000000FF;
inline constexpr COLORREF kFehlerText = 0x00FFFFFF;
inline constexpr COLORREF kWarnungHintergrund = 0x003FB9FF;
inline constexpr COLORREF kWarnungText = 0x00000000;
inline constexpr COLORREF kSollText = 0x007F0000;
inline constexpr COLORREF kSollHintergrund = 0x00FFFF3F;

inline constexpr int kStatusFehler = 1;
inline constexpr int kStatusWarnung = 2;
inline constexpr int kStatusNormal = 3;

// The class of a value under a check kind (1 to 6; any other kind is always normal). A value
// that compares unordered (NaN) is normal.
int CheckStatusWert(int art, double wert);

class CStatusEdit : public QObject {
public:
    CStatusEdit();
    bool SubclassDlgItem(int id, platform::Dialog& parent);
    bool Attach(platform::EditControl* edit);
    void SetStatusArt(int art) { m_art = art; }
    // Sets the text and colours the control by it.
    void SetWindowText(const std::string& text);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF GetBkColor() const { return m_bkColor; }

private:
    void apply();
    platform::EditControl* m_edit = nullptr;
    COLORREF m_textColor;
    COLORREF m_bkColor;
    int m_art = 0;
};

class CStatusStatic : public CLabel {
public:
    void SetStatusArt(int art) { m_art = art; }
    void SetWindowText(const std::string& text);

private:
    int m_art = 0;
};

class CSollEdit {
public:
    bool SubclassDlgItem(int id, platform::Dialog& parent);
    COLORREF GetTextColor() const { return kSollText; }
    COLORREF GetBkColor() const { return kSollHintergrund; }
};

class CPraefixStatic {
public:
    bool SubclassDlgItem(int id, platform::Dialog& parent);
    void SetPraefix(const std::string& praefix) { m_praefix = praefix; }
    // Shows prefix "-" text.
    void SetWindowText(const std::string& text);

private:
    platform::StaticControl* m_control = nullptr;
    std::string m_praefix;
};

} // namespace common::ui
