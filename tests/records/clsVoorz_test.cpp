// The facility records: count, positioning, search by category and name,
// adding with the tree node, renaming, and deleting with the cost items;
// checked against the file.

#include "records/clsVoorz.h"

#include "site_fixture.h"
#include "support/scripted_dialogs_fixture.h"

#include "platform/core/error.h"

#include <gtest/gtest.h>

using records::clsVoorz;
using testsupport::SiteFixture;

namespace {

// Each test gets its own SiteFixture file, which has two sites, four facilities and six cost
// items. Boxes the class raises go to the scripted dialogs inherited from ScriptedDialogsTest, so
// a test states any box it expects before the call that raises it.
class VoorzTest : public testsupport::ScriptedDialogsTest {
protected:
    SiteFixture fx;

    // Reads straight from tblInrichting rather than through clsVoorz, so the tests see what was
    // actually written. When the id no longer exists, the fixture's scalar returns the text "<no
    // row>", which never equals a real name.
    QString nameInFile(qint32 id)
    {
        return fx.scalar(QStringLiteral("SELECT strObject FROM tblInrichting WHERE idrInrichting_ID=?"), {id})
            .toString();
    }
    // Scripts one refusal box, so it must be called once before each rename that is expected to be
    // refused.
    void expectEmptyNameRefused()
    {
        script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Bewerking ongeldig"),
                            QStringLiteral("Ongeldige naam. Wijziging niet doorgevoerd."));
    }
};

// ---- listing and positioning ---------------------------------------------------

TEST_F(VoorzTest, FacilitiesByCategoryThenName)
{
    clsVoorz v(fx.context());
    // The fixture gives siteId four facilities, in categories 1, 2, 3 and 7.
    EXPECT_EQ(v.AantalRecords(), 4);
    QStringList seen;
    // The comma expression steps only after each read, so pass i=0 reads the first row and the
    // fourth step goes past the last row.
    for (int i = 0; i < 4; ++i, v.moveNext())
        seen << v.ObjectCat() + QLatin1Char('/') + v.VoorzieningNaam();
    // The categories come in ascending id order, 1, 2, 3, 7, each shown with its category name.
    EXPECT_EQ(seen, (QStringList{"Algemeen/Terrein en hekwerk", "Bovenafdichting/Bovenafdichting",
                                 "Grondwatermonitoringssysteem/Peilbuizen", "Overig/Bouwkeet 't Hoekje"}));
    // Stepping past the fourth row changes neither the count nor validity: the set comes back to
    // its first row instead of ending.
    EXPECT_EQ(v.AantalRecords(), 4);
    EXPECT_EQ(v.VoorzieningNaam(), QStringLiteral("Terrein en hekwerk")); // first again
}

TEST_F(VoorzTest, SiteWithoutFacilities)
{
    // otherSiteId has only waste forecasts in the fixture and no facilities; the null tree means
    // no node work is possible.
    clsVoorz v(fx.context(nullptr, fx.otherSiteId));
    EXPECT_EQ(v.AantalRecords(), 0);
    // Searching an empty set gives 0 and raises no error.
    EXPECT_EQ(v.ZoekIDvanVoorz(1, QStringLiteral("Terrein en hekwerk")), 0);
    v.ActiveerID(fx.facTerrein); // no box: the site has no facilities
    // The delete is refused, and all four rows of the other site remain, so the id of another
    // site's facility is never acted on.
    EXPECT_FALSE(v.verwijderVoorz());
    EXPECT_EQ(fx.count(QStringLiteral("SELECT * FROM tblInrichting")), 4);
}

TEST_F(VoorzTest, ActivateById)
{
    clsVoorz v(fx.context());
    // Activating by id both positions the set and makes the category getters read that row: id 7
    // maps to the name "Overig".
    v.ActiveerID(fx.facKeet);
    EXPECT_EQ(v.VoorzieningNaam(), QStringLiteral("Bouwkeet 't Hoekje"));
    EXPECT_EQ(v.bytObjectCat_ID(), 7);
    EXPECT_EQ(v.ObjectCat(), QStringLiteral("Overig"));
}

