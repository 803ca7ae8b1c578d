// The floor of the protocol browser's start, a small program of its own: the browser's kind of
// window made of Qt's widgets alone (menu bar, form with buttons, a tab control with two pages, a
// status bar) with a list of N rows of short texts from a bare model, sorted by one column; the
// installed fonts read on a thread while the window is made, as the browser reads them. It loads
// nothing.
//   bench_qt_fenster <rows>
#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QThreadPool>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

namespace {

// A list of short texts, one column sorted by (the texts made when shown, as the browser's are).
class BlosseListe : public QAbstractTableModel {
public:
    BlosseListe(int zeilen, QObject* eltern) : QAbstractTableModel(eltern), m_reihe(static_cast<size_t>(zeilen))
    {
        for (int i = 0; i < zeilen; ++i)
            m_reihe[static_cast<size_t>(i)] = i;
    }
    int rowCount(const QModelIndex& p) const override { return p.isValid() ? 0 : static_cast<int>(m_reihe.size()); }
    int columnCount(const QModelIndex& p) const override { return p.isValid() ? 0 : kSpalten; }
    QVariant data(const QModelIndex& i, int rolle) const override
    {
        if (rolle != Qt::DisplayRole)
            return {};
        return QStringLiteral("%1-%2").arg(schluessel(m_reihe[static_cast<size_t>(i.row())])).arg(i.column());
    }
    QVariant headerData(int spalte, Qt::Orientation o, int rolle) const override
    {
        if (rolle != Qt::DisplayRole || o != Qt::Horizontal)
            return {};
        return QStringLiteral("Spalte %1").arg(spalte);
    }
    void sort(int, Qt::SortOrder) override
    {
        emit layoutAboutToBeChanged();
        std::sort(m_reihe.begin(), m_reihe.end(), [this](int a, int b) { return schluessel(a) < schluessel(b); });
        emit layoutChanged();
    }

private:
    static constexpr int kSpalten = 12;
    int schluessel(int i) const
    {
        return static_cast<int>((static_cast<long long>(i) * 7919) % static_cast<long long>(m_reihe.size()));
    }
    std::vector<int> m_reihe;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int zeilen = argc >= 2 ? static_cast<int>(std::strtol(argv[1], nullptr, 10)) : 0;
    // One paint thread, and the fonts and image plug-ins read on a thread while the window is made.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    std::promise<void> gelesen;
    std::future<void> schriften = gelesen.get_future();
    std::thread leser([&gelesen] {
        (void)QFontDatabase::families();
        gelesen.set_value();
        (void)QImageReader::supportedImageFormats();
    });
    QMainWindow fenster;
    schriften.wait();
    const char* menues[][6] = {{"&Datei", "&Öffnen", "&Drucken...", "Druckvorschau", "&Beenden", nullptr},
                               {"&Prüfprotokolle", "&Neu", "Ö&ffnen", "&Kopieren", "&Löschen", "Sonstiges"},
                               {"&Ansicht", "&Statusleiste", nullptr},
                               {"&?", "&Info über...", nullptr}};
    for (const auto& menue : menues) {
        QMenu* m = fenster.menuBar()->addMenu(QString::fromUtf8(menue[0]));
        for (int i = 1; i < 6 && menue[i] != nullptr; ++i)
            m->addAction(QString::fromUtf8(menue[i]));
    }
    auto* form = new QWidget;
    auto* spalten = new QVBoxLayout(form);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(new QLineEdit);
    for (const char* k : {"Neu", "&Drucken", "&Öffnen", "&Schließen"})
        knoepfe->addWidget(new QPushButton(QString::fromUtf8(k)));
    spalten->addLayout(knoepfe);
    spalten->addWidget(new QLabel(QStringLiteral("Titel")));
    auto* reiter = new QTabWidget;
    auto* liste = new QTreeView;
    liste->setRootIsDecorated(false);
    liste->setUniformRowHeights(true);
    liste->setModel(new BlosseListe(zeilen, liste));
    liste->setSortingEnabled(true);
    liste->sortByColumn(0, Qt::AscendingOrder);
    reiter->addTab(liste, QStringLiteral("Protokolle"));
    auto* messungen = new QWidget;
    auto* messSpalten = new QVBoxLayout(messungen);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QComboBox);
    filter->addWidget(new QPushButton(QStringLiteral("alle Filter entfernen")));
    filter->addWidget(new QPushButton(QStringLiteral("Alles markieren")));
    filter->addWidget(new QLabel(QStringLiteral("Aufgelistete Messungen:")));
    filter->addWidget(new QLineEdit);
    messSpalten->addLayout(filter);
    messSpalten->addWidget(new QTreeView);
    reiter->addTab(messungen, QStringLiteral("Messungen"));
    spalten->addWidget(reiter);
    fenster.setCentralWidget(form);
    fenster.statusBar()->showMessage(QStringLiteral("Bereit"));
    fenster.resize(1000, 700);
    fenster.show();
    const int ergebnis = app.exec();
    leser.join();
    return ergebnis;
}
