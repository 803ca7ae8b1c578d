#pragma once

#include "measures/ui/label_m.h"
#include "platform/ui/dialog.h"

#include <string>

// The small dialogs of the overview program's start and view.
namespace measures::ui {

inline constexpr int kIddSortierung = 3075;
inline constexpr int kIddVeralteteVersion = 212;
inline constexpr int kIddAbout = 100;

// The choice of the measure list's sort key; m_nAuswahl -1 means none.
class CSortierungDlg : public platform::Dialog {
public:
    CSortierungDlg() : platform::Dialog(kIddSortierung) {}
    int m_nAuswahl = -1;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
};

// Warns that a newer version has worked on the data folder; IDOK starts anyway.
class CVeralteteVersionDlg : public platform::Dialog {
public:
    CVeralteteVersionDlg() : platform::Dialog(kIddVeralteteVersion) {}
    std::string m_strEigeneVersion;
    std::string m_strNeuesteVersion;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// The about box (template 100): the product, its version line, the maker, and two links, the
// web page and the mail address, in blue and underlined with the hand cursor.
class CAboutDlg : public platform::Dialog {
public:
    CAboutDlg() : platform::Dialog(kIddAbout) {}
    CLabelM m_webLink;
    CLabelM m_mailLink;

protected:
    void onInitDialog() override;
};

} // namespace measures::ui
