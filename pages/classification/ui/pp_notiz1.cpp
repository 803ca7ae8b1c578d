/*
 * Edits a file note and keeps its stored form in step with what the user sees. Leaving one of the
 * two multi-line edits encodes both texts from their displayed lines, counts the pages and writes
 * the count to the protocol; the rest reaches the protocol in StoreVersuchDaten. Members and
 * controls are synchronised with updateData, so a member changed in code must be shown before the
 * next read or the change is lost. The date follows its own path, because a stored text that is no
 * calendar date must survive until the user picks another.
 */
#include "pages/classification/ui/pp_notiz1.h"

#include "common/crc32.h"
#include "common/feld_strings.h"
#include "common/pfade.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "platform/ui/text.h"
#include "renderer/notiz_seite.h"
#include "testobjects/virt_versuch.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QFontDatabase>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <filesystem>

namespace pages::classification::ui {

namespace {

// The checksum of a text as the setter stores it, so that a reopened note gives the same one.
std::string pruefsumme(const std::string& text)
{
    std::uint32_t crc = 0;
    // A text always gives its checksum; the status is for files that cannot be read.
    (void)common::CalcStringCrc32(common::cleanDatenWert(text).c_str(), crc);
    // Decimal text, because the protocol values are strings.
    return std::to_string(crc);
}

} // namespace

std::string AnlagenFrage(std::size_t anzahl)
{
    return common::kAnzahlGemerkt + std::to_string(anzahl) +
           cp1252<"\n\nSollen diese Protokollnummern jetzt als Anlage eingefügt werden?">;
}

CPP_Notiz1::CPP_Notiz1() : CVirtPropertyPage(kNotizVorlage) {}

void CPP_Notiz1::onInitDialog()
{
    // The font decides where lines wrap, and the wrapped lines are what gets encoded, so it is set
    // before any text is shown or counted.
    if (auto* text = control<platform::MultiLineEditControl>(kNotizText))
        text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    if (m_pVersuch) {
        testobjects::CVirtVersuch& v = *m_pVersuch;
        m_strBereich = v.GetAllgemeinWert(1, 0);
        m_strDatum = v.GetAllgemeinWert(1, 9);
        m_strBearbeiter = v.GetAllgemeinWert(1, 13);
        m_strBetreff = v.GetSpeziellWert(4, renderer::kNzBetreff);
        m_strHier = v.GetSpeziellWert(4, renderer::kNzHier);
        // The prefixed number is for display only; StoreVersuchDaten reads the bare one from the
        // protocol again.
        m_strNummer = v.GetProtNrPrefix() + "-" + v.GetAllgemeinWert(1, 8);
        m_strUeberschrift = v.GetSpeziellWert(4, renderer::kNzUeberschrift);
        m_strText = NotizDekodieren(v.GetSpeziellWert(4, renderer::kNzText));
        m_strAnlagen = NotizDekodieren(v.GetSpeziellWert(4, renderer::kNzAnlagen));
    }
    // Also applies to an existing note whose heading was left empty.
    if (m_strUeberschrift.empty())
        m_strUeberschrift = kNotizStandardUeberschrift;
    // A new note is dated today; a stored date that is no calendar date is kept as it is until
    // the user picks one.
    if (m_strDatum.size() != 8)
        m_strDatum = QDate::currentDate().toString("yyyyMMdd").toStdString();
    else if (!NotizDatumGueltig(m_strDatum))
        m_gespeichertesDatum = m_strDatum;
    // Only these two texts enter the page count, so the other edits need no handler.
    for (int id : {kNotizText, kNotizAnlagen})
        onNotify(id, platform::Notification::KillFocus, [this](const platform::NotifyInfo&) { KodiereUndZaehle(); });
    if (auto* datum = control<platform::DateTimePickerControl>(kNotizDatum)) {
        // The signal also fires when zeigeDatum sets the date; m_datumSetzen tells that apart from
        // a choice by the user. With the control as context, the connection ends when the control
        // does.
        QObject::connect(datum->editor(), &QDateTimeEdit::dateTimeChanged, datum, [this] {
            if (!m_datumSetzen)
                m_datumGewaehlt = true;
        });
    }
    updateData(false);
    // Must precede KodiereUndZaehle, which reads the controls and takes m_strDatum from the
    // picker; a stored date not yet shown there would be replaced by the picker's own.
    zeigeDatum();
    KodiereUndZaehle();
}

void CPP_Notiz1::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kNotizBereich, m_strBereich);
    dx.text(kNotizBetreff, m_strBetreff);
    dx.text(kNotizHier, m_strHier);
    dx.text(kNotizUeberschrift, m_strUeberschrift);
    dx.text(kNotizBearbeiter, m_strBearbeiter);
    dx.text(kNotizText, m_strText);
    dx.text(kNotizAnlagen, m_strAnlagen);
    // The number is written but not read, the date read but not written: zeigeDatum alone sets the
    // picker.
    if (!dx.saving())
        setItemText(kNotizNummer, m_strNummer);
    else
        m_strDatum = gewaehltesDatum();
}

