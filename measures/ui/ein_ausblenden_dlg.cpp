#include "measures/ui/ein_ausblenden_dlg.h"

#include "measures/lock.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"

#include <cerrno>

namespace measures::ui {

CEinAusblendenDlg::CEinAusblendenDlg(Ordner ordner, std::set<std::string> ausgeblendet, QWidget* parent,
                                     const platform::ResourceSet& resources)
    : platform::Dialog(IDD, parent, resources), m_ordner(std::move(ordner)),
      m_ausgeblendetStart(std::move(ausgeblendet))
{
    onNotify(kListe, platform::Notification::ColumnClick,
             [this](const platform::NotifyInfo& info) { OnColumnClick(info.subItem); });
}

void CEinAusblendenDlg::onInitDialog()
{
    const std::vector<std::string> infos = LeseMassnahmenInfos(m_ordner.massnahmen);
    auto* liste = Liste();
    m_listMassnahmen.Attach(liste);
    if (!liste)
        return;
    liste->insertColumn(0, cp1252<"Maßnahme">, 200, 2);
    liste->insertColumn(1, "Auftraggeber", 150);
    liste->insertColumn(2, "Baufirma", 150);
    liste->insertColumn(3, cp1252<"Präfix">, 50);
    liste->insertColumn(4, "Dateiname", 0);
    liste->setCheckBoxes(true);
    liste->setFullRowSelect(true);

    // The boxes show the list file as it is now (another workstation, or an earlier OK of this
    // run, may have changed it since the start); the start's list when it cannot be read.
    std::set<std::string> ausgeblendet = m_ausgeblendetStart;
    if (auto jetzt = LeseAusgeblendete(m_ordner.db / kAusgeblendeteDatei))
        ausgeblendet = std::set<std::string>(jetzt.value().begin(), jetzt.value().end());

    m_sortKeys.clear();
    m_ausgeblendetAnfang.clear();
    for (std::size_t n = 0; n < infos.size(); ++n) {
        const EinAusSpalten spalten = EinAusSpaltenAusInfo(infos[n]);
        const int zeile = liste->insertItem(int(n), spalten[0]);
        for (int c = 1; c < 5; ++c)
            liste->setItemText(zeile, c, spalten[std::size_t(c)]);
        m_sortKeys.push_back(EinAusSortKey(spalten));
        liste->setItemData(zeile, n);
        const bool versteckt = ausgeblendet.count(spalten[4]) != 0;
        m_ausgeblendetAnfang[spalten[4]] = versteckt;
        liste->setCheck(zeile, !versteckt);
    }
}

void CEinAusblendenDlg::OnColumnClick(int spalte)
{
    s_nSortRichtung = s_nSortRichtung == 0 ? 100 : 0;
    if (auto* liste = Liste())
        liste->sortItems([this, parameter = s_nSortRichtung + spalte](std::uint64_t a, std::uint64_t b) {
            if (a >= m_sortKeys.size() || b >= m_sortKeys.size())
                return 0;
            return CompareItems(m_sortKeys[a], m_sortKeys[b], parameter);
        });
}

void CEinAusblendenDlg::onOK()
{
    auto* liste = Liste();
    std::vector<EinAusWahl> wahl;
    for (int zeile = 0; liste && zeile < liste->getItemCount(); ++zeile) {
        EinAusWahl w;
        w.dateiname = liste->getItemText(zeile, 4);
        w.ausgeblendet = !liste->getCheck(zeile);
        w.geaendert = w.ausgeblendet != m_ausgeblendetAnfang[w.dateiname];
        wahl.push_back(std::move(w));
    }
    AusgeblendeteSchreiben schreiben;
    schreiben.lockOrdner = m_ordner.lock;
    schreiben.workstation = m_ordner.workstation;
    const auto r = SchreibeAusgeblendete(m_ordner.db / kAusgeblendeteDatei, m_ordner.massnahmen, wahl, schreiben);
    if (!r) {
        if (r.error().code == EBUSY)
            platform::messageBox(this, std::string(kDatenGesperrtText) + r.error().message, "Ein-/Ausblenden",
                                 platform::MB_ICONEXCLAMATION);
        else
            platform::messageBox(this,
                                 std::string(kAusgeblendeteNichtGespeichert) + "\n\n" +
                                     (m_ordner.db / kAusgeblendeteDatei).string(),
                                 "Dateifehler!", platform::MB_ICONERROR);
        return;
    }
    endDialog(platform::IDOK);
}

} // namespace measures::ui