TEST_F(VoorzTest, UnknownIdLeavesNoCurrentFacility)
{
    clsVoorz v(fx.context());
    // A valid row is made current first, to show that a missed id does not leave the old row
    // current.
    v.ActiveerID(fx.facBoven);
    // The box has no title and names the method and the id that was sought.
    script.expectMsgBox(ui::Icon::Critical, QString(),
                        QStringLiteral("EOF-fout in ActiveerID in clsVoorz (lngIDVoorz=9999)"));
    v.ActiveerID(9999);
    EXPECT_FALSE(v.heeftHuidigeRij());
    // With no current row, a rename throws instead of writing into facBoven's row, as the name
    // check on the next line confirms.
    EXPECT_THROW(v.HernoemVoorzNaam(QStringLiteral("Verkeerd")), platform::Error);
    EXPECT_EQ(nameInFile(fx.facBoven), QStringLiteral("Bovenafdichting"));
}

TEST_F(VoorzTest, FacilityAddedByAnotherObjectIsFoundAfterARequery)
{
    // Two objects on one site: other adds the row after screen has already been built.
    clsVoorz screen(fx.context());
    clsVoorz other(fx.context());
    // The returned key is "inr" followed by the new id, so mid(3) drops the three-letter prefix to
    // give the id.
    const QString key = other.VoegVoorzieningToe(5, QStringLiteral("Gasbronnen"));
    screen.ActiveerID(key.mid(3).toInt());
    // screen finds the added row, so ActiveerID looks beyond the rows it held when it was
    // constructed.
    EXPECT_EQ(screen.VoorzieningNaam(), QStringLiteral("Gasbronnen"));

    // Also when the object had no facilities at all.
    clsVoorz empty(fx.context(nullptr, fx.otherSiteId));
    // The same holds when the looking object started with an empty set.
    clsVoorz adder(fx.context(nullptr, fx.otherSiteId));
    const QString first = adder.VoegVoorzieningToe(1, QStringLiteral("Terrein"));
    empty.ActiveerID(first.mid(3).toInt());
    EXPECT_EQ(empty.VoorzieningNaam(), QStringLiteral("Terrein"));
}

TEST_F(VoorzTest, EmptyColumnsNameTheFieldWhenRead)
{
    // Both the category and the name of facBoven are made null directly in the file, outside
    // clsVoorz.
    fx.execute(
        QStringLiteral("UPDATE tblInrichting SET bytObjectCat_REF=NULL, strObject=NULL WHERE idrInrichting_ID=?"),
        {fx.facBoven});
    clsVoorz v(fx.context());
    // The null row sits before Peilbuizen in category order, yet the search passes over it.
    EXPECT_EQ(v.ZoekIDvanVoorz(3, QStringLiteral("Peilbuizen")), fx.facPeil); // an empty row is no match
    v.ActiveerID(fx.facBoven);
    // Each getter must throw error 94 naming the column; ObjectCat reports bytObjectCat_REF
    // because the category name is derived from that column.
    testsupport::expectInvalidUseOfNull({{"bytObjectCat_REF", [&] { v.bytObjectCat_ID(); }},
                                         {"bytObjectCat_REF", [&] { v.ObjectCat(); }},
                                         {"strObject", [&] { v.VoorzieningNaam(); }}},
                                        QStringLiteral("clsVoorz."));
}

// ---- search --------------------------------------------------------------------

