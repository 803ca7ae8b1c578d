/*
 * Runs the plate load test page: texts move between the controls, the LastPDaten base and the test
 * object, and the test is evaluated and charted from them. The rows and m_kopf are the working
 * data; the controls show a window of the rows set by m_pos. Paste, device choice, load stages and
 * imports follow one path: LeseAnzeige takes in what was typed, the members change, ZeigeZeilen
 * writes them out, and Aktualisieren reads back, evaluates and shows. Because Aktualisieren starts
 * by reading the controls, changed members have to be shown before it runs.
 */
#include "pages/compaction/ui/pp_plattendruck1.h"

#include "common/caption_table.h"
#include "common/pfade.h"
#include "common/registry_values.h"
#include "common/text_helpers.h"
#include "common/ui/laststufen_dlg.h"
#include "pages/base/diagramm_dc.h"
#include "pages/base/ui/allgemeine_daten.h"
#include "pages/base/ui/test_seiten.h"
#include "pages/compaction/plattendruck_ax01.h"
#include "pages/compaction/plattendruck_freundl.h"
#include "pages/compaction/ui/plattendruck_dialoge.h"
#include "platform/core/cp1252_literal.h"
#include "platform/paint/painter_dc.h"
#include "platform/ui/modal.h"
#include "testobjects/plattendruck_diagramm.h"
#include "testobjects/virt_versuch.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <filesystem>

