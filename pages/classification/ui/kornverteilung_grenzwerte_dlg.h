#pragma once

#include "platform/ui/dialog.h"

#include <filesystem>
#include <string>
#include <vector>

// " Grenzwerte " (template 142): the grading bands of "kornsummenanford.db" in file order, the
// limits of the band selected, and the selected band line as the result. Every selection change
// calls AuswahlUebernehmen, which the dialog of the graph page uses to preview the band at once.
// Texts are Windows-1252.
namespace pages::classification::ui {

class CPP_Kornverteilung1;

class CKornsummenGrenzwerteDlg : public platform::Dialog {
public:
    static constexpr int IDD = 142;
    static constexpr int kKopf = 211;
    static constexpr int kBaender = 11300;
    static constexpr int kSiebweiten = 1013;
    static constexpr int kUntergrenzen = 1036;
    static constexpr int kObergrenzen = 1037;
    static constexpr int kOK = 203;
    static constexpr int kAbbrechen = 204;

    // The band file of the "db" folder of the paths object unless another one is given.
    explicit CKornsummenGrenzwerteDlg(QWidget* parent = nullptr, std::filesystem::path datei = {});

    std::string m_strErgebnis; // in: the caller's band (not shown); out: the selected band line
    std::string m_strKopf;     // shown at the top

    void OnAuswahl();
    void OnButtonOk();
    virtual void AuswahlUebernehmen() {}

    // The band lines listed, one per row.
    const std::vector<std::string>& Zeilen() const { return m_zeilen; }

protected:
    void onInitDialog() override;

private:
    std::filesystem::path m_datei;
    std::vector<std::string> m_zeilen;
};

// The band dialog of the graph page: every selection is applied to the sieve analysis page and
// drawn in the chart at once.
class CKVKornsummenGrenzwerteDlg : public CKornsummenGrenzwerteDlg {
public:
    CKVKornsummenGrenzwerteDlg(QWidget* parent, CPP_Kornverteilung1* seite, std::filesystem::path datei = {});
    void AuswahlUebernehmen() override;

private:
    CPP_Kornverteilung1* m_pSeite;
};

} // namespace pages::classification::ui