TEST_F(VoorzTest, SearchByCategoryAndName)
{
    // A second "Peilbuizen" in category 6 means the name alone no longer picks one row, so the
    // search must also match the category.
    fx.execute(QStringLiteral(
                   "INSERT INTO tblInrichting (lngStort_REF, bytObjectCat_REF, strObject) VALUES (?, 6, 'Peilbuizen')"),
               {fx.siteId});
    clsVoorz v(fx.context());
    // The search starts from the last facility, to show where the search leaves the cursor.
    v.ActiveerID(fx.facKeet);
    EXPECT_EQ(v.ZoekIDvanVoorz(3, QStringLiteral("Peilbuizen")), fx.facPeil);
    // After a search, callers that want the match as the current row must still call ActiveerID
    // with the returned id.
    EXPECT_EQ(v.VoorzieningNaam(), QStringLiteral("Terrein en hekwerk")); // moved to the first facility
    // Category 6 gives the new row instead of facPeil.
    EXPECT_NE(v.ZoekIDvanVoorz(6, QStringLiteral("Peilbuizen")), fx.facPeil);
    EXPECT_EQ(v.ZoekIDvanVoorz(7, QStringLiteral("Bouwkeet 't Hoekje")), fx.facKeet);
    // Names compare without regard to case.
    EXPECT_EQ(v.ZoekIDvanVoorz(7, QStringLiteral("BOUWKEET 'T HOEKJE")), fx.facKeet);
    // Only a whole name matches; a prefix of it gives 0.
    EXPECT_EQ(v.ZoekIDvanVoorz(7, QStringLiteral("Bouwkeet")), 0);
    // The right name in the wrong category gives 0.
    EXPECT_EQ(v.ZoekIDvanVoorz(2, QStringLiteral("Peilbuizen")), 0);
    // The quotes are taken as part of the name, so the text cannot widen the condition to other
    // rows.
    EXPECT_EQ(v.ZoekIDvanVoorz(7, QStringLiteral("x' OR strObject<>'")), 0);
}

// ---- adding --------------------------------------------------------------------

TEST_F(VoorzTest, AddSavesTheRowAndAddsTheNode)
{
    records::MemorySiteTree tree;
    // The tree first gets the category nodes and the site's existing facilities, so the new node
    // has to fit among them.
    fx.fillTree(tree);
    records::Context ctx = fx.context(&tree);
    // A colour unlike the fixture's 16384 shows that the new node takes glngKleurVoorz from the
    // context it was given.
    ctx.glngKleurVoorz = 32768;
    clsVoorz v(ctx);
    // Adding is expected to redraw the tree exactly once.
    const int redraws = tree.redrawCount();
    // The braces match the phase labels that fillTree uses; the name must pass through into both
    // the file and the node unchanged.
    const QString key = v.VoegVoorzieningToe(4, QStringLiteral("Pompput {oost}"));
    const qint32 id = key.mid(3).toInt();
    EXPECT_EQ(key, QStringLiteral("inr") + QString::number(id));
    EXPECT_EQ(v.VoorzieningNaam(), QStringLiteral("Pompput {oost}")); // the new facility is current
    EXPECT_EQ(
        fx.scalar(QStringLiteral("SELECT lngStort_REF FROM tblInrichting WHERE idrInrichting_ID=?"), {id}).toInt(),
        fx.siteId);
    EXPECT_EQ(
        fx.scalar(QStringLiteral("SELECT bytObjectCat_REF FROM tblInrichting WHERE idrInrichting_ID=?"), {id}).toInt(),
        4);
    EXPECT_EQ(nameInFile(id), QStringLiteral("Pompput {oost}"));

    const auto *node = tree.itemByKey(key);
    ASSERT_NE(node, nullptr);
    // The node goes under its category's node, objcat4, as that node's last child and not sorted
    // in by name.
    EXPECT_EQ(tree.key(node->parent), QStringLiteral("objcat4"));
    EXPECT_EQ(tree.childKeys(QStringLiteral("objcat4")).last(), key);
    EXPECT_EQ(node->text, QStringLiteral("Pompput {oost}"));
    // Facility nodes get tag "?", are not bold, and use image 7, the value of kImageVoorziening.
    EXPECT_EQ(node->tag, QStringLiteral("?"));
    EXPECT_FALSE(node->bold);
    EXPECT_EQ(node->foreColor, 32768);
    EXPECT_EQ(node->image, 7);
    EXPECT_TRUE(node->expanded);
    EXPECT_EQ(tree.redrawCount(), redraws + 1);
}

