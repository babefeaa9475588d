// Opening the facilities and cost-items screen (load, tree fill, first
// paint) for a site of N cost items, FrmActOpen/N, beside its floors. The
// tree's measures of its texts are kept for the program's life, so that
// FrmActOpen is an opening after the first; FrmActOpenEerste/N is the first
// opening in the program, with no text of the tree measured yet (the
// tree's font is made another before each round, in a way that changes
// neither its look nor its measures).
//
// ActFloor/N: what the opening cannot do without. The widgets the opened
// screen shows (labels, buttons, the legend, the text box, the detail
// panel's fields, each with its text, at its place) built bare in a
// window of the same size in the same window area; one bare read of the
// columns the tree fill reads (the categories, the site's facilities and
// its cost items' node and completeness columns, bare_read.h); and the
// bare tree below. The counter "widgets" gives the number of visible
// widgets of the screen and of the floor, so that they can be compared.
// The floor opens the data file and the checklist for each round and
// closes them after, as the screen must: a handle kept open between rounds
// would read neither the schema nor a page of the file again.
//
// ActFloorKolom/N: the same with the bare tree's column fitted to its
// widest text as Qt fits it (QHeaderView::ResizeToContents), which the
// screen's column is too, so that long names scroll sideways instead of
// being cut. ActFloor leaves that fit out and so is below the least work;
// ActFloorKolom does it the plain way and may be above: the two bound it.
//
// BareTree/N: a bare QTreeWidget with the same nodes (texts, bold, colours,
// icons, all expanded), shown and painted once.
//
// Run interleaved: --benchmark_repetitions=9
// --benchmark_enable_random_interleaving=true; bench/ratios.py makes the
// table (see bench/README.md).
//
// Under valgrind --tool=callgrind --collect-atstart=no only the timed work
// of each round is counted (not the set-up of a case, nor the closing of
// the screen between rounds), so that instruction counts of a case and of
// its floor compare as their times do.

#include "bare_read.h"
#include "bench_site.h"

#include "screens/frmAct.h"
#include "screens/session.h"
#include "screens/site_tree_widget.h"

#include "platform/ui/scripted_dialogs.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <map>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TAVIR_TELLEN() CALLGRIND_TOGGLE_COLLECT
#else
#define TAVIR_TELLEN()
#endif

