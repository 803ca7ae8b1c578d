#include "masterdata/ui/listen_dlg.h"

#include "common/master_data_file.h"
#include "common/text_helpers.h"
#include "masterdata/stammdaten_liste.h"
#include "masterdata/ui/speicherfehler.h"
#include "platform/core/files.h"

#include <QTextCursor>

#include <cerrno>

namespace masterdata::ui {

namespace {

constexpr const char* kDatei = "listen.db";

} // namespace

CListenverwaltungDlg::CListenverwaltungDlg(std::filesystem::path dbOrdner, QWidget* parent,
                                           const platform::ResourceSet& resources)
    : platform::Dialog(IDD, parent, resources), m_dbOrdner(std::move(dbOrdner)), m_resources(resources)
{
    onNotify(kListen, platform::Notification::SelChange, [this](const platform::NotifyInfo&) { OnSelchangeListen(); });
    onCommand(kBearbeiten, [this] { OnBearbeiten(); });
}

void CListenverwaltungDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    enableWithChoice(kListen, {kBearbeiten});
    Lade();
    auto* listen = control<platform::ListBoxControl>(kListen);
    listen->resetContent();
    for (std::size_t i = 0; i < EingabeListen().size(); ++i) {
        const int zeile = listen->addString(EingabeListen()[i].anzeige);
        listen->setItemData(zeile, i);
    }
    listen->setCurSel(0);
    OnSelchangeListen();
}

void CListenverwaltungDlg::Lade()
{
    // A missing file gives thirteen empty lists; OK creates it.
    m_datei = common::CListenDatei(common::findMasterDataFile(m_dbOrdner, kDatei));
    const auto zeilen = m_datei.lesen();
    m_unlesbar = !zeilen && common::isUnreadableList(zeilen.error());
    const auto zeilenDer = [](const CEingabelisten& listen) {
        std::vector<std::string> r;
        for (const EingabeListe& liste : EingabeListen())
            r.push_back(listen.zeile(liste.name));
        return r;
    };
    const std::vector<std::string> eigene = zeilenDer(m_listen);
    m_listen = {};
    m_listen.laden(zeilen ? zeilen.value() : std::vector<std::string>());
    // Read again after another program saved the file: a list edited here keeps what was typed,
    // unless the other program changed that list too (its change then stands).
    if (m_bearbeitet.leer())
        return;
    const std::vector<std::string> gelesen = zeilenDer(m_listen);
    const std::vector<std::string> neu = m_bearbeitet.wendeAn(gelesen, eigene);
    for (std::size_t i = 0; i < EingabeListen().size() && i < neu.size(); ++i)
        if (neu[i] != gelesen[i])
            m_listen.setzeEintraege(EingabeListen()[i].name, common::GetFeld(neu[i], '[', ']', 1));
}

void CListenverwaltungDlg::OnSelchangeListen()
{
    const auto* listen = control<platform::ListBoxControl>(kListen);
    const int zeile = listen->getCurSel();
    if (zeile < 0)
        return;
    const std::size_t index = listen->getItemData(zeile);
    if (index < EingabeListen().size())
        setItemText(kEintraege, EintraegeAlsText(m_listen.zeile(EingabeListen()[index].name)));
}

void CListenverwaltungDlg::OnBearbeiten()
{
    const auto* listen = control<platform::ListBoxControl>(kListen);
    const int zeile = listen->getCurSel();
    if (zeile < 0)
        return;
    const std::size_t index = listen->getItemData(zeile);
    if (index >= EingabeListen().size())
        return;
    CListeearbeiten2Dlg dlg(this, m_resources);
    dlg.m_strText = itemText(kEintraege);
    if (dlg.DoModal() != platform::IDOK)
        return;
    const std::string name = EingabeListen()[index].name;
    const std::string vorher = m_listen.zeile(name);
    m_listen.setzeEintraege(name, TextAlsEintraege(dlg.m_strText));
    m_bearbeitet.merke(vorher, m_listen.zeile(name));
    OnSelchangeListen();
}

void CListenverwaltungDlg::onOK()
{
    const std::filesystem::path datei = m_datei.pfad();
    // The editor stays open with the changes when the file cannot be written. A file that could
    // not be read at the start is not written over: its lists were never shown.
    if (m_unlesbar) {
        MeldeNichtGespeichert(this, datei, platform::makeError(kListeUngelesen, "not read at start", datei.string()),
                              NichtGespeichert::BleibtOffen);
        return;
    }
    // Saved meanwhile by a program that shares the lock, or by a workstation that took over a
    // lock this one held too long: their lists are read and shown instead of written over.
    if (auto geschrieben = m_datei.schreiben(m_listen.text()); !geschrieben) {
        MeldeNichtGespeichert(this, datei, geschrieben.error(), NichtGespeichert::BleibtOffen);
        if (geschrieben.error().code == kListeGeaendert) {
            Lade();
            OnSelchangeListen();
        }
        return;
    }
    endDialog(platform::IDOK);
}

CListeearbeiten2Dlg::CListeearbeiten2Dlg(QWidget* parent, const platform::ResourceSet& resources)
    : platform::Dialog(IDD, parent, resources)
{
}

void CListeearbeiten2Dlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    setItemText(kText, m_strText);
    if (auto* edit = control<platform::MultiLineEditControl>(kText)) {
        edit->moveCursor(QTextCursor::Start);
        edit->setFocus();
    }
}

void CListeearbeiten2Dlg::onOK()
{
    m_strText = BereinigeListentext(itemText(kText));
    endDialog(platform::IDOK);
}

} // namespace masterdata::ui
