#include "editor/kopfzeilen_auswahl_dlg.h"

#include "common/nebendateien.h"
#include "common/pfade.h"
#include "common/text_helpers.h"
#include "editor/lieferanten_auswahl_dlg.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/ui/text.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <set>

namespace editor {

namespace {

const QColor kVorgabeFarbe(0, 0, 191);

// Painting of the owner-drawn boxes' drop-down rows.
class VorgabeDelegate : public QStyledItemDelegate {
public:
    explicit VorgabeDelegate(platform::ComboBoxControl* box) : QStyledItemDelegate(box), m_box(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        painter->save();
        painter->fillRect(option.rect, selected ? pal.highlight() : pal.base());
        const std::uint64_t data = m_box->getItemData(index.row());
        const bool vorgabe = data == kVorgabeErste || data == kVorgabeWeitere;
        painter->setPen(selected ? pal.highlightedText().color() : vorgabe ? kVorgabeFarbe : pal.text().color());
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        if (data == kVorgabeErste) {
            painter->setPen(QPen(kVorgabeFarbe, 1));
            painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        }
        painter->restore();
    }

private:
    platform::ComboBoxControl* m_box;
};

constexpr int kStationZeilen[] = {1, 2, 3};
constexpr int kProtokollNrZeile = 8;

} // namespace

void CColorComboBox::Attach(platform::ComboBoxControl* box)
{
    if (box)
        box->view()->setItemDelegate(new VorgabeDelegate(box));
}

CKopfzeilenComboboxenDlg::CKopfzeilenComboboxenDlg() : platform::Dialog(IDD) {}

CKopfzeilenAuswahlDlg::CKopfzeilenAuswahlDlg(QWidget* parent) : platform::Dialog(IDD, parent)
{
    onNotify(kTab, platform::Notification::SelChange, [this](const platform::NotifyInfo&) { OnSelchangeTab(); });
    onCommand(kOK, [this] { onOK(); });
    onCommand(kAbbrechen, [this] { onCancel(); });
    onCommand(kLieferanten, [this] { OnLieferanten(); });
}

CKopfzeilenAuswahlDlg::~CKopfzeilenAuswahlDlg() = default;

void CKopfzeilenAuswahlDlg::SetVorschlaege(const CComboboxVerw1& verw)
{
    for (int i = 0; i < kKopfzeilen; ++i) {
        if (i >= 9 && i <= 11)
            continue;
        m_strVorschlaege[0][std::size_t(i)] = verw.GetAllgemein(i);
        m_strVorschlaege[1][std::size_t(i)] = verw.GetAlleVersuche(i);
        m_strVorschlaege[2][std::size_t(i)] = verw.GetDiesePruefart(i);
    }
}

std::vector<std::pair<int, std::string>> CKopfzeilenAuswahlDlg::leseVorgaben() const
{
    const std::filesystem::path ordner = m_runtimeOrdner.empty()
                                             ? std::filesystem::path(common::g_pfade.GetPfad(common::kPfadRuntime))
                                             : m_runtimeOrdner;
    const auto lines = platform::readTextLines(ordner / ("vorgabedaten." + m_strMassnahmeId), platform::Links::Refuse);
    if (!lines)
        return {};
    return common::VorgabenAusZeilen(lines.value());
}

void CKopfzeilenAuswahlDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    setItemText(kTitel, m_strTitel);

    auto* tab = control<platform::TabControl>(kTab);
    tab->insertItem(0, "Daten allgemein");
    tab->insertItem(1, "Daten aus allen Versuchen");
    tab->insertItem(2, cp1252<"Daten aus Versuchen nur dieser Prüfart">);

    const QRect flaeche = itemRect(kSeitenflaeche);
    for (auto& seite : m_dlgZeilen) {
        seite = std::make_unique<CKopfzeilenComboboxenDlg>();
        seite->create(this);
        seite->setGeometry(flaeche);
        for (int i : {0, 2, 12})
            CColorComboBox::Attach(seite->zeile(i));
        // The protocol-number line lies outside the page and takes no tab stop: Tab from line 7
        // must not lead into it, where typed keys would replace the number unseen.
        if (platform::ComboBoxControl* nummer = seite->zeile(kProtokollNrZeile)) {
            nummer->setFocusPolicy(Qt::NoFocus);
            if (QLineEdit* feld = nummer->lineEdit())
                feld->setFocusPolicy(Qt::NoFocus);
        }
    }

