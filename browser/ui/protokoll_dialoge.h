#pragma once

#include "browser/protokoll_befehle.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

#include <array>
#include <string>

// The small dialogs of the browser's protocol commands: the new test date of a protocol, one
// line of test data, and the text filter. Texts are Windows-1252.
namespace browser::ui {

// Dialog 152: a date picker for the test date. In: the stored date text (eight digits year,
// month, day, or anything else); out after OK: the date to store (see PruefdatumNachOK).
class CPruefdatumAendernDlg : public platform::Dialog {
public:
    explicit CPruefdatumAendernDlg(QWidget* parent = nullptr) : platform::Dialog(152, parent) {}

    std::string m_datumText;
    // The date the picker opened on, and whether it makes a date (false for eight characters
    // that are none).
    Kalenderdatum m_datum;
    bool m_gueltig = true;
    // The user changed the picker.
    bool m_gewaehlt = false;

protected:
    void onInitDialog() override;
    void onOK() override;

private:
    bool m_setzen = false;
    // The picker opened on the stored date (false when it opened on today in its place).
    bool m_zeigbar = true;
};

// Dialog 135: one line of text data (nothing in the browser opens it).
class CTestdatenAendernDlg : public platform::Dialog {
public:
    explicit CTestdatenAendernDlg(QWidget* parent = nullptr) : platform::Dialog(135, parent) {}
    std::string m_testdaten;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// Dialog 141: the 17 texts of a text filter; OK counts as cancelled when nothing changed
// (nothing in the browser opens it).
class CTextfilterDlg : public platform::Dialog {
public:
    static constexpr int kAnzahl = 17;
    static constexpr std::array<int, kAnzahl> kFelder = {1053, 1042, 1054, 1055, 1056, 1057, 1058, 1059, 1060,
                                                         1061, 1062, 1063, 1064, 1065, 1066, 1067, 1068};
    explicit CTextfilterDlg(QWidget* parent = nullptr) : platform::Dialog(141, parent) {}
    std::array<std::string, kAnzahl> m_texte;

protected:
    void onInitDialog() override;
    void onOK() override;

private:
    std::string verbunden() const;
    std::string m_beimOeffnen;
};

// A static that paints nothing (nothing in the browser creates it).
class CTextfilterStatic : public platform::StaticControl {
public:
    explicit CTextfilterStatic(QWidget* parent = nullptr) : platform::StaticControl(0, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace browser::ui
