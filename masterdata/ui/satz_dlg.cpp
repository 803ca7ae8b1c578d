/*
 * Carries master-data records between their "|"-separated text and the dialog controls. At start
 * each dialog splits m_strDatensatz into members and updateData(false) shows them; on OK
 * updateData(true) reads the controls back, a Baue function composes the new record and the dialog
 * ends with IDOK. Handlers that tidy or preset values read the controls, change the members and
 * show them again. Here only the onOK methods assign m_strDatensatz, so it holds a new record only
 * after IDOK.
 */
#include "masterdata/ui/satz_dlg.h"

#include "common/text_helpers.h"
#include "masterdata/fusstext_vorschau.h"
#include "platform/core/cp1252_literal.h"
#include "platform/paint/painter_dc.h"
#include "platform/ui/modal.h"

#include <QPainter>

namespace masterdata::ui {

// --- plain records

CSatzDlg::CSatzDlg(int idd, int felder, QWidget* parent, const platform::ResourceSet& resources)
    : platform::Dialog(idd, parent, resources), m_strFeld(std::size_t(felder))
{
}

void CSatzDlg::doDataExchange(platform::DataExchange& dx)
{
    // Index i holds field i + 1: m_strFeld[0] belongs to edit 1076, m_strFeld[1] to 1055 and
    // m_strFeld[2] to 1077. The same loop serves both directions of the exchange.
    for (std::size_t i = 0; i < m_strFeld.size(); ++i)
        dx.text(EditId(int(i) + 1), m_strFeld[i]);
}

void CSatzDlg::onInitDialog()
{
    // Token 0 is the record number and is skipped, so "5|A|B" gives m_strFeld[0] = "A" and
    // m_strFeld[1] = "B".
    for (std::size_t i = 0; i < m_strFeld.size(); ++i)
        m_strFeld[i] = common::GetToken(m_strDatensatz, '|', int(i) + 1);
    updateData(false);
}

void CSatzDlg::onOK()
{
    updateData(true);
    m_strDatensatz = BaueDatensatz(m_strFeld);
    endDialog(platform::IDOK);
}

// --- binders

CGD_BindemittelDlg::CGD_BindemittelDlg(QWidget* parent, const platform::ResourceSet& r) : CSatzDlg(IDD, 3, parent, r)
{
    onNotify(kFaktor, platform::Notification::KillFocus, [this](const platform::NotifyInfo&) { OnKillfocusFaktor(); });
}

void CGD_BindemittelDlg::OnKillfocusFaktor()
{
    // All edits are read first, because updateData(false) writes all of them and would otherwise
    // put old values over what was typed elsewhere.
    updateData(true);
    m_strFeld[2] = common::NormalizeZahl(m_strFeld[2], 2);
    updateData(false);
}

void CGD_BindemittelDlg::onOK()
{
    updateData(true);
    // The question comes up only for an inadmissible factor; No and Cancel both leave the dialog
    // open and m_strDatensatz untouched.
    if (!BindemittelFaktorZulaessig(m_strFeld[2]) &&
        platform::messageBox(this, kFaktorUnzulaessig, cp1252<"Faktor unzulässig">,
                             platform::MB_YESNOCANCEL | platform::MB_ICONEXCLAMATION) != platform::IDYES)
        return;
    m_strDatensatz = BaueDatensatz(m_strFeld);
    endDialog(platform::IDOK);
}

// --- Proctor moulds

CGD_ProctorZylDlg::CGD_ProctorZylDlg(QWidget* parent, const platform::ResourceSet& r)
    : CSatzDlg(IDD, kProctorFelder, parent, r)
{
    using platform::Notification;
    onNotify(kForm, Notification::SelChange, [this](const platform::NotifyInfo&) { OnSelchangeForm(); });
    for (int id : {EditId(2), EditId(3), EditId(4)})
        onNotify(id, Notification::KillFocus, [this](const platform::NotifyInfo&) { OnKillfocusAbmessung(); });
}

// Needs m_strFeld to hold exactly kProctorFelder entries, as the constructor makes it; more would
// be copied past the end of the array.
std::array<std::string, kProctorFelder> CGD_ProctorZylDlg::felder() const
{
    std::array<std::string, kProctorFelder> f;
    std::copy(m_strFeld.begin(), m_strFeld.end(), f.begin());
    return f;
}

void CGD_ProctorZylDlg::setzeFelder(const std::array<std::string, kProctorFelder>& f)
{
    std::copy(f.begin(), f.end(), m_strFeld.begin());
}

void CGD_ProctorZylDlg::doDataExchange(platform::DataExchange& dx)
{
    CSatzDlg::doDataExchange(dx);
    dx.comboIndex(kForm, m_nForm);
}

void CGD_ProctorZylDlg::onInitDialog()
{
    // Letters are added only to an empty combo box, so existing entries are not doubled. Their
    // order matters: index 0, 1 and 2 select the standard values of form A, B and C.
    if (auto* form = control<platform::ComboBoxControl>(kForm); form && form->getCount() == 0)
        for (const char* buchstabe : {"A", "B", "C"})
            form->addString(buchstabe);
    for (std::size_t i = 0; i < m_strFeld.size(); ++i)
        m_strFeld[i] = common::GetToken(m_strDatensatz, '|', int(i) + 1);
    const std::string form = common::GetToken(m_strDatensatz, '|', 14);
    if (!form.empty()) {
        m_nGespeicherteForm = common::leadingInt(form);
        // A stored 7 shows no choice (-1) but stays in m_nGespeicherteForm, and onOK writes 7
        // again unless a form has been chosen.
        m_nForm = m_nGespeicherteForm >= 0 && m_nGespeicherteForm <= 2 ? m_nGespeicherteForm : -1;
    } else {
        // A new mould starts as form A with its standard values.
        m_nForm = m_nGespeicherteForm = 0;
        const auto& werte = ProctorFormWerte(0);
        std::copy(werte.begin(), werte.end(), m_strFeld.begin() + 1);
    }
    updateData(false);
    // Has to follow updateData(false): it starts by reading the controls and would otherwise
    // replace the fields just loaded with the edits' old contents.
    OnKillfocusAbmessung();
}

void CGD_ProctorZylDlg::OnSelchangeForm()
{
    updateData(true);
    if (m_nForm < 0)
        return;
    const auto& werte = ProctorFormWerte(m_nForm);
    // The values start at field 2, so the first field keeps what was typed.
    std::copy(werte.begin(), werte.end(), m_strFeld.begin() + 1);
    updateData(false);
}

void CGD_ProctorZylDlg::OnKillfocusAbmessung()
{
    updateData(true);
    auto f = felder();
    NormalisiereProctorMasse(f);
    setzeFelder(f);
    updateData(false);
}

void CGD_ProctorZylDlg::onOK()
{
    updateData(true);
    m_strDatensatz = BaueProctorSatz(felder(), m_nForm >= 0 ? m_nForm : m_nGespeicherteForm);
    endDialog(platform::IDOK);
}

// --- footers

CFussTextEditDlg::CFussTextEditDlg(QWidget* parent, const platform::ResourceSet& r) : platform::Dialog(IDD, parent, r)
{
    for (int id : kTexte)
        onNotify(id, platform::Notification::Change, [this](const platform::NotifyInfo&) { OnChangeText(); });
    onCommand(kArial, [this] { OnSchriftart(); });
    onCommand(kCourier, [this] { OnSchriftart(); });
}

void CFussTextEditDlg::doDataExchange(platform::DataExchange& dx)
{
    for (std::size_t i = 0; i < kTexte.size(); ++i)
        dx.text(kTexte[i], m_strText[i]);
    dx.radio(kArial, m_nSchrift);
}

void CFussTextEditDlg::onInitDialog()
{
    m_strText = FusstextTexte(m_strDatensatz);
    m_nSchrift = FusstextSchrift(m_strDatensatz) == 0 ? 0 : 1;
    if (auto* vorschau = control<platform::StaticControl>(kVorschau))
        vorschau->setPaintHook([this](QPainter& painter, const QRect& rect) {
            platform::PainterDC dc(painter);
            ZeichneVorschau(dc, platform::Size{rect.width(), rect.height()});
        });
    updateData(false);
}

void CFussTextEditDlg::ZeichneVorschau(platform::DeviceContext& dc, platform::Size flaechePixel) const
{
    // The texts come straight from the controls, so OnChangeText only has to request a repaint.
    // The font comes from m_nSchrift, which is why OnSchriftart calls updateData(true) before
    // repainting.
    std::array<std::string, 4> texte;
    for (std::size_t i = 0; i < kTexte.size(); ++i)
        texte[i] = itemText(kTexte[i]);
    ZeichneFusstextVorschau(dc, flaechePixel, texte, m_nSchrift == 0 ? 0 : 1);
}

void CFussTextEditDlg::OnChangeText()
{
    if (QWidget* vorschau = item(kVorschau))
        vorschau->update();
}

void CFussTextEditDlg::OnSchriftart()
{
    updateData(true);
    OnChangeText();
}

void CFussTextEditDlg::onOK()
{
    updateData(true);
    m_strDatensatz = BaueFusstextSatz(m_strText, m_nSchrift < 0 ? 0 : m_nSchrift);
    endDialog(platform::IDOK);
}

// --- regulation names

CVorschriftenbezeichnungDlg::CVorschriftenbezeichnungDlg(QWidget* parent, const platform::ResourceSet& r)
    : platform::Dialog(IDD, parent, r)
{
}

void CVorschriftenbezeichnungDlg::doDataExchange(platform::DataExchange& dx)
{
    // Field 1 is in edit 1055 and field 2 in 1076 here, the reverse of CSatzDlg::EditId.
    dx.text(kName, m_strName);
    dx.text(kBemerkung, m_strBemerkung);
    dx.check(kVorgabe, m_bVorgabe);
}

void CVorschriftenbezeichnungDlg::onInitDialog()
{
    m_strName = common::GetToken(m_strDatensatz, '|', 1);
    m_strBemerkung = common::GetToken(m_strDatensatz, '|', 2);
    m_bVorgabe = IstVorgabe(m_strDatensatz) ? 1 : 0;
    updateData(false);
}

void CVorschriftenbezeichnungDlg::onOK()
{
    updateData(true);
    m_strDatensatz = BaueVorschriftSatz(m_strName, m_strBemerkung, m_bVorgabe != 0);
    endDialog(platform::IDOK);
}

} // namespace masterdata::ui
