// The site tree: filled from the data file, and the tree widget behind the
// record classes' tree interface.

#include "act_screen_test_env.h"

#include "records/clsAct.h"
#include "records/clsVoorz.h"
#include "records/memory_site_tree.h"
#include "screens/frmAct_tree_fill.h"
#include "screens/site_tree_widget.h"

#include "platform/core/error.h"
#include "platform/db/recordset.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <memory>

namespace {

using records::MemorySiteTree;
using screens::SiteTreeWidget;
using testsupport::SiteFixture;

// Fixture for the fill tests. Each test gets its own SiteFixture, holding a data file and the ids
// of its rows, and builds contexts from it through ctx.
class SiteTreeTest : public testsupport::ScriptedDialogsTest {
protected:
    // Passes the tree and site id on to the fixture's context as given. It then sets the two
    // colours the fill uses for item heads and categories; the tests look for 128 and 16384 back
    // as node colours.
    records::Context ctx(records::SiteTree *tree = nullptr, qint32 siteId = -1)
    {
        records::Context c = site.context(tree, siteId);
        c.glngKleurAct = 128;
        c.glngKleurVoorz = 16384;
        return c;
    }
    // Owns the data file and the ids of its facilities, phases and checklist items. The tests use
    // these ids to build keys and to change rows.
    SiteFixture site;
};

// Builds a node key from a prefix and a row id: k("act", 12) gives "act12", the key of a cost-item
// node, and "inr" prefixes facilities.
QString k(const char *prefix, qint32 id)
{
    return QLatin1String(prefix) + QString::number(id);
}

// The other site has no facility rows, so the fill stops at the category level: seven roots and
// seven nodes in all.
TEST_F(SiteTreeTest, ASiteWithoutFacilitiesHasTheSevenBoldExpandedCategories)
{
    MemorySiteTree tree;
    screens::VulTreeviewAct(tree, ctx(nullptr, site.otherSiteId));
    ASSERT_EQ(tree.roots().size(), 7u);
    EXPECT_EQ(tree.nodeCount(), 7);
    // Categories are keyed "objcat1" to "objcat7". Each is bold and expanded, takes the context's
    // 16384 as its colour, and has image 7 and tag "?".
    for (int c = 1; c <= 7; ++c) {
        const auto *item = tree.itemByKey(QStringLiteral("objcat") + QString::number(c));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->bold);
        EXPECT_TRUE(item->expanded);
        EXPECT_EQ(item->foreColor, 16384);
        EXPECT_EQ(item->image, 7);
        EXPECT_EQ(item->tag, QStringLiteral("?"));
    }
    // Spot check of one category's caption.
    EXPECT_EQ(tree.itemByKey(QStringLiteral("objcat2"))->text, QStringLiteral("Bovenafdichting"));
}

// The main site's fill gives facilities, phases, own items and checklist items their keys, texts,
// images and tags.
TEST_F(SiteTreeTest, FacilitiesItemsAndPhasesGetTheirKeysTextsAndLooks)
{
    MemorySiteTree tree;
    screens::VulTreeviewAct(tree, ctx());
    // Each facility hangs under the category of its kind, keyed "inr" plus its id: Terrein under
    // category 1, the site hut under category 7.
    EXPECT_EQ(tree.childKeys(QStringLiteral("objcat1")), QStringList{k("inr", site.facTerrein)});
    EXPECT_EQ(tree.childKeys(QStringLiteral("objcat7")), QStringList{k("inr", site.facKeet)});
    const auto *fac = tree.itemByKey(k("inr", site.facKeet));
    EXPECT_EQ(fac->text, QStringLiteral("Bouwkeet 't Hoekje"));
    // Facilities are not bold, unlike categories, but they share the categories' image 7.
    EXPECT_FALSE(fac->bold);
    EXPECT_EQ(fac->image, 7);

    // The three rows of one name: a head with " {1e fase}" and two children
    // in the order of their ids.
    const auto *head = tree.itemByKey(k("act", site.phase1));
    // ASSERT so that the dereferences below never touch a null item when the phase rows were not
    // grouped.
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->text, QStringLiteral("Vervangen toegangsweg {1e fase}"));
    // The head row of a group gets image 5 and tag "0". Later phases get image 8 and only their
    // ordinal in braces, numbered in id order, so phase3 reads "{3e fase}".
    EXPECT_EQ(head->image, 5);
    EXPECT_EQ(head->tag, QStringLiteral("0"));
    EXPECT_EQ(tree.childKeys(k("act", site.phase1)), QStringList({k("act", site.phase2), k("act", site.phase3)}));
    EXPECT_EQ(tree.itemByKey(k("act", site.phase2))->text, QStringLiteral("{2e fase}"));
    EXPECT_EQ(tree.itemByKey(k("act", site.phase3))->text, QStringLiteral("{3e fase}"));
    EXPECT_EQ(tree.itemByKey(k("act", site.phase3))->image, 8);

    // A row with no other row of its name stays a plain item: its own text without a phase suffix,
    // and image 4.
    const auto *own = tree.itemByKey(k("act", site.ownItem));
    EXPECT_EQ(own->text, QStringLiteral("Onderhoud bouwkeet"));
    EXPECT_EQ(own->image, 4);
    // Checklist items carry tag "1", where own items carry "0".
    EXPECT_EQ(tree.itemByKey(k("act", site.clItem10))->tag, QStringLiteral("1"));
}