namespace pages::compaction::ui {

namespace {

constexpr int kFaktor = 40102;
constexpr int kDurchmesser = 40202;
constexpr int kUnterlage = 40105;
constexpr int kZusatz = 40205;
constexpr int kGeraetetyp = 40108;
constexpr int kGeraetenummer = 40208;
constexpr int kAufnehmer = 40110;
constexpr int kAufnehmernummer = 40210;
constexpr int kSollVerhaeltnis = 1064;
constexpr int kGroesser = 1065;
constexpr int kKleiner = 1066;
constexpr int kSollEv2 = 1067;
constexpr std::array<int, 4> kErstErgebnis{31805, 31806, 31807, 31808};
constexpr std::array<int, 4> kZweitErgebnis{31905, 31906, 31907, 31908};
constexpr int kVerhaeltnis = 31810;
constexpr platform::Color kDunkelblau = platform::rgb(0, 0, 127);

// Registry values with the path of the file chosen last, one for each import, so that each dialog
// reopens in its own folder.
constexpr const char* kAnixPfad = "Software\\Dalvo Pemrit GmbH\\Lor2011.n\\A\\anixpfad";
constexpr const char* kFreundlPfad = "Software\\Dalvo Pemrit GmbH\\Lor2011.n\\A\\freundlpfad";

// The highest scroll offset of a block. With 10 rows visible it is kLastPZeilen - 10, so that
// offset + 9 is the final row and the grid cannot index past the block.
int letztePosition(int ast)
{
    return kLastPZeilen - CPP_Plattendruck1::kSichtbar[static_cast<std::size_t>(ast)];
}

// The folder the file dialog opens in: the one of the file chosen last, else the current one.
std::filesystem::path startOrdner(const std::string& letzteDatei)
{
    if (letzteDatei.empty()) {
        return std::filesystem::current_path();
    }
    return std::filesystem::path(letzteDatei).parent_path();
}

// Prepares a typed number for storing: " 1,5 " becomes "1.5", and a text of blanks becomes empty.
// Blanks inside the text stay.
std::string ohneKomma(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    const std::size_t anfang = text.find_first_not_of(' ');
    if (anfang == std::string::npos) {
        return {};
    }
    // For " 1.5 " the first non-blank is at 1 and the last at 3, which gives a length of 3 - 1 + 1
    // = 3.
    return text.substr(anfang, text.find_last_not_of(' ') - anfang + 1);
}

} // namespace

CPP_Plattendruck1::CPP_Plattendruck1(const common::CCaptionTable* captions)
    : CVirtPropertyPage(kPlattendruckSeite), m_captions(captions)
{
}

CPP_Plattendruck1::~CPP_Plattendruck1() = default;

void CPP_Plattendruck1::onInitDialog()
{
    for (int ast = 0; ast < kLastPAeste; ++ast) {
        m_pos[static_cast<std::size_t>(ast)] = 0;
        if (auto* sb = control<QScrollBar>(kScrollId[static_cast<std::size_t>(ast)])) {
            sb->setRange(0, letztePosition(ast));
            sb->setSingleStep(1);
            sb->setPageStep(1);
            sb->setValue(0);
            sb->setEnabled(true);
        }
        // ZeigeZeilen moves the scroll bars itself. Without the m_zeigt test that would come back
        // here as a scroll by the user and start another read and show in the middle of the first.
        // The delta of the notification is used as the new row offset, not as a step.
        onNotify(kScrollId[static_cast<std::size_t>(ast)], platform::Notification::Scroll,
                 [this, ast](const platform::NotifyInfo& info) {
                     if (!m_zeigt) {
                         Scrolle(ast, info.delta);
                     }
                 });
    }
    m_faktorEdit.SubclassDlgItem(kFaktor, *this);
    m_faktorEdit.SetStatusArt(4);
    m_durchmesserEdit.SubclassDlgItem(kDurchmesser, *this);
    m_durchmesserEdit.SetStatusArt(5);
    m_sollEv2.SubclassDlgItem(kSollEv2, *this);
    m_sollVerhaeltnis.SubclassDlgItem(kSollVerhaeltnis, *this);

    // Has to come before the first ZeigeZeilen and Aktualisieren, which work on the rows and head
    // values filled here. Without a test the page starts with what the members hold.
    if (m_pVersuch) {
        LadePlattendruck(*m_pVersuch, *this, m_kopf);
    }

    const auto aktualisieren = [this](const platform::NotifyInfo&) { Aktualisieren(); };
    for (int id : {kFaktor, kDurchmesser}) {
        onNotify(id, platform::Notification::KillFocus, aktualisieren);
    }
    for (int ast = 0; ast < kLastPAeste; ++ast) {
        for (int r = 0; r < kSichtbar[static_cast<std::size_t>(ast)]; ++r) {
            // Rows lie 100 ids apart and the reading follows its load: row 2 of the first block
            // has 40501 + 200 = 40701 for the load and 40702 for the reading.
            const int id = kLastId[static_cast<std::size_t>(ast)] + 100 * r;
            onNotify(id, platform::Notification::KillFocus, aktualisieren);
            onNotify(id + 1, platform::Notification::KillFocus, aktualisieren);
        }
    }
    for (int id : {kSollEv2, kSollVerhaeltnis}) {
        onNotify(id, platform::Notification::KillFocus, [this](const platform::NotifyInfo&) { OnKillfocusSoll(); });
    }
    if (auto* diagramm = control<platform::StaticControl>(kPlattendruckDiagramm)) {
        diagramm->setPaintHook([this](QPainter& p, const QRect& r) { zeichne(p, r); });
    }

    // The loaded texts go into the controls first. Aktualisieren begins by reading the controls,
    // so in the other order their empty texts would replace what was loaded.
    ZeigeZeilen();
    Aktualisieren();

    m_tip.Create(this);
    for (int id : {kSollEv2, kSollVerhaeltnis})
        AddTipTool(id, base::ui::kSollTip);
    for (common::ui::CLabel* label : {&m_groesser, &m_kleiner}) {
        label->SubclassDlgItem(label == &m_groesser ? kGroesser : kKleiner, *this);
        label->SetTextColor(kDunkelblau).SetFontBold(true);
    }
}

// Serves both directions. Only the visible rows of a block are exchanged, so rows scrolled out of
// view keep their member texts, and m_pos must still be the offset the rows were shown with when
// the controls are read.
void CPP_Plattendruck1::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kFaktor, m_faktor);
    dx.text(kDurchmesser, m_durchmesser);
    dx.text(kUnterlage, m_kopf.unterlage);
    dx.text(kZusatz, m_kopf.zusatz);
    dx.text(kGeraetetyp, m_kopf.geraetetyp);
    dx.text(kGeraetenummer, m_kopf.geraetenummer);
    dx.text(kAufnehmer, m_kopf.aufnehmer);
    dx.text(kAufnehmernummer, m_kopf.aufnehmernummer);
    dx.text(kSollEv2, m_kopf.sollEv2);
    dx.text(kSollVerhaeltnis, m_kopf.sollVerhaeltnis);
    for (int ast = 0; ast < kLastPAeste; ++ast) {
        const auto a = static_cast<std::size_t>(ast);
        for (int r = 0; r < kSichtbar[a]; ++r) {
            // The grid row is shifted by the scroll offset: with m_pos 3, grid row 2 belongs to
            // row 5 of the block.
            LastPZeile& z = block(ast)[static_cast<std::size_t>(m_pos[a] + r)];
            dx.text(kLastId[a] + 100 * r, z.spannung);
            dx.text(kLastId[a] + 100 * r + 1, z.ablesung);
            // Settlements and the results below are calculated, so they go to the controls but are
            // not read back.
            if (!dx.saving()) {
                setItemText(kSetzungId[a] + 100 * r, z.setzung);
            }
        }
    }
    if (!dx.saving()) {
        for (std::size_t i = 0; i < 4; ++i) {
            setItemText(kErstErgebnis[i], m_erst[i]);
            setItemText(kZweitErgebnis[i], m_zweit[i]);
        }
        setItemText(kVerhaeltnis, m_verhaeltnis);
    }
}

