/*
 * Shows the records of a device table as a list and returns the chosen one unchanged in
 * m_strDatensatz. The base class does the reading, listing and choosing; the derived dialogs
 * supply the file name, header static and columns through its constructor. onInitDialog gets the
 * file from tabelle() and the cell texts from spaltenText(), which the Proctor dialog overrides
 * for its own path and form letters. Rows refer to m_datensaetze by index in their item data. The
 * caller sets the header text before the dialog opens and reads the record after IDOK.
 */
#include "pages/base/ui/geraet_auswahl_dlg.h"

#include "common/master_data_file.h"
#include "common/pfade.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/ui/modal.h"
#include "platform/ui/text.h"

#include <iterator>

namespace pages::base::ui {

namespace {

// Used by the list column and the detail statics alike; this item goes through FormBuchstabe
// before it is shown.
constexpr int kFormItem = 14;
// The Proctor details: static 30201 + k shows record item kDetailItems[k] (k = 0: the form).
constexpr int kDetailItems[] = {kFormItem, 2, 3, 10, 4, 5, 6, 7, 8, 9};

} // namespace

CGeraetauswahlDlg::CGeraetauswahlDlg(int idd, std::string dateiname, int kopfId, std::vector<GeraetSpalte> spalten,
                                     QWidget* parent)
    : platform::Dialog(idd, parent), m_dateiname(std::move(dateiname)), m_kopfId(kopfId), m_spalten(std::move(spalten))
{
    // The virtual OnEintragen is looked up when the button is pressed, so the cutting cylinder
    // dialog's version is reached from here.
    onCommand(kEintragen, [this] { OnEintragen(); });
    onCommand(kAbbrechen, [this] { onCancel(); });
}

// A line that begins with anything but "[" is skipped, and so is one whose first brackets are
// empty. "[a|b|c] rest" gives the record "a|b|c"; text after the brackets is dropped.
std::vector<std::string> CGeraetauswahlDlg::LeseDatensaetze(const std::vector<std::string>& zeilen)
{
    std::vector<std::string> datensaetze;
    for (const std::string& zeile : zeilen) {
        if (!zeile.empty() && zeile[0] != '[')
            continue;
        if (std::string datensatz = common::GetFeld(zeile, '[', ']', 0); !datensatz.empty())
            datensaetze.push_back(std::move(datensatz));
    }
    return datensaetze;
}

std::filesystem::path CGeraetauswahlDlg::tabelle() const
{
    return common::findMasterDataFile(common::g_pfade.GetPfad(common::kPfadDb), m_dateiname);
}

std::string CGeraetauswahlDlg::spaltenText(const std::string& datensatz, const GeraetSpalte& spalte) const
{
    return common::GetToken(datensatz, '|', spalte.item);
}

void CGeraetauswahlDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    enableWithChoice(kListe, {kEintragen});
    // Dialogs with header id 0 have no static for the text, so it becomes the window caption.
    if (m_kopfId != 0)
        setItemText(m_kopfId, m_strKopf);
    else
        setWindowTitle(platform::toQt(m_strKopf));

    const auto zeilen = platform::readTextLines(tabelle());
    if (!zeilen) {
        platform::messageBox(this, common::DateiNichtGeoeffnet(m_dateiname), m_dateiname,
                             platform::MB_OK | platform::MB_ICONERROR);
        // The dialog stays open after the message, with neither columns nor rows, so there is no
        // record to choose.
        return;
    }
    m_datensaetze = LeseDatensaetze(zeilen.value());
    auto* l = liste();
    for (std::size_t k = 0; k < m_spalten.size(); ++k)
        l->insertColumn(int(k), m_spalten[k].titel, m_spalten[k].breite);
    l->setFullRowSelect(true);
    for (std::size_t i = 0; i < m_datensaetze.size(); ++i) {
        // Inserting a row sets the text of its first column; the loop below fills the others. At
        // least one column must therefore be defined.
        const int row = l->insertItem(int(i), spaltenText(m_datensaetze[i], m_spalten[0]));
        for (std::size_t k = 1; k < m_spalten.size(); ++k)
            l->setItemText(row, int(k), spaltenText(m_datensaetze[i], m_spalten[k]));
        l->setItemData(row, i);
    }
}

bool CGeraetauswahlDlg::gewaehlterDatensatz(std::string& datensatz) const
{
    const int sel = liste()->getSelectedItem();
    if (sel < 0)
        return false;
    const std::size_t index = liste()->getItemData(sel);
    if (index >= m_datensaetze.size())
        return false;
    datensatz = m_datensaetze[index];
    return true;
}

// Without a chosen record nothing happens and the dialog stays open. m_strDatensatz is written
// only together with IDOK.
void CGeraetauswahlDlg::OnEintragen()
{
    if (std::string datensatz; gewaehlterDatensatz(datensatz)) {
        m_strDatensatz = std::move(datensatz);
        endDialog(platform::IDOK);
    }
}

