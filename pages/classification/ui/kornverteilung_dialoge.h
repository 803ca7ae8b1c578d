#pragma once

#include "platform/ui/dialog.h"

#include <array>
#include <string>
#include <vector>

class QPainter;
class QRect;

namespace platform {
class StaticControl;
}

// The small pieces of the sieve analysis page: the limit display of one sieve row, the choice
// of the sieving method and the test-type settings (computed or weighed pan content). Texts
// are Windows-1252.
namespace pages::classification::ui {

// One sieve row's minimum, maximum and deviation in three columns (2 : 2 : 3 of the width),
// the limits in bold dark blue; painted over a static of the page.
class CMinMaxStatic {
public:
    bool SubclassDlgItem(int id, platform::Dialog& parent);
    // "min|max|deviation"; missing items are empty. Repaints.
    void SetText(const std::string& text);

    std::string m_strMin;
    std::string m_strMax;
    std::string m_strAbw;
    // Left edge, the two borders and the right edge of the last paint, in client pixels.
    std::array<int, 4> m_spalten{};

    void OnPaint(QPainter& painter, const QRect& rect);

private:
    platform::StaticControl* m_control = nullptr;
};

// " Arbeitsweise auswählen" (template 3060).
class CKornsumArbeitsweiseDlg : public platform::Dialog {
public:
    static constexpr int IDD = 3060;
    static constexpr int kListe = 11300;
    static constexpr int kEintragen = 203;
    static constexpr int kAbbrechen = 204;

    explicit CKornsumArbeitsweiseDlg(QWidget* parent = nullptr);
    void OnEintragen();

    std::string m_strArbeitsweise; // out

protected:
    void onInitDialog() override;
};

// " Einstellungen" of the grain size distribution (template 3064): the pan content is
// computed (0) or weighed (1).
class CEinstKornverteilungDlg : public platform::Dialog {
public:
    static constexpr int IDD = 3064;
    static constexpr int kSchaleninhalt = 1011;

    explicit CEinstKornverteilungDlg(QWidget* parent = nullptr);

    int m_nSchaleninhalt = -1;

protected:
    void onInitDialog() override;
    void onOK() override;
};

} // namespace pages::classification::ui
