#include "common/master_data_file.h"
#include "common/ui/laststufen_dlg.h"
#include "common/ui/siebweiten_dlg.h"
#include "common/ui/unter_listensperre.h"
#include "masterdata/listen_arten.h"
#include "masterdata/ui/geraetedaten_dlg.h"
#include "masterdata/ui/grenzwert_dlg.h"
#include "masterdata/ui/listen_dlg.h"
#include "masterdata/ui/siebtuerme_dlg.h"
#include "masterdata/ui/vorschriften_dlg.h"
#include "measures/ui/massnahmen_view.h"

// The commands of the menu "&Wertelisten" of the overview view.
namespace measures::ui {

void CMassnahmenView::VerbindeWertelisten()
{
    for (const masterdata::ListenBefehl& befehl : masterdata::ListenBefehle())
        onCommand(befehl.befehl, [this, id = befehl.befehl] { OnListenBefehl(id); });
    onCommand(masterdata::kBefehlVorschriften, [this] { OnVorschriftenbezeichnungen(); });
    onCommand(masterdata::kBefehlGrenzwerte, [this] { OnGrenzwerte(); });
    onCommand(masterdata::kBefehlLaststufen, [this] { OnLaststufenkatalog(); });
    onCommand(masterdata::kBefehlEinfacheListen, [this] { OnEinfacheListen(); });
    onCommand(masterdata::kBefehlSiebtuerme, [this] { OnSiebturmDefinition(); });
    onCommand(masterdata::kBefehlSiebweiten, [this] { OnSiebweitenkatalog(); });
}

std::filesystem::path CMassnahmenView::DbOrdner() const
{
    return m_optionen.programmOrdner / "db";
}

void CMassnahmenView::UnterSperre(const char* sperre, const std::function<void()>& editor)
{
    // Refused, the user was told who holds the list; nothing was opened.
    (void)common::ui::UnterListenSperre(m_optionen.lockOrdner, sperre, m_optionen.workstation, editor);
}

void CMassnahmenView::OnListenBefehl(int befehl)
{
    const masterdata::ListenBefehl* liste = masterdata::FindeListenBefehl(befehl);
    if (!liste)
        return;
    UnterSperre(liste->sperre, [this, liste] {
        auto zeige = [&](masterdata::ui::CGeraetedatenDlg& dlg) {
            dlg.m_nArt = liste->art;
            dlg.m_strSpalten = liste->spalten;
            dlg.m_strBreiten = liste->breiten;
            // lor2 and older installations spell some list names in another case.
            dlg.m_strDatei = common::findMasterDataFile(DbOrdner(), liste->datei).string();
            (void)dlg.DoModal(); // every change is saved by the editor itself
        };
        if (liste->adressen) {
            masterdata::ui::CAdressenDlg dlg(this);
            zeige(dlg);
        } else {
            masterdata::ui::CGeraetedatenDlg dlg(this);
            zeige(dlg);
        }
    });
}

void CMassnahmenView::OnVorschriftenbezeichnungen()
{
    UnterSperre(masterdata::kSperreVorschriften, [this] {
        masterdata::ui::CVorschriften4BezDlg dlg(DbOrdner(), this);
        // Every change is saved by the editor itself.
        (void)dlg.DoModal();
    });
}

void CMassnahmenView::OnGrenzwerte()
{
    UnterSperre(masterdata::kSperreGrenzwerte, [this] {
        masterdata::ui::CGrenzwertVerwaltungDlg dlg(DbOrdner(), this);
        // Every change is saved by the editor itself.
        (void)dlg.DoModal();
    });
}

void CMassnahmenView::OnLaststufenkatalog()
{
    UnterSperre(masterdata::kSperreLaststufen, [this] {
        common::ui::CLaststufenKatalogDlg dlg(common::ui::CLaststufenKatalogDlg::Art::Verwaltung, this, DbOrdner());
        // Every change is saved by the editor itself.
        (void)dlg.DoModal();
    });
}

void CMassnahmenView::OnEinfacheListen()
{
    UnterSperre(masterdata::kSperreListen, [this] {
        masterdata::ui::CListenverwaltungDlg dlg(DbOrdner(), this);
        // Every change is saved by the editor itself.
        (void)dlg.DoModal();
    });
}

void CMassnahmenView::OnSiebturmDefinition()
{
    UnterSperre(masterdata::kSperreSiebtuerme, [this] {
        masterdata::ui::CSiebtuermeDlg dlg(DbOrdner(), this);
        // Every change is saved by the editor itself.
        (void)dlg.DoModal();
    });
}

void CMassnahmenView::OnSiebweitenkatalog()
{
    UnterSperre(masterdata::kSperreSiebweiten, [this] {
        common::ui::CSiebweitenVerwaltungDlg dlg(this, DbOrdner());
        // Every change is saved by the editor itself.
        (void)dlg.DoModal();
    });
}

} // namespace measures::ui