// Before the window exists there is nothing to read and the members stay as they are, which lets
// the callers work without a window.
void CPP_Plattendruck1::LeseAnzeige()
{
    if (isCreated()) {
        updateData(true);
    }
}

void CPP_Plattendruck1::ZeigeZeilen()
{
    if (!isCreated()) {
        return;
    }
    // Held up to the end of the scroll bar updates, since setValue can raise the notifications
    // that onInitDialog listens to.
    m_zeigt = true;
    updateData(false);
    for (int ast = 0; ast < kLastPAeste; ++ast) {
        if (auto* sb = control<QScrollBar>(kScrollId[static_cast<std::size_t>(ast)])) {
            sb->setValue(m_pos[static_cast<std::size_t>(ast)]);
        }
    }
    m_zeigt = false;
}

// Puts the factor and the diameter into their status edits as they stand after CalcEv, so that a
// later LeseAnzeige reads these texts and not the ones from before the evaluation.
void CPP_Plattendruck1::zeigeStatus()
{
    if (!isCreated()) {
        return;
    }
    m_faktorEdit.SetWindowText(m_faktor);
    m_durchmesserEdit.SetWindowText(m_durchmesser);
}

// The common end of a change: read, evaluate, show. The edits have to agree with the members on
// entry, because the read overwrites the visible rows and the head values.
void CPP_Plattendruck1::Aktualisieren()
{
    LeseAnzeige();
    CalcEv(m_pVersuch);
    zeigeStatus();
    if (QWidget* diagramm = isCreated() ? item(kPlattendruckDiagramm) : nullptr) {
        // Only schedules a repaint; zeichne runs later from the event loop and draws the m_grafik
        // that is current by then.
        diagramm->update();
    }
    ZeigeZeilen();
}

// The read has to come before m_pos changes: it stores the visible texts under the old offset, and
// with the new one they would land in the wrong rows. The position is clamped, so a value below 0
// shows the first rows and one too large the last. No evaluation is needed, as no value changes.
void CPP_Plattendruck1::Scrolle(int ast, int position)
{
    LeseAnzeige();
    m_pos[static_cast<std::size_t>(ast)] = std::clamp(position, 0, letztePosition(ast));
    ZeigeZeilen();
}

// Tidies the two targets and shows them again without a new evaluation. The read comes first
// because the text just typed is still only in the edit.
void CPP_Plattendruck1::OnKillfocusSoll()
{
    LeseAnzeige();
    m_kopf.sollEv2 = ohneKomma(m_kopf.sollEv2);
    m_kopf.sollVerhaeltnis = ohneKomma(m_kopf.sollVerhaeltnis);
    ZeigeZeilen();
}

