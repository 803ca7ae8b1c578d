// The view's commands that change protocols through the overview (delete, new number, new test
// date, import), the numbers remembered for a file note and the export of measurements.
#include "browser/protokoll_befehle.h"
#include "browser/protokoll_import.h"
#include "browser/ui/import_dlg.h"
#include "browser/ui/main_frame.h"
#include "browser/ui/protokoll_dialoge.h"
#include "browser/ui/versuche_app.h"
#include "browser/ui/versuche_view.h"
#include "common/pfade.h"
#include "common/protokoll_aktion.h"
#include "common/protokoll_uebergabe.h"
#include "common/protokollnummern.h"
#include "common/sperrdatei.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "common/ui/protokollnummer_dlg.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>

#include <filesystem>
#include <memory>

namespace browser::ui {

using platform::IDOK;
using platform::IDYES;
using platform::MB_ICONEXCLAMATION;
using platform::MB_ICONINFORMATION;
using platform::MB_ICONQUESTION;
using platform::MB_OK;
using platform::MB_YESNOCANCEL;

namespace {

constexpr const char* kLoeschen = cp1252<"Löschen">;

} // namespace

void CVersucheView::richteBefehleEin()
{
    onCommand(kIdLoeschen, [this] { DeleteProtokolle(); });
    onCommand(kIdLoeschenKontext, [this] { DeleteProtokolle(); });
    onCommand(kIdProtokollnummer, [this] { ChangeProtokollnummer(); });
    onCommand(kIdPruefdatum, [this] { ChangePruefdatum(); });
    onCommand(kIdNummernMerken, [this] { SaveProtNrFuerAktennotiz(); });
    onCommand(kIdMessungenExportieren, [this] { ExportMessungen(false); });
    onCommand(kIdImportieren, [this] { ImportProtokolle(); });
    const auto protokollTab = [this] { return aktuellerTab() == 0; };
    const auto einzeln = [this] { return gewaehlteZeilen(ProtokollListe().GetList()).size() == 1; };
    onCommandUpdate(kIdLoeschen, protokollTab);
    // A browser opened for one title alone has no title to file imported protocols under: they
    // would belong to no title, shown neither in its list nor in the overview's counts.
    onCommandUpdate(kIdImportieren, [this, protokollTab] { return protokollTab() && importZielBekannt(); });
    onCommandUpdate(kIdMessungenExportieren, [this] { return aktuellerTab() == 1; });
    onCommandUpdate(kIdProtokollnummer, einzeln);
    onCommandUpdate(kIdPruefdatum, einzeln);
    MessungsListe().startMessungsExport = [this](bool zwischenablage) { StartMessungsExport(zwischenablage); };
    // The keys work on the whole measurements tab, as its command is enabled there: after a
    // button of the page, say, the focus is not in the list.
    for (const auto& [taste, zwischenablage] : {std::pair{QKeyCombination(Qt::ControlModifier, Qt::Key_C), true},
                                                std::pair{QKeyCombination(Qt::ControlModifier, Qt::Key_E), false}}) {
        auto* kurzwahl = new QShortcut(QKeySequence(taste), this);
        kurzwahl->setContext(Qt::WindowShortcut);
        kurzwahl->setEnabled(false);
        connect(kurzwahl, &QShortcut::activated, this, [this, z = zwischenablage] { ExportTaste(z); });
        m_exportTasten.push_back(kurzwahl);
    }
}

void CVersucheView::ExportTaste(bool zwischenablage)
{
    if (aktuellerTab() != 1)
        return;
    // Marked text is copied as such: the shortcut must not take that from a text field.
    if (zwischenablage) {
        QWidget* fokus = QApplication::focusWidget();
        if (auto* text = qobject_cast<QPlainTextEdit*>(fokus); text && text->textCursor().hasSelection()) {
            text->copy();
            return;
        }
        if (auto* zeile = qobject_cast<QLineEdit*>(fokus); zeile && zeile->hasSelectedText()) {
            zeile->copy();
            return;
        }
    }
    StartMessungsExport(zwischenablage);
}

std::optional<int> CVersucheView::sendeAktion(const std::string& text)
{
    if (m_aktionsSender)
        return m_aktionsSender(text);
    CMainFrame* frame = m_app.GetMainFrame();
    return frame ? frame->SendProtokollAktion(text) : std::nullopt;
}

void CVersucheView::DeleteProtokolle()
{
    const std::vector<int> zeilen = gewaehlteZeilen(ProtokollListe().GetList());
    const int n = static_cast<int>(zeilen.size());
    if (n == 0) {
        platform::messageBox(this, kKeinProtokollGewaehlt, kLoeschen, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The identifiers first: a forwarded action may reorder the list while the question is shown.
    std::vector<std::string> ids;
    bool inArbeit = false;
    for (int row : zeilen)
        if (const common::ui::ITEMINFOS* satz = ProtokollListe().GetZeilensatz(row)) {
            ids.push_back(satz->id);
            inArbeit = inArbeit || inBearbeitung(*satz);
        }
    if (inArbeit) {
        platform::messageBox(this, LoeschenVerweigert(n), cp1252<"Protokoll löschen">, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (platform::messageBox(this, LoeschenFrage(n), kLoeschen, MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return;
    // An editor may have opened one of them meanwhile: the locks as they are now.
    ScanProtokollLocks();
    std::vector<GewaehlteZeile> jetzt;
    const std::vector<int> jetztZeilen = ProtokollListe().FindZeilen(ids);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int row = jetztZeilen[i];
        if (const common::ui::ITEMINFOS* satz = row >= 0 ? ProtokollListe().GetZeilensatz(row) : nullptr)
            jetzt.push_back({ids[i], inBearbeitung(*satz)});
    }
    const std::vector<std::string> loeschen = LoeschIDs(jetzt);
    const auto antwort =
        sendeAktion(BuildLoeschenAktion(m_app.Protokolle().GetMassnahmeninfo("massnahme_ID"), loeschen));
    if (!loeschen.empty())
        meldeWennNichtUebernommen(antwort);
}

void CVersucheView::meldeWennNichtUebernommen(const std::optional<int>& antwort)
{
    // The overview refused (the measure file held by another workstation, a failed write): the
    // rows stay as they are, and the user learns why. Not running or no answer: the main frame
    // has said so.
    if (antwort && *antwort != common::kAktionAngewendet && *antwort != common::kAktionOhneAntwort)
        platform::messageBox(this,
                             *antwort == common::kAktionTitelFehlt ? std::string(kAenderungTitelFehlt)
                             : *antwort == common::kAktionNummerVergeben
                                 ? std::string(kAenderungNummerVergeben)
                                 : kAenderungNichtUebernommen + common::AktionsFehlerGrund(*antwort),
                             "", MB_OK | MB_ICONEXCLAMATION);
}

bool CVersucheView::nochFrei(const std::string& id)
{
    // An editor may have opened the protocol while the dialog was shown.
    ScanProtokollLocks();
    const int row = ProtokollListe().FindZeile(id);
    const common::ui::ITEMINFOS* satz = row >= 0 ? ProtokollListe().GetZeilensatz(row) : nullptr;
    if (satz && !inBearbeitung(*satz))
        return true;
    if (satz)
        platform::messageBox(this, kVorherSchliessen, "", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

common::CProtokoll* CVersucheView::aenderbaresProtokoll()
{
    const std::vector<int> zeilen = gewaehlteZeilen(ProtokollListe().GetList());
    if (zeilen.empty())
        return nullptr;
    const common::ui::ITEMINFOS* satz = ProtokollListe().GetZeilensatz(zeilen.front());
    if (!satz)
        return nullptr;
    if (inBearbeitung(*satz)) {
        platform::messageBox(this, kVorherSchliessen, "", MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    return m_app.Protokolle().FindProtokoll(satz->id);
}

common::CProtokoll CVersucheView::gespeicherterStand(const common::CProtokoll& gehalten) const
{
    // The change goes out whole: on the protocol as the measure file holds it now, so that a
    // save made on another workstation since this browser read it is not sent back over.
    return LeseGespeichertesProtokoll(m_app.Protokolle().GetMassnahmeninfo("massnahme_dateipfad"), gehalten.GetID())
        .value_or(gehalten);
}

std::optional<int> CVersucheView::sendeAenderung(const common::CProtokoll& geaendert)
{
    // The browser's own record changes only when the overview forwards the change back.
    const auto antwort = sendeAktion(
        BuildProtokollAktion(m_app.Protokolle().GetMassnahmeninfo("massnahme_ID"), common::kAktionAendern, geaendert));
    if (!antwort || *antwort != common::kAktionAngewendet)
        meldeWennNichtUebernommen(antwort);
    return antwort;
}

void CVersucheView::ChangeProtokollnummer()
{
    const common::CProtokoll* protokoll = aenderbaresProtokoll();
    if (!protokoll)
        return;
    const CProtokolle& protokolle = m_app.Protokolle();
    common::CProtokollnummern nummern;
    nummern.Open(protokolle.GetMassnahmeninfo("massnahme_ID"));
    // Numbers another workstation saved into the measure since this one's overview opened it.
    // Best effort: a number still missing here is refused by the overview when the change arrives.
    (void)nummern.UebernimmGespeicherte(protokolle.GetMassnahmeninfo("massnahme_dateipfad"));
    const std::string alt = protokoll->GetProtokollNr();
    common::ui::CProtokollnummerDlg dlg(window());
    dlg.m_pNummern = &nummern;
    dlg.m_strStart = alt;
    dlg.m_strPraefix = protokolle.GetMassnahmeninfo("massnahme_protNrPraefix");
    dlg.m_strKuerzel = protokoll->GetPruefunterartKuerzel();
    if (dlg.DoModal() != IDOK || dlg.m_strErgebnis == alt)
        return;
    const std::string id = protokoll->GetID();
    protokoll = m_app.Protokolle().FindProtokoll(id);
    if (!protokoll || !nochFrei(id)) {
        // Not given back, the number stays reserved and the type's next protocol takes the one after it.
        (void)nummern.Remove(dlg.m_strErgebnis);
        return;
    }
    common::CProtokoll geaendert = gespeicherterStand(*protokoll);
    SetzeProtokollNr(geaendert, dlg.m_strErgebnis);
    // The new number takes the old one's place; a change not taken over gives the new one back,
    // unless another protocol carries it.
    const auto antwort = sendeAenderung(geaendert);
    // Not given back, a number stays reserved and the type's next protocol takes the one after it.
    if (antwort == common::kAktionAngewendet) {
        if (!alt.empty())
            (void)nummern.Remove(alt);
    } else if (antwort != common::kAktionNummerVergeben) {
        // Not given back, it stays reserved as well.
        (void)nummern.Remove(dlg.m_strErgebnis);
    }
}

void CVersucheView::ChangePruefdatum()
{
    const common::CProtokoll* protokoll = aenderbaresProtokoll();
    if (!protokoll)
        return;
    CPruefdatumAendernDlg dlg(window());
    dlg.m_datumText = protokoll->GetPruefdatum();
    const std::string id = protokoll->GetID();
    const std::string alt = protokoll->GetPruefdatum();
    if (dlg.DoModal() != IDOK || dlg.m_datumText == alt)
        return;
    protokoll = m_app.Protokolle().FindProtokoll(id);
    if (!protokoll || !nochFrei(id))
        return;
    common::CProtokoll geaendert = gespeicherterStand(*protokoll);
    SetzePruefdatum(geaendert, dlg.m_datumText);
    // The user was told when the change was not taken over; there is nothing else to do.
    (void)sendeAenderung(geaendert);
}

void CVersucheView::SaveProtNrFuerAktennotiz()
{
    const int tab = aktuellerTab();
    std::vector<std::string> nummern;
    if (tab == 0 || tab == 1) {
        const bool messungen = tab == 1;
        const common::ui::CAppListCtrl& liste =
            messungen ? static_cast<common::ui::CAppListCtrl&>(MessungsListe()) : ProtokollListe();
        const ProtokollIndex index(m_app.Protokolle());
        for (int row : gewaehlteZeilen(liste.GetList()))
            if (const common::ui::ITEMINFOS* satz = liste.GetZeilensatz(row))
                if (const common::CProtokoll* p = index.Find(satz->id))
                    nummern.push_back(p->GetProtokollNr());
        nummern = MerkNummern(nummern, messungen);
    }
    if (nummern.empty()) {
        platform::messageBox(nullptr, kKeineAuswahlMerken, kKeineAuswahlMerkenTitel, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const auto geschrieben = SchreibeProtNrFuerAktennotiz(common::g_pfade.GetPfad(common::kPfadRuntime), nummern);
    if (!geschrieben) {
        platform::messageBox(nullptr,
                             kNummernNichtGemerkt + platform::nativeToCp1252(geschrieben.error().path) + "\n" +
                                 common::FehlerGrund(geschrieben.error()),
                             "Protokollnummern merken", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    platform::messageBox(nullptr, GemerktMeldung(static_cast<int>(nummern.size())), "Protokollnummern merken",
                         MB_OK | MB_ICONINFORMATION);
}

void CVersucheView::ExportMessungen(bool zwischenablage)
{
    const std::vector<int> zeilen = gewaehlteZeilen(MessungsListe().GetList());
    if (zeilen.empty())
        return;
    const CProtokolle& protokolle = m_app.Protokolle();
    const std::string praefix = protokolle.GetMassnahmeninfo("massnahme_protNrPraefix");
    std::vector<std::string> exportZeilen;
    const ProtokollIndex index(protokolle);
    for (int row : zeilen)
        if (const common::ui::ITEMINFOS* satz = MessungsListe().GetZeilensatz(row))
            if (const common::CProtokoll* p = index.Find(satz->id))
                exportZeilen.push_back(
                    ExportZeile(*p, praefix, satz->lfdNr, zwischenablage, MessungsListe().GetGleicheNummerDavor(row)));
    const std::string text = ExportText(exportZeilen, zwischenablage);
    if (text.empty()) {
        update();
        return;
    }
    if (zwischenablage) {
        platform::setClipboardText(text);
        return;
    }
    std::error_code ec;
    const auto pfad =
        platform::fileSaveDialog(this, "Bitte Dateinamen angeben", "Messungen (*.messungen)|*.messungen||",
                                 std::filesystem::current_path(ec), "messungen");
    update();
    if (!pfad)
        return;
    // Written whole or not at all; a failure is said, not swallowed.
    if (const auto geschrieben = platform::writeBinaryFile(*pfad, text); !geschrieben)
        platform::messageBox(this,
                             kExportFehler + platform::nativeToCp1252(pfad->string()) + "\n" +
                                 common::FehlerGrund(geschrieben.error()),
                             "Export", MB_OK | MB_ICONEXCLAMATION);
}

bool CVersucheView::importZielBekannt() const
{
    return !m_app.Protokolle().GetErstenGewaehltenTitel().empty();
}

void CVersucheView::ImportProtokolle()
{
    if (!importZielBekannt())
        return;
    const CProtokolle& protokolle = m_app.Protokolle();
    const std::string massnahmeID = protokolle.GetMassnahmeninfo("massnahme_ID");
    const std::string titelID = common::GetToken(protokolle.GetErstenGewaehltenTitel(), '|', 0);
    CImportDlg dlg(window(), common::g_pfade.GetPfad(common::kPfadMassnahmen),
                   protokolle.GetMassnahmeninfo("massnahme_protNrPraefix"), massnahmeID, &m_app.Versuchsarten(),
                   protokolle.GetMassnahmeninfo("massnahme_dateipfad"));
    dlg.Liste().SetProfil(m_app.Profil(), kAnwendungsTitel);
    dlg.m_zielTitel = protokolle.GetTitelPfad(titelID);
    dlg.m_zielMassnahme = protokolle.GetMassnahmeninfo("massnahme_bezeichnung");
    if (dlg.DoModal() != IDOK)
        return;

    std::vector<ImportZeile> zeilen;
    for (const auto& z : dlg.m_ergebnis)
        zeilen.push_back({*z->protokoll, z->neueNummer});
    dlg.m_ergebnis.clear();
    const std::filesystem::path lockOrdner = std::filesystem::path(common::g_pfade.GetPfad(common::kPfadLock)) / "p";
    ImportZiel ziel;
    ziel.massnahmeID = massnahmeID;
    ziel.titelID = titelID;
    ziel.zeitstempel = common::GetTimestampCompact();
    ziel.senden = [this](const std::string& text) { return sendeAktion(text); };
    // Each identifier is reserved by its protocol lock while it is sent, as an editor reserves
    // the identifier of its new protocol; the lock goes when the answer is in.
    ziel.reservieren = [&](const std::string& id, std::function<void()>& freigeben) -> std::optional<std::string> {
        std::error_code ec;
        std::filesystem::create_directories(lockOrdner, ec);
        auto r = common::reserviereID(lockOrdner, id, NaechsteImportID, [&](const std::string& kandidat) {
            return common::SperrRuns{{"ID", kandidat},
                                     {"computer", common::GetRechnerName()},
                                     {"user", common::GetBenutzerName()},
                                     {"massnahmeID", massnahmeID}};
        });
        if (!r)
            return std::nullopt;
        auto sperre = std::make_shared<common::Sperrdatei>(std::move(r.value().sperre));
        freigeben = [sperre] { sperre->freigeben(); };
        return r.value().id;
    };
    const ImportErgebnis ergebnis = ImportiereProtokolle(std::move(zeilen), ziel, &dlg.Nummern());
    const int gewaehlt = ergebnis.gewaehlt();
    platform::messageBox(this, ImportMeldung(ergebnis, gewaehlt), "Importieren",
                         ergebnis.uebernommen == gewaehlt ? MB_OK : MB_OK | MB_ICONEXCLAMATION);
}

} // namespace browser::ui
