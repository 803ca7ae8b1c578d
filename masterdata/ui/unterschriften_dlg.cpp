/*
 * Lets the user pick a signature bitmap and tick the printers it applies to. Opening takes
 * m_strUnterschrift apart into the path field and the ticks, and onOK builds it anew from what the
 * controls then show. Until then the buttons change only m_strBitmap and the field, so a cancel
 * leaves the caller's text alone. The folder of the last chosen file is kept separately in the
 * registry store.
 */
#include "masterdata/ui/unterschriften_dlg.h"

#include "common/registry_values.h"
#include "masterdata/unterschrift.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/paint/printing.h"
#include "platform/ui/modal.h"

namespace masterdata::ui {

namespace {

// Shared by StartOrdner, which reads the folder, and OnBitmapAuswaehlen, which writes it; both
// must use the same path.
constexpr const char* kRegistryPfad = "Software\\Dalvo Pemrit GmbH\\Lor2011.n\\lor.exe\\pfad_unterschriftenbmp";

CEnumPrinters::Quelle& quelle()
{
    // Created on first use and shared by the whole program, so a replaced source affects each list
    // built afterwards.
    static CEnumPrinters::Quelle q;
    return q;
}

} // namespace

// The names are fetched once, here; an existing object does not notice printers that are added or
// removed later.
CEnumPrinters::CEnumPrinters() : m_namen(quelle() ? quelle()() : platform::availablePrinters()) {}

std::string CEnumPrinters::GetPrinterName(int index) const
{
    // A negative index gives "Error" too; it is ruled out before the conversion to an unsigned
    // type.
    return index >= 0 && index < GetPrinterCount() ? m_namen[std::size_t(index)] : std::string("Error");
}

void CEnumPrinters::SetQuelle(Quelle q)
{
    quelle() = std::move(q);
}

CUnterschriftenBMPDlg::CUnterschriftenBMPDlg(std::filesystem::path dbOrdner, platform::RegistryStore store,
                                             QWidget* parent, const platform::ResourceSet& resources)
    : platform::Dialog(IDD, parent, resources), m_dbOrdner(std::move(dbOrdner)), m_store(std::move(store))
{
    onCommand(kAuswaehlen, [this] { OnBitmapAuswaehlen(); });
    onCommand(kLoeschen, [this] { OnPfadLoeschen(); });
}

void CUnterschriftenBMPDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    m_strBitmap = UnterschriftBitmap(m_strUnterschrift);
    setItemText(kPfad, m_strBitmap);
    auto* liste = ListCtrl();
    liste->setCheckBoxes(true);
    liste->setFullRowSelect(true);
    liste->insertColumn(0, "Drucker", 410, 2);
    const CEnumPrinters drucker;
    for (int i = 0; i < drucker.GetPrinterCount(); ++i) {
        const std::string name = drucker.GetPrinterName(i);
        const int zeile = liste->insertItem(i, name);
        // Uses the row that insertItem returned rather than i, so the tick belongs to the row that
        // was really added. Printers named in the text but absent from the system get no row.
        liste->setCheck(zeile, UnterschriftNenntDrucker(m_strUnterschrift, name));
    }
}

std::filesystem::path CUnterschriftenBMPDlg::StartOrdner() const
{
    // The stored folder is Windows-1252 and is converted before it can serve as a path. An empty
    // value means that nothing has been remembered yet.
    const std::string ordner = common::CRegistryString(kRegistryPfad, "", false, m_store).Get();
    return ordner.empty() ? std::filesystem::path((m_dbOrdner / "unterschriften").string() + "/")
                          : std::filesystem::path(platform::cp1252ToNative(ordner));
}

void CUnterschriftenBMPDlg::OnBitmapAuswaehlen()
{
    const auto datei = platform::fileOpenDialog(this, cp1252<"Unterschriften-Bitmap auswählen">,
                                                "Windows-Bitmap (*.bmp)|*.bmp||", StartOrdner());
    if (!datei)
        return;
    // The signature text is Windows-1252, like the file that keeps it; the chosen name is UTF-8.
    m_strBitmap = platform::nativeToCp1252(datei->string());
    // Written at once, so the folder is remembered even if the dialog is cancelled afterwards.
    common::CRegistryString(kRegistryPfad, "", true, m_store).Write(OrdnerVon(m_strBitmap));
    setItemText(kPfad, m_strBitmap);
}

void CUnterschriftenBMPDlg::OnPfadLoeschen()
{
    m_strBitmap.clear();
    setItemText(kPfad, m_strBitmap);
}

void CUnterschriftenBMPDlg::onOK()
{
    // The path field has the last word, whatever m_strBitmap held before.
    m_strBitmap = itemText(kPfad);
    std::vector<std::string> angehakt;
    auto* liste = ListCtrl();
    for (int zeile = 0; zeile < liste->getItemCount(); ++zeile)
        if (liste->getCheck(zeile))
            angehakt.push_back(liste->getItemText(zeile, 0));
    // Only names from the rows go in, so a printer that no longer exists disappears from the text
    // on OK. This has to happen before endDialog, as the caller reads the member once the dialog
    // has returned.
    m_strUnterschrift = UnterschriftText(m_strBitmap, angehakt);
    endDialog(platform::IDOK);
}

} // namespace masterdata::ui