void CPP_Plattendruck1::zeichne(QPainter& painter, const QRect& rect)
{
    platform::PainterDC dc(painter);
    base::CDiagrammDC diagramm(dc, platform::Size{rect.width(), rect.height()});
    const platform::Size& f = diagramm.m_fenster;
    // Y runs negative downwards here. For an m_fenster of 10000 by 8000 the four values are 1300,
    // -1000, 9750 and -7800, which leaves margins around the chart for the axis texts.
    const platform::Rect flaeche{1300, -1000, f.cx - 250, 200 - f.cy};
    // Without the application's table the axes go without captions.
    static const common::CCaptionTable kOhneCaptions;
    testobjects::DrawPlattendruckDiagramm(diagramm.m_dc, flaeche, m_grafik, m_captions ? m_captions : &kOhneCaptions,
                                          &diagramm.m_stift, &diagramm.m_stiftPunkt, &diagramm.m_schrift,
                                          &diagramm.m_schriftSenkrecht);
}

// Evaluates before storing, so that the test receives results that belong to the texts now on the
// page. The second read takes the edits as zeigeStatus left them; without zeigeStatus it would
// bring back the factor and diameter from before CalcEv.
void CPP_Plattendruck1::StoreVersuchDaten()
{
    LeseAnzeige();
    CalcEv(m_pVersuch);
    zeigeStatus();
    LeseAnzeige();
    if (m_pVersuch) {
        SpeicherePlattendruck(*this, m_kopf, *m_pVersuch);
    }
}

void CPP_Plattendruck1::CopyZwischenablage()
{
    LeseAnzeige();
    std::vector<std::string> zeilen = PlattendruckKopieren(*this);
    // A file not written was told to the user by the base; the page has nothing more to do.
    (void)WriteZwischenablage(zeilen);
}

void CPP_Plattendruck1::PasteZwischenablage()
{
    std::vector<std::string> zeilen;
    // Any result other than 1 leaves the page untouched.
    if (ReadZwischenablage(8, zeilen) != 1) {
        return;
    }
    // The header and the targets do not travel: what was typed there and not yet read stays.
    LeseAnzeige();
    PlattendruckEinfuegen(zeilen, *this);
    // Shows the pasted rows before Aktualisieren reads the grid; otherwise the old texts on screen
    // would replace them.
    ZeigeZeilen();
    Aktualisieren();
}

void CPP_Plattendruck1::SetzeLaststufen(const std::array<std::string, 10>& erst, const std::array<std::string, 4>& ent,
                                        const std::array<std::string, 10>& zweit)
{
    LeseAnzeige();
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the free function that fills the rows.
    pages::compaction::SetzeLaststufen(*this, erst, ent, zweit);
    ZeigeZeilen();
    Aktualisieren();
}

// Lets the user choose the chart axes. The choice is kept in items 21 to 23 of field 2 of the
// test, so without a test it is dropped. Aktualisieren then evaluates with the new items, as
// CalcEv is given the test.
void CPP_Plattendruck1::OnButton1()
{
    CPlattendruckGrafikAnpassenDlg dlg(this);
    dlg.m_nModus = m_pVersuch && m_pVersuch->GetSpeziellWert(2, 21) == "1" ? 1 : 0;
    if (m_pVersuch) {
        dlg.m_strSpannung = m_pVersuch->GetSpeziellWert(2, 22);
        dlg.m_strSetzung = m_pVersuch->GetSpeziellWert(2, 23);
    }
    if (dlg.DoModal() != platform::IDOK) {
        return;
    }
    if (m_pVersuch) {
        const std::string modus = common::FormatInt(dlg.m_nModus);
        m_pVersuch->SetSpeziellWert(2, 21, modus);
        // The two limits are written in mode 1 only. Going back to mode 0 leaves the earlier
        // limits in the test, and the dialog offers them again next time.
        if (modus == "1") {
            m_pVersuch->SetSpeziellWert(2, 22, dlg.m_strSpannung);
            m_pVersuch->SetSpeziellWert(2, 23, dlg.m_strSetzung);
        }
    }
    Aktualisieren();
}

