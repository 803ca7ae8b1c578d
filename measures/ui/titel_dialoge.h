#pragma once

#include "measures/ui/praefix_edit.h"
#include "platform/ui/dialog.h"

#include <QPointer>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

class QAbstractButton;

// The dialogs of the title commands of the overview and of a new measure: renaming a title,
// re-ordering the title tree, naming a new measure file, naming a new sub-measure, and the
// diagnostic text output. They write nothing; the caller stores what they hand back. Texts are
// Windows-1252.
namespace measures::ui {

// A push button that shows a picture and a tooltip. The pictures are the program's arrows
// (198 right, 199 left, 200 up, 201 down): blue on white, 46 by 46 pixels, white transparent.
class CButtonST {
public:
    void Attach(QAbstractButton* button) { m_button = button; }
    // The picture of the bitmap number; the other arguments name a second picture and colour,
    // which these buttons do not use. 1 when the picture was set.
    int LadeBitmaps(int bitmap, unsigned transparent, int bitmap2 = 0, unsigned farbe2 = 0);
    void SetzeTooltip(const std::string& text, int aktivieren);
    QAbstractButton* button() const { return m_button; }

private:
    QPointer<QAbstractButton> m_button;
};

// " Titel umbenennen": the caller presets m_strName, runs it and on IDOK reads the name,
// trimmed and never empty.
class CTitelnamenAendernDlg : public platform::Dialog {
public:
    static constexpr int IDD = 176;
    static constexpr int kName = 1055;
    explicit CTitelnamenAendernDlg(const platform::ResourceSet& resources = platform::programResources());
    std::string m_strName;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;
};

// "Titel verschieben": the caller sets m_pListe to its entries ("ID|name|level|note" in tree
// order) and runs it. The arrows move the selected title with its sub-titles among its
// siblings or a level up or down. On IDOK the list holds the same titles in the new order; on
// IDCANCEL it may already be changed, and the caller discards it.
class CTitelVerschiebenDlg : public platform::Dialog {
public:
    static constexpr int IDD = 174;
    static constexpr int kListe = 11300;
    static constexpr int kHoch = 1111;
    static constexpr int kLinks = 1112;
    static constexpr int kRechts = 1069;
    static constexpr int kRunter = 1070;

    explicit CTitelVerschiebenDlg(const platform::ResourceSet& resources = platform::programResources());
    std::vector<std::string>* m_pListe = nullptr;

    void OnHoch();
    void OnLinks();
    void OnRechts();
    void OnRunter();
    platform::ListBoxControl* Liste() const { return control<platform::ListBoxControl>(kListe); }
    CButtonST m_buttons[4];

protected:
    void onInitDialog() override;
    void onOK() override;

private:
    void FuelleListe();
    void Bewege(int (*zug)(std::vector<std::string>&, int));

    std::set<std::string> m_ids;
};

// "Testdialog": shows m_strText read-only.
class CTestausgabeDlg : public platform::Dialog {
public:
    static constexpr int IDD = 155;
    explicit CTestausgabeDlg(const platform::ResourceSet& resources = platform::programResources());
    std::string m_strText;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Titel einfügen": a name for a new title, whose identifier (the time stamp of the opening) is
// set when it opens. On IDOK m_strID and the trimmed, non-empty m_strName.
class CNeueUntermassnahmeDlg : public platform::Dialog {
public:
    static constexpr int IDD = 152;
    explicit CNeueUntermassnahmeDlg(const platform::ResourceSet& resources = platform::programResources());
    std::string m_strID;
    std::string m_strName;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;
};

// " Neue Maßnahme anlegen": the name, the protocol-number prefix (3 to 8 digits) and the file
// name of a new measure. The file name is proposed from the name and kept free in the measures
// folder (neither the measure file nor a working copy of it exists). On IDOK m_strName
// (trimmed), m_strPraefix and m_strDateiname (base + ".lor").
class CNeueMassnahmeAnlegenDlg : public platform::Dialog {
public:
    static constexpr int IDD = 175;
    static constexpr int kName = 1086;
    static constexpr int kPraefix = 1103;
    static constexpr int kBasis = 1104;

    CNeueMassnahmeAnlegenDlg(std::filesystem::path massnahmenOrdner, QWidget* parent = nullptr,
                             const platform::ResourceSet& resources = platform::programResources());

    std::string m_strName;
    std::string m_strPraefix;
    std::string m_strBasis;
    std::string m_strDateiname;
    CPraefixEdit m_editPraefix;

    void OnChangeName();

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;

private:
    std::filesystem::path m_ordner;
};

} // namespace measures::ui