    // The lines come before the buttons below them, as they stand: Tab leads from the row of tabs
    // into the first line and from the last line on to "Lieferanten", "OK" and "Abbrechen" (the
    // pages are made after the dialog's own controls, so they would come last).
    QWidget* letzte = m_dlgZeilen.back().get();
    for (QWidget* w = letzte->nextInFocusChain(); m_dlgZeilen.back()->isAncestorOf(w); w = w->nextInFocusChain())
        letzte = w;
    for (const int id : {kLieferanten, kOK, kAbbrechen}) {
        QWidget::setTabOrder(letzte, item(id));
        letzte = item(id);
    }

    // A tab number edited by hand outside 0-2 opens the first tab.
    m_nAktTab = m_profil.profileInt(m_strProfilAnwendung, kProfilEintrag, kProfilEintrag, 0);
    if (m_nAktTab < 0 || m_nAktTab >= kTabs)
        m_nAktTab = 0;
    tab->setCurSel(m_nAktTab);
    for (auto& seite : m_dlgZeilen)
        seite->hide();
    Seite(m_nAktTab)->show();

    const auto vorgaben = leseVorgaben();
    for (int t = 0; t < kTabs; ++t) {
        CKopfzeilenComboboxenDlg* seite = Seite(t);
        for (int i = 0; i < kKopfzeilen; ++i) {
            const std::string& liste = m_strVorschlaege[std::size_t(t)][std::size_t(i)];
            std::set<std::string> schonDa;
            for (const std::string& item : common::GetTokens(liste, '|')) {
                if (schonDa.insert(item).second)
                    seite->zeile(i)->addString(item);
            }
        }
        std::set<int> ersteGesetzt;
        for (const auto& [zeile, wert] : vorgaben) {
            platform::ComboBoxControl* box = seite->zeile(zeile);
            const int index = box->addString(wert);
            box->setItemData(index, ersteGesetzt.insert(zeile).second ? kVorgabeErste : kVorgabeWeitere);
        }
        for (int i = 0; i < kKopfzeilen; ++i) {
            platform::ComboBoxControl* box = seite->zeile(i);
            box->insertString(0, common::GetToken(m_strWerte, '|', i));
            box->setCurSel(0);
        }
        seite->setItemText(CKopfzeilenComboboxenDlg::kProtokollNr,
                           m_strProtNrPraefix + "-" + common::GetToken(m_strWerte, '|', 8));
    }

    if (m_bStationJeMessung) {
        for (auto& seite : m_dlgZeilen)
            for (int i : kStationZeilen) {
                seite->zeile(i)->setEnabled(false);
                seite->zeile(i)->setWindowText({});
            }
    }
    // The dialog opens in the first line of the shown tab, ready for typing.
    Seite(m_nAktTab)->zeile(0)->setFocus(Qt::OtherFocusReason);
}

void CKopfzeilenAuswahlDlg::OnSelchangeTab()
{
    for (int i = 0; i < kKopfzeilen; ++i)
        setzeAufAllenTabs(i, Seite(m_nAktTab)->zeile(i)->windowText());
    const int neu = control<platform::TabControl>(kTab)->getCurSel();
    m_nAktTab = neu >= 0 && neu < kTabs ? neu : 0;
    for (auto& seite : m_dlgZeilen)
        seite->hide();
    Seite(m_nAktTab)->show();
}

void CKopfzeilenAuswahlDlg::setzeAufAllenTabs(int zeile, const std::string& text)
{
    for (auto& seite : m_dlgZeilen)
        seite->zeile(zeile)->setWindowText(text);
}

void CKopfzeilenAuswahlDlg::OnLieferanten()
{
    CLieferantenAuswahlDlg dlg(this, m_dbOrdner);
    dlg.m_strTitel = m_strTitel;
    if (dlg.DoModal() != platform::IDOK)
        return;
    if (!dlg.m_strMaterial.empty())
        setzeAufAllenTabs(4, dlg.m_strMaterial);
    if (!dlg.m_strLieferant.empty())
        setzeAufAllenTabs(5, dlg.m_strLieferant);
}

void CKopfzeilenAuswahlDlg::onOK()
{
    std::string werte;
    for (int i = 0; i < kKopfzeilen; ++i) {
        // A "|" typed into a line would split it and move every later line down by one: it
        // becomes what storing the line would make of it.
        std::string text = Seite(m_nAktTab)->zeile(i)->windowText();
        std::replace(text.begin(), text.end(), '|', '#');
        werte += (i ? "|" : "") + text;
    }
    m_strWerte = std::move(werte);
    // The tab remembered is a convenience: not stored, the dialog opens on the old one next time.
    (void)m_profil.writeProfileInt(m_strProfilAnwendung, kProfilEintrag, kProfilEintrag, m_nAktTab);
    platform::Dialog::onOK();
}

} // namespace editor