// Colour is judged row by row. 128 is the head colour set through glngKleurAct, 255 marks an
// incomplete row, and 0 a complete phase.
TEST_F(SiteTreeTest, IncompleteRowsAreRedAtEveryLevelAndCompletePhasesBlack)
{
    // Phase 2 loses its start year; the own item loses its total.
    site.execute(QStringLiteral("UPDATE tblAct SET intStartRel=NULL WHERE idrAct_ID=?"), {site.phase2});
    site.execute(QStringLiteral("UPDATE tblAct SET bytOptieKosten=2, sngKostenTotaal=NULL WHERE idrAct_ID=?"),
                 {site.ownItem});
    MemorySiteTree tree;
    screens::VulTreeviewAct(tree, ctx());
    // The head keeps the head colour although phase 2 under it is incomplete: one incomplete phase
    // does not turn its head red.
    EXPECT_EQ(tree.itemByKey(k("act", site.phase1))->foreColor, 128);
    EXPECT_EQ(tree.itemByKey(k("act", site.phase2))->foreColor, 255);
    EXPECT_EQ(tree.itemByKey(k("act", site.phase3))->foreColor, 0);
    // With bytOptieKosten set to 2 and its total empty, the own item counts as incomplete.
    EXPECT_EQ(tree.itemByKey(k("act", site.ownItem))->foreColor, 255);
}

