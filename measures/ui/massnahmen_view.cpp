#include "measures/ui/massnahmen_view.h"

#include "common/control_texts.h"
#include "common/massnahmen_uebergabe.h"
#include "common/protokoll_aktion.h"
#include "common/registry_values.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "common/ui/shortcut_dlg.h"
#include "masterdata/unterschrift.h"
#include "measures/aktion_anwenden.h"
#include "measures/aktionslog.h"
#include "measures/konvertierung.h"
#include "measures/massnahmen_aenderung.h"
#include "measures/neue_massnahme.h"
#include "measures/sperren_pruefung.h"
#include "measures/titel_befehle.h"
#include "measures/ui/allgemeine_einstellungen_dlg.h"
#include "measures/ui/dialoge.h"
#include "measures/ui/massnahme_metadaten_dlg.h"
#include "measures/ui/massnahmedaten_dlg.h"
#include "measures/ui/titel_dialoge.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/system.h"
#include "platform/ipc/message_sender.h"
#include "platform/ui/modal.h"
#include "platform/ui/print_dialogs.h"
#include "platform/ui/text.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <cstdio>
#include <utility>

namespace measures::ui {

namespace {

constexpr const char* kSchluessel = "Software\\Dalvo Pemrit GmbH\\Lor2011.n\\lor.exe\\";
constexpr int kKlickStreifen = 12;
// A typed note is written this long after the last key stroke (or when its edit loses the focus).
constexpr int kAenderungMillis = 1500;
// The protocol overview, started with the hand-over file's name from the overview's own folder.
constexpr const char* kProtokollUebersichtProgramm = "lor1";

} // namespace

CMassnahmenView::CMassnahmenView(platform::RegistryStore store, platform::WindowDirectory directory)
    : platform::Dialog(kIddMassnahmenView), m_store(std::move(store)), m_directory(std::move(directory))
{
}

CMassnahmenView::~CMassnahmenView()
{
    // A destructor has nobody to tell: an ordinary end ends the view first, with the report.
    (void)Beenden();
}

void CMassnahmenView::onInitDialog()
{
    if (auto* s = control<platform::StaticControl>(212))
        m_label212.Attach(s);
    if (auto* s = control<platform::StaticControl>(213))
        m_label213.Attach(s);
    if (auto* s = control<platform::StaticControl>(1064))
        m_tabelle.Attach(s);
    if (auto* l = control<platform::ReportListControl>(kIdListe)) {
        m_listCtrl.Attach(l);
        l->viewport()->installEventFilter(this);
        l->installEventFilter(this);
    }
    onNotify(kIdListe, platform::Notification::ItemChanged, [this](const platform::NotifyInfo&) {
        SetzeZeilenbefehle();
        if (!m_timerAktiv) {
            m_timerAktiv = true;
            startTimerId(kTimerAuswahl, 100);
        }
    });
    onNotify(kIdListe, platform::Notification::DblClk,
             [this](const platform::NotifyInfo&) { OpenProtokollUebersicht(0); });
    onNotify(kIdListe, platform::Notification::RightClick, [this](const platform::NotifyInfo& info) {
        if (info.item < 0)
            return;
        if (QMenu* menu = KontextMenu()) {
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(info.point);
        }
    });
    onCommand(104, [this] { OpenProtokollUebersicht(0); });
    onCommand(101, [this] { OnNeueMassnahme(); });
    onCommand(102, [this] { OnTitelHinzufuegen(); });
    onCommand(105, [this] { OnMassnahmedaten(); });
    onCommand(107, [this] { OnVorgabedaten(); });
    onCommand(13, [this] { OnTx(); });
    onCommand(14, [this] { OnId(); });
    onCommand(32803, [this] { OnTitelHinzufuegen(); });
    onCommand(32804, [this] { OnTitelEntfernen(); });
    onCommand(32820, [this] { OnTitelUmbenennen(); });
    onCommand(32805, [this] { OnOeffnen(); });
    onCommand(32834, [this] { OnTitelbaumUmsortieren(); });
    onCommandUpdate(32834, [this] { return OnUpdateTitelbaumUmsortieren(); });
    onTimerId([this](int id) {
        if (id == kTimerAuswahl)
            AuswahlTimer();
        if (id == kTimerAenderung)
            AenderungenSchreiben();
        if (id == kTimerSeitendateien)
            measures::BeruehreSeitendateien(m_liste.GetMassnahmen(), m_optionen.runtimeOrdner);
    });
    onCommand(103, [this] {
        if (onBeenden)
            onBeenden();
    });
    onCommand(32833, [this] { OnSortierung(); });
    onCommand(32807, [this] { OnAllgemeineEinstellungen(); });
    VerbindeWertelisten();
    onCommand(kIdGeheZu, [this] { OnGeheZu(); });
    onCommand(kIdDrucken, [this] { platform::printCommand(window(), m_druckervorgaben, *this, common::FehlerGrund); });
    onCommand(kIdSeitenansicht,
              [this] { platform::previewCommand(window(), m_druckervorgaben, *this, common::FehlerGrund); });
    attachAccelerators(128);
    // A note is typed into as the measure file holds it now: what another workstation wrote
    // since this overview last read the measure is shown before it could be typed over.
    const auto notizenFrisch = [this](int zeile) {
        if (zeile < 0 || zeile >= m_liste.GetZeilenCount())
            return;
        const Auswahl vorher = m_liste.GetAuswahl(zeile);
        if (!m_liste.GetInfo(zeile).massnahme->HoleStand())
            return;
        const Auswahl jetzt = m_liste.GetAuswahl(zeile);
        if (jetzt.notiz != vorher.notiz || jetzt.titelNotiz != vorher.titelNotiz)
            ShowAuswahl();
    };
    if (auto* notiz = control<platform::MultiLineEditControl>(112)) {
        notiz->notify = [this, notiz, notizenFrisch](platform::Notification n) {
            const int zeile = selectedRow();
            if (n == platform::Notification::SetFocus)
                notizenFrisch(zeile);
            if (n == platform::Notification::KillFocus)
                AenderungenSchreiben();
            if (n != platform::Notification::Change || zeile < 0)
                return;
            CMassnahme* m = m_liste.GetInfo(zeile).massnahme;
            const std::string alt = m->GetMetadatum("notiz");
            m->SetMetadatum("notiz", platform::fromQt(platform::plainText(*notiz)));
            if (!m->SaetzePassen()) {
                m->SetMetadatum("notiz", alt);
                NimmEingabeZurueck(*notiz, alt);
                return;
            }
            m_geaendert.insert(m);
            startTimerId(kTimerAenderung, kAenderungMillis);
        };
    }
    if (auto* titelNotiz = control<platform::MultiLineEditControl>(114)) {
        titelNotiz->notify = [this, titelNotiz, notizenFrisch](platform::Notification n) {
            const int zeile = selectedRow();
            if (n == platform::Notification::SetFocus && !titelNotiz->isReadOnly())
                notizenFrisch(zeile);
            if (n == platform::Notification::KillFocus)
                AenderungenSchreiben();
            if (n != platform::Notification::Change || zeile < 0 || titelNotiz->isReadOnly())
                return;
            std::string text = platform::fromQt(platform::plainText(*titelNotiz));
            std::string kodiert;
            for (char c : text)
                kodiert += c == '\r'   ? std::string("{{{CR}}}")
                           : c == '\n' ? std::string("{{{LF}}}")
                                       : std::string(1, c);
            ZEILENINFO& info = m_liste.GetInfo(zeile);
            std::string name, level, alt;
            info.massnahme->GetTitel(info.titelID, name, level, alt);
            info.massnahme->SetTitel(info.titelID, name, level, kodiert);
            if (!info.massnahme->SaetzePassen()) {
                info.massnahme->SetTitel(info.titelID, name, level, alt);
                common::ReplaceText(alt, "{{{CR}}}", "\r", true);
                common::ReplaceText(alt, "{{{LF}}}", "\n", true);
                NimmEingabeZurueck(*titelNotiz, alt);
                return;
            }
            info.massnahme->SetTitelGeaendert(true);
            m_geaendert.insert(info.massnahme);
            startTimerId(kTimerAenderung, kAenderungMillis);
        };
    }
}

void CMassnahmenView::NimmEingabeZurueck(platform::MultiLineEditControl& edit, const std::string& text)
{
    // The note as it was before the input that made it too long; the input is not taken.
    {
        const QSignalBlocker b(&edit);
        edit.setPlainText(platform::toQt(text));
        edit.moveCursor(QTextCursor::End);
    }
    platform::messageBox(this, kEingabenZuLang, "Notiz", platform::MB_ICONEXCLAMATION);
}

std::string CMassnahmenView::RegistryText(const char* name) const
{
    return common::CRegistryString(std::string(kSchluessel) + name, "", false, m_store).Get();
}

void CMassnahmenView::SetRegistryText(const char* name, const std::string& text)
{
    common::CRegistryString(std::string(kSchluessel) + name, "", true, m_store).Write(text);
}

void CMassnahmenView::OnInitialUpdate(const LadeOptionen& optionen, std::vector<std::string>& hinweise)
{
    m_optionen = optionen;
    auto* l = m_listCtrl.list();
    if (l && l->columnCount() <= 1) {
        l->setColumnCount(0);
        const std::pair<const char*, int> spalten[] = {{cp1252<"  Maßnahme/Titel">, 320},
                                                       {"Anz. Protokolle", 100},
                                                       {"Auftraggeber", 100},
                                                       {"Baufirma", 100},
                                                       {"Auftragsnr.", 50},
                                                       {cp1252<"Präfix">, 50},
                                                       {"lor-Datei", 95},
                                                       {"", 0},
                                                       {"(ID)", 0}};
        for (int i = 0; i < kSpalten; ++i)
            l->insertColumn(i, spalten[i].first, spalten[i].second);
        l->setFullRowSelect(true);
    }
    // Each failure was told through the callback; the count is only of interest to tests.
    (void)KonvertiereAlteMassnahmen(optionen.massnahmenOrdner, optionen.zeitstempel, [](std::string_view text) {
        platform::messageBox(text, text == kKonvertierungXmlFehler ? 0u : unsigned(platform::MB_ICONEXCLAMATION));
    });
    m_liste.LoadMassnahmen(optionen, hinweise);
    WriteBezugsdateien();
    startTimerId(kTimerSeitendateien, 3600 * 1000);
    m_label212.SetFontBold(true).SetTextColor(0xC0FFFF).SetBkColor(0x800000);
    m_label213.SetTextColor(0xC0FFFF).SetBkColor(0x800000);
    m_liste.SetAufgeklappte(RegistryText("aufgeklappteMassn"));
    SyncListe();
    SelectEintrag(RegistryText("zuletztGewaehlt"));
}

void CMassnahmenView::SyncListe()
{
    auto* l = m_listCtrl.list();
    if (!l)
        return;
    const int selected = l->getSelectedItem();
    const QSignalBlocker blocker(l);
    while (l->getItemCount() < m_liste.GetZeilenCount())
        l->insertItem(l->getItemCount(), "");
    while (l->getItemCount() > m_liste.GetZeilenCount())
        l->deleteItem(l->getItemCount() - 1);
    for (int i = 0; i < m_liste.GetZeilenCount(); ++i)
        SyncZeile(*l, i);
    if (selected >= m_liste.GetZeilenCount())
        l->setSelectedItem(-1);
    // The rebuild made new records for the title rows: the chosen row and the rows below it are
    // marked again, so they stay visible while the list does not have the focus.
    // The whole list is repainted below: the rows whose mark changed are not needed.
    (void)m_liste.Markiere(l->getSelectedItem());
    l->viewport()->update();
    SetzeZeilenbefehle();
}

void CMassnahmenView::SetzeZeilenbefehle()
{
    // The buttons that act on the chosen row wait for one.
    const bool gewaehlt = selectedRow() >= 0;
    for (int id : {102, 104, 105, 107})
        enableItem(id, gewaehlt);
}

void CMassnahmenView::SyncZeile(platform::ReportListControl& l, int zeile)
{
    const Zeile& z = m_liste.GetZeile(zeile);
    for (int c = 0; c < kSpalten; ++c)
        l.setItemText(zeile, c, z.texte[c]);
    l.setItemData(zeile, reinterpret_cast<std::uint64_t>(z.info.get()));
}

void CMassnahmenView::RefreshListe()
{
    m_liste.FillMassnahmenListe();
    SyncListe();
}

void CMassnahmenView::ToggleAufgeklappt(int zeile)
{
    if (m_liste.ToggleAufgeklappt(zeile))
        SyncListe();
}

void CMassnahmenView::SelectEintrag(const std::string& eintrag)
{
    const int zeile = m_liste.FindEintrag(eintrag);
    SyncListe();
    if (zeile < 0 || !m_listCtrl.list())
        return;
    auto* l = m_listCtrl.list();
    l->setSelectedItem(zeile);
    l->scrollToItem(l->topLevelItem(zeile));
    AuswahlTimer();
}

int CMassnahmenView::selectedRow() const
{
    return m_listCtrl.list() ? m_listCtrl.list()->getSelectedItem() : -1;
}

void CMassnahmenView::AenderungenSchreiben()
{
    stopTimerId(kTimerAenderung);
    const std::set<CMassnahme*> geaendert = std::exchange(m_geaendert, {});
    for (CMassnahme* m : m_liste.GetMassnahmen())
        // A failure was told to the user; the change stays in the working copy and goes with the next one.
        if (geaendert.count(m) && m->HasPendingChanges())
            (void)Festschreiben(m);
}

bool CMassnahmenView::Festschreiben(CMassnahme* m)
{
    const platform::Result<void> r = m->CommitWorkingCopyResult();
    if (r)
        return true;
    if (r.error().code == common::kFehlerSatzZuLang) {
        // It never fits: saying it would be written later would be wrong.
        platform::messageBox(
            this,
            cp1252<"Die Änderung der Maßnahme \""> + m->GetDateiname() +
                cp1252<
                    "\" ist zu lang für die Maßnahmendatei und wurde nicht gespeichert.\nBitte kürzen Sie den Text.">,
            "Achtung!", platform::MB_ICONEXCLAMATION);
        return false;
    }
    const std::string grund =
        r.error().code == kFehlerSperre
            ? cp1252<" konnte nicht in die Maßnahmendatei geschrieben werden, weil sie gerade an einem anderen "
                     "Arbeitsplatz geändert wird.">
            : cp1252<" konnte nicht in die Maßnahmendatei geschrieben werden."> +
                  // Why, so that the user knows what to do about it (rights, a full disk).
                  (r.error().code > 0 ? "\n" + common::MassnahmenFehlerGrund(r.error().code) : std::string());
    // Kept in the working copy only when it and its note of the change could be written there.
    const std::string verbleib =
        m->AenderungenGesichert()
            ? cp1252<"\nSie bleibt in der Arbeitskopie und wird mit der nächsten Änderung oder beim nächsten Start "
                     "geschrieben.">
            : cp1252<"\nSie konnte auch in der Arbeitskopie nicht gesichert werden und wird mit der nächsten Änderung "
                     "geschrieben; sie geht verloren, wenn Lor vorher beendet wird.">;
    platform::messageBox(this, cp1252<"Die Änderung der Maßnahme \""> + m->GetDateiname() + "\"" + grund + verbleib,
                         "Achtung!", platform::MB_ICONEXCLAMATION);
    return false;
}

void CMassnahmenView::AuswahlTimer()
{
    stopTimerId(kTimerAuswahl);
    // What was typed for the row left is written before the edits show another row.
    if (!m_geaendert.empty())
        AenderungenSchreiben();
    m_timerAktiv = false;
    const int zeile = selectedRow();
    m_liste.Markiere(zeile);
    // The row remembered is a convenience: not stored, the next start shows the row stored before.
    if (zeile >= 0)
        (void)m_store.writeProfileString("Lor 2011.n", "uebersicht", "gewaehlt", m_liste.GetInfo(zeile).titelID);
    if (m_listCtrl.list())
        m_listCtrl.list()->viewport()->update();
    ShowAuswahl();
}

void CMassnahmenView::ShowAuswahl()
{
    SetzeZeilenbefehle();
    const Auswahl a = m_liste.GetAuswahl(selectedRow());
    if (auto* e = control<platform::MultiLineEditControl>(114)) {
        e->setReadOnly(!a.titelNotizBeschreibbar);
        const QSignalBlocker b(e);
        e->setPlainText(platform::toQt(a.titelNotiz));
    }
    m_label213.SetText(a.titelPfad);
    m_label212.SetText(a.massnahmeName == " " ? std::string() : a.massnahmeName);
    m_tabelle.SetZellenText(1, 0, a.auftraggeber);
    m_tabelle.SetZellenText(1, 1, a.baufirma);
    m_tabelle.SetZellenText(3, 0, a.auftragsnr);
    m_tabelle.SetZellenText(3, 1, a.angelegt);
    m_tabelle.Invalidate();
    if (auto* e = control<platform::MultiLineEditControl>(112)) {
        const QSignalBlocker b(e);
        e->setPlainText(platform::toQt(a.notiz));
        e->setEnabled(selectedRow() >= 0);
    }
}

bool CMassnahmenView::eventFilter(QObject* watched, QEvent* event)
{
    auto* l = m_listCtrl.list();
    // The chosen row is drawn navy or, without the focus, as the marked row: the whole row
    // changes.
    if (l && watched == l && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        l->viewport()->update();
    if (l && watched == l && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F10) {
        OpenProtokollUebersicht(1);
        return true;
    }
    if (l && watched == l->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const auto* me = static_cast<QMouseEvent*>(event);
        const QPoint pos = me->position().toPoint();
        QTreeWidgetItem* item = l->itemAt(pos);
        const int zeile = item ? l->indexOfTopLevelItem(item) : -1;
        if (zeile < 0) {
            enableItem(112, false);
            return false;
        }
        enableItem(112, true);
        // Only the left button: a right click there shows the context menu and changes nothing.
        if (pos.x() < kKlickStreifen && me->button() == Qt::LeftButton) {
            // The strip is the tree's sign: a click there expands or collapses a measure, and a
            // double click there opens neither a measure nor a title.
            const bool massnahme = m_liste.GetInfo(zeile).ebene == 0;
            if (event->type() == QEvent::MouseButtonPress && massnahme)
                ToggleAufgeklappt(zeile);
            if (massnahme || event->type() == QEvent::MouseButtonDblClick) {
                l->setSelectedItem(zeile);
                return true;
            }
        }
    }
    return platform::Dialog::eventFilter(watched, event);
}

void CMassnahmenView::resizeEvent(QResizeEvent* event)
{
    platform::Dialog::resizeEvent(event);
    auto* l = m_listCtrl.list();
    QWidget* label = item(213);
    if (!l || !label)
        return;
    const int oben = label->geometry().bottom() + 1;
    l->setGeometry(5, oben, width() - 8, height() - oben - 8);
}

void CMassnahmenView::OnGeheZu()
{
    common::ui::CShortCutDlg dlg(window());
    if (dlg.ReadLocks(m_optionen.lockOrdner))
        dlg.DoModal();
}

QMenu* CMassnahmenView::KontextMenu()
{
    // The owner is the main window, as the title commands are routed there.
    QWidget* owner = window();
    return platform::popupMenu(
        owner, kIdKontextMenu, [this](int id) { command(id); }, [this](int id) { return isCommandEnabled(id); });
}

void CMassnahmenView::printPage(platform::DeviceContext&, platform::PrintInfo&)
{
    // Nothing is drawn: the pages stay empty.
}

void CMassnahmenView::OnSortierung()
{
    common::CRegistryDword wert(std::string(kSchluessel) + "sortierungMassn", 0, true, m_store);
    CSortierungDlg dlg;
    const int alt = static_cast<int>(wert.Get());
    dlg.m_nAuswahl = alt;
    if (dlg.runModal(this) != platform::IDOK || dlg.m_nAuswahl == alt)
        return;
    if (const auto r = wert.WriteStatus(static_cast<std::uint32_t>(dlg.m_nAuswahl)); !r) {
        platform::messageBox(this,
                             kSortierungNichtGespeichert + common::FehlerGrund(r.error()) +
                                 "\n\nEinstellungsdatei: " + m_store.file().string(),
                             "Sortierung", platform::MB_ICONERROR);
        return;
    }
    platform::messageBox(this, "Die neue Sortierung wird nach Neustart des Programms wirksam!", "Sortierung",
                         platform::MB_ICONEXCLAMATION);
}

void CMassnahmenView::OnAllgemeineEinstellungen()
{
    CAllgemeineEinstellungenDlg dlg(m_store);
    (void)dlg.runModal(this); // the dialog has stored the settings itself
}

void CMassnahmenView::SaveListenZustand()
{
    SetRegistryText("aufgeklappteMassn", m_liste.GetAufgeklappte());
    SetRegistryText("zuletztGewaehlt", m_liste.GetEintrag(selectedRow()));
}

std::vector<CMassnahmenListe::NichtGeschrieben> CMassnahmenView::Beenden(bool schreiben)
{
    if (m_beendet)
        return {};
    m_beendet = true;
    SaveListenZustand();
    if (auto* l = m_listCtrl.list()) {
        const QSignalBlocker blocker(l);
        l->deleteAllItems();
    }
    return m_liste.SchliesseAlle(schreiben);
}

AktionsErgebnis CMassnahmenView::ApplyProtokollAktion(const std::string& text)
{
    AktionsErgebnis r = measures::ApplyProtokollAktion(text, m_liste.GetMassnahmen(),
                                                       {m_optionen.runtimeOrdner, m_optionen.tmpOrdner}, m_store);
    if (r.gelesen) {
        // Only the named measure's side files can have changed (the action read its file, with
        // what other workstations saved); the others' were brought up to date at the start.
        if (r.massnahme)
            measures::WriteSeitendateienNachAktion(*r.massnahme, m_optionen.runtimeOrdner);
        // Only that measure's rows change; the other rows stay as they are.
        const auto zeilen = r.massnahme ? m_liste.AktualisiereMassnahme(r.massnahme) : std::nullopt;
        auto* l = m_listCtrl.list();
        if (!zeilen || !l || l->getItemCount() != m_liste.GetZeilenCount()) {
            RefreshListe();
            return r;
        }
        const QSignalBlocker blocker(l);
        for (const int zeile : *zeilen)
            SyncZeile(*l, zeile);
        l->viewport()->update();
    }
    return r;
}

void CMassnahmenView::WriteBezugsdateien()
{
    measures::WriteBezugsdateien(m_liste.GetMassnahmen(), m_optionen.runtimeOrdner);
}

bool CMassnahmenView::CheckMassnahmeGesperrt(const std::string& dateiname)
{
    std::string meldung;
    if (measures::CheckMassnahmeGesperrt(m_optionen.lockOrdner, dateiname, m_optionen.workstation, meldung))
        return true;
    platform::messageBox(meldung, platform::MB_ICONEXCLAMATION);
    return false;
}

bool CMassnahmenView::ActivateProtokollUebersicht(const std::string& massnahmeID, const std::string& titelID)
{
    std::string thread;
    if (!FindeProtokollUebersicht(m_optionen.lockOrdner, massnahmeID, titelID, thread))
        return false;
    // Every overview hears it; only the one of that thread comes to the front.
    // An overview that ended meanwhile needs nothing.
    (void)platform::sendTextToTitled(common::kBrowserTitleText, common::inDenVordergrund(thread), m_directory);
    return true;
}

bool CMassnahmenView::IsMassnahmeInBearbeitung(const std::string& massnahmeID) const
{
    return measures::IsMassnahmeInBearbeitung(m_optionen.lockOrdner, massnahmeID);
}

bool CMassnahmenView::CheckMainLocks()
{
    std::string meldung;
    if (measures::CheckMainLocks(m_optionen.lockOrdner, m_optionen.workstation, meldung))
        return true;
    platform::messageBox(meldung, platform::MB_ICONEXCLAMATION);
    return false;
}

void CMassnahmenView::OpenProtokollUebersicht(int nurGewaehlterTitel)
{
    const int zeile = selectedRow();
    if (zeile < 0 || zeile >= m_liste.GetZeilenCount())
        return;
    CMassnahme* m = m_liste.GetInfo(zeile).massnahme;
    if (!CheckMassnahmeGesperrt(m->GetDateiname()))
        return;
    const std::string titelID = m_liste.GetInfo(zeile).titelID;
    if (ActivateProtokollUebersicht(m->GetMetadatum("ID"), titelID))
        return;

    // While an overview or an editor reads the working copy, it stays as it is.
    if (!IsMassnahmeInBearbeitung(m->GetMetadatum("ID"))) {
        std::string hinweis;
        m_geaendert.erase(m);
        m = m_liste.ErneuereMassnahme(m, m_optionen.runtimeOrdner, common::GetTimestampCompact(), hinweis);
        if (!hinweis.empty())
            platform::messageBox(this, hinweis, kUngesichertTitel, platform::MB_ICONEXCLAMATION);
        for (const std::string& grund : m_liste.NichtGeladen())
            platform::messageBox(this, grund, kNichtGeladenTitel, platform::MB_ICONEXCLAMATION);
        SyncListe();
        if (!m)
            return;
    }

    auto datei =
        common::WriteMassnahmenUebergabe(m_optionen.runtimeOrdner, m->GetUebersicht(titelID, nurGewaehlterTitel != 0));
    if (!datei) {
        // No overview without its hand-over file (a full or write-protected data folder): said,
        // not left for the user to guess.
        std::fprintf(stderr, "lor: hand-over %s not written: %s\n", datei.error().path.c_str(),
                     datei.error().message.c_str());
        platform::messageBox(this, std::string(kUebersichtNichtGeoeffnet) + "\n" + common::FehlerGrund(datei.error()),
                             cp1252<"Protokollübersicht">, platform::MB_ICONEXCLAMATION);
        return;
    }
    const auto gestartet = platform::startProgram(m_optionen.programmOrdner / kProtokollUebersichtProgramm,
                                                  datei.value().filename().string());
    if (!gestartet)
        platform::messageBox(kUebersichtNichtGestartet, platform::MB_ICONERROR);
}

// --- title commands

bool CMassnahmenView::ProtokollFensterOffen() const
{
    return !m_directory.findByTitle(common::kBrowserTitleText).empty() || !m_directory.findByTitle("Titel: ").empty();
}

void CMassnahmenView::OnTitelHinzufuegen()
{
    if (!CheckMainLocks())
        return;
    const int zeile = selectedRow();
    if (zeile < 0)
        return;
    CMassnahme* m = m_liste.GetInfo(zeile).massnahme;
    const std::string id = FreieTitelID(*m, common::GetTimestampCompact());
    // The new title stands directly below its parent; unnamed, it goes again. Only that title:
    // when none was inserted, no other is renamed or removed.
    if (!InsertTitel(id, kUnbenannterTitel) || zeile + 1 >= m_liste.GetZeilenCount() ||
        m_liste.GetInfo(zeile + 1).titelID != id)
        return;
    // Not removed (the user was told), the title stays with its provisional name.
    if (!RenameTitel(zeile + 1))
        (void)RemoveTitel(zeile + 1, false);
}

bool CMassnahmenView::InsertTitel(const std::string& id, const std::string& name)
{
    if (!CheckMainLocks())
        return false;
    const int zeile = selectedRow();
    if (zeile < 0 || zeile >= m_liste.GetZeilenCount())
        return false;
    if (m_liste.GetInfo(zeile).ebene == 0 && !m_liste.GetInfo(zeile).aufgeklappt)
        ToggleAufgeklappt(zeile);
    const ZEILENINFO& info = m_liste.GetInfo(zeile);
    info.massnahme->InsertTitel(info.titelID, id, name, std::to_string(info.ebene + 1), "");
    RefreshListe();
    if (auto* l = m_listCtrl.list())
        l->setSelectedItem(zeile);
    return true;
}

bool CMassnahmenView::RenameTitel(int zeile)
{
    if (zeile < 0 || zeile >= m_liste.GetZeilenCount())
        return false;
    const ZEILENINFO info = m_liste.GetInfo(zeile);
    if (info.titelID == "0") {
        platform::messageBox(this, kMassnahmeUmbenennen, kTitelUmbenennenCaption, platform::MB_ICONEXCLAMATION);
        return false;
    }
    std::string name, level, notiz;
    if (!info.massnahme->GetTitel(info.titelID, name, level, notiz))
        return false;
    CTitelnamenAendernDlg dlg;
    dlg.m_strName = name;
    if (dlg.runModal(this) != platform::IDOK)
        return false;
    // A "|" would shift the fields of the title entry.
    const std::string neu = BereinigeTitelname(dlg.m_strName);
    if (neu.empty())
        return false;
    info.massnahme->SetTitel(info.titelID, neu, level, notiz);
    if (!info.massnahme->SaetzePassen()) {
        info.massnahme->SetTitel(info.titelID, name, level, notiz);
        platform::messageBox(this, kEingabenZuLang, kTitelUmbenennenCaption, platform::MB_ICONEXCLAMATION);
        return false;
    }
    RefreshListe();
    // The path above the list names the title too.
    ShowAuswahl();
    // The working copy only keeps the change safe until the commit below writes it from memory.
    (void)info.massnahme->WriteTitelListe();
    // A failure was told to the user; the change stays in the working copy and goes with the next one.
    (void)Festschreiben(info.massnahme);
    return true;
}

void CMassnahmenView::OnTitelUmbenennen()
{
    const int zeile = selectedRow();
    if (zeile < 0 || !CheckMainLocks())
        return;
    // A cancelled or refused rename leaves the title as it was.
    (void)RenameTitel(zeile);
}

bool CMassnahmenView::RemoveTitel(int zeile, bool fragen)
{
    if (zeile < 0 || zeile >= m_liste.GetZeilenCount())
        return false;
    const ZEILENINFO info = m_liste.GetInfo(zeile);
    if (const std::string nein = TitelEntfernenVerweigert(*info.massnahme, info.titelID); !nein.empty()) {
        platform::messageBox(this, nein, kTitelEntfernenCaption, platform::MB_ICONEXCLAMATION);
        return false;
    }
    if (fragen && platform::messageBox(this, kTitelEntfernenFrage, kTitelEntfernenCaption,
                                       platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION) != platform::IDYES)
        return false;
    // Kept after all, the list shows it again and says why.
    const auto behalten = [&] {
        RefreshListe();
        const std::string grund = TitelEntfernenVerweigert(*info.massnahme, info.titelID);
        platform::messageBox(this, grund.empty() ? std::string(kTitelHatProtokolle) : grund, kTitelEntfernenCaption,
                             platform::MB_ICONEXCLAMATION);
        return false;
    };
    // A protocol or a sub-title came under it while the question was open (an action of a
    // protocol overview of this workstation): the "Ja" is answered, not dropped. A title another
    // workstation removed meanwhile (learnt with such an action) is gone as asked.
    std::string name, level, notiz;
    if (!info.massnahme->RemoveTitel(info.titelID)) {
        if (info.massnahme->GetTitel(info.titelID, name, level, notiz))
            return behalten();
        RefreshListe();
        return true;
    }
    RefreshListe();
    if (auto* l = m_listCtrl.list())
        l->setSelectedItem(zeile > 0 ? zeile - 1 : 0);
    // The working copy only keeps the change safe until the commit below writes it from memory.
    (void)info.massnahme->WriteTitelListe();
    // A failure was told to the user; the change stays in the working copy and goes with the next one.
    (void)Festschreiben(info.massnahme);
    // Kept by the measure file: another workstation filed a protocol or a sub-title under it
    // meanwhile.
    if (info.massnahme->GetTitel(info.titelID, name, level, notiz))
        return behalten();
    return true;
}

void CMassnahmenView::OnTitelEntfernen()
{
    const int zeile = selectedRow();
    if (zeile < 0 || !CheckMainLocks())
        return;
    // A cancelled or refused removal leaves the title as it was.
    (void)RemoveTitel(zeile, true);
}

bool CMassnahmenView::OnUpdateTitelbaumUmsortieren() const
{
    const int zeile = selectedRow();
    return zeile >= 0 && zeile < m_liste.GetZeilenCount() && m_liste.GetZeile(zeile).info->ebene == 0;
}

void CMassnahmenView::OnTitelbaumUmsortieren()
{
    const int zeile = selectedRow();
    if (zeile < 0 || !CheckMainLocks())
        return;
    if (ProtokollFensterOffen()) {
        platform::messageBox(this, kUebersichtenSchliessen, "Achtung!", platform::MB_ICONEXCLAMATION);
        return;
    }
    CMassnahme* m = m_liste.GetInfo(zeile).massnahme;
    std::vector<std::string> liste = titelbaum::Eintraege(*m);
    if (liste.size() < 2) {
        platform::messageBox(this, kZweiTitelNoetig, kZweiTitelNoetig, platform::MB_ICONINFORMATION);
        return;
    }
    CTitelVerschiebenDlg dlg;
    dlg.m_pListe = &liste;
    if (dlg.runModal(this) != platform::IDOK)
        return;
    if (int(liste.size()) != m->GetTitelCount())
        return;
    m->SetTitelListe(liste); // writes the title list
    RefreshListe();
    // A failure was told to the user; the change stays in the working copy and goes with the next one.
    (void)Festschreiben(m);
}

// --- the measure's data

bool CMassnahmenView::PasstNachAenderung(CMassnahme& m, const std::function<void(CMassnahme&)>& aenderung)
{
    // Tried on the measure itself and undone: the metadata and defaults as they were come back.
    const auto metadaten = m.GetMetadatenAlle();
    const auto vorgaben = m.GetVorgaben();
    aenderung(m);
    const bool passt = m.SaetzePassen();
    m.SetMetadatenAlle(metadaten);
    m.SetVorgabenAlle(vorgaben);
    return passt;
}

void CMassnahmenView::OnNeueMassnahme()
{
    if (!CheckMainLocks())
        return;
    CNeueMassnahmeAnlegenDlg dlg(m_optionen.massnahmenOrdner, this);
    // A measure file that cannot be made (a full disk, a folder without the right to write) is
    // said, and the dialog comes back with what was typed, for another try once that is mended.
    for (;;) {
        if (dlg.DoModal() != platform::IDOK)
            return;
        const std::string id = common::GetTimestampCompact();
        const std::string bytes = NeueMassnahmeBytes(id, dlg.m_strName, dlg.m_strPraefix);
        if (bytes.empty()) {
            platform::messageBox(this, kEingabenZuLang, cp1252<"Neue Maßnahme">, platform::MB_ICONEXCLAMATION);
            return;
        }
        const auto angelegt =
            LegeMassnahmenDateiAn(m_optionen.massnahmenOrdner, dlg.m_strDateiname, m_optionen.workstation, bytes);
        if (angelegt)
            break;
        platform::messageBox(this,
                             cp1252<"Die Maßnahmendatei \""> + dlg.m_strDateiname +
                                 "\" konnte nicht angelegt werden:\n" + common::FehlerGrund(angelegt.error()),
                             cp1252<"Neue Maßnahme">, platform::MB_ICONEXCLAMATION);
    }
    auto neu = std::make_unique<CMassnahme>(m_optionen.workstation);
    neu->SetWriteBackSettings({nullptr, m_optionen.lockOrdner, m_optionen.zeiten});
    // The run identifier names the measure to the protocol overviews: never one of another, on
    // this workstation or another.
    const std::string lauf = ReserviereLaufZeitstempel(m_optionen.runtimeOrdner);
    std::string laufID;
    for (int n = 99;; ++n) {
        laufID = lauf + "_" + std::to_string(n);
        const auto alle = m_liste.GetMassnahmen();
        if (std::none_of(alle.begin(), alle.end(), [&](CMassnahme* m) { return m->GetLaufID() == laufID; }))
            break;
    }
    neu->SetLaufID(laufID);
    // Always true: a measure just created opens as its new file holds it.
    (void)neu->Load({{"dateiname", dlg.m_strDateiname + m_optionen.workstation.marker()}},
                    m_optionen.massnahmenOrdner.string());
    // A side file not written keeps its last numbers: a number it lacks is still refused when a protocol is saved.
    (void)WriteProtNrnDatei(*neu, m_optionen.runtimeOrdner);
    // The editors' reference choices read these files: a measure without such tests has empty
    // ones, not none (and none left by an earlier measure of that file name).
    measures::WriteBezugsdateien({neu.get()}, m_optionen.runtimeOrdner);
    CMassnahme* m = neu.get();
    const int zeile = m_liste.FuegeMassnahmeAn(std::move(neu));
    SyncListe();
    if (auto* l = m_listCtrl.list()) {
        l->setSelectedItem(zeile);
        l->scrollToItem(l->topLevelItem(zeile));
    }
    // The new file holds these records already: a failed write loses nothing.
    (void)m->WriteMetadaten();
    (void)m->WriteTitelListe();
    (void)m->WriteVorgabedaten();
    AuswahlTimer();
}

void CMassnahmenView::OnMassnahmedaten()
{
    const int zeile = selectedRow();
    if (zeile < 0 || !CheckMainLocks())
        return;
    CMassnahme* m = m_liste.GetInfo(zeile).massnahme;
    CNeueMassnahmeDlg dlg(DbOrdner(), this);
    dlg.m_registry = m_store;
    std::string weitere = m->GetMetadatum("weitereNotiz");
    common::ReplaceText(weitere, "\r", "", true);
    common::ReplaceText(weitere, "\n", "\r\n", true);
    dlg.m_strWeitereNotiz = weitere;
    dlg.m_strName = m->GetMetadatum("bezeichnung");
    dlg.m_strPraefix = m->GetMetadatum("protNrPraefix");
    for (int i = 0; i < 4; ++i) {
        dlg.m_strFelder[std::size_t(i)] = common::GetToken(m->GetMetadatum("auftraggeber"), '|', i);
        dlg.m_strFelder[std::size_t(4 + i)] = common::GetToken(m->GetMetadatum("ausfueFirma"), '|', i);
    }
    dlg.m_strFelder[8] = m->GetMetadatum("auftragnr");
    dlg.m_strFelder[9] = m->GetMetadatum("datumAngelegt");
    dlg.m_strFelder[10] = m->GetMetadatum("datumBeendet");
    dlg.m_strFusstext = m->GetMetadatum("fusstext");
    masterdata::ReadUnterschriftDatei(DbOrdner(), m->GetDateiname(), dlg.m_strUnterschrift);
    const std::string unterschriftGelesen = dlg.m_strUnterschrift;
    // The measure file's path as the file system names it (UTF-8), shown as the dialog's text;
    // not the path of the working copy beside it that the overview reads, whose name carries this
    // workstation's marker.
    const std::filesystem::path datei = std::filesystem::path(m->GetDateipfad()).parent_path() / m->GetDateiname();
    dlg.m_strDateipfad = platform::nativeToCp1252(datei.string());
    // Only "Eintragen" hands back a result: an empty map stores nothing.
    if (dlg.DoModal() != platform::IDOK || !IstMassnahmedatenErgebnis(dlg.m_mapMetadaten))
        return;
    const auto setze = [&](CMassnahme& ziel) {
        for (const char* key : {"auftraggeber", "ausfueFirma", "auftragnr", "datumAngelegt", "datumBeendet"})
            ziel.SetMetadatum(key, dlg.m_mapMetadaten[key]);
        ziel.SetMetadatum("bezeichnung", dlg.m_strName);
        ziel.SetMetadatum("protNrPraefix", dlg.m_strPraefix);
        ziel.SetMetadatum("weitereNotiz", dlg.m_strWeitereNotiz);
        ziel.SetMetadatum("fusstext", dlg.m_strFusstext);
    };
    if (!PasstNachAenderung(*m, setze)) {
        platform::messageBox(this, kEingabenZuLang, cp1252<"Maßnahmedaten">, platform::MB_ICONEXCLAMATION);
        return;
    }
    const std::vector<std::string> nummern = ProtNrnEintraege(*m);
    // A side file not written keeps its last numbers: a number it lacks is still refused when a protocol is saved.
    (void)WriteProtNrnDatei(*m, m_optionen.runtimeOrdner, &nummern);
    setze(*m);
    // Like the measure data, the signature is written only when it was changed here: another
    // workstation may have chosen one since this dialog read it, and that choice stays.
    if (dlg.m_strUnterschrift != unterschriftGelesen) {
        if (const auto r = masterdata::WriteUnterschriftDatei(DbOrdner(), m->GetDateiname(), dlg.m_strUnterschrift); !r)
            platform::messageBox(this,
                                 cp1252<"Die Unterschriften-Datei der Maßnahme konnte nicht geschrieben werden:\n"> +
                                     common::FehlerGrund(r.error()),
                                 "Achtung!", platform::MB_ICONEXCLAMATION);
    }
    RefreshListe();
    ShowAuswahl();
    // The working copy only keeps the change safe until the commit below writes it from memory.
    (void)m->WriteMetadaten();
    // A failure was told to the user; the change stays in the working copy and goes with the next one.
    (void)Festschreiben(m);
}

void CMassnahmenView::OnVorgabedaten()
{
    const int zeile = selectedRow();
    if (zeile < 0 || !CheckMainLocks())
        return;
    CMassnahme* m = m_liste.GetInfo(zeile).massnahme;
    // Shown as the measure file holds them now: a default another workstation wrote since is
    // seen before it is typed over. When the file cannot be read now, the defaults as last seen.
    if (m->HoleStand())
        ShowAuswahl();
    static const char* const kSchluessel[] = {"BEREICH", "SCHICHT", "PRUEFER"};
    CMassnahmeMetadatenDlg dlg;
    dlg.m_strMassnahmeName = m->GetMetadatum("bezeichnung");
    dlg.m_arrTitel = {"Bereich/Bauabschnitt", cp1252<"Schicht/Höhe">, cp1252<"Prüfer">};
    for (const char* key : kSchluessel)
        dlg.m_arrWerte.push_back(m->GetVorgabe(key));
    const std::vector<std::string> gezeigt = dlg.m_arrWerte;
    if (dlg.runModal(this) != platform::IDOK || !dlg.m_bGeaendert)
        return;
    // Only the defaults changed here: one left as shown is not written, so that what another
    // workstation writes into it while the dialog is open stays (a default the measure never had
    // would otherwise go in as an empty one).
    const auto setze = [&](CMassnahme& ziel) {
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string wert = i < dlg.m_arrWerte.size() ? dlg.m_arrWerte[i] : std::string();
            if (wert != gezeigt[i])
                ziel.SetVorgabe(kSchluessel[i], wert);
        }
    };
    if (!PasstNachAenderung(*m, setze)) {
        platform::messageBox(this, kEingabenZuLang, "Vorgaben", platform::MB_ICONEXCLAMATION);
        return;
    }
    setze(*m);
    // The working copy only keeps the change safe until the commit below writes it from memory.
    (void)m->WriteVorgabedaten();
    // A failure was told to the user; the change stays in the working copy and goes with the next one.
    (void)Festschreiben(m);
    // Written from the measure as its file holds it now: a default another workstation wrote
    // while the dialog was open is in it too.
    // Defaults not written keep their last state until the measure's next change; they only prefill the editors.
    (void)m->WriteVorgabedatenDatei(VorgabedatenPfad(*m, m_optionen.runtimeOrdner).string());
}

void CMassnahmenView::OnTx()
{
    setItemText(101, "&Neu");
    setItemText(102, "&Drucken");
    setItemText(103, "&Beenden");
    setItemText(104, cp1252<"&Öffnen">);
    setItemText(111, " interne  Notiz zur      Baumassnahme");
}

void CMassnahmenView::OnId()
{
    setItemText(101, "BUTTON_K1");
    setItemText(102, "BUTTON_K2");
    setItemText(103, "BUTTON_K3");
    setItemText(104, "BUTTON_K4");
    setItemText(111, "SK_Z1S1");
}

} // namespace measures::ui