namespace {

// Counts the instructions of its own lifetime under callgrind (above).
struct Geteld {
    Geteld() { TAVIR_TELLEN(); }
    ~Geteld() { TAVIR_TELLEN(); }
    Geteld(const Geteld &) = delete;
    Geteld &operator=(const Geteld &) = delete;
};

struct Data {
    QTemporaryDir dir;
    QString path;
    std::map<int, qint32> sites;
    Data() : path(dir.filePath(QStringLiteral("dbQORdata_bench.mdb")))
    {
        bench::templateCopy(path);
        db::Connection cn;
        cn.Open(path);
        for (int n : {0, 1000, 10000})
            sites[n] = bench::addSite(cn, QStringLiteral("Stort %1").arg(n), n);
    }
};

Data &data()
{
    static Data d;
    return d;
}

qint32 openSite = 0;

void useSite(int items)
{
    openSite = data().sites.at(items);
    screens::Session s;
    s.context = [] {
        calc::Context ctx;
        ctx.gstrConnData = data().path;
        ctx.gstrConnCL = bench::checklistConnection();
        ctx.glngStortID = openSite;
        ctx.gintCL_ID = 1;
        ctx.gsngJaarAanvangNazorg = 2031.0f;
        ctx.gstrNaamStort = QStringLiteral("bench");
        return ctx;
    };
    s.treeOptions = [] { return screens::TreeOptions{}; };
    s.meldFout = [](const platform::Error &) {};
    screens::installSession(std::move(s));
}

void paint(QWidget *w)
{
    w->show();
    QApplication::processEvents();
    w->repaint();
}

void FrmActOpen(benchmark::State &state, int items, bool eerste)
{
    useSite(items);
    const QFont gewoon = QApplication::font("QTreeWidget");
    int nodes = 0;
    int kolom = 0;
    int ronde = 0;
    for (auto _ : state) {
        if (eerste) {
            state.PauseTiming();
            // A family after the font's own that no machine has: the same
            // face, measured anew.
            QFont f = gewoon;
            f.setFamilies({gewoon.family(), QStringLiteral("TAVIR bench %1").arg(++ronde % 2)});
            QApplication::setFont(f, "QTreeWidget");
            state.ResumeTiming();
        }
        screens::frmAct *f = nullptr;
        {
            Geteld geteld;
            f = screens::frmAct::load();
            paint(f);
        }
        state.PauseTiming();
        nodes = f->boom().allNodes().size();
        kolom = f->TreeView1()->header()->sectionSize(0);
        f->unload();
        QApplication::processEvents();
        if (eerste) {
            // The other cases find the measures of the usual font.
            QApplication::setFont(gewoon, "QTreeWidget");
            screens::frmAct::load()->unload();
            QApplication::processEvents();
        }
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
    // The width of the tree's column, the same in both cases.
    state.counters["kolom"] = kolom;
}

// One node of the screen's tree as shown.
struct Node {
    QString text;
    bool bold;
    QBrush colour;
    QIcon icon;
    std::vector<Node> children;
};

Node snapshot(QTreeWidgetItem *it)
{
    Node n{it->text(0), it->font(0).bold(), it->foreground(0), it->icon(0), {}};
    for (int i = 0; i < it->childCount(); ++i)
        n.children.push_back(snapshot(it->child(i)));
    return n;
}

void add(QTreeWidgetItem *it, const Node &n)
{
    it->setText(0, n.text);
    if (n.bold) {
        QFont f = it->font(0);
        f.setBold(true);
        it->setFont(0, f);
    }
    it->setForeground(0, n.colour);
    it->setIcon(0, n.icon);
    for (const Node &c : n.children)
        add(new QTreeWidgetItem(it), c);
    it->setExpanded(true);
}

// The tree of the screen as shown for the site of `items` items.
std::vector<Node> treeOf(int items, QSize &size)
{
    useSite(items);
    std::vector<Node> roots;
    screens::frmAct *f = screens::frmAct::load();
    paint(f);
    QTreeWidget *t = f->boom().widget();
    size = t->size();
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        roots.push_back(snapshot(t->topLevelItem(i)));
    f->unload();
    QApplication::processEvents();
    return roots;
}

void BareTree(benchmark::State &state, int items)
{
    QSize size;
    const std::vector<Node> roots = treeOf(items, size);
    for (auto _ : state) {
        QTreeWidget *t = nullptr;
        {
            Geteld geteld;
            t = new QTreeWidget;
            t->setHeaderHidden(true);
            t->resize(size);
            for (const Node &n : roots)
                add(new QTreeWidgetItem(t), n);
            paint(t);
        }
        state.PauseTiming();
        delete t;
        state.ResumeTiming();
    }
}

// One visible widget of the opened screen, as the floor builds it bare.
struct Bare {
    enum class Kind { Plain, Label, Button, Check, Radio, Line, Combo, Group, Text, Scroll, Tree } kind;
    QRect geometry;
    QString text;
    QPixmap pixmap;
    std::vector<Bare> children;
};

void snapshotChildren(const QWidget *w, std::vector<Bare> &out);

Bare snapshotWidget(QWidget *c)
{
    using K = Bare::Kind;
    Bare b{K::Plain, c->geometry(), {}, {}, {}};
    if (qobject_cast<QTreeWidget *>(c)) {
        b.kind = K::Tree;
    } else if (auto *s = qobject_cast<QScrollArea *>(c)) {
        b.kind = K::Scroll;
        if (s->widget()) {
            Bare inhoud{K::Plain, s->widget()->geometry(), {}, {}, {}};
            snapshotChildren(s->widget(), inhoud.children);
            b.children.push_back(std::move(inhoud));
        }
    } else if (auto *t = qobject_cast<QTextEdit *>(c)) {
        b.kind = K::Text;
        b.text = t->toPlainText();
    } else if (qobject_cast<QAbstractScrollArea *>(c)) {
        b.kind = K::Text;
    } else if (auto *cb = qobject_cast<QComboBox *>(c)) {
        b.kind = K::Combo;
        b.text = cb->currentText();
    } else if (auto *sp = qobject_cast<QAbstractSpinBox *>(c)) {
        b.kind = K::Line;
        b.text = sp->text();
    } else if (auto *l = qobject_cast<QLineEdit *>(c)) {
        b.kind = K::Line;
        b.text = l->text();
    } else if (auto *x = qobject_cast<QCheckBox *>(c)) {
        b.kind = K::Check;
        b.text = x->text();
    } else if (auto *r = qobject_cast<QRadioButton *>(c)) {
        b.kind = K::Radio;
        b.text = r->text();
    } else if (auto *k = qobject_cast<QAbstractButton *>(c)) {
        b.kind = K::Button;
        b.text = k->text();
    } else if (auto *g = qobject_cast<QGroupBox *>(c)) {
        b.kind = K::Group;
        b.text = g->title();
        snapshotChildren(c, b.children);
    } else if (auto *lb = qobject_cast<QLabel *>(c)) {
        b.kind = K::Label;
        b.text = lb->text();
        b.pixmap = lb->pixmap();
    } else {
        snapshotChildren(c, b.children);
    }
    return b;
}

void snapshotChildren(const QWidget *w, std::vector<Bare> &out)
{
    for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (c->isVisible() && !qobject_cast<QSplitterHandle *>(c))
            out.push_back(snapshotWidget(c));
}

int count(const std::vector<Bare> &widgets)
{
    int n = 0;
    for (const Bare &b : widgets)
        n += 1 + count(b.children);
    return n;
}

QTreeWidget *bareTree(const std::vector<Node> &roots, QWidget *parent, bool kolomPassend)
{
    auto *t = new QTreeWidget(parent);
    t->setHeaderHidden(true);
    if (kolomPassend) {
        // As the screen's: long names scroll sideways instead of being cut,
        // the column as wide as its widest text, fitted the way Qt fits it.
        t->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        t->header()->setStretchLastSection(false);
    }
    for (const Node &n : roots)
        add(new QTreeWidgetItem(t), n);
    return t;
}

void build(const Bare &b, QWidget *parent, const std::vector<Node> &roots, bool kolomPassend)
{
    using K = Bare::Kind;
    QWidget *w = nullptr;
    switch (b.kind) {
    case K::Plain:
        w = new QWidget(parent);
        break;
    case K::Label: {
        auto *l = new QLabel(b.text, parent);
        if (!b.pixmap.isNull())
            l->setPixmap(b.pixmap);
        w = l;
        break;
    }
    case K::Button:
        w = new QPushButton(b.text, parent);
        break;
    case K::Check:
        w = new QCheckBox(b.text, parent);
        break;
    case K::Radio:
        w = new QRadioButton(b.text, parent);
        break;
    case K::Line:
        w = new QLineEdit(b.text, parent);
        break;
    case K::Combo: {
        auto *c = new QComboBox(parent);
        c->addItem(b.text);
        w = c;
        break;
    }
    case K::Group:
        w = new QGroupBox(b.text, parent);
        break;
    case K::Text:
        w = new QTextEdit(b.text, parent);
        break;
    case K::Scroll: {
        auto *s = new QScrollArea(parent);
        s->setGeometry(b.geometry);
        for (const Bare &inhoud : b.children) {
            auto *kader = new QWidget;
            kader->resize(inhoud.geometry.size());
            for (const Bare &c : inhoud.children)
                build(c, kader, roots, kolomPassend);
            s->setWidget(kader);
        }
        return;
    }
    case K::Tree:
        w = bareTree(roots, parent, kolomPassend);
        break;
    }
    w->setGeometry(b.geometry);
    for (const Bare &c : b.children)
        build(c, w, roots, kolomPassend);
}

QMdiArea *host = nullptr;

// The opened screen's visible widgets, their size and the place and size
// of their window (frame included) in the window area.
std::vector<Bare> widgetsOf(int items, QSize &size, QRect &window)
{
    useSite(items);
    screens::frmAct *f = screens::frmAct::load();
    paint(f);
    size = f->size();
    window = f->frame()->geometry();
    std::vector<Bare> widgets;
    snapshotChildren(f, widgets);
    f->unload();
    QApplication::processEvents();
    return widgets;
}

// One bare read of what the tree fill reads: the categories, the site's
// facilities, and its cost items' node and completeness columns; and of
// the checklist, the two values of its version the opening shows (the
// choice of surcharge the marks take, and the price level's year). Each
// file opened for the read and closed after it.
void bareTreeRead(const QString &path, qint64 site)
{
    std::vector<bench::BareValue> rows;
    {
        bench::BareDb checklist(bench::programFolder() + QStringLiteral("/dbQORCL.mdb"), SQLITE_OPEN_READONLY);
        bench::bareRows(checklist.handle(), "SELECT sngOntwerpdirectie, intJaarPrijspeil FROM tblCL WHERE intCL_ID=?",
                        {1}, rows);
    }
    bench::BareDb db(path);
    sqlite3 *h = db.handle();
    bench::bareRows(h, "SELECT bytObjectCat_ID FROM tblObjectCat ORDER BY bytObjectCat_ID", {}, rows);
    bench::bareRows(h,
                    "SELECT idrInrichting_ID, bytObjectCat_REF, strObject FROM tblInrichting WHERE lngStort_REF=?"
                    " ORDER BY strObject",
                    {site}, rows);
    bench::bareRows(h,
                    "SELECT idrAct_ID, lngInrichting_REF, strAct, bytIsQOR, bytRubriek_REF, bytCombineer,"
                    " bytOptieStart, bytStartBA, intStartabs, intStartrel, intStartBA, bytOptieEind, bytEindBA,"
                    " intEindabs, intEindrel, intEindBA, bytOptieKosten, sngPercInvest, sngKostenInvest,"
                    " sngKostenTotaal, sngKostenPE, strEenheid, sngAantal, bytOptieFreq, intfreqX,"
                    " bytTypeVervangingsToeslag, sngVervangingsToeslagPerc FROM tblAct WHERE lngStort_REF=?"
                    " ORDER BY lngInrichting_REF, strAct, idrAct_ID",
                    {site}, rows);
    benchmark::DoNotOptimize(rows.data());
}

void ActFloor(benchmark::State &state, int items, bool kolomPassend)
{
    QSize treeSize, size;
    QRect window;
    const std::vector<Node> roots = treeOf(items, treeSize);
    const std::vector<Bare> widgets = widgetsOf(items, size, window);
    const qint64 site = data().sites.at(items);
    for (auto _ : state) {
        QMdiSubWindow *sub = nullptr;
        {
            Geteld geteld;
            bareTreeRead(data().path, site);
            auto *w = new QWidget;
            w->resize(size);
            for (const Bare &b : widgets)
                build(b, w, roots, kolomPassend);
            sub = host->addSubWindow(w);
            // As large as the screen's window: the window area would give
            // the widget without a layout no room at all.
            sub->setGeometry(window);
            sub->show();
            paint(w);
        }
        state.PauseTiming();
        delete sub;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["widgets"] = count(widgets);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ui::ScriptedDialogs dialogs(ui::ScriptedDialogs::Mode::Record);
    ui::ScopedDialogs useDialogs(&dialogs);
    QMdiArea area;
    area.resize(1024, 768);
    area.show();
    screens::Form::setHost(&area);
    host = &area;
    // The data file before any case, so that a profile of one case holds
    // only its own work.
    data();

    for (int n : {1000, 10000}) {
        auto *a = benchmark::RegisterBenchmark(("FrmActOpen/" + std::to_string(n)).c_str(), FrmActOpen, n, false)
                      ->Unit(benchmark::kMillisecond);
        auto *e = benchmark::RegisterBenchmark(("FrmActOpenEerste/" + std::to_string(n)).c_str(), FrmActOpen, n, true)
                      ->Unit(benchmark::kMillisecond);
        auto *b = benchmark::RegisterBenchmark(("BareTree/" + std::to_string(n)).c_str(), BareTree, n)
                      ->Unit(benchmark::kMillisecond);
        auto *c = benchmark::RegisterBenchmark(("ActFloor/" + std::to_string(n)).c_str(), ActFloor, n, false)
                      ->Unit(benchmark::kMillisecond);
        auto *k = benchmark::RegisterBenchmark(("ActFloorKolom/" + std::to_string(n)).c_str(), ActFloor, n, true)
                      ->Unit(benchmark::kMillisecond);
        if (n > 1000)
            for (auto *x : {a, e, b, c, k})
                x->Iterations(2);
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!dialogs.shown().empty())
        std::fprintf(stderr, "boxes were shown: %s\n", qPrintable(dialogs.shown().front().describe()));
    screens::installSession({});
    screens::Form::setHost(nullptr);
    return 0;
}