// Each case sets the surcharge type of phases 1 and 2 and clears their surcharge percentage. The
// table gives the head's and the phase's expected colour for each type and checklist version.
TEST_F(SiteTreeTest, ReplacementWithoutSurchargeTypeIsRedOnlyUnderTheDifferentiatedSurcharges)
{
    // The three phases are replacements (rubric 5). Version 3 of the
    // checklist has the differentiated surcharges, version 1 the fixed one.
    const struct {
        const char *what;
        int type;
        qint16 checklist;
        qint32 head, phase;
    } cases[] = {
        {"no surcharge type", 0, 3, 255, 255},
        {"the top-liner surcharge", 1, 3, 128, 0},
        {"no surcharge type under the fixed surcharge", 0, 1, 128, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The update rewrites both columns of both rows in every round, so no case depends on what
        // the case before it left in the file.
        site.execute(QStringLiteral("UPDATE tblAct SET bytTypeVervangingsToeslag=?, sngVervangingsToeslagPerc=NULL"
                                    " WHERE idrAct_ID IN (?, ?)"),
                     {c.type, site.phase1, site.phase2});
        records::Context context = ctx();
        // The checklist version comes from the context's gintCL_ID, not from the data file.
        // Between the first and third case only the context differs.
        context.gintCL_ID = c.checklist;
        MemorySiteTree tree;
        // A fresh tree per case, so no colours carry over from the round before.
        screens::VulTreeviewAct(tree, context);
        EXPECT_EQ(tree.itemByKey(k("act", site.phase1))->foreColor, c.head);
        EXPECT_EQ(tree.itemByKey(k("act", site.phase2))->foreColor, c.phase);
        // The third phase keeps its complete surcharge.
        EXPECT_EQ(tree.itemByKey(k("act", site.phase3))->foreColor, 0);
    }
}

TEST_F(SiteTreeTest, APhaseAddedAfterAnotherItemJoinsItsOwnItem)
{
    // A fourth phase, stored after the facility's checklist item.
    qint32 phase4 = 0;
    {
        testsupport::SiteBuilder file(site.dataFile);
        // phase4 has the same name as phase1 under the same facility, with rubric 5 and surcharge
        // type 1.
        phase4 = file.item(site.siteId, site.facTerrein,
                           testsupport::ownItem(QStringLiteral("Vervangen toegangsweg"),
                                                {{"bytRubriek_REF", 5}, {"bytTypeVervangingsToeslag", 1}}));
    }
    // The new row's id must lie after the checklist item's id. Otherwise the test would not show
    // that grouping ignores the order in which rows are stored.
    ASSERT_GT(phase4, site.clItem2);
    MemorySiteTree tree;
    screens::VulTreeviewAct(tree, ctx());
    // The facility still has two children, checklist item 2 and the head. The later row joins the
    // head as its fourth phase instead of forming a node of its own.
    EXPECT_EQ(tree.childKeys(k("inr", site.facTerrein)), QStringList({k("act", site.clItem2), k("act", site.phase1)}));
    EXPECT_EQ(tree.itemByKey(k("act", site.phase1))->text, QStringLiteral("Vervangen toegangsweg {1e fase}"));
    EXPECT_EQ(tree.childKeys(k("act", site.phase1)),
              QStringList({k("act", site.phase2), k("act", site.phase3), k("act", phase4)}));
    const auto *vierde = tree.itemByKey(k("act", phase4));
    ASSERT_NE(vierde, nullptr);
    EXPECT_EQ(vierde->text, QStringLiteral("{4e fase}"));
    // A joined phase looks like any other later phase: an ordinal text and image 8.
    EXPECT_EQ(vierde->image, 8);
}

// After phases 2 and 3 are recased, all three rows still form one group, and the head shows phase
// 1's own spelling.
TEST_F(SiteTreeTest, NamesThatDifferOnlyInCaseAreOneItemAndAnotherFacilityHasItsOwn)
{
    // Names compare as the data file compares text: "Pomp", "pomp" and
    // "POMP" are the phases of one item, in the order of their ids.
    site.execute(QStringLiteral("UPDATE tblAct SET strAct='vervangen TOEGANGSWEG' WHERE idrAct_ID=?"), {site.phase2});
    site.execute(QStringLiteral("UPDATE tblAct SET strAct='VERVANGEN TOEGANGSWEG' WHERE idrAct_ID=?"), {site.phase3});
    MemorySiteTree tree;
    screens::VulTreeviewAct(tree, ctx());
    EXPECT_EQ(tree.itemByKey(k("act", site.phase1))->text, QStringLiteral("Vervangen toegangsweg {1e fase}"));
    EXPECT_EQ(tree.childKeys(k("act", site.phase1)), QStringList({k("act", site.phase2), k("act", site.phase3)}));
    EXPECT_EQ(tree.itemByKey(k("act", site.phase2))->text, QStringLiteral("{2e fase}"));
    EXPECT_EQ(tree.itemByKey(k("act", site.phase3))->text, QStringLiteral("{3e fase}"));

    // The same name under another facility is an item of its own.
    site.execute(QStringLiteral("UPDATE tblAct SET lngInrichting_REF=? WHERE idrAct_ID=?"),
                 {site.facBoven, site.phase2});
    // Moving phase 2 to facBoven splits it off. Alone there, it shows its own text without braces,
    // and phase 3 becomes "{2e fase}", so ordinals come from position in the group, not from the
    // row.
    MemorySiteTree moved;
    screens::VulTreeviewAct(moved, ctx());
    EXPECT_EQ(moved.itemByKey(k("act", site.phase2))->text, QStringLiteral("vervangen TOEGANGSWEG"));
    EXPECT_EQ(moved.childKeys(k("act", site.phase1)), QStringList({k("act", site.phase3)}));
    EXPECT_EQ(moved.itemByKey(k("act", site.phase3))->text, QStringLiteral("{2e fase}"));
}

// Every node of the tree, depth first, with all it shows.
QStringList beschrijving(const MemorySiteTree &tree)
{
    // Walks the roots, then each node's children in stored order, writing one line per node. Each
    // line is indented two spaces per level and holds key, quoted text, tag, bold, colour, image
    // and expanded. Two trees therefore compare equal only when shape, order and looks all match.
    QStringList regels;
    // The lambda calls itself, so it is held in a std::function that it captures by reference.
    const std::function<void(records::SiteTree::Node, int)> beschrijf = [&](records::SiteTree::Node n, int diepte) {
        const auto &it = tree.item(n);
        regels << QStringLiteral("%1%2 '%3' tag=%4 bold=%5 colour=%6 image=%7 expanded=%8")
                      .arg(QString(diepte * 2, QLatin1Char(' ')), it.key, it.text, it.tag)
                      .arg(it.bold)
                      .arg(it.foreColor)
                      .arg(it.image)
                      .arg(it.expanded);
        for (const records::SiteTree::Node c : it.children)
            beschrijf(c, diepte + 1);
    };
    for (const records::SiteTree::Node r : tree.roots())
        beschrijf(r, 0);
    return regels;
}

// Compares a fill from the record object's open rows with a fill from the file, on data arranged
// so that id order and tree order differ.
TEST_F(SiteTreeTest, FilledFromTheRowsTheRecordObjectReadTheTreeIsTheOneFromTheFile)
{
    // Rows in an order of ids that is not the tree's: a phase stored after
    // another item of its facility, names that differ in case only, an
    // incomplete row, and an item under another facility.
    {
        // Two more rows: a third spelling of the access road under Terrein, and an item "Aaa
        // eerst" under the site hut that sorts before the other names.
        testsupport::SiteBuilder file(site.dataFile);
        file.item(site.siteId, site.facTerrein,
                  testsupport::ownItem(QStringLiteral("VERVANGEN toegangsweg"),
                                       {{"bytRubriek_REF", 5}, {"bytTypeVervangingsToeslag", 1}}));
        file.item(site.siteId, site.facKeet,
                  testsupport::ownItem(QStringLiteral("Aaa eerst"), {{"bytRubriek_REF", 1}}));
    }
    site.execute(QStringLiteral("UPDATE tblAct SET strAct='vervangen TOEGANGSWEG' WHERE idrAct_ID=?"), {site.phase2});
    // Phase 3 loses its total, so one row of the group is incomplete.
    site.execute(QStringLiteral("UPDATE tblAct SET sngKostenTotaal=NULL WHERE idrAct_ID=?"), {site.phase3});
    MemorySiteTree uitBestand;
    screens::VulTreeviewAct(uitBestand, ctx());

    records::clsAct act(ctx());
    // DataMember hands out the recordset behind the record object; the ASSERT stops the test
    // rather than dereferencing a null.
    db::Recordset *rijen = act.DataMember(QStringLiteral("tblAct"));
    ASSERT_NE(rijen, nullptr);
    // Moving to the last row puts the record object on a row other than the first. The final check
    // then shows whether the fill over the rows leaves the current row where it was.
    rijen->MoveLast();
    const qint32 huidig = act.idrAct_ID();
    MemorySiteTree uitRijen;
    screens::VulTreeviewAct(uitRijen, ctx(), *rijen);
    // The two descriptions must match line for line. The nodeCount check guards against both fills
    // having made only the categories.
    EXPECT_EQ(beschrijving(uitRijen), beschrijving(uitBestand));
    EXPECT_GT(uitRijen.nodeCount(), 7);
    // The record object stays on its row.
    EXPECT_EQ(act.idrAct_ID(), huidig);
}

// The same fill through SiteTreeWidget, with the wrapper also passed in the context so that record
// classes can change it. Node handles are compared with 0, which find returns for an unknown key.
TEST_F(SiteTreeTest, TheTreeWidgetServesTheRecordClasses)
{
    QTreeWidget widget;
    screens::SiteTreeWidget tree(&widget);
    screens::VulTreeviewAct(tree, ctx(&tree));
    EXPECT_EQ(widget.topLevelItemCount(), 7);
    const auto head = tree.find(k("act", site.phase1));
    ASSERT_NE(head, 0u);
    EXPECT_EQ(tree.children(head).size(), 2);
    EXPECT_EQ(tree.foreColor(head), 128);
    // The integer colour keeps red in its lowest byte: 128 shows as QColor(128, 0, 0).
    EXPECT_EQ(SiteTreeWidget::item(head)->foreground(0).color(), QColor(128, 0, 0));

    // A facility added by the record class lands under its category.
    records::clsVoorz voorz(ctx(&tree));
    // VoegVoorzieningToe returns the key of the node it made. Its first argument picks the
    // category, so 4 puts the node under objcat4.
    const QString key = voorz.VoegVoorzieningToe(4, QStringLiteral("Drains"));
    const auto fac = tree.find(key);
    ASSERT_NE(fac, 0u);
    EXPECT_EQ(tree.key(tree.parent(fac)), QStringLiteral("objcat4"));
    EXPECT_EQ(tree.text(fac), QStringLiteral("Drains"));
    EXPECT_EQ(tree.image(fac), 7);

    // A phase added by the cost-item records: "actNEW" under the head.
    records::clsAct act(ctx(&tree));
    // ActiveerID makes the own item the current row. Dupliceer_Act(1) then adds a node keyed
    // "actNEW" under it.
    ASSERT_TRUE(act.ActiveerID(site.ownItem));
    ASSERT_TRUE(act.Dupliceer_Act(1));
    const auto nieuw = tree.find(QStringLiteral("actNEW"));
    ASSERT_NE(nieuw, 0u);
    EXPECT_EQ(tree.text(nieuw), QStringLiteral("{2e fase}"));
    // The single item becomes a head: " {1e fase}" is added to its text once it has a second
    // phase.
    EXPECT_EQ(tree.text(tree.find(k("act", site.ownItem))), QStringLiteral("Onderhoud bouwkeet {1e fase}"));

    // Keys stay unique; removing a node forgets its keys and its children's.
    EXPECT_THROW(tree.setKey(nieuw, k("act", site.phase2)), platform::Error);
    EXPECT_EQ(tree.key(nieuw), QStringLiteral("actNEW"));
    // Removing the head drops its own key and those of its phases, so find gives 0 for both.
    // addChild under a removed key throws.
    tree.remove(head);
    EXPECT_EQ(tree.find(k("act", site.phase2)), 0u);
    EXPECT_EQ(tree.find(k("act", site.phase1)), 0u);
    EXPECT_THROW(tree.addChild(k("act", site.phase1)), platform::Error);
}

// One node as the widget shows it, with all under it.
QString toon(const QTreeWidgetItem *it, int diepte = 0)
{
    // One line per item: indentation by depth, then key|text|tag|, then bold, expanded and
    // has-icon as digits, then the colour's name. The children follow, so two widgets can be
    // compared as text.
    QString regel = QString(diepte, QLatin1Char(' ')) + SiteTreeWidget::keyOf(it) + QLatin1Char('|') + it->text(0)
                    + QLatin1Char('|') + SiteTreeWidget::tagOf(it) + QLatin1Char('|')
                    + QString::number(it->font(0).bold()) + QString::number(it->isExpanded())
                    + QString::number(!it->icon(0).isNull()) + QLatin1Char('|') + it->foreground(0).color().name()
                    + QLatin1Char('\n');
    for (int i = 0; i < it->childCount(); ++i)
        regel += toon(it->child(i), diepte + 1);
    return regel;
}

QString toon(const QTreeWidget &widget)
{
    QString alles;
    // Concatenates every top-level item's subtree in widget order.
    for (int i = 0; i < widget.topLevelItemCount(); ++i)
        alles += toon(widget.topLevelItem(i));
    return alles;
}

// Fills one widget node by node and another inside a Vulling, which holds the nodes back from the
// widget until it ends. The two results must match.
TEST_F(SiteTreeTest, FilledInOneGoTheWidgetShowsWhatAFillNodeByNodeShows)
{
    QTreeWidget losWidget;
    SiteTreeWidget los(&losWidget);
    screens::VulTreeviewAct(los, ctx(&los));

    QTreeWidget widget;
    SiteTreeWidget tree(&widget);
    {
        // While inEens lives the widget stays empty. Even so, key, expanded, find and allNodes
        // answer from the held nodes as they will afterwards.
        SiteTreeWidget::Vulling inEens(tree);
        screens::VulTreeviewAct(tree, ctx(&tree));
        // Before the widget has them, the nodes answer as they will after.
        EXPECT_EQ(widget.topLevelItemCount(), 0);
        EXPECT_EQ(tree.key(tree.firstNode()), QStringLiteral("objcat1"));
        EXPECT_TRUE(tree.expanded(tree.find(k("inr", site.facKeet))));
        EXPECT_EQ(tree.allNodes().size(), los.allNodes().size());
    }
    // Once the Vulling has ended, the widget holds every node, in the same order and with the same
    // looks as the node-by-node fill.
    EXPECT_EQ(toon(widget), toon(losWidget));
    EXPECT_EQ(tree.allNodes().size(), los.allNodes().size());

    // Nodes added afterwards go straight into the widget.
    records::clsVoorz voorz(ctx(&tree));
    // After the batch has ended, a new node appears in the widget at once.
    const QString key = voorz.VoegVoorzieningToe(4, QStringLiteral("Drains"));
    ASSERT_NE(tree.find(key), 0u);
    EXPECT_EQ(SiteTreeWidget::item(tree.find(key))->treeWidget(), &widget);
}

// A fill that throws part way through a Vulling must still leave the widget with the nodes it made
// and without those it removed.
TEST_F(SiteTreeTest, AFillThatFailsHalfWayShowsTheNodesItMadeAndDropsTheOnesRemoved)
{
    QTreeWidget widget;
    SiteTreeWidget tree(&widget);
    try {
        // The Vulling lives inside the try, so the exception ends it, and it must still hand over
        // what exists.
        SiteTreeWidget::Vulling inEens(tree);
        for (const char *sleutel : {"a", "b", "c"}) {
            // Added with no parent key, each of a, b and c becomes a top-level item, as the checks
            // below show. Each gets one child, keyed a1, b1 or c1.
            const auto wortel = tree.addChild(QString());
            tree.setKey(wortel, QLatin1String(sleutel));
            tree.setExpanded(wortel, true);
            tree.setKey(tree.addChild(QLatin1String(sleutel)), QLatin1String(sleutel) + QStringLiteral("1"));
        }
        // c's expanded state changes while the nodes are held, and that later value must reach the
        // widget.
        tree.setExpanded(tree.find(QStringLiteral("c")), false);
        // Removing b while the nodes are held also drops b1.
        tree.remove(tree.find(QStringLiteral("b")));
        // b is gone, so addChild throws platform::Error; ADD_FAILURE runs only if it does not.
        tree.addChild(QStringLiteral("b")); // no such node any more
        ADD_FAILURE() << "no error";
    } catch (const platform::Error &) {
    }
    // The widget gets a and c in that order: a still expanded, c collapsed with its child kept,
    // and b1 unknown.
    ASSERT_EQ(widget.topLevelItemCount(), 2);
    EXPECT_EQ(SiteTreeWidget::keyOf(widget.topLevelItem(0)), QStringLiteral("a"));
    EXPECT_TRUE(widget.topLevelItem(0)->isExpanded());
    EXPECT_EQ(SiteTreeWidget::keyOf(widget.topLevelItem(1)), QStringLiteral("c"));
    EXPECT_FALSE(widget.topLevelItem(1)->isExpanded());
    EXPECT_EQ(tree.find(QStringLiteral("b1")), 0u);
    EXPECT_EQ(SiteTreeWidget::keyOf(widget.topLevelItem(1)->child(0)), QStringLiteral("c1"));
}

// A node of the tree is an item as any other to those who change it or
// follow its changes: the same data afterwards, and the same notices to the
// tree, which repaints a changed node (none for a value it has already).
TEST(SiteTreeWidgetNode, ChangesAsAnyItemAndTellsTheTreeAsAnyItem)
{
    // One item comes from SiteTreeWidget and one plain QTreeWidgetItem sits in a separate widget.
    // Each change is applied to both, then the itemChanged emissions and every read-back value are
    // compared.
    QTreeWidget eigenWidget, gewoonWidget;
    SiteTreeWidget tree(&eigenWidget);
    QTreeWidgetItem *eigen = SiteTreeWidget::item(tree.addChild(QString()));
    auto *gewoon = new QTreeWidgetItem(&gewoonWidget);
    QSignalSpy eigenSpy(&eigenWidget, &QTreeWidget::itemChanged);
    QSignalSpy gewoonSpy(&gewoonWidget, &QTreeWidget::itemChanged);
    // The tag and colour setters appear twice in a row. The second call sets a value the item
    // already has and must emit as many notices as on the plain item. setTagOf and setForeColorOf
    // also work on a plain item.
    const std::function<void(QTreeWidgetItem *)> wijzigingen[] = {
        [](QTreeWidgetItem *it) { it->setText(0, QStringLiteral("Keet")); },
        [](QTreeWidgetItem *it) { SiteTreeWidget::setTagOf(it, QStringLiteral("new")); },
        [](QTreeWidgetItem *it) { SiteTreeWidget::setTagOf(it, QStringLiteral("new")); },
        [](QTreeWidgetItem *it) { SiteTreeWidget::setForeColorOf(it, 255); },
        [](QTreeWidgetItem *it) { SiteTreeWidget::setForeColorOf(it, 255); },
        [](QTreeWidgetItem *it) { SiteTreeWidget::setForeColorOf(it, 12632256); },
        [](QTreeWidgetItem *it) { it->setIcon(0, screens::actImage(3)); },
        [](QTreeWidgetItem *it) { it->setForeground(0, QColor(Qt::blue)); },
        [](QTreeWidgetItem *it) { it->setIcon(0, QIcon()); },
        [](QTreeWidgetItem *it) { it->setToolTip(0, QStringLiteral("tip")); },
    };
    int stap = 0;
    for (const auto &wijzig : wijzigingen) {
        SCOPED_TRACE(stap++);
        // The spies are cleared every step, so the counts cover one change only.
        eigenSpy.clear();
        gewoonSpy.clear();
        wijzig(eigen);
        wijzig(gewoon);
        EXPECT_EQ(eigenSpy.count(), gewoonSpy.count());
        EXPECT_EQ(SiteTreeWidget::tagOf(eigen), SiteTreeWidget::tagOf(gewoon));
        EXPECT_EQ(SiteTreeWidget::foreColorOf(eigen), SiteTreeWidget::foreColorOf(gewoon));
        EXPECT_EQ(eigen->foreground(0), gewoon->foreground(0));
        EXPECT_EQ(eigen->icon(0).cacheKey(), gewoon->icon(0).cacheKey());
        EXPECT_EQ(eigen->text(0), gewoon->text(0));
        EXPECT_EQ(eigen->toolTip(0), gewoon->toolTip(0));
    }
}

// The sizes the tree gets for its items, from its delegate.
QList<QSize> maten(const QTreeWidget &widget)
{
    // Iterates every item, depth first, and asks the view for each item's size hint. The iterator
    // needs a non-const tree, hence the cast.
    QList<QSize> list;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&widget)); *it; ++it)
        list << widget.sizeHintForIndex(widget.indexFromItem(*it));
    return list;
}