TEST_F(VoorzTest, AddIsWholeOrNotAtAll)
{
    records::MemorySiteTree tree; // no category nodes: the node cannot be made
    clsVoorz v(fx.context(&tree));
    // The row would be saved before the node fails; the checks below show the add is undone in
    // both the file and the object's own set.
    EXPECT_THROW(v.VoegVoorzieningToe(4, QStringLiteral("Pompput")), platform::Error);
    EXPECT_EQ(tree.nodeCount(), 0);
    EXPECT_EQ(fx.count(QStringLiteral("SELECT * FROM tblInrichting WHERE strObject='Pompput'")), 0);
    EXPECT_EQ(v.AantalRecords(), 4);

    // A name longer than the column: refused naming the field, nothing left pending.
    try {
        // A name of 101 characters exceeds the strObject column; error 3163 is expected, with a
        // description naming the column.
        v.VoegVoorzieningToe(4, QString(101, QLatin1Char('p')));
        ADD_FAILURE() << "101 characters accepted";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.number(), 3163);
        EXPECT_TRUE(e.description().contains(QLatin1String("strObject")));
    }
    // Nothing is left pending: the object and the file both still hold four rows.
    EXPECT_EQ(v.AantalRecords(), 4);
    EXPECT_EQ(fx.count(QStringLiteral("SELECT * FROM tblInrichting")), 4);
}

// ---- renaming ------------------------------------------------------------------

TEST_F(VoorzTest, RenameSavesAtOnce)
{
    clsVoorz v(fx.context());
    v.ActiveerID(fx.facBoven);
    // Quotes are stored as given, and the save happens at once, without moving the cursor.
    EXPECT_TRUE(v.HernoemVoorzNaam(QStringLiteral("Afdeklaag 'noord'")));
    EXPECT_EQ(nameInFile(fx.facBoven), QStringLiteral("Afdeklaag 'noord'"));
    // A single space counts as a name: it is stored without trimming and without the refusal box.
    EXPECT_TRUE(v.HernoemVoorzNaam(QStringLiteral(" ")));
    EXPECT_EQ(nameInFile(fx.facBoven), QStringLiteral(" "));
}

TEST_F(VoorzTest, RenameRefusesAnEmptyName)
{
    clsVoorz v(fx.context());
    v.ActiveerID(fx.facBoven);
    // An empty string and a null variant are both refused, each with its own box, so the box is
    // scripted inside the loop.
    for (const QVariant &name : {QVariant(QString()), QVariant()}) {
        expectEmptyNameRefused();
        EXPECT_FALSE(v.HernoemVoorzNaam(name));
    }
    EXPECT_EQ(nameInFile(fx.facBoven), QStringLiteral("Bovenafdichting"));
}

TEST_F(VoorzTest, RenameTooLongNamesTheFieldAndLeavesNothingPending)
{
    clsVoorz v(fx.context());
    v.ActiveerID(fx.facBoven);
    try {
        v.HernoemVoorzNaam(QString(101, QLatin1Char('b')));
        ADD_FAILURE() << "101 characters accepted";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.number(), 3163);
        EXPECT_TRUE(e.description().contains(QLatin1String("strObject")));
    }
    // Moving would save any edit still pending after the failed rename; the old name in the file
    // afterwards shows there was none.
    v.moveNext();
    EXPECT_EQ(nameInFile(fx.facBoven), QStringLiteral("Bovenafdichting"));
}

// ---- deleting ------------------------------------------------------------------

