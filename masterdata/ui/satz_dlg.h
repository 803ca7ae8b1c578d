#pragma once

#include "masterdata/datensaetze.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/device_context.h"
#include "platform/ui/dialog.h"

#include <array>
#include <string>
#include <vector>

// The record dialogs of the master-data tables: one edit per data field of a record; the
// editor gives the record in m_strDatensatz and, after OK, takes the new record from it.
// Records are "|"-separated Windows-1252 texts whose field 0 is the record number.
namespace masterdata::ui {

// The question before a binder record whose factor lies outside the allowed range is saved.
inline constexpr const char* kFaktorUnzulaessig =
    cp1252<"Der Faktor liegt außerhalb des zulässigen Bereiches!\nTrotzdem speichern?">;

// A record of plain text fields: field i (from 1) is shown in the i-th edit; OK writes "999|" and
// the cleaned fields without the separators at the end. No value is checked.
class CSatzDlg : public platform::Dialog {
public:
    std::string m_strDatensatz;
    std::vector<std::string> m_strFeld; // fields 1 to n

    // The edit of field 1 to 10: 1076, 1055, then 1077 upward.
    static constexpr int EditId(int feld) { return feld == 1 ? 1076 : feld == 2 ? 1055 : 1074 + feld; }

protected:
    CSatzDlg(int idd, int felder, QWidget* parent, const platform::ResourceSet& resources);
    void onInitDialog() override;
    void onOK() override;
    void doDataExchange(platform::DataExchange& dx) override;
};

// "  Leichtes Fallgewicht": nine fields (kind 1).
class CGD_LFGDlg : public CSatzDlg {
public:
    static constexpr int IDD = 160;
    explicit CGD_LFGDlg(QWidget* parent = nullptr, const platform::ResourceSet& r = platform::programResources())
        : CSatzDlg(IDD, 9, parent, r)
    {
    }
};

// "  Plattendruckgerät": seven fields (kind 2).
class CDG_PlattendruckDlg : public CSatzDlg {
public:
    static constexpr int IDD = 161;
    explicit CDG_PlattendruckDlg(QWidget* parent = nullptr,
                                 const platform::ResourceSet& r = platform::programResources())
        : CSatzDlg(IDD, 7, parent, r)
    {
    }
};

// "  Rammsondiergerät": six fields (kind 3).
class CGD_RammsondierungDlg : public CSatzDlg {
public:
    static constexpr int IDD = 165;
    explicit CGD_RammsondierungDlg(QWidget* parent = nullptr,
                                   const platform::ResourceSet& r = platform::programResources())
        : CSatzDlg(IDD, 6, parent, r)
    {
    }
};

// "  Stechzylinder": four fields (kind 4).
class CGD_StechzylinderDlg : public CSatzDlg {
public:
    static constexpr int IDD = 167;
    explicit CGD_StechzylinderDlg(QWidget* parent = nullptr,
                                  const platform::ResourceSet& r = platform::programResources())
        : CSatzDlg(IDD, 4, parent, r)
    {
    }
};

// "  Troxlersonde": five fields (kind 6).
class CGD_TroxlerDlg : public CSatzDlg {
public:
    static constexpr int IDD = 189;
    explicit CGD_TroxlerDlg(QWidget* parent = nullptr, const platform::ResourceSet& r = platform::programResources())
        : CSatzDlg(IDD, 5, parent, r)
    {
    }
};

// " Pyknometer": four fields (kind 8).
class CGD_PyknometerDlg : public CSatzDlg {
public:
    static constexpr int IDD = 3057;
    explicit CGD_PyknometerDlg(QWidget* parent = nullptr, const platform::ResourceSet& r = platform::programResources())
        : CSatzDlg(IDD, 4, parent, r)
    {
    }
};

// " Adresse ": name, street, postcode (digits only) and town.
class CAdresseDlg : public CSatzDlg {
public:
    static constexpr int IDD = 164;
    explicit CAdresseDlg(QWidget* parent = nullptr, const platform::ResourceSet& r = platform::programResources())
        : CSatzDlg(IDD, 4, parent, r)
    {
    }
};

// "  Bindemittel": name, print name and factor; a factor outside 0.1 to 1.5 is stored only when
// the user confirms it.
class CGD_BindemittelDlg : public CSatzDlg {
public:
    static constexpr int IDD = 3056;
    static constexpr int kFaktor = 1077;
    explicit CGD_BindemittelDlg(QWidget* parent = nullptr,
                                const platform::ResourceSet& r = platform::programResources());

    // Leaving the factor: two decimals.
    void OnKillfocusFaktor();

protected:
    void onOK() override;
};

// "  Proctor": a mould with ten fields and its form A, B or C, whose standard values fill fields
// 2 to 9 when it is chosen; d1 and h1 are kept with one decimal, the drop height without.
class CGD_ProctorZylDlg : public CSatzDlg {
public:
    static constexpr int IDD = 162;
    static constexpr int kForm = 1085;
    explicit CGD_ProctorZylDlg(QWidget* parent = nullptr,
                               const platform::ResourceSet& r = platform::programResources());

    int m_nForm = 0;

    void OnSelchangeForm();
    void OnKillfocusAbmessung();

protected:
    void onInitDialog() override;
    void onOK() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    std::array<std::string, kProctorFelder> felder() const;
    void setzeFelder(const std::array<std::string, kProctorFelder>& felder);

    int m_nGespeicherteForm = 0; // a stored index outside 0 to 2 is written back as it was
};

// "Fußtext": the four texts of a footer and its font, with a preview of the printed strip.
class CFussTextEditDlg : public platform::Dialog {
public:
    static constexpr int IDD = 195;
    static constexpr std::array<int, 4> kTexte = {1105, 1106, 1107, 1109};
    static constexpr int kArial = 1042;
    static constexpr int kCourier = 1051;
    static constexpr int kVorschau = 1108;

    explicit CFussTextEditDlg(QWidget* parent = nullptr, const platform::ResourceSet& r = platform::programResources());

    std::string m_strDatensatz;
    std::array<std::string, 4> m_strText;
    int m_nSchrift = -1;

    void OnChangeText();
    void OnSchriftart();
    // Draws the preview of the texts as the controls show them (the control's paint uses it).
    void ZeichneVorschau(platform::DeviceContext& dc, platform::Size flaechePixel) const;

protected:
    void onInitDialog() override;
    void onOK() override;
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Vorschriftenbezeichnung": a regulation name, a remark and the default flag.
class CVorschriftenbezeichnungDlg : public platform::Dialog {
public:
    static constexpr int IDD = 3079;
    static constexpr int kName = 1055;
    static constexpr int kBemerkung = 1076;
    static constexpr int kVorgabe = 1053;

    explicit CVorschriftenbezeichnungDlg(QWidget* parent = nullptr,
                                         const platform::ResourceSet& r = platform::programResources());

    std::string m_strDatensatz;
    std::string m_strName;
    std::string m_strBemerkung;
    int m_bVorgabe = 0;

protected:
    void onInitDialog() override;
    void onOK() override;
    void doDataExchange(platform::DataExchange& dx) override;
};

} // namespace masterdata::ui