TEST(MeasuredOnceDelegate, GivesTheSizesOfTheStyledDelegateAlsoAfterAChange)
{
    // Two trees with the same items, one using MeasuredOnceDelegate. Each change is applied to
    // both, and their sizes and column width must then agree. Any kept measure must therefore be
    // dropped when something it depends on changes.
    QTreeWidget gewoon;
    QTreeWidget onthouden;
    onthouden.setItemDelegate(new screens::MeasuredOnceDelegate(&onthouden));
    for (QTreeWidget *w : {&gewoon, &onthouden}) {
        // As wide as the widest item, as on the screen.
        w->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        w->header()->setStretchLastSection(false);
        const QStringList teksten = {QStringLiteral("Bovenafdichting"), QStringLiteral("Maaien"),
                                     QStringLiteral("Maaien"), QStringLiteral("Vervangen drainageleidingen {1e fase}")};
        for (int i = 0; i < teksten.size(); ++i) {
            // The items cover plain text, an icon, a repeated text made bold, and a check box.
            auto *it = new QTreeWidgetItem(w, {teksten[i]});
            if (i == 1)
                it->setIcon(0, screens::actImage(2));
            if (i == 3)
                it->setCheckState(0, Qt::Checked);
        }
        QFont vet = w->topLevelItem(2)->font(0);
        vet.setBold(true);
        w->topLevelItem(2)->setFont(0, vet);
    }
    // The first step changes nothing and checks the starting sizes. Text, bold font, icon, cleared
    // check state, widget font and icon size then change in turn.
    const std::function<void(QTreeWidget *)> wijzigingen[] = {
        [](QTreeWidget *) {},
        [](QTreeWidget *w) { w->topLevelItem(1)->setText(0, QStringLiteral("Maaien van de taluds")); },
        [](QTreeWidget *w) {
            QFont f = w->topLevelItem(1)->font(0);
            f.setBold(true);
            w->topLevelItem(1)->setFont(0, f);
        },
        [](QTreeWidget *w) { w->topLevelItem(0)->setIcon(0, screens::actImage(7)); },
        [](QTreeWidget *w) { w->topLevelItem(3)->setData(0, Qt::CheckStateRole, QVariant()); },
        [](QTreeWidget *w) {
            QFont f = w->font();
            f.setPointSize(f.pointSize() + 6);
            w->setFont(f);
        },
        [](QTreeWidget *w) { w->setIconSize(QSize(32, 32)); },
    };
    int stap = 0;
    for (const auto &wijzig : wijzigingen) {
        SCOPED_TRACE(stap++);
        wijzig(&gewoon);
        wijzig(&onthouden);
        // The column width is compared too, since ResizeToContents sizes it from the delegate's
        // hints.
        EXPECT_EQ(maten(onthouden), maten(gewoon));
        EXPECT_EQ(onthouden.header()->sectionSize(0), gewoon.header()->sectionSize(0));
    }
}