void CPP_Plattendruck1::OnButton2()
{
    // Takes in unread typing before the dialog, because ZeigeZeilen below writes every exchanged
    // control anew from the members.
    LeseAnzeige();
    CPlattendruckgeraetDlg dlg(this);
    if (m_pVersuch) {
        dlg.m_strKopf = m_pVersuch->GetAllgemeinWert(0, 1);
    }
    if (dlg.DoModal() != platform::IDOK) {
        return;
    }
    SetzeGeraet(dlg.m_strErgebnis, *this, m_kopf);
    ZeigeZeilen();
    Aktualisieren();
}

void CPP_Plattendruck1::OnButton4()
{
    common::ui::CLaststufenKatalogDlg dlg(common::ui::CLaststufenKatalogDlg::Art::Auswahl, this);
    if (dlg.DoModal() != platform::IDOK) {
        return;
    }
    SetzeLaststufen(dlg.m_strErst, dlg.m_strEnt, dlg.m_strZweit);
}

// Takes one measurement of an AX 01 file into the rows. Cancelling either dialog or a file without
// measurements leaves the rows as they are.
void CPP_Plattendruck1::ImportAX01()
{
    common::CRegistryString registry(kAnixPfad, "", false);
    const auto datei = platform::fileOpenDialog(
        this, cp1252<"Bitte AX01-Messdatendatei auswählen">,
        "AX01-Messdatendatei (*.crd;*.bin)|*.crd;*.bin|Alle Dateien (*.*)|*.*||", startOrdner(registry.Get()));
    if (!datei) {
        return;
    }
    // Stored before the file is read, so the next dialog opens in this folder even if the file
    // turns out to hold nothing.
    registry.Write(datei->string());
    AnixMessungen messungen;
    ReadAX01Datei(*datei, messungen);
    if (messungen.empty()) {
        platform::messageBox(this, kKeineDatensaetze, kKeineDatensaetzeTitel,
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    CAnixAuswahlDlg dlg(this);
    // The dialog works on a pointer to the list, so messungen has to outlive it and the use of
    // m_pGewaehlt below.
    dlg.m_pMessungen = &messungen;
    if (dlg.DoModal() != platform::IDOK || !dlg.m_pGewaehlt) {
        return;
    }
    LeseAnzeige();
    UebernimmAnixMessung(*dlg.m_pGewaehlt, *this);
    ZeigeZeilen();
    Aktualisieren();
}

void CPP_Plattendruck1::ImportFreundl()
{
    common::CRegistryString registry(kFreundlPfad, "", false);
    const auto datei = platform::fileOpenDialog(this, cp1252<"Bitte Freundl-Messdatendatei auswählen">,
                                                "Freundl-Messdatendatei (*.dat)|*.dat|Alle Dateien (*.*)|*.*||",
                                                startOrdner(registry.Get()));
    if (!datei) {
        return;
    }
    registry.Write(datei->string());
    FreundlWerte werte;
    ReadFreundlDatei(*datei, werte);
    LeseAnzeige();
    // Layer and remark are taken only where the general-data page shows none yet.
    std::string schicht = m_pAllgemein ? m_pAllgemein->Schicht() : std::string();
    std::string bemerkung = m_pAllgemein ? m_pAllgemein->Bemerkung() : std::string();
    // Holds pointers to the two local copies, or null where there is no general-data page. The
    // page itself is not touched until the import has succeeded.
    FreundlAllgemein allgemein{m_pAllgemein ? &schicht : nullptr, m_pAllgemein ? &bemerkung : nullptr};
    // On false the import ends here, before the layer and the remark are passed on and before the
    // rows are shown again.
    if (!UebernimmFreundlDaten(werte, *this, m_kopf, allgemein)) {
        platform::messageBox(this, kKeineBelastungsdaten, kKeineBelastungsdatenTitel,
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    // The flag tells whether the import filled the copy; an unset one leaves the page's own text
    // alone.
    if (m_pAllgemein && allgemein.schichtGesetzt) {
        m_pAllgemein->SetSchicht(schicht);
    }
    if (m_pAllgemein && allgemein.bemerkungGesetzt) {
        m_pAllgemein->SetBemerkung(bemerkung);
    }
    ZeigeZeilen();
    Aktualisieren();
}

} // namespace pages::compaction::ui
