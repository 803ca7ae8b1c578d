#include "editor/allgemeine_daten_pp.h"

#include "common/text_helpers.h"
#include "editor/combobox_verw1.h"
#include "editor/kopfzeilen_auswahl_dlg.h"
#include "editor/prufex_app.h"
#include "platform/resources/win_constants.h"
#include "testobjects/virt_versuch.h"

#include <QDateTimeEdit>

#include <cstdlib>

namespace editor {

namespace {

constexpr int kIdPruefdatum = 1033;
constexpr int kIdVon = 1034;
constexpr int kIdBis = 1035;
constexpr int kIdProtokollNr = 40304;
constexpr int kIdMassnahme = 30100;
constexpr int kIdBemerkungen = 41402;
constexpr int kIdKopfNr = 113;
constexpr int kIdKopfDatum = 115;

int zahl(const std::string& text)
{
    return std::atoi(text.c_str());
}

// Edit of header line i: items 0 to 7 in the left column, 9 to 15 in the right one.
int kopfEdit(int i)
{
    return i < 8 ? 40302 + 100 * i : 40404 + 100 * (i - 9);
}

DatumZeit zeitAus(const std::string& text)
{
    if (text.empty())
        return {DatumZeit::Status::Null, {}};
    const QTime zeit(zahl(text.substr(0, 2)), zahl(text.size() >= 2 ? text.substr(text.size() - 2) : text));
    if (!zeit.isValid())
        return {DatumZeit::Status::Invalid, {}};
    return {DatumZeit::Status::Valid, QDateTime(QDate(1899, 12, 30), zeit)};
}

std::string zeitText(const DatumZeit& wert)
{
    return wert.wert.time().toString(QStringLiteral("HH:mm")).toStdString();
}

} // namespace

CAllgemeineDatenPP::CAllgemeineDatenPP(CPrufexApp& app) : platform::Dialog(kAllgemeineDatenPP), m_app(app)
{
    onNotify(kIdPruefdatum, platform::Notification::DateTimeChange, [this](const platform::NotifyInfo&) {
        updateData(true);
        UpdateKopfAnzeige();
    });
}

void CAllgemeineDatenPP::onInitDialog()
{
    if (m_pVersuch) {
        for (int i = 0; i < 16; ++i)
            if (i < 9 || i > 11)
                m_strKopf[std::size_t(i)] = m_pVersuch->GetAllgemeinWert(1, i);
        const std::string datum = m_pVersuch->GetAllgemeinWert(1, 9);
        if (datum.size() == 8) {
            const QDate d(zahl(datum.substr(0, 4)), zahl(datum.substr(4, 2)), zahl(datum.substr(6, 2)));
            // A date the picker cannot show (a year written with two digits, one before its first
            // year) would come back as the picker's first day: it counts as no date and is kept.
            const auto* picker = control<platform::DateTimePickerControl>(kIdPruefdatum);
            const bool zeigbar =
                !picker || (d >= picker->editor()->minimumDate() && d <= picker->editor()->maximumDate());
            m_datPruefdatum = d.isValid() && zeigbar ? DatumZeit{DatumZeit::Status::Valid, QDateTime(d, QTime(0, 0))}
                                                     : DatumZeit{DatumZeit::Status::Invalid, {}};
        } else if (datum.empty()) {
            m_datPruefdatum = {DatumZeit::Status::Valid, QDateTime::currentDateTime()};
        } else {
            // A date in another form ("31.01.2024") is no date the picker can show; it is kept
            // as it stands, not replaced by today's, until the user sets one.
            m_datPruefdatum = {DatumZeit::Status::Invalid, {}};
        }
        m_datVon = zeitAus(m_pVersuch->GetAllgemeinWert(1, 10));
        m_datBis = zeitAus(m_pVersuch->GetAllgemeinWert(1, 11));
        m_ungueltigerText = {datum, m_pVersuch->GetAllgemeinWert(1, 10), m_pVersuch->GetAllgemeinWert(1, 11)};
        m_strBemerkungen = m_pVersuch->GetAllgemeinWert(2, 1);
    }
    updateData(false);
    m_geaendert = {};
    for (int id : {kIdPruefdatum, kIdVon, kIdBis}) {
        if (auto* picker = control<platform::DateTimePickerControl>(id)) {
            const std::size_t index = std::size_t(id - kIdPruefdatum);
            auto alt = picker->notify;
            picker->notify = [this, index, alt](platform::Notification code) {
                m_geaendert[index] = true;
                if (alt)
                    alt(code);
            };
        }
    }
    setItemText(kIdProtokollNr, m_app.massnahme_protNrPraefix + "-" + m_strKopf[8]);
    setItemText(kIdMassnahme, m_strMassnahme);
    UpdateKopfAnzeige();
}

void CAllgemeineDatenPP::exchangeDatum(platform::DataExchange& dx, int id, DatumZeit& wert, bool& geaendert)
{
    auto* picker = control<platform::DateTimePickerControl>(id);
    if (!picker)
        return;
    if (!dx.saving()) {
        if (wert.status == DatumZeit::Status::Valid)
            picker->setTime(wert.wert);
        else if (wert.status == DatumZeit::Status::Null)
            picker->setTime(std::nullopt);
        return;
    }
    // Read first: a year still being typed is taken now, which counts as a change.
    const std::optional<QDateTime> gelesen = picker->getTime();
    // A value that was invalid stays so until the user changes the picker.
    if (wert.status == DatumZeit::Status::Invalid && !geaendert)
        return;
    wert = gelesen ? DatumZeit{DatumZeit::Status::Valid, *gelesen} : DatumZeit{DatumZeit::Status::Null, {}};
}

void CAllgemeineDatenPP::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kIdBemerkungen, m_strBemerkungen);
    exchangeDatum(dx, kIdPruefdatum, m_datPruefdatum, m_geaendert[0]);
    exchangeDatum(dx, kIdVon, m_datVon, m_geaendert[1]);
    exchangeDatum(dx, kIdBis, m_datBis, m_geaendert[2]);
    for (int i = 0; i < 16; ++i)
        if (i != 8)
            dx.text(kopfEdit(i), m_strKopf[std::size_t(i)]);
}