// Builds an item's model index by recursing to the top level first, then going down by row under
// each parent.
QModelIndex indexVan(const QTreeWidget &widget, QTreeWidgetItem *it)
{
    QTreeWidgetItem *ouder = it->parent();
    if (!ouder)
        return widget.model()->index(widget.indexOfTopLevelItem(it), 0);
    return widget.model()->index(ouder->indexOfChild(it), 0, indexVan(widget, ouder));
}

// The cost-item screen's tree fits its column to the widest of all the
// items shown, as Qt fits a column that looks at every row, in a font that
// is neither shaped nor kerned; the widths of plain texts are added up from
// their characters and kept with the node until it changes.
TEST(SiteTreeView, TheColumnIsAsWideAsQtMakesItLookingAtEveryItemShown)
{
    // eigen is the screen's view with the measuring delegate. gewoon is a plain tree in the same
    // font that measures every row, giving the reference width.
    screens::SiteTreeView eigen;
    eigen.setItemDelegate(new screens::MeasuredOnceDelegate(&eigen));
    SiteTreeWidget boom(&eigen);
    QTreeWidget gewoon;
    gewoon.setFont(eigen.font());
    gewoon.header()->setResizeContentsPrecision(-1); // every row
    // The screen's font has kerning off and prefers no shaping.
    EXPECT_FALSE(eigen.font().kerning());
    EXPECT_TRUE(eigen.font().styleStrategy() & QFont::PreferNoShaping);
    for (QTreeWidget *w : {static_cast<QTreeWidget *>(&eigen), &gewoon}) {
        w->setHeaderHidden(true);
        w->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        w->header()->setStretchLastSection(false);
        w->resize(300, 200);
    }
    // Each item twice: a node of the screen's tree and a plain item.
    std::vector<std::pair<QTreeWidgetItem *, QTreeWidgetItem *>> paren;
    // Adds one item to each tree and returns its index in paren. ouder -1 makes a top-level item,
    // any other value is the index of a parent pair. Node keys are "k" plus the index, and plaatje
    // 0 means no icon.
    const auto voegToe = [&](int ouder, const QString &tekst, int plaatje) {
        QTreeWidgetItem *a = SiteTreeWidget::item(
            boom.addChild(ouder < 0 ? QString() : SiteTreeWidget::keyOf(paren[size_t(ouder)].first)));
        boom.setKey(SiteTreeWidget::node(a), QStringLiteral("k%1").arg(paren.size()));
        QTreeWidgetItem *b =
            ouder < 0 ? new QTreeWidgetItem(&gewoon) : new QTreeWidgetItem(paren[size_t(ouder)].second);
        for (QTreeWidgetItem *it : {a, b}) {
            it->setText(0, tekst);
            if (plaatje)
                it->setIcon(0, screens::actImage(plaatje));
        }
        paren.emplace_back(a, b);
        return int(paren.size()) - 1;
    };
    const int categorie = voegToe(-1, QStringLiteral("Bovenafdichting"), 7);
    // 1200 numbered items with images 1 to 6 in turn, so the wide item added next comes after all
    // of them.
    for (int i = 0; i < 1200; ++i)
        voegToe(categorie, QStringLiteral("Kostenpost %1").arg(i, 4, 10, QLatin1Char('0')), 1 + i % 6);
    // Beyond the thousand rows Qt looks at by itself.
    const int laatste =
        voegToe(categorie, QStringLiteral("Vervangen van de drainageleidingen onder het stortlichaam"), 2);
    const int bijzonder = voegToe(-1, QStringLiteral("Bijzondere namen"), 7);
    const QStringList teksten = {QStringLiteral(" Keet met ruimte "),
                                 QStringLiteral("Laag af"),
                                 QStringLiteral("Afvoer  "),
                                 QStringLiteral("IJsselmeerdijk Ĳ öäü é € ½"),
                                 QStringLiteral("Ωμέγα Жилой"),
                                 QStringLiteral("Af­voer­"),
                                 QStringLiteral("Tab	stop"),
                                 QStringLiteral("Combinéer"),
                                 QStringLiteral("Emoji 😀"),
                                 QStringLiteral("عربى"),
                                 QStringLiteral("   "),
                                 QString()};
    // Every third special text (i = 0, 3, 6, 9) gets no icon; the rest get image 1 + i % 6, e.g.
    // image 2 for i = 1.
    for (int i = 0; i < teksten.size(); ++i)
        voegToe(bijzonder, teksten[i], i % 3 == 0 ? 0 : 1 + i % 6);
    // The last pair, holding the empty text, gets a check box.
    for (QTreeWidgetItem *it : {paren.back().first, paren.back().second})
        it->setCheckState(0, Qt::Checked);
    // A collapsed category whose child is wider than any other item. That child must not count
    // until the step that expands it.
    const int dicht = voegToe(-1, QStringLiteral("Dichtgeklapt"), 7);
    voegToe(dicht, QStringLiteral("Een naam die breder is dan alle andere namen van de boom bij elkaar"), 3);
    // Every item with children is expanded in both trees, except the collapsed category.
    for (auto &[a, b] : paren)
        if (a->childCount() && a != paren[size_t(dicht)].first) {
            a->setExpanded(true);
            b->setExpanded(true);
        }

    // Applies one change to both items of a pair, keeping the trees alike.
    const auto beide = [&](int i, const std::function<void(QTreeWidgetItem *)> &wijzig) {
        wijzig(paren[size_t(i)].first);
        wijzig(paren[size_t(i)].second);
    };
    const auto vet = [](QTreeWidgetItem *it) {
        QFont f = it->font(0);
        f.setBold(true);
        it->setFont(0, f);
    };
    // Steps in order: none, a longer text with a leading space on pair 5 ("Kostenpost 0004"), bold
    // on the wide last item, collapsing the big category, hiding one special text, bolding
    // another, dropping an icon, and expanding the collapsed category. Then font, root decoration,
    // indentation and icon size change for the whole trees.
    const std::function<void()> wijzigingen[] = {
        [] {},
        [&] {
            beide(5, [](QTreeWidgetItem *it) {
                it->setText(0, QStringLiteral(" De allerlangste naam van deze boom, af"));
            });
        },
        [&] { beide(laatste, vet); },
        [&] { beide(categorie, [](QTreeWidgetItem *it) { it->setExpanded(false); }); },
        [&] { beide(bijzonder + 2, [](QTreeWidgetItem *it) { it->setHidden(true); }); },
        [&] { beide(bijzonder + 4, vet); },
        [&] { beide(bijzonder + 5, [](QTreeWidgetItem *it) { it->setIcon(0, QIcon()); }); },
        [&] { beide(dicht, [](QTreeWidgetItem *it) { it->setExpanded(true); }); },
        [&] {
            for (QTreeWidget *w : {static_cast<QTreeWidget *>(&eigen), &gewoon}) {
                QFont f = w->font();
                f.setPointSize(f.pointSize() + 5);
                w->setFont(f);
            }
        },
        [&] {
            for (QTreeWidget *w : {static_cast<QTreeWidget *>(&eigen), &gewoon})
                w->setRootIsDecorated(false);
        },
        [&] {
            for (QTreeWidget *w : {static_cast<QTreeWidget *>(&eigen), &gewoon})
                w->setIndentation(37);
        },
        [&] {
            for (QTreeWidget *w : {static_cast<QTreeWidget *>(&eigen), &gewoon})
                w->setIconSize(QSize(28, 28));
        },
    };
    int stap = 0;
    for (const auto &wijzig : wijzigingen) {
        SCOPED_TRACE(stap++);
        wijzig();
        // The view's column hint must equal the plain tree's. The plain tree is called through
        // QAbstractItemView, where the method is public, and the call still reaches the tree's
        // override.
        EXPECT_EQ(eigen.sizeHintForColumn(0), static_cast<QAbstractItemView &>(gewoon).sizeHintForColumn(0));
        // Every item's own width, plain or not, as the styled delegate gives it.
        const QStyledItemDelegate styled;
        // An option built from the view's font, widget and icon size, the way the view would hand
        // it to the delegate.
        QStyleOptionViewItem optie;
        optie.initFrom(&eigen);
        optie.widget = &eigen;
        optie.font = eigen.font();
        optie.decorationSize = eigen.iconSize();
        const auto *gemeten = static_cast<const screens::MeasuredOnceDelegate *>(eigen.itemDelegate());
        for (const auto &[a, b] : paren) {
            // ASSERT that the index really is this item before comparing widths for it.
            const QModelIndex index = indexVan(eigen, a);
            ASSERT_EQ(index.data().toString(), a->text(0));
            // Each item's kept width must equal what QStyledItemDelegate works out afresh; the
            // item's text is printed on failure.
            EXPECT_EQ(gemeten->width(optie, index), styled.sizeHint(optie, index).width()) << qPrintable(a->text(0));
        }
        // Lets pending events run so the header has applied any resize before its section is
        // compared.
        QApplication::processEvents();
        EXPECT_EQ(eigen.header()->sectionSize(0), gewoon.header()->sectionSize(0));
    }
}