void CPP_Notiz1::zeigeDatum()
{
    auto* datum = control<platform::DateTimePickerControl>(kNotizDatum);
    if (!datum)
        return;
    // For a text such as "20240231" the parsed date is invalid and the picker shows today, while
    // m_strDatum keeps the stored text.
    const QDate d = QDate::fromString(QString::fromStdString(m_strDatum), "yyyyMMdd");
    m_datumSetzen = true;
    datum->setTime(QDateTime(d.isValid() ? d : QDate::currentDate(), QTime(0, 0)));
    m_datumSetzen = false;
}

std::string CPP_Notiz1::gewaehltesDatum() const
{
    // Read first: a year still being typed is taken now, which counts as picked.
    const auto* datum = control<platform::DateTimePickerControl>(kNotizDatum);
    const auto wert = datum ? datum->getTime() : std::nullopt;
    // The picker shows a substitute in this case, so its value counts only after the user has
    // changed it.
    if (!m_gespeichertesDatum.empty() && !m_datumGewaehlt)
        return m_gespeichertesDatum;
    return wert ? wert->date().toString("yyyyMMdd").toStdString() : m_strDatum;
}

std::vector<std::string> CPP_Notiz1::angezeigteZeilen(int id) const
{
    std::vector<std::string> zeilen;
    auto* edit = control<platform::MultiLineEditControl>(id);
    if (!edit)
        return zeilen;
    QTextDocument* doc = edit->document();
    // A block is one paragraph as typed; its layout splits it into the lines seen on screen. Both
    // paths below add at least one line for a block, so blank lines survive.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        (void)doc->documentLayout()->blockBoundingRect(b); // lays the block out
        const QTextLayout* layout = b.layout();
        const QString text = b.text();
        if (!edit->isVisible()) {
            // An edit that was never shown has not laid out its text at its width: wrap the
            // paragraph as the shown edit will, so that no line is cut at the stored length.
            QTextLayout umbruch(text, edit->font());
            // Takes over the document's wrap mode and tab settings, without which the breaks could
            // differ from the shown edit's.
            umbruch.setTextOption(doc->defaultTextOption());
            // Only a bar that is always present can be counted on to narrow the text; otherwise
            // nothing is deducted.
            const int leiste = edit->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
                                   ? edit->verticalScrollBar()->sizeHint().width()
                                   : 0;
            // The shown edit wraps at its viewport's width less the document's margins.
            const qreal breite = edit->contentsRect().width() - leiste - 2 * doc->documentMargin();
            umbruch.beginLayout();
            // createLine returns an invalid line once the text is used up. The width is at least
            // 1, because an edit without a size yet could give zero or less.
            for (QTextLine line = umbruch.createLine(); line.isValid(); line = umbruch.createLine())
                line.setLineWidth(std::max<qreal>(breite, 1));
            umbruch.endLayout();
            if (umbruch.lineCount() == 0)
                zeilen.push_back(platform::fromQt(text));
            for (int i = 0; i < umbruch.lineCount(); ++i) {
                const QTextLine line = umbruch.lineAt(i);
                // Start and length index into the paragraph: 100 characters broken after 60 give
                // mid(0, 60) and mid(60, 40).
                zeilen.push_back(platform::fromQt(text.mid(line.textStart(), line.textLength())));
            }
            continue;
        }
        // A paragraph without laid-out lines is taken whole rather than dropped.
        if (!layout || layout->lineCount() == 0) {
            zeilen.push_back(platform::fromQt(text));
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            zeilen.push_back(platform::fromQt(text.mid(line.textStart(), line.textLength())));
        }
    }
    return zeilen;
}

