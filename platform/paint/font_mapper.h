#pragma once

#include "platform/draw/draw_types.h"

#include <QFont>
#include <QString>

#include <future>
#include <string_view>
#include <thread>

namespace platform {

// Turns the face names the layouts were made with into fonts installed here: Arial, Tahoma and
// "MS Sans Serif" into metric-compatible sans faces, "Times New Roman" into a serif, "Courier New"
// into a mono face, and "Symbol" into the sans face (its text is mapped to Unicode first).
class FontMapper {
public:
    // Loads the Tahoma and "MS Sans Serif" files of the wine fonts folder into the application
    // and registers the substitutes, once per process. Needs a QGuiApplication. Returns whether
    // Tahoma could be loaded (the others fall back to the sans face).
    static bool loadApplicationFonts();

    // Loads the Tahoma, Tahoma bold and "MS Sans Serif" files of the wine fonts folder into the
    // application, once per process, without registering substitutes. Needs a QGuiApplication.
    struct WineFonts {
        bool tahoma = false;
        bool msSansSerif = false;
    };
    static WineFonts addWineFonts();

    // The family that draws a face.
    static QString familyFor(std::string_view face);

    // A QFont of the face, weight, italic and underline of font with the given character (em)
    // height in device pixels of a device with dpi dots per inch.
    static QFont qtFont(const Font& font, double emPixels, int dpi);

    // Windows draws these faces letter by letter, while wine's "MS Sans Serif" file joins "TM"
    // into the trademark sign, so that the soil group "TM" would read as such. Every font of the
    // programs' dialogs and lists is drawn without such joined letters.
    static void noLigatures(QFont& font);
    static QFont msSansSerif();

    // Ascent and descent per character height of the face as the layouts were measured with it,
    // where the installed substitute reports other ones (wine's Tahoma is drawn alike but reports
    // a cell of 0.97 instead of 1.21 character heights). Zero when the installed font's own hold.
    struct FaceMetrics {
        double ascent = 0;
        double descent = 0;
    };
    static FaceMetrics layoutMetrics(std::string_view face);

    // Character height over cell height (ascent + descent) of the family, to turn a Windows cell
    // height into a character height.
    static double emPerCell(const Font& font);
};

// Reads the installed fonts (fontconfig's set-up and Qt's font database, most of the cost of a
// program's first text) and loads the application's fonts on a thread of its own while the
// program does other work, and then the image-format plug-ins. Until wait() returns the program
// shows nothing: the substitutes are registered on that thread. wait() waits for the fonts
// only (an image read meanwhile waits for its plug-ins in Qt); the end of the object waits for
// the thread. Needs a QGuiApplication.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    void wait();

private:
    std::promise<void> m_schriften;
    std::future<void> m_schriftenGelesen;
    std::thread m_thread;
};

} // namespace platform