// The measures are shared by every tree with this delegate and kept after
// its tree has gone: trees that ask in turn with another font or another
// style sheet, and a tree made later, each get the sizes of their own.
TEST(MeasuredOnceDelegate, SharedMeasuresHoldForTheTreeThatAsks)
{
    const QStringList teksten = {QStringLiteral("Bovenafdichting"), QStringLiteral("Maaien van de taluds")};
    // Sets up a tree sized to its contents with two items, the second with an icon.
    const auto vul = [&](QTreeWidget *w) {
        w->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        w->header()->setStretchLastSection(false);
        for (const QString &t : teksten)
            new QTreeWidgetItem(w, {t});
        w->topLevelItem(1)->setIcon(0, screens::actImage(3));
    };
    // Three plain reference trees: normal, eight points larger, and with item padding from a style
    // sheet.
    QTreeWidget gewoon;
    vul(&gewoon);
    QTreeWidget groot;
    vul(&groot);
    QFont f = groot.font();
    f.setPointSize(f.pointSize() + 8);
    groot.setFont(f);
    QTreeWidget ruim;
    vul(&ruim);
    ruim.setStyleSheet(QStringLiteral("QTreeView::item { padding: 9px; }"));

    // Three delegate trees matching the references. eerste lives on the heap so it can be deleted
    // part way through.
    auto eerste = std::make_unique<QTreeWidget>();
    eerste->setItemDelegate(new screens::MeasuredOnceDelegate(eerste.get()));
    vul(eerste.get());
    QTreeWidget grootOnthouden;
    grootOnthouden.setItemDelegate(new screens::MeasuredOnceDelegate(&grootOnthouden));
    vul(&grootOnthouden);
    grootOnthouden.setFont(f);
    QTreeWidget ruimOnthouden;
    ruimOnthouden.setItemDelegate(new screens::MeasuredOnceDelegate(&ruimOnthouden));
    vul(&ruimOnthouden);
    ruimOnthouden.setStyleSheet(ruim.styleSheet());
    // Two rounds, so in the second the trees ask in turn for sizes already kept from the first.
    for (int ronde = 0; ronde < 2; ++ronde) {
        SCOPED_TRACE(ronde);
        EXPECT_EQ(maten(*eerste), maten(gewoon));
        EXPECT_EQ(maten(grootOnthouden), maten(groot));
        EXPECT_EQ(maten(ruimOnthouden), maten(ruim));
        EXPECT_EQ(grootOnthouden.header()->sectionSize(0), groot.header()->sectionSize(0));
    }
    // The references must differ, or measures shared wrongly between trees would pass unnoticed.
    EXPECT_NE(maten(groot), maten(gewoon));
    EXPECT_NE(maten(ruim), maten(gewoon));

    // Another style sheet for the tree that asked last.
    EXPECT_EQ(maten(ruimOnthouden), maten(ruim));
    // Both trees get a new padding. The delegate tree must follow its new style sheet, not the
    // measures kept for the old one.
    for (QTreeWidget *w : {&ruim, &ruimOnthouden})
        w->setStyleSheet(QStringLiteral("QTreeView::item { padding: 2px 14px; }"));
    EXPECT_EQ(maten(ruimOnthouden), maten(ruim));

    // A tree made after the first has gone, with the same texts.
    eerste.reset();
    QTreeWidget later;
    later.setItemDelegate(new screens::MeasuredOnceDelegate(&later));
    vul(&later);
    EXPECT_EQ(maten(later), maten(gewoon));
    EXPECT_EQ(later.header()->sectionSize(0), gewoon.header()->sectionSize(0));
}