void CPP_Notiz1::KodiereUndZaehle()
{
    // With controls, the lines come from the edits, word wrap included. Without them only the line
    // ends in the members count, passed on to NotizZeilen as "#CRLF#" marks.
    if (isCreated()) {
        updateData(true);
        m_strTextKodiert = NotizKodieren(angezeigteZeilen(kNotizText));
        m_strAnlagenKodiert = NotizKodieren(angezeigteZeilen(kNotizAnlagen));
    } else {
        m_strTextKodiert = NotizKodieren(NotizZeilen(common::ReplaceTextCopy(m_strText, "\r\n", "#CRLF#")));
        m_strAnlagenKodiert = NotizKodieren(NotizZeilen(common::ReplaceTextCopy(m_strAnlagen, "\r\n", "#CRLF#")));
    }
    // The attachments are shown again as their stored form gives them, while the free text stays
    // as typed.
    m_strAnlagen = NotizDekodieren(m_strAnlagenKodiert);
    // Counts from the encoded texts, so both must be up to date by now.
    m_seiten = NotizSeitenzahl(m_strTextKodiert, m_strAnlagenKodiert);
    if (m_pVersuch) {
        const std::string seiten = std::to_string(m_seiten.seiten);
        // The page count is kept in two places, here and under kNzSeiten below; both must change
        // together.
        m_pVersuch->SetAllgemeinWert(3, 0, seiten);
        m_pVersuch->SetSpeziellWert(4, renderer::kNzAnlagenEigeneSeite, m_seiten.anlagenEigeneSeite ? "1" : "0");
        m_pVersuch->SetSpeziellWert(4, renderer::kNzSeiten, seiten);
    }
    if (isCreated())
        updateData(false);
}

void CPP_Notiz1::OnButton4()
{
    const auto datei =
        std::filesystem::path(common::g_pfade.GetPfad(common::kPfadRuntime)) / common::ProtNrFuerAktennotizName();
    const auto inhalt = platform::readBinaryFile(datei);
    // A file that cannot be read counts as an empty one and leads to the same message as a file
    // without numbers.
    const std::vector<std::string> nummern = NotizVorgemerkteNummern(inhalt ? inhalt.value() : std::string());
    if (nummern.empty()) {
        platform::messageBox(this, kKeineNummern, "Anlagen", platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    if (platform::messageBox(this, AnlagenFrage(nummern.size()), "Speichern",
                             platform::MB_YESNOCANCEL | platform::MB_ICONEXCLAMATION) != platform::IDYES)
        return;
    if (isCreated())
        updateData(true);
    // The typed attachments were fetched just before, so the numbers join them instead of
    // replacing them. The result has to be shown before KodiereUndZaehle, which reads the edit
    // again.
    NotizAnlagenEinfuegen(m_strAnlagen, nummern);
    if (isCreated())
        updateData(false);
    KodiereUndZaehle();
}

void CPP_Notiz1::StoreVersuchDaten()
{
    // Comes first, so that the encoded texts and the page count belong to the input being stored.
    KodiereUndZaehle();
    if (isCreated())
        updateData(true);
    if (!m_pVersuch)
        return;
    testobjects::CVirtVersuch& v = *m_pVersuch;
    const std::string nummer = v.GetAllgemeinWert(1, 8);
    v.SetAllgemeinWert(1, 0, m_strBereich);
    v.SetAllgemeinWert(1, 9, m_strDatum);
    v.SetAllgemeinWert(1, 13, m_strBearbeiter);
    // Field 2 takes checksums of values that go to field 4 below. For the two long texts they are
    // formed from the encoded form, the same one that is stored, so value and checksum must change
    // together.
    v.SetSpeziellWert(2, 1, pruefsumme(m_strBetreff));
    v.SetSpeziellWert(2, 2, pruefsumme(m_strHier));
    v.SetSpeziellWert(2, 3, pruefsumme(nummer));
    v.SetSpeziellWert(2, 6, pruefsumme(m_strTextKodiert));
    v.SetSpeziellWert(2, 7, pruefsumme(m_strAnlagenKodiert));
    v.SetSpeziellWert(2, 12, pruefsumme(m_strUeberschrift));
    // Area, date and person in charge are stored here as well as in field 1. onInitDialog reads
    // them from field 1, so writing only these copies would not bring a change back.
    v.SetSpeziellWert(4, renderer::kNzBereich, m_strBereich);
    v.SetSpeziellWert(4, renderer::kNzBetreff, m_strBetreff);
    v.SetSpeziellWert(4, renderer::kNzHier, m_strHier);
    v.SetSpeziellWert(4, renderer::kNzNummer, nummer);
    v.SetSpeziellWert(4, renderer::kNzDatum, m_strDatum);
    v.SetSpeziellWert(4, renderer::kNzBearbeiter, m_strBearbeiter);
    v.SetSpeziellWert(4, renderer::kNzText, m_strTextKodiert);
    v.SetSpeziellWert(4, renderer::kNzAnlagen, m_strAnlagenKodiert);
    v.SetSpeziellWert(4, renderer::kNzUeberschrift, m_strUeberschrift);
}

} // namespace pages::classification::ui