// --- members

CProctorGeraetauswahlDlg::CProctorGeraetauswahlDlg(QWidget* parent)
    : CGeraetauswahlDlg(IDD, "gd_proctor.db", 213, {{"Bezeichnung (nur intern)", 250, 1}, {"Form", 50, kFormItem}},
                        parent)
{
    onNotify(kListe, platform::Notification::ItemChanged,
             [this](const platform::NotifyInfo&) { OnItemchangedListe(); });
}

// Compares the stored text exactly, so "01" or " 1" gives an empty text just as an unknown form
// does.
std::string CProctorGeraetauswahlDlg::FormBuchstabe(const std::string& form)
{
    if (form == "0")
        return "A";
    if (form == "1")
        return "B";
    if (form == "2")
        return "C";
    return {};
}

// Splits the caller's full path into folder and file name instead of using the paths object.
// m_strDateipfad must be set before the dialog opens, because onInitDialog asks for the table.
std::filesystem::path CProctorGeraetauswahlDlg::tabelle() const
{
    return common::findMasterDataFile(m_strDateipfad.parent_path(), m_strDateipfad.filename().string());
}

// Only the form column is translated, so a stored "1" is listed as "B"; the record returned to the
// caller keeps the "1".
std::string CProctorGeraetauswahlDlg::spaltenText(const std::string& datensatz, const GeraetSpalte& spalte) const
{
    const std::string text = CGeraetauswahlDlg::spaltenText(datensatz, spalte);
    return spalte.item == kFormItem ? FormBuchstabe(text) : text;
}

// Writes all ten statics on every row change, with empty texts when no row is selected, so that no
// details of an earlier mould remain. Static 30202, for example, is k = 1 and shows record item 2.
void CProctorGeraetauswahlDlg::OnItemchangedListe()
{
    std::string datensatz;
    const bool gewaehlt = gewaehlterDatensatz(datensatz);
    for (std::size_t k = 0; k < std::size(kDetailItems); ++k) {
        std::string text;
        if (gewaehlt) {
            text = common::GetToken(datensatz, '|', kDetailItems[k]);
            if (k == 0)
                text = FormBuchstabe(text);
        }
        setItemText(kErstesDetail + int(k), text);
        showItem(kErstesDetail + int(k), true);
    }
}

CPyknometerDlg::CPyknometerDlg(QWidget* parent)
    : CGeraetauswahlDlg(IDD, "gd_pyknometer.db", 211,
                        {{"Bezeichnung (nur intern)", 180, 1},
                         {"Kolben-Nr.", 100, 2},
                         {"Masse [g]", 75, 3},
                         {cp1252<"Volumen [cm³]">, 85, 4}},
                        parent)
{
}

CRammsondierungGeraetauswahlDlg::CRammsondierungGeraetauswahlDlg(QWidget* parent)
    : CGeraetauswahlDlg(IDD, "gd_rammsondierung.db", 211,
                        {{"Bezeichnung", 150, 1},
                         {cp1252<"Sondiergerät">, 150, 2},
                         {"Spitzenquerschnitt", 120, 3},
                         {"Spitzendurchmesser", 120, 4},
                         {"Fallgewicht", 120, 5},
                         {"Rammenergie", 120, 6}},
                        parent)
{
}

// Header id 0 makes the base class use the header text as the window caption.
CStechzylGeraetauswahlDlg::CStechzylGeraetauswahlDlg(QWidget* parent)
    : CGeraetauswahlDlg(IDD, "gd_stechzylinder.db", 0,
                        {{"Bezeichnung", 120, 1},
                         {"Durchmesser [cm]", 100, 2},
                         {cp1252<"Höhe [cm]">, 70, 3},
                         {"Taramasse [g]", 80, 4}},
                        parent)
{
}

void CStechzylGeraetauswahlDlg::OnEintragen()
{
    if (std::string datensatz; gewaehlterDatensatz(datensatz)) {
        m_strDatensatz = std::move(datensatz);
        endDialog(platform::IDOK);
        return;
    }
    // Unlike the base class, this closes the dialog without a selection; m_strDatensatz keeps what
    // it held.
    endDialog(platform::IDCANCEL);
}

CTroxlerGeraetauswahlDlg::CTroxlerGeraetauswahlDlg(QWidget* parent)
    : CGeraetauswahlDlg(IDD, "gd_troxler.db", 211,
                        {{"Bezeichnung (nur intern)", 150, 1},
                         {"Sonde", 150, 2},
                         {"Modell", 120, 3},
                         {"Strahler 1", 120, 4},
                         {"Strahler 2", 120, 5}},
                        parent)
{
}

} // namespace pages::base::ui