// A style sheet of the application may give one tree other measures than
// another, by name.
TEST(MeasuredOnceDelegate, AnApplicationStyleSheetMayPickOneTree)
{
    // Clears the application style sheet when the test ends, however it ends, so later tests see
    // none.
    struct Terug {
        ~Terug() { qApp->setStyleSheet(QString()); }
    } terug;
    // The rule names the object "ruim", so only trees with that object name get the padding.
    qApp->setStyleSheet(QStringLiteral("QTreeView#ruim::item { padding: 9px; }"));
    QTreeWidget gewoon, ruim, gewoonOnthouden, ruimOnthouden;
    for (QTreeWidget *w : {&gewoon, &ruim, &gewoonOnthouden, &ruimOnthouden}) {
        if (w == &ruim || w == &ruimOnthouden)
            w->setObjectName(QStringLiteral("ruim"));
        if (w == &gewoonOnthouden || w == &ruimOnthouden)
            w->setItemDelegate(new screens::MeasuredOnceDelegate(w));
        new QTreeWidgetItem(w, {QStringLiteral("Bovenafdichting")});
        // Applies the style sheets now, before the first size is asked for.
        w->ensurePolished();
    }
    // Two rounds, so the second is answered from kept measures. Trees that differ only by name
    // must not share them.
    for (int ronde = 0; ronde < 2; ++ronde) {
        SCOPED_TRACE(ronde);
        EXPECT_EQ(maten(gewoonOnthouden), maten(gewoon));
        EXPECT_EQ(maten(ruimOnthouden), maten(ruim));
    }
    // Guards that the rule took effect at all.
    EXPECT_NE(maten(ruim), maten(gewoon));
}

} // namespace