TEST_F(VoorzTest, DeleteRemovesTheFacilityWithItsCostItems)
{
    clsVoorz v(fx.context());
    v.ActiveerID(fx.facTerrein);
    // The four items are facTerrein's three phases of "Vervangen toegangsweg" and checklist item
    // 2.
    ASSERT_EQ(fx.count(QStringLiteral("SELECT * FROM tblAct WHERE lngInrichting_REF=?"), {fx.facTerrein}), 4);
    EXPECT_TRUE(v.verwijderVoorz());
    EXPECT_EQ(fx.count(QStringLiteral("SELECT * FROM tblInrichting WHERE idrInrichting_ID=?"), {fx.facTerrein}), 0);
    EXPECT_EQ(fx.count(QStringLiteral("SELECT * FROM tblAct WHERE lngInrichting_REF=?"), {fx.facTerrein}), 0);
    EXPECT_EQ(fx.count(QStringLiteral("SELECT * FROM tblAct")), 2); // the other facilities' items stay
    // After the delete, the next facility in order becomes current, and the count drops from 4 to
    // 3.
    EXPECT_EQ(v.VoorzieningNaam(), QStringLiteral("Bovenafdichting"));
    EXPECT_EQ(v.AantalRecords(), 3);
}

TEST_F(VoorzTest, DeleteTakesOnlyTheItemsOfThatFacilityOfThatSite)
{
    // Site 100 holds facility 200; site 200 holds facility 100. Ids of one
    // kind must never be taken for the other.
    fx.execute(QStringLiteral(
        "INSERT INTO tblStort (idrStort_ID, strStortNaam, intStortType, intCL_REF) VALUES (100, 'Honderd', 1, 3), "
        "(200, 'Tweehonderd', 1, 3)"));
    // The ids are crossed on purpose: facility 200 belongs to site 100, and facility 100 to site
    // 200.
    fx.execute(QStringLiteral("INSERT INTO tblInrichting (idrInrichting_ID, lngStort_REF, bytObjectCat_REF, strObject) "
                              "VALUES (200, 100, 1, 'Weg'), (100, 200, 1, 'Poort')"));
    fx.execute(QStringLiteral("INSERT INTO tblAct (lngStort_REF, lngInrichting_REF, bytRubriek_REF, strAct) "
                              "VALUES (100, 200, 4, 'Onderhoud weg'), (200, 100, 4, 'Onderhoud poort')"));
    clsVoorz v(fx.context(nullptr, 100));
    v.ActiveerID(200);
    ASSERT_EQ(v.VoorzieningNaam(), QStringLiteral("Weg"));
    // If the delete matched a facility id against the site column, or the other way round, the
    // item 'Onderhoud poort' (site 200, facility 100) would be taken as well.
    EXPECT_TRUE(v.verwijderVoorz());
    EXPECT_EQ(fx.count(QStringLiteral("SELECT * FROM tblAct WHERE strAct='Onderhoud weg'")), 0);
    EXPECT_EQ(fx.count(QStringLiteral("SELECT * FROM tblAct WHERE strAct='Onderhoud poort'")), 1);
    EXPECT_EQ(fx.count(QStringLiteral("SELECT * FROM tblInrichting WHERE idrInrichting_ID=100")), 1);
}

TEST_F(VoorzTest, FailedDeleteChangesNothing)
{
    // The trigger aborts every delete from tblInrichting, so the facility row cannot go after its
    // cost items have been deleted.
    fx.execute(QStringLiteral(
        "CREATE TRIGGER blockInr BEFORE DELETE ON tblInrichting BEGIN SELECT RAISE(ABORT, 'geblokkeerd'); END"));
    clsVoorz v(fx.context());
    v.ActiveerID(fx.facTerrein);
    // Record mode keeps the boxes instead of matching them, because the error text comes from the
    // database.
    script.setMode(ui::ScriptedDialogs::Mode::Record);
    EXPECT_FALSE(v.verwijderVoorz());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].msgBox.icon, ui::Icon::Critical);
    EXPECT_TRUE(script.shown()[0].msgBox.title.startsWith(QLatin1String("Fout ")))
        << script.shown()[0].msgBox.title.toStdString();
    // All four items are back, so the items and the facility are deleted together or not at all.
    EXPECT_EQ(fx.count(QStringLiteral("SELECT * FROM tblAct WHERE lngInrichting_REF=?"), {fx.facTerrein}), 4);
    EXPECT_EQ(fx.count(QStringLiteral("SELECT * FROM tblInrichting")), 4);
    EXPECT_EQ(v.AantalRecords(), 4);
}

} // namespace