std::string CAllgemeineDatenPP::Schicht() const
{
    return isCreated() ? itemText(kopfEdit(2)) : m_strKopf[2];
}

void CAllgemeineDatenPP::SetSchicht(const std::string& text)
{
    m_strKopf[2] = text;
    if (isCreated())
        setItemText(kopfEdit(2), text);
}

std::string CAllgemeineDatenPP::Bemerkung() const
{
    return isCreated() ? itemText(kIdBemerkungen) : m_strBemerkungen;
}

void CAllgemeineDatenPP::SetBemerkung(const std::string& text)
{
    m_strBemerkungen = text;
    if (isCreated())
        setItemText(kIdBemerkungen, text);
}

void CAllgemeineDatenPP::ZeigeWerte()
{
    if (isCreated())
        updateData(false);
}

void CAllgemeineDatenPP::SetStationJeMessung()
{
    for (int id : {40402, 40502, 40602})
        enableItem(id, false);
    for (int i : {1, 2, 3})
        m_strKopf[std::size_t(i)] = kEingabeBeiMessungen;
    m_bStationJeMessung = true;
    updateData(false);
}

void CAllgemeineDatenPP::StoreVersuchDaten()
{
    if (!m_pVersuch)
        return;
    updateData(true);
    if (m_bStationJeMessung)
        for (int i : {1, 2, 3})
            m_strKopf[std::size_t(i)].clear();
    for (int i = 0; i < 16; ++i)
        if (i < 8 || i > 11)
            m_pVersuch->SetAllgemeinWert(1, i, m_strKopf[std::size_t(i)]);
    if (m_datPruefdatum.status == DatumZeit::Status::Valid)
        m_pVersuch->SetAllgemeinWert(1, 9,
                                     m_datPruefdatum.wert.date().toString(QStringLiteral("yyyyMMdd")).toStdString());
    const DatumZeit* zeiten[] = {&m_datVon, &m_datBis};
    for (int k = 0; k < 2; ++k) {
        const DatumZeit& z = *zeiten[k];
        if (z.status == DatumZeit::Status::Valid)
            m_pVersuch->SetAllgemeinWert(1, 10 + k, zeitText(z));
        else if (z.status == DatumZeit::Status::Null)
            m_pVersuch->SetAllgemeinWert(1, 10 + k, "");
    }
    m_pVersuch->SetAllgemeinWert(2, 1, m_strBemerkungen);
    if (m_bStationJeMessung)
        for (int i : {1, 2, 3})
            m_strKopf[std::size_t(i)] = kEingabeBeiMessungen;
}

std::string KopfzeilenWerte(const std::array<std::string, 16>& kopf)
{
    std::string werte;
    for (const std::string& wert : kopf)
        werte += common::ReplaceTextCopy(wert, "|", "#") + "|";
    return werte;
}

std::optional<std::string> CAllgemeineDatenPP::kopfzeilenAuswahl()
{
    // Fresh suggestions for every opening: the measure file and listen.db may have changed.
    CComboboxVerw1 verw;
    // An unreadable measure file leaves only its suggestions out; the lists of listen.db are there.
    (void)verw.LoadKopfdaten(m_app.massnahme_dateipfad, m_app.pruefart_ID);
    CKopfzeilenAuswahlDlg dlg(this);
    dlg.SetVorschlaege(verw);
    dlg.m_strTitel = m_pVersuch ? m_pVersuch->GetAllgemeinWert(0, 1) : std::string();
    dlg.m_strWerte = KopfzeilenWerte(m_strKopf);
    dlg.m_bStationJeMessung = m_bStationJeMessung ? 1 : 0;
    dlg.m_strProtNrPraefix = m_app.massnahme_protNrPraefix;
    dlg.m_strMassnahmeId = m_app.massnahme_ID;
    dlg.m_profil = m_app.Profil();
    dlg.m_strProfilAnwendung = kAnwendungsTitel;
    if (dlg.DoModal() != platform::IDOK)
        return std::nullopt;
    return dlg.m_strWerte;
}

void CAllgemeineDatenPP::OnKopfzeilen()
{
    updateData(true);
    const std::optional<std::string> ergebnis = m_kopfzeilenDialog ? m_kopfzeilenDialog(*this) : kopfzeilenAuswahl();
    if (ergebnis) {
        for (int i = 0; i < 16; ++i) {
            if (i >= 9 && i <= 11)
                continue;
            if (m_bStationJeMessung && i >= 1 && i <= 3)
                continue;
            m_strKopf[std::size_t(i)] = common::GetToken(*ergebnis, '|', i);
        }
        updateData(false);
    }
    UpdateKopfAnzeige();
}

std::string CAllgemeineDatenPP::datumText() const
{
    if (m_datPruefdatum.status != DatumZeit::Status::Valid)
        return {};
    return m_datPruefdatum.wert.date().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

void CAllgemeineDatenPP::UpdateKopfAnzeige()
{
    if (!m_pKopfAnzeige)
        return;
    m_pKopfAnzeige->setItemText(kIdKopfNr, m_app.massnahme_protNrPraefix + "-" + m_strKopf[8]);
    m_pKopfAnzeige->setItemText(kIdKopfDatum, datumText());
}

} // namespace editor
