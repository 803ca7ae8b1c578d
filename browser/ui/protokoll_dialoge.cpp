#include "browser/ui/protokoll_dialoge.h"

#include "common/text_helpers.h"

#include <QDate>
#include <QDateTimeEdit>
#include <QPaintEvent>

namespace browser::ui {

namespace {

constexpr int kPicker = 1033;
constexpr int kTestdaten = 1038;

std::string getrimmt(const std::string& text)
{
    const auto a = text.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return {};
    return text.substr(a, text.find_last_not_of(" \t\r\n") - a + 1);
}

} // namespace

void CPruefdatumAendernDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    if (m_datumText.size() == 8) {
        m_datum = {common::leadingInt(std::string_view(m_datumText).substr(0, 4)),
                   common::leadingInt(std::string_view(m_datumText).substr(4, 2)),
                   common::leadingInt(std::string_view(m_datumText).substr(6, 2))};
        m_gueltig = IstKalenderdatum(m_datum.jahr, m_datum.monat, m_datum.tag);
    } else {
        const QDate heute = QDate::currentDate();
        m_datum = {heute.year(), heute.month(), heute.day()};
        m_gueltig = true;
    }
    auto* picker = control<platform::DateTimePickerControl>(kPicker);
    if (!picker)
        return;
    // A stored text that is no date, or a date before the picker's first day (the picker would
    // show its first day instead), opens on today; it stays stored unless a date is picked.
    const QDate gespeichert = m_gueltig ? QDate(m_datum.jahr, m_datum.monat, m_datum.tag) : QDate();
    m_zeigbar = gespeichert.isValid() && gespeichert >= picker->editor()->minimumDate() &&
                gespeichert <= picker->editor()->maximumDate();
    const QDate d = m_zeigbar ? gespeichert : QDate::currentDate();
    m_setzen = true;
    picker->setTime(QDateTime(d, QTime(0, 0)));
    m_setzen = false;
    QObject::connect(picker->editor(), &QDateTimeEdit::dateTimeChanged, picker, [this] {
        if (!m_setzen)
            m_gewaehlt = true;
    });
}

void CPruefdatumAendernDlg::onOK()
{
    // Read first: a year still being typed is taken now and counts as picked.
    std::optional<QDateTime> wert;
    if (const auto* picker = control<platform::DateTimePickerControl>(kPicker))
        wert = picker->getTime();
    if (!m_gewaehlt && !m_zeigbar) {
        endDialog(platform::IDOK);
        return;
    }
    if (wert)
        m_datum = {wert->date().year(), wert->date().month(), wert->date().day()};
    m_datumText = PruefdatumNachOK(m_datumText, m_datum, m_gewaehlt);
    endDialog(platform::IDOK);
}

void CTestdatenAendernDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kTestdaten, m_testdaten);
}

std::string CTextfilterDlg::verbunden() const
{
    std::string text;
    for (const std::string& t : m_texte)
        text += t;
    return text;
}

void CTextfilterDlg::onInitDialog()
{
    m_beimOeffnen = verbunden();
    for (int i = 0; i < kAnzahl; ++i)
        setItemText(kFelder[static_cast<std::size_t>(i)], m_texte[static_cast<std::size_t>(i)]);
}

void CTextfilterDlg::onOK()
{
    for (int i = 0; i < kAnzahl; ++i)
        m_texte[static_cast<std::size_t>(i)] = getrimmt(itemText(kFelder[static_cast<std::size_t>(i)]));
    endDialog(verbunden() == m_beimOeffnen ? platform::IDCANCEL : platform::IDOK);
}

void CTextfilterStatic::paintEvent(QPaintEvent* event)
{
    event->accept();
}

} // namespace browser::ui
