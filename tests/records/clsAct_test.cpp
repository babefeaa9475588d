// The cost-item records: positioning, saving, adding from a checklist item
// and as an own item, further phases, renaming and moving to another rubric
// over all phases, deleting, the checklist references, and the tree nodes
// the records add; checked against what the data file holds.

#include "records/clsAct.h"

#include "site_fixture.h"
#include "support/scripted_dialogs_fixture.h"

#include "platform/core/error.h"
#include "platform/db/jet_types.h"
#include "platform/ui/busy_cursor.h"

#include <functional>
#include <gtest/gtest.h>

using records::clsAct;
using records::MemorySiteTree;
using testsupport::SiteFixture;

namespace {

using Values = std::vector<std::pair<const char *, QVariant>>;

// Name shared by the three seeded phase rows phase1, phase2 and phase3 under facTerrein; the tests
// expect exactly three rows with it until a rename, add or delete changes that.
const QString kPhaseName = QStringLiteral("Vervangen toegangsweg");

// Each test gets a fresh fixture and tree; the base class provides `script`, which in Strict mode
// matches each message box against one queued with expectMsgBox, and in Record mode only records
// what is shown.
class ActTest : public testsupport::ScriptedDialogsTest {
protected:
    // Owns the data file and the ids of the seeded site rows (phases, own item, checklist items,
    // facilities) that the tests refer to.
    SiteFixture fx;
    // Filled from the fixture in SetUp; a test passes it through fx.context(&tree) when the
    // records should add or change nodes, and uses fx.context() when they should work without one.
    MemorySiteTree tree;

    void SetUp() override
    {
        ScriptedDialogsTest::SetUp();
        // Gives the tree the category, facility and item nodes under the keys made by
        // keyObjectCat, keyInrichting and keyAct, which the adding and phase tests look up and
        // extend.
        fx.fillTree(tree);
    }

    // The column name is spliced into the SQL text with arg while the id is bound as a parameter,
    // so only column names written in the tests go there; for a deleted row the result reads as
    // the text "<no row>", as the delete test checks.
    QVariant col(qint32 id, const QString &column) const
    {
        return fx.scalar(QStringLiteral("SELECT %1 FROM tblAct WHERE idrAct_ID=?").arg(column), {id});
    }
    // Counts straight from the data file, so a row still pending in a clsAct is not included; the
    // tests use this to tell a pending add from a saved one.
    qint64 actRows() const { return fx.count(QStringLiteral("SELECT * FROM tblAct")); }
    qint64 facilityRows() const { return fx.count(QStringLiteral("SELECT * FROM tblInrichting")); }
    // The `=` comparison in the file ignores case, so after a rename to "vervangen TOEGANGSWEG" a
    // count for kPhaseName still finds those rows; a test that needs the exact case adds COLLATE
    // BINARY.
    qint64 rowsNamed(const QString &name) const
    {
        return fx.count(QStringLiteral("SELECT * FROM tblAct WHERE strAct=?"), {name});
    }

    // Every value of the list as the file holds it for the row.
    void expectInFile(qint32 id, const Values &values, const std::string &what) const
    {
        for (const auto &[column, expected] : values) {
            const QVariant actual = col(id, QLatin1String(column));
            if (db::isNull(expected))
                EXPECT_TRUE(db::isNull(actual)) << what << ": " << column << " = " << actual.toString().toStdString();
            else if (expected.typeId() == QMetaType::QString)
                EXPECT_EQ(actual.toString(), expected.toString()) << what << ": " << column;
            else
                EXPECT_DOUBLE_EQ(actual.toDouble(), expected.toDouble()) << what << ": " << column;
        }
    }

    // The boxes that `run` shows, answered without a script.
    std::vector<ui::ScriptedDialogs::Box> boxesOf(const std::function<void()> &run)
    {
        // Remembering the count first skips boxes shown earlier in the test; in Record mode the
        // boxes that `run` shows are kept rather than matched against queued expectations, and
        // Strict mode is set again for the rest of the test.
        const size_t before = script.shown().size();
        script.setMode(ui::ScriptedDialogs::Mode::Record);
        run();
        script.setMode(ui::ScriptedDialogs::Mode::Strict);
        // The copy starts at the remembered count, so only the boxes shown during `run` come back,
        // in the order they were shown.
        return {script.shown().begin() + qsizetype(before), script.shown().end()};
    }

    // Saves the pending new item and re-keys its node, as the screen does.
    qint32 saveNew(clsAct &act)
    {
        // UpdateNu writes the pending new row; only after it does idrAct_ID hold the id the file
        // gave that row.
        EXPECT_TRUE(act.UpdateNu());
        const qint32 id = act.idrAct_ID();
        // The add left its node under kKeyActNew; re-keying it to keyAct(id) frees that key, since
        // a node already holding kKeyActNew makes the next add fail, as
        // FailedNodeLeavesNoHalfFilledRow shows.
        if (auto node = tree.find(records::kKeyActNew))
            tree.setKey(node, records::keyAct(id));
        return id;
    }

    void expectEmptyNameRefused()
    {
        // Queues the exclamation box a refused rename shows; in Strict mode one must be queued
        // before each refused call, so the empty-name test calls this once per name.
        script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Bewerking ongeldig"),
                            QStringLiteral("Ongeldige naam. Wijziging niet doorgevoerd."));
    }

    void blockUpdatesOf(qint32 id)
    {
        // A SQLite trigger named block<id> aborts every update of that one row with the message
        // 'geblokkeerd', which the failed-save tests find in the error box; they drop it by the
        // same name so a later save can go through.
        fx.execute(QStringLiteral("CREATE TRIGGER block%1 BEFORE UPDATE ON tblAct WHEN OLD.idrAct_ID=%1"
                                  " BEGIN SELECT RAISE(ABORT, 'geblokkeerd'); END")
                       .arg(id));
    }
};

// ---- reading and positioning ------------------------------------------------

TEST_F(ActTest, ReadsTheSiteRows)
{
    clsAct act(fx.context());
    // The seeded site holds six rows.
    EXPECT_EQ(act.AantalRecords(), 6);
    EXPECT_EQ(act.idrAct_ID(), fx.phase1); // the first row is current

    // A context for the other site without a tree; that site starts with no rows, so the counts
    // are zero, the reference list is only its separator "|", and there is no current row.
    clsAct empty(fx.context(nullptr, fx.otherSiteId));
    EXPECT_EQ(empty.AantalRecords(), 0);
    EXPECT_EQ(empty.IsQOR(), 0);
    EXPECT_EQ(empty.strAlleChecklistRefs(), QStringLiteral("|"));
    EXPECT_FALSE(empty.heeftHuidigeRij());

    // An empty field name yields no data member, while "Act" yields one.
    EXPECT_EQ(act.DataMember(QString()), nullptr);
    EXPECT_NE(act.DataMember(QStringLiteral("Act")), nullptr);
}

TEST_F(ActTest, ActivateMakesTheRowCurrent)
{
    clsAct act(fx.context());
    // The second phase: its facility, rubric 5 with its rubric name, surcharge type 2, IsQOR 0 and
    // no checklist reference.
    ASSERT_TRUE(act.ActiveerID(fx.phase2));
    EXPECT_EQ(act.idrAct_ID(), fx.phase2);
    EXPECT_EQ(act.strActHuidig(), kPhaseName);
    EXPECT_EQ(act.Voorz_ID(), fx.facTerrein);
    EXPECT_EQ(act.bytRubriek_REF(), 5);
    EXPECT_EQ(act.Rubriek(), QStringLiteral("Vervanging"));
    EXPECT_EQ(act.bytTypeVervangingsToeslag(), 2);
    EXPECT_EQ(act.IsQOR(), 0);
    EXPECT_TRUE(db::isNull(act.Clitem_REF()));

    // A checklist row: IsQOR 1, and Clitem_REF 10 names the checklist item it was made from.
    ASSERT_TRUE(act.ActiveerID(fx.clItem10));
    EXPECT_EQ(act.IsQOR(), 1);
    EXPECT_EQ(act.Clitem_REF().toInt(), 10);
    EXPECT_EQ(act.Rubriek(), QStringLiteral("Controlemetingen"));
    EXPECT_EQ(act.AantalRecords(), 6);
    EXPECT_EQ(act.idrAct_ID(), fx.clItem10); // counting does not move
}

TEST_F(ActTest, ActivateSavesThePendingEditFirst)
{
    clsAct act(fx.context());
    ASSERT_TRUE(act.ActiveerID(fx.ownItem));
    // The object holds the edit; the file still has null after zetWaarde.
    act.zetWaarde(QStringLiteral("strOpm"), QStringLiteral("schilderwerk 'buiten'"));
    EXPECT_TRUE(db::isNull(col(fx.ownItem, QStringLiteral("strOpm"))));
    // Activating another row writes the pending edit first, and the quotes in the value reach the
    // file as typed.
    ASSERT_TRUE(act.ActiveerID(fx.phase1));
    EXPECT_EQ(col(fx.ownItem, QStringLiteral("strOpm")).toString(), QStringLiteral("schilderwerk 'buiten'"));
}

TEST_F(ActTest, UnknownIdLeavesNoRowToActOn)
{
    {
        // The inner scope ends before the file checks, so anything the object saves when it is
        // destroyed has been written by then.
        clsAct act(fx.context());
        ASSERT_TRUE(act.ActiveerID(fx.ownItem));
        // The failed lookup is reported with a critical box whose text names ActiveerID.
        script.expectMsgBox(ui::Icon::Critical, QString(), QStringLiteral("EOF-fout in ActiveerID(lngIDAct as long)"));
        EXPECT_FALSE(act.ActiveerID(99999));
        EXPECT_FALSE(act.heeftHuidigeRij());
        EXPECT_TRUE(act.EOF_());
        // No later operation lands on the item that was current before.
        EXPECT_THROW(act.zetWaarde(QStringLiteral("strOpm"), QStringLiteral("verkeerd")), platform::Error);
        EXPECT_THROW(act.ForceDirty(), platform::Error);
        EXPECT_THROW(act.strActHuidig(), platform::Error);
        EXPECT_THROW(act.pfunHernoemActNaamOfRubriek(QStringLiteral("Verkeerd")), platform::Error);
        // verwijderAct shows boxes here; Record mode takes them without checking their content,
        // and the call returns false.
        script.setMode(ui::ScriptedDialogs::Mode::Record);
        EXPECT_FALSE(act.verwijderAct());
        script.setMode(ui::ScriptedDialogs::Mode::Strict);
        // Nothing is pending after the throwing calls, so the save succeeds and writes nothing.
        EXPECT_TRUE(act.UpdateNu());
    }
    // The file still has ownItem as seeded: six rows, no remark and the same name.
    EXPECT_EQ(actRows(), 6);
    EXPECT_TRUE(db::isNull(col(fx.ownItem, QStringLiteral("strOpm"))));
    EXPECT_EQ(col(fx.ownItem, QStringLiteral("strAct")).toString(), QStringLiteral("Onderhoud bouwkeet"));
}

TEST_F(ActTest, EmptyColumnsNameTheFieldWhenRead)
{
    // Nulls the columns that the typed getters read, so each of those getters throws.
    fx.execute(QStringLiteral("UPDATE tblAct SET lngInrichting_REF=NULL, strAct=NULL, bytRubriek_REF=NULL,"
                              " bytIsQOR=NULL WHERE idrAct_ID=?"),
               {fx.ownItem});
    clsAct act(fx.context());
    ASSERT_TRUE(act.ActiveerID(fx.ownItem));
    // Each pair gives the column the error must name and a call that reads it: Rubriek reads
    // bytRubriek_REF, and a rename reads strAct; the errors are expected to carry the prefix
    // passed as the last argument.
    testsupport::expectInvalidUseOfNull(
        {
            {"lngInrichting_REF", [&] { act.Voorz_ID(); }},
            {"strAct", [&] { act.strActHuidig(); }},
            {"bytRubriek_REF", [&] { act.bytRubriek_REF(); }},
            {"bytRubriek_REF", [&] { act.Rubriek(); }},
            {"bytIsQOR", [&] { act.IsQOR(); }},
            {"strAct", [&] { act.pfunHernoemActNaamOfRubriek(QStringLiteral("Nieuw")); }},
        },
        QStringLiteral("clsAct."));
    // The id and the nullable checklist reference are still read without an error.
    EXPECT_EQ(act.idrAct_ID(), fx.ownItem);
    EXPECT_TRUE(db::isNull(act.Clitem_REF()));
}

TEST_F(ActTest, MovingOnAndToTheLastRow)
{
    clsAct act(fx.context());
    ASSERT_TRUE(act.ActiveerID(fx.clItem2));
    // In the record order, clItem10 follows clItem2 and is the last row.
    act.MoveVolgendeOfLaatste();
    EXPECT_EQ(act.idrAct_ID(), fx.clItem10);
    act.MoveVolgendeOfLaatste(); // past the last: back to the last
    EXPECT_EQ(act.idrAct_ID(), fx.clItem10);
    // Unlike MoveVolgendeOfLaatste, moveNext steps past the last row into EOF, and a further
    // moveNext from EOF throws.
    act.moveNext();
    EXPECT_TRUE(act.EOF_());
    EXPECT_THROW(act.moveNext(), platform::Error);
}

// ---- saving ------------------------------------------------------------------

TEST_F(ActTest, UpdateNuAndReleaseSaveThePendingEdit)
{
    {
        clsAct act(fx.context());
        ASSERT_TRUE(act.ActiveerID(fx.ownItem));
        // ForceDirty marks the row changed without any new value, so the save still writes and
        // stamps dtmMut with the current date.
        act.ForceDirty();
        EXPECT_TRUE(db::isNull(col(fx.ownItem, QStringLiteral("dtmMut"))));
        EXPECT_TRUE(act.UpdateNu());
        EXPECT_EQ(col(fx.ownItem, QStringLiteral("dtmMut")).toDateTime().date(), QDate::currentDate());
        EXPECT_TRUE(act.UpdateNu()); // nothing pending: nothing to do

        // These edits are left pending at the end of the scope, and the destructor saves them;
        // zetWaarde finds the column whatever its case, as "SNGKOSTENTOTAAL" shows.
        act.LetbytIsQOR(2);
        act.Clitem_REF(27);
        act.zetWaarde(QStringLiteral("SNGKOSTENTOTAAL"), 650.5f);
    }
    expectInFile(fx.ownItem, {{"bytIsQOR", 2}, {"lngClitem_REF", 27}, {"sngKostenTotaal", 650.5}}, "release");

    {
        clsAct act(fx.context());
        ASSERT_TRUE(act.ActiveerID(fx.ownItem));
        // DeleteCLitem_REF returns null here, and lngClitem_REF is null in the file once the
        // object is released.
        EXPECT_TRUE(db::isNull(act.DeleteCLitem_REF()));
        // IsQOR with an argument sets the column, as LetbytIsQOR does.
        act.IsQOR(QVariant(0));
    }
    expectInFile(fx.ownItem, {{"bytIsQOR", 0}, {"lngClitem_REF", QVariant()}}, "release after DeleteCLitem_REF");
}

TEST_F(ActTest, FailedSaveIsReportedAndTheEditStaysPending)
{
    // From here on, every update of ownItem aborts in the file.
    blockUpdatesOf(fx.ownItem);
    {
        clsAct act(fx.context());
        ASSERT_TRUE(act.ActiveerID(fx.ownItem));
        act.zetWaarde(QStringLiteral("strOpm"), QStringLiteral("bewaren"));
        bool saved = true;
        // A failed save shows two boxes: a general exclamation box, then a critical box whose
        // title starts with "fout " and whose text carries the trigger's message.
        auto boxes = boxesOf([&] { saved = act.UpdateNu(); });
        EXPECT_FALSE(saved);
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].msgBox.icon, ui::Icon::Exclamation);
        EXPECT_EQ(boxes[0].msgBox.title, QStringLiteral("Fout bij opslaan"));
        EXPECT_EQ(boxes[0].msgBox.text, QStringLiteral("Er is een fout opgetreden bij het opslaan van het record."));
        EXPECT_EQ(boxes[1].msgBox.icon, ui::Icon::Critical);
        EXPECT_TRUE(boxes[1].msgBox.title.startsWith(QLatin1String("fout "))) << boxes[1].msgBox.title.toStdString();
        EXPECT_TRUE(boxes[1].msgBox.text.contains(QLatin1String("geblokkeerd"))) << boxes[1].msgBox.text.toStdString();
        // The value stays pending in the object, so a later save can still write it.
        EXPECT_EQ(act.waarde(QStringLiteral("strOpm")).toString(), QStringLiteral("bewaren"));

        // Moving on needs the save too: the object stays on its row.
        boxes = boxesOf([&] { saved = act.ActiveerID(fx.phase1); });
        EXPECT_FALSE(saved);
        EXPECT_EQ(boxes.size(), 2u);
        EXPECT_EQ(act.idrAct_ID(), fx.ownItem);

        // Once the trigger is gone, the edit that was pending is saved.
        fx.execute(QStringLiteral("DROP TRIGGER block%1").arg(fx.ownItem));
        EXPECT_TRUE(act.UpdateNu());
    }
    EXPECT_EQ(col(fx.ownItem, QStringLiteral("strOpm")).toString(), QStringLiteral("bewaren"));
}

TEST_F(ActTest, FailedSaveOnReleaseIsReported)
{
    blockUpdatesOf(fx.ownItem);
    // The object is destroyed inside `run`, so its save on release happens while boxes are
    // recorded; the save fails with the same two boxes and the file keeps its null remark.
    const auto boxes = boxesOf([&] {
        clsAct act(fx.context());
        act.ActiveerID(fx.ownItem);
        act.zetWaarde(QStringLiteral("strOpm"), QStringLiteral("verloren"));
    });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].msgBox.title, QStringLiteral("Fout bij opslaan"));
    EXPECT_TRUE(db::isNull(col(fx.ownItem, QStringLiteral("strOpm"))));
}

TEST_F(ActTest, TwoObjectsOnOneRowKeepEachOthersEdits)
{
    // Two objects hold their own pending edits to one row; each save writes its own change without
    // putting back the other's older value, so both edits end up in the file.
    clsAct screen(fx.context());
    clsAct other(fx.context());
    ASSERT_TRUE(screen.ActiveerID(fx.ownItem));
    ASSERT_TRUE(other.ActiveerID(fx.ownItem));
    screen.zetWaarde(QStringLiteral("strOpm"), QStringLiteral("van het scherm"));
    other.LetbytIsQOR(2);
    EXPECT_TRUE(screen.UpdateNu());
    EXPECT_TRUE(other.UpdateNu());
    expectInFile(fx.ownItem, {{"strOpm", QStringLiteral("van het scherm")}, {"bytIsQOR", 2}}, "both edits");
}

TEST_F(ActTest, FieldsByNameWithChangeNotification)
{
    clsAct act(fx.context());
    QStringList heard;
    // The listener gets the name of each changed field, and activating a row notifies once with an
    // empty name.
    act.voegLuisteraarToe([&](const QString &field) { heard << field; });
    ASSERT_TRUE(act.ActiveerID(fx.ownItem));
    EXPECT_EQ(heard, QStringList{QString()});
    // The field is given in lower case, the notice carries the column's own spelling intFreqX, and
    // reading accepts any case.
    act.zetWaarde(QStringLiteral("intfreqx"), 4);
    EXPECT_EQ(heard.last(), QStringLiteral("intFreqX"));
    EXPECT_EQ(act.waarde(QStringLiteral("INTFREQX")).toInt(), 4);

    // A value the column cannot hold is refused naming the field; the other
    // pending edits stay and are saved.
    for (const auto &[field, value] : Values{{"strEenheid", QString(51, QLatin1Char('e'))},
                                             {"intFreqX", 40000},
                                             {"bytRubriek_REF", 256},
                                             {"sngAantal", QStringLiteral("4,5")}}) {
        try {
            act.zetWaarde(QLatin1String(field), value);
            ADD_FAILURE() << field << " accepted";
        } catch (const platform::Error &e) {
            EXPECT_TRUE(e.description().contains(QLatin1String(field), Qt::CaseInsensitive))
                << e.description().toStdString();
        }
    }
    // The refused values leave nothing behind: intFreqX is 4 from the accepted edit, the unit
    // stays null and the rubric keeps the row's 4.
    EXPECT_TRUE(act.UpdateNu());
    expectInFile(fx.ownItem, {{"intFreqX", 4}, {"strEenheid", QVariant()}, {"bytRubriek_REF", 4}}, "after refusals");
}

// ---- adding from a checklist item ----------------------------------------------

TEST_F(ActTest, AddFromChecklistTakesTheItemsValues)
{
    // One case per checklist item: its number, the object category its facility is looked up
    // under, the facility name, whether the site already has that facility, and the columns the
    // saved row must hold.
    struct Case {
        qint32 item;
        int category;
        QString facility;
        bool facilityExists;
        Values values;
    };
    const QVariant null;
    // Item 2 lists every column; the later items list the columns the case is about.
    const std::vector<Case> cases = {
        {2,
         1,
         QStringLiteral("Terrein en hekwerk"),
         true,
         {{"bytRubriek_REF", 4},
          {"strAct", QStringLiteral("Onderhoud hekwerk en poort")},
          {"bytStartBA", 0},
          {"intStartRel", 1},
          {"bytOptieStart", 2},
          {"intStartBA", null},
          {"intStartAbs", null},
          {"bytOptieEind", 3},
          {"bytEindBA", 0},
          {"intEindRel", null},
          {"intEindBA", null},
          {"intEindAbs", null},
          {"bytOptieKosten", 2},
          {"sngKostenTotaal", 1750},
          {"sngKostenPE", null},
          {"sngPercInvest", null},
          {"strEenheid", null},
          {"sngAantal", null},
          {"bytOptieFreq", 3},
          {"intFreqX", 8},
          {"bytIsQOR", 1},
          {"lngClitem_REF", 2},
          {"bytCombineer", 0},
          {"bytTypeVervangingsToeslag", 0},
          {"sngVervangingsToeslagPerc", null},
          {"strOpm", null},
          {"strNazorgplanRef", null}}},
        // Counted from the top liner: the start year goes to intStartBA, start option 1.
        {7,
         2,
         QStringLiteral("Bovenafdichting"),
         true,
         {{"bytStartBA", 1},
          {"intStartBA", 5},
          {"bytOptieStart", 1},
          {"intStartRel", null},
          {"bytOptieKosten", 1},
          {"sngPercInvest", 1.5},
          {"sngKostenInvest", null},
          {"intFreqX", 1}}},
        {8,
         2,
         QStringLiteral("Bovenafdichting"),
         true,
         {{"intStartBA", 75},
          {"bytOptieStart", 1},
          {"bytOptieKosten", 3},
          {"sngKostenPE", 32.5},
          {"strEenheid", QStringLiteral("m2")},
          {"intFreqX", 88},
          {"bytTypeVervangingsToeslag", 1},
          {"sngVervangingsToeslagPerc", null}}},
        // End counted from the top liner: the end year goes to intEindBA.
        {9,
         2,
         QStringLiteral("Bovenafdichting"),
         true,
         {{"bytStartBA", 1},
          {"intStartBA", null},
          {"bytOptieEind", 2},
          {"bytEindBA", 1},
          {"intEindBA", 30},
          {"intEindRel", null},
          {"sngKostenTotaal", 3000}}},
        // Small works: the version's small-works percentage.
        {12,
         3,
         QStringLiteral("Peilbuizen"),
         true,
         {{"intStartRel", 25},
          {"sngKostenPE", 2000},
          {"strEenheid", QStringLiteral("stuk")},
          {"intFreqX", 28},
          {"bytTypeVervangingsToeslag", 3},
          {"sngVervangingsToeslagPerc", 5}}},
        // Large works: the middle of the version's bounds 6 and 6,5.
        {16,
         4,
         QStringLiteral("Drainageleidingen"),
         false,
         {{"intStartRel", 30},
          {"sngKostenPE", 75},
          {"strEenheid", QStringLiteral("m1")},
          {"intFreqX", 35},
          {"bytTypeVervangingsToeslag", 2},
          {"sngVervangingsToeslagPerc", 6.25}}},
        {20,
         4,
         QStringLiteral("Percolaatafvoer"),
         false,
         {{"bytOptieEind", 2},
          {"intEindRel", 30},
          {"intEindBA", null},
          {"sngKostenPE", null},
          {"strEenheid", QStringLiteral("m3")}}},
        // Type 7 (still to choose): no percentage.
        {23,
         5,
         QStringLiteral("Gasonttrekking"),
         false,
         {{"intStartRel", null},
          {"bytOptieStart", 2},
          {"sngKostenTotaal", null},
          {"bytOptieFreq", 1},
          {"intFreqX", null},
          {"bytTypeVervangingsToeslag", 7},
          {"sngVervangingsToeslagPerc", null}}},
    };

    // The color set on the context becomes the foreColor of each new item's node.
    records::Context ctx = fx.context(&tree);
    ctx.glngKleurAct = 255;
    clsAct act(ctx);
    // One object adds all items in turn, and each is saved before the next, so rowsBefore includes
    // the rows saved in earlier cases.
    for (const Case &c : cases) {
        const std::string what = "item " + std::to_string(c.item);
        const qint64 rowsBefore = actRows();
        const qint64 facilitiesBefore = facilityRows();
        // Adds the row as pending and finds or creates its facility; the busy cursor is off again
        // afterwards.
        ASSERT_TRUE(act.VoegToe_CLitem(c.item)) << what;
        EXPECT_FALSE(ui::isBusyCursor()) << what;

        // Pending until saved.
        EXPECT_EQ(actRows(), rowsBefore) << what;
        // The facility is found by site, category and name; for items 16, 20 and 23 the add
        // creates it, so the facility count grows by one.
        const qint32 facility =
            fx.scalar(QStringLiteral("SELECT idrInrichting_ID FROM tblInrichting WHERE lngStort_REF=? AND"
                                     " bytObjectCat_REF=? AND strObject=?"),
                      {fx.siteId, c.category, c.facility})
                .toInt();
        EXPECT_EQ(facilityRows(), facilitiesBefore + (c.facilityExists ? 0 : 1)) << what;
        EXPECT_EQ(act.Voorz_ID(), facility) << what;

        // The nodes: a new facility under its category, the item under its facility.
        const auto *facilityNode = tree.itemByKey(records::keyInrichting(facility));
        ASSERT_NE(facilityNode, nullptr) << what;
        EXPECT_EQ(tree.key(facilityNode->parent), records::keyObjectCat(c.category)) << what;
        const auto *node = tree.itemByKey(records::kKeyActNew);
        ASSERT_NE(node, nullptr) << what;
        EXPECT_EQ(tree.key(node->parent), records::keyInrichting(facility)) << what;
        EXPECT_EQ(tree.childKeys(records::keyInrichting(facility)).last(), records::kKeyActNew) << what;
        EXPECT_EQ(node->text, act.strActHuidig()) << what;
        // Tag "1" marks a node made from a checklist item, while own items get "0"; the image is
        // the rubric number.
        EXPECT_EQ(node->tag, QStringLiteral("1")) << what;
        EXPECT_FALSE(node->bold) << what;
        EXPECT_EQ(node->foreColor, 255) << what;
        EXPECT_EQ(node->image, act.bytRubriek_REF()) << what;
        EXPECT_TRUE(node->expanded) << what;

        // The values and dtmMut reach the file only here.
        const qint32 id = saveNew(act);
        EXPECT_EQ(actRows(), rowsBefore + 1) << what;
        expectInFile(id, c.values, what);
        expectInFile(id,
                     {{"lngStort_REF", fx.siteId},
                      {"lngInrichting_REF", facility},
                      {"bytIsQOR", 1},
                      {"lngClitem_REF", c.item},
                      {"bytCombineer", 0}},
                     what);
        EXPECT_EQ(col(id, QStringLiteral("dtmMut")).toDateTime().date(), QDate::currentDate()) << what;
    }
    // Worked: the seeded rows give 2 and 10, then each added item adds its number in order; item 2
    // was added again and appears twice, so duplicates are kept.
    EXPECT_EQ(act.strAlleChecklistRefs(), QStringLiteral("|2|10|2|7|8|9|12|16|20|23|"));
}

TEST_F(ActTest, AddFromChecklistFindsTheFacilityIgnoringCase)
{
    // The stored facility name now differs from the item's facility name only in case.
    fx.execute(QStringLiteral("UPDATE tblInrichting SET strObject='PEILBUIZEN' WHERE idrInrichting_ID=?"),
               {fx.facPeil});
    clsAct act(fx.context(&tree));
    // Item 11 lands on the existing facility, so no facility row is added and the count stays at
    // the seeded 4.
    ASSERT_TRUE(act.VoegToe_CLitem(11));
    EXPECT_EQ(act.Voorz_ID(), fx.facPeil);
    EXPECT_EQ(facilityRows(), 4);
}

TEST_F(ActTest, AddFromChecklistWithoutATree)
{
    // Without a tree the add still creates the missing facility (5 rows), and the name comes from
    // the checklist item.
    clsAct act(fx.context());
    ASSERT_TRUE(act.VoegToe_CLitem(16));
    const qint32 id = saveNew(act);
    EXPECT_EQ(col(id, QStringLiteral("strAct")).toString(), QStringLiteral("Vervangen drainageleidingen"));
    EXPECT_EQ(facilityRows(), 5);
}

TEST_F(ActTest, ItemMissingFromTheVersionAddsNothing)
{
    // Counted before the add so the test can check that no node is left behind.
    const int nodes = tree.nodeCount();
    {
        clsAct act(fx.context(&tree));
        ASSERT_TRUE(act.ActiveerID(fx.ownItem));
        bool added = true;
        // An item missing from the version shows a box naming VoegToe_CLitem with the item number,
        // then a box with the error number, and the add returns false.
        const auto boxes = boxesOf([&] { added = act.VoegToe_CLitem(999); });
        EXPECT_FALSE(added);
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].msgBox.icon, ui::Icon::Critical);
        EXPECT_EQ(boxes[0].msgBox.title, QStringLiteral("TAVIR"));
        EXPECT_EQ(boxes[0].msgBox.text, QStringLiteral("Fout bij VoegToe_CLitem(999)"));
        EXPECT_EQ(boxes[1].msgBox.icon, ui::Icon::Critical);
        EXPECT_EQ(boxes[1].msgBox.title, QStringLiteral("Fout 3021"));
        EXPECT_FALSE(ui::isBusyCursor());
        // The object is back on its earlier row with nothing pending, so the later save writes
        // nothing.
        EXPECT_EQ(act.AantalRecords(), 6);
        EXPECT_EQ(act.idrAct_ID(), fx.ownItem); // back where it was
        EXPECT_TRUE(act.UpdateNu());
    }
    EXPECT_EQ(actRows(), 6);
    EXPECT_EQ(facilityRows(), 4);
    EXPECT_EQ(tree.nodeCount(), nodes);
}

TEST_F(ActTest, FailedNodeLeavesNoHalfFilledRow)
{
    // An earlier new item whose node still has the key "actNEW".
    const auto stale = tree.addChild(records::keyInrichting(fx.facBoven));
    tree.setKey(stale, records::kKeyActNew);
    const int nodes = tree.nodeCount();
    {
        clsAct act(fx.context(&tree));
        ASSERT_TRUE(act.ActiveerID(fx.clItem2));
        bool added = true;
        // The new node cannot take the key that is already in use, so the add fails with a single
        // box and keeps neither a node nor a row.
        const auto boxes = boxesOf([&] { added = act.VoegToe_CLitem(4); });
        EXPECT_FALSE(added);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].msgBox.title, QStringLiteral("Fout 35602"));
        EXPECT_EQ(tree.nodeCount(), nodes);
        EXPECT_EQ(act.idrAct_ID(), fx.clItem2);
        EXPECT_EQ(act.AantalRecords(), 6);
    }
    EXPECT_EQ(actRows(), 6);
    // This is the name item 4 would have given; no row with it reaches the file.
    EXPECT_EQ(rowsNamed(QStringLiteral("Onderhoud wegen en paden")), 0);
}

// ---- adding an own item --------------------------------------------------------

TEST_F(ActTest, AddOwnItem)
{
    // One case per own item: its rubric, the frequency option the saved row must hold, and its
    // name.
    struct Case {
        int rubric;
        int frequencyOption;
        QString name;
    };
    const std::vector<Case> cases = {
        {5, 3, QStringLiteral("Vervangen 'oude' put")},
        {4, 2, QStringLiteral("Onderhoud bouwkeet")}, // the same name under another facility
        {1, 2, QStringLiteral("ONDERHOUD BOUWKEET")},
    };
    clsAct act(fx.context(&tree));
    for (const Case &c : cases) {
        const std::string what = c.name.toStdString();
        const qint64 rowsBefore = actRows();
        // The return "NEW" marks a pending added row.
        EXPECT_EQ(act.VoegToe_CustomAct(c.name, fx.facBoven, std::uint8_t(c.rubric)), QStringLiteral("NEW"));
        EXPECT_FALSE(ui::isBusyCursor());
        const auto *node = tree.itemByKey(records::kKeyActNew);
        ASSERT_NE(node, nullptr) << what;
        EXPECT_EQ(tree.key(node->parent), records::keyInrichting(fx.facBoven));
        EXPECT_EQ(node->text, c.name);
        // Own items get tag "0" and foreColor 128, unlike checklist items.
        EXPECT_EQ(node->tag, QStringLiteral("0"));
        EXPECT_FALSE(node->bold);
        EXPECT_EQ(node->foreColor, 128);
        EXPECT_EQ(node->image, c.rubric);
        EXPECT_TRUE(node->expanded);
        EXPECT_EQ(actRows(), rowsBefore) << what; // pending

        const qint32 id = saveNew(act);
        const QVariant null;
        // A new own item starts with start option 2 and intStartRel 1, end option 3 and cost
        // option 2, with IsQOR 0 and no checklist reference.
        expectInFile(id,
                     {{"lngStort_REF", fx.siteId},
                      {"lngInrichting_REF", fx.facBoven},
                      {"bytRubriek_REF", c.rubric},
                      {"strAct", c.name},
                      {"bytOptieStart", 2},
                      {"intStartRel", 1},
                      {"intStartAbs", null},
                      {"bytOptieEind", 3},
                      {"bytOptieKosten", 2},
                      {"bytEindBA", 0},
                      {"bytStartBA", 0},
                      {"bytIsQOR", 0},
                      {"bytTypeVervangingsToeslag", 0},
                      {"bytOptieFreq", c.frequencyOption},
                      {"bytCombineer", 0},
                      {"intFreqX", null},
                      {"sngKostenTotaal", null},
                      {"sngKostenPE", null},
                      {"sngVervangingsToeslagPerc", null},
                      {"lngClitem_REF", null},
                      {"strOpm", null}},
                     what);
        EXPECT_EQ(col(id, QStringLiteral("dtmMut")).toDateTime().date(), QDate::currentDate());
    }
}

TEST_F(ActTest, FailedOwnItemAddsNothing)
{
    struct Case {
        const char *what;
        QString name;
        qint32 facility;
        long error;
    };
    // A name too long for strAct, and a facility id with no node in the tree; each shows one
    // critical box titled with its error number.
    const std::vector<Case> cases = {
        {"name longer than its column", QString(256, QLatin1Char('n')), fx.facBoven, 3163},
        {"facility without a node", QStringLiteral("Put"), 99999, 35601},
    };
    const int nodes = tree.nodeCount();
    {
        clsAct act(fx.context(&tree));
        ASSERT_TRUE(act.ActiveerID(fx.phase3));
        for (const Case &c : cases) {
            QString result = QStringLiteral("?");
            // The result starts as "?", so an empty string afterwards must come from the call.
            const auto boxes = boxesOf([&] { result = act.VoegToe_CustomAct(c.name, c.facility, 4); });
            EXPECT_EQ(result, QString()) << c.what;
            ASSERT_EQ(boxes.size(), 1u) << c.what;
            EXPECT_EQ(boxes[0].msgBox.icon, ui::Icon::Critical);
            EXPECT_EQ(boxes[0].msgBox.title, QStringLiteral("Fout ") + QString::number(c.error)) << c.what;
            if (c.error == 3163) {
                EXPECT_TRUE(boxes[0].msgBox.text.contains(QLatin1String("strAct")))
                    << boxes[0].msgBox.text.toStdString();
            }
            EXPECT_FALSE(ui::isBusyCursor());
            // The failed add leaves the object on phase3 with nothing pending and the tree as it
            // was.
            EXPECT_EQ(act.idrAct_ID(), fx.phase3) << c.what;
            EXPECT_EQ(tree.nodeCount(), nodes) << c.what;
        }
        // Nothing is pending, so the save succeeds and the file keeps its six rows.
        EXPECT_TRUE(act.UpdateNu());
    }
    EXPECT_EQ(actRows(), 6);
}

TEST_F(ActTest, NameExistsInTheSameFacilityWhateverItsCase)
{
    // A row with a null name under facKeet, so an empty name could only match through it.
    fx.execute(QStringLiteral("INSERT INTO tblAct (lngStort_REF, lngInrichting_REF, strAct) VALUES (?, ?, NULL)"),
               {fx.siteId, fx.facKeet});
    clsAct act(fx.context());
    ASSERT_TRUE(act.ActiveerID(fx.clItem10));
    // The search is limited to the given facility.
    EXPECT_TRUE(act.ActiviteitBestaatAl(QStringLiteral("Onderhoud bouwkeet"), fx.facKeet));
    // As the data file compares text: another case is the same name.
    EXPECT_TRUE(act.ActiviteitBestaatAl(QStringLiteral("onderhoud BOUWKEET"), fx.facKeet));
    EXPECT_FALSE(act.ActiviteitBestaatAl(QStringLiteral("Onderhoud bouwkeetje"), fx.facKeet));
    EXPECT_FALSE(act.ActiviteitBestaatAl(QStringLiteral("Onderhoud bouwkeet"), fx.facTerrein));
    EXPECT_FALSE(act.ActiviteitBestaatAl(QString(), fx.facKeet)); // an empty name never matches
    EXPECT_TRUE(act.ActiviteitBestaatAl(kPhaseName, fx.facTerrein));
    // Searching does not change the current row.
    EXPECT_EQ(act.idrAct_ID(), fx.clItem10);
}

// ---- further phases ------------------------------------------------------------

TEST_F(ActTest, SecondPhaseCopiesTheItemWithoutItsYears)
{
    clsAct act(fx.context(&tree));
    ASSERT_TRUE(act.ActiveerID(fx.ownItem));
    // This edit is still pending when Dupliceer_Act is called; the copy saves it first, as the
    // file check below shows.
    act.zetWaarde(QStringLiteral("strOpm"), QStringLiteral("fase 'twee'")); // saved before the copy
    // The new node's phase number is one more than the argument: with 1 it reads "{2e fase}", with
    // 3 it reads "{4e fase}".
    ASSERT_TRUE(act.Dupliceer_Act(1));
    EXPECT_EQ(col(fx.ownItem, QStringLiteral("strOpm")).toString(), QStringLiteral("fase 'twee'"));
    EXPECT_EQ(actRows(), 6); // the new phase is pending

    // The source node gets " {1e fase}" appended to its text when the first further phase is made.
    EXPECT_EQ(tree.itemByKey(records::keyAct(fx.ownItem))->text, QStringLiteral("Onderhoud bouwkeet {1e fase}"));
    const auto *node = tree.itemByKey(records::kKeyActNew);
    ASSERT_NE(node, nullptr);
    // The new phase's node hangs under the first phase's node, with image 8, foreColor 0 and the
    // source's tag.
    EXPECT_EQ(tree.key(node->parent), records::keyAct(fx.ownItem));
    EXPECT_EQ(node->text, QStringLiteral("{2e fase}"));
    EXPECT_EQ(node->tag, QStringLiteral("0"));
    EXPECT_FALSE(node->bold);
    EXPECT_EQ(node->foreColor, 0);
    EXPECT_EQ(node->image, 8);
    EXPECT_TRUE(node->expanded);

    const qint32 id = saveNew(act);
    ASSERT_NE(id, fx.ownItem);
    // These columns are copied unchanged; the start and end years are not.
    for (const char *column :
         {"lngStort_REF", "lngInrichting_REF", "bytRubriek_REF", "strAct", "bytOptieStart", "bytStartBA",
          "bytOptieEind", "bytEindBA", "bytOptieKosten", "sngKostenTotaal", "bytOptieFreq", "intFreqX", "bytIsQOR",
          "bytCombineer", "bytTypeVervangingsToeslag", "strOpm"})
        EXPECT_EQ(col(id, QLatin1String(column)), col(fx.ownItem, QLatin1String(column))) << column;
    const QVariant null;
    expectInFile(id, {{"intStartRel", null}, {"intStartAbs", null}, {"intEindRel", null}, {"intEindAbs", null}},
                 "years");
    EXPECT_EQ(col(id, QStringLiteral("dtmMut")).toDateTime().date(), QDate::currentDate());
    // Only the copy loses the years.
    EXPECT_EQ(col(fx.ownItem, QStringLiteral("intStartRel")).toInt(), 1); // the source keeps its years
}

TEST_F(ActTest, FirstPhaseIsMarkedOnlyOnce)
{
    // A tree whose first phase still carries the mark, its other phases gone.
    const auto head = tree.find(records::keyAct(fx.ownItem));
    tree.setText(head, QStringLiteral("Onderhoud bouwkeet {1e fase}"));
    clsAct act(fx.context(&tree));
    ASSERT_TRUE(act.ActiveerID(fx.ownItem));
    ASSERT_TRUE(act.Dupliceer_Act(1));
    // The mark is not appended a second time.
    EXPECT_EQ(tree.text(head), QStringLiteral("Onderhoud bouwkeet {1e fase}"));
}

TEST_F(ActTest, FurtherPhaseOfAChecklistItemKeepsItsReference)
{
    clsAct act(fx.context(&tree));
    ASSERT_TRUE(act.ActiveerID(fx.clItem10));
    ASSERT_TRUE(act.Dupliceer_Act(1));
    // The copy of a checklist row keeps tag "1", its checklist reference and its unit costs.
    EXPECT_EQ(tree.itemByKey(records::kKeyActNew)->tag, QStringLiteral("1"));
    const qint32 id = saveNew(act);
    expectInFile(
        id, {{"lngClitem_REF", 10}, {"bytIsQOR", 1}, {"sngKostenPE", 375}, {"strEenheid", QStringLiteral("monster")}},
        "checklist phase");
    // The copy's reference is counted too, so 10 now appears twice.
    EXPECT_EQ(act.strAlleChecklistRefs(), QStringLiteral("|2|10|10|"));
}

TEST_F(ActTest, FourthPhaseLeavesTheFirstPhasesTextAlone)
{
    clsAct act(fx.context(&tree));
    ASSERT_TRUE(act.ActiveerID(fx.phase1));
    // The seeded tree already marks phase1 as the first phase.
    const QString firstText = tree.itemByKey(records::keyAct(fx.phase1))->text;
    ASSERT_EQ(firstText, kPhaseName + QStringLiteral(" {1e fase}"));
    ASSERT_TRUE(act.Dupliceer_Act(3));
    EXPECT_EQ(tree.itemByKey(records::keyAct(fx.phase1))->text, firstText);
    EXPECT_EQ(tree.itemByKey(records::kKeyActNew)->text, QStringLiteral("{4e fase}"));
    // The new phase goes after the existing phases under the first phase's node.
    EXPECT_EQ(tree.childKeys(records::keyAct(fx.phase1)),
              (QStringList{records::keyAct(fx.phase2), records::keyAct(fx.phase3), records::kKeyActNew}));
    saveNew(act);
    // The three seeded phases plus the saved fourth.
    EXPECT_EQ(rowsNamed(kPhaseName), 4);
}

TEST_F(ActTest, FailedPhaseAddsNothing)
{
    // The first phase's node is missing from the tree.
    tree.remove(tree.find(records::keyAct(fx.ownItem)));
    const int nodes = tree.nodeCount();
    {
        clsAct act(fx.context(&tree));
        ASSERT_TRUE(act.ActiveerID(fx.ownItem));
        bool added = true;
        const auto boxes = boxesOf([&] { added = act.Dupliceer_Act(1); });
        EXPECT_FALSE(added);
        ASSERT_EQ(boxes.size(), 1u);
        // One box with the error number; the object stays on ownItem, no node is added, and after
        // release the file still has a single row with the name.
        EXPECT_EQ(boxes[0].msgBox.title, QStringLiteral("Fout 35601"));
        EXPECT_EQ(act.idrAct_ID(), fx.ownItem);
        EXPECT_EQ(tree.nodeCount(), nodes);
    }
    EXPECT_EQ(rowsNamed(QStringLiteral("Onderhoud bouwkeet")), 1);
}

TEST_F(ActTest, FailedSaveOfAPendingNewItemKeepsIt)
{
    // Any insert of a row named 'Nieuwe post' now aborts, so the pending own item cannot be saved.
    fx.execute(QStringLiteral("CREATE TRIGGER blockNew BEFORE INSERT ON tblAct WHEN NEW.strAct='Nieuwe post'"
                              " BEGIN SELECT RAISE(ABORT, 'geblokkeerd'); END"));
    clsAct act(fx.context());
    ASSERT_EQ(act.VoegToe_CustomAct(QStringLiteral("Nieuwe post"), fx.facBoven, 3), QStringLiteral("NEW"));
    bool added = true;
    // Dupliceer_Act has to save the pending item first; that save fails, so no copy is made and
    // one box is shown.
    const auto boxes = boxesOf([&] { added = act.Dupliceer_Act(1); });
    EXPECT_FALSE(added);
    EXPECT_EQ(boxes.size(), 1u);
    // The user's new item is still there, pending, and saved once it can be.
    EXPECT_EQ(act.strActHuidig(), QStringLiteral("Nieuwe post"));
    fx.execute(QStringLiteral("DROP TRIGGER blockNew"));
    EXPECT_TRUE(act.UpdateNu());
    EXPECT_EQ(rowsNamed(QStringLiteral("Nieuwe post")), 1);
}

// ---- renaming and moving to another rubric --------------------------------------

TEST_F(ActTest, RenameChangesEveryPhaseWhicheverIsCurrent)
{
    // The rename runs once from the first phase and once from the last, and it reaches every phase
    // either way.
    for (qint32 current : {fx.phase1, fx.phase3}) {
        // The current id in the name keeps the two rounds apart; the second round starts from the
        // name the first round gave.
        const QString name = QStringLiteral("Toegangsweg 'noord' ") + QString::number(current);
        {
            clsAct act(fx.context());
            ASSERT_TRUE(act.ActiveerID(current));
            const QString before = act.strActHuidig();
            QStringList heard;
            act.voegLuisteraarToe([&](const QString &field) { heard << field; });
            // With no rubric given, the phases keep their rubric and surcharge.
            ASSERT_TRUE(act.pfunHernoemActNaamOfRubriek(name));
            EXPECT_EQ(act.strActHuidig(), name);
            EXPECT_FALSE(heard.isEmpty()); // bound controls learn of the new name
            EXPECT_EQ(rowsNamed(name), 3);
            // The old name is gone from all three rows.
            EXPECT_EQ(rowsNamed(before), 0);
            EXPECT_EQ(act.idrAct_ID(), current);
        }
        // dtmMut stays null because the rename does not stamp it.
        for (qint32 phase : {fx.phase1, fx.phase2, fx.phase3})
            expectInFile(phase,
                         {{"strAct", name},
                          {"bytRubriek_REF", 5},
                          {"bytTypeVervangingsToeslag", 2},
                          {"sngVervangingsToeslagPerc", 6.25},
                          {"dtmMut", QVariant()}},
                         "renamed phase");
    }
    // A row with another name is left alone.
    EXPECT_EQ(col(fx.ownItem, QStringLiteral("strAct")).toString(), QStringLiteral("Onderhoud bouwkeet"));
}

TEST_F(ActTest, RenameKeepsTheSameNameInAnotherFacility)
{
    // A row with the same name and rubric under another facility.
    fx.execute(QStringLiteral("INSERT INTO tblAct (lngStort_REF, lngInrichting_REF, bytRubriek_REF, strAct)"
                              " VALUES (?, ?, 5, ?)"),
               {fx.siteId, fx.facBoven, kPhaseName});
    clsAct act(fx.context());
    ASSERT_TRUE(act.ActiveerID(fx.phase2));
    // The new name differs from the old only in case, and rubric 4 is given.
    ASSERT_TRUE(act.pfunHernoemActNaamOfRubriek(QStringLiteral("vervangen TOEGANGSWEG"), 4));
    EXPECT_EQ(rowsNamed(kPhaseName), 4); // compared without regard to case in the file
    EXPECT_EQ(fx.count(QStringLiteral("SELECT * FROM tblAct WHERE lngInrichting_REF=? AND bytRubriek_REF=4"
                                      " AND strAct='vervangen TOEGANGSWEG'"),
                       {fx.facTerrein}),
              3);
    // The other facility's row keeps rubric 5.
    EXPECT_EQ(
        fx.scalar(QStringLiteral("SELECT bytRubriek_REF FROM tblAct WHERE lngInrichting_REF=?"), {fx.facBoven}).toInt(),
        5);
}

TEST_F(ActTest, MovingToAnotherRubric)
{
    // Each case gives the row made current, its rubric before, the rubric passed (0 for none), and
    // the surcharge type and percentage every phase must hold afterwards.
    struct Case {
        const char *what;
        qint32 item;
        int from, to;
        QVariant type, perc; // of every phase afterwards
    };
    // ownItem gets a percentage so the case that moves it from 4 to 5 can show that it is kept.
    fx.execute(QStringLiteral("UPDATE tblAct SET sngVervangingsToeslagPerc=3 WHERE idrAct_ID=?"), {fx.ownItem});
    const std::vector<Case> cases = {
        {"5 to 4 clears the surcharge", fx.phase2, 5, 4, 0, QVariant()},
        {"4 to 5 leaves it", fx.ownItem, 4, 5, 0, 3},
        {"no rubric given", fx.clItem10, 2, 0, 0, QVariant()},
    };
    for (const Case &c : cases) {
        {
            clsAct act(fx.context());
            ASSERT_TRUE(act.ActiveerID(c.item));
            ASSERT_TRUE(
                act.pfunHernoemActNaamOfRubriek(QStringLiteral("Post ") + QLatin1String(c.what), std::uint8_t(c.to)));
            // With 0 the rubric stays, and the object reads the new values without a reload.
            EXPECT_EQ(act.bytRubriek_REF(), c.to ? c.to : c.from) << c.what;
            EXPECT_EQ(act.waarde(QStringLiteral("sngVervangingsToeslagPerc")).toDouble(), c.perc.toDouble()) << c.what;
        }
        const qint64 rows = fx.count(QStringLiteral("SELECT * FROM tblAct WHERE strAct=?"),
                                     {QStringLiteral("Post ") + QLatin1String(c.what)});
        // Only phase2 has further phases, so three rows carry its new name and the other cases one
        // row each.
        EXPECT_EQ(rows, c.item == fx.phase2 ? 3 : 1) << c.what;
        // A separate read-only connection lists the renamed rows' ids so that each row is checked
        // on its own.
        db::Connection cn;
        cn.Open(fx.dataFile);
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT idrAct_ID FROM tblAct WHERE strAct=?"), cn, db::LockType::ReadOnly,
                {QStringLiteral("Post ") + QLatin1String(c.what)});
        for (; !rs.EOF_(); rs.MoveNext())
            expectInFile(rs.Fields(0).Value().toInt(),
                         {{"bytRubriek_REF", c.to ? c.to : c.from},
                          {"bytTypeVervangingsToeslag", c.type},
                          {"sngVervangingsToeslagPerc", c.perc}},
                         c.what);
    }
}

TEST_F(ActTest, RenameRefusesAnEmptyName)
{
    clsAct act(fx.context());
    ASSERT_TRUE(act.ActiveerID(fx.phase1));
    // Both an empty string and a null variant are refused with the exclamation box, and the rename
    // returns false.
    for (const QVariant &name : {QVariant(QString()), QVariant()}) {
        expectEmptyNameRefused();
        EXPECT_FALSE(act.pfunHernoemActNaamOfRubriek(name, 4));
    }
    // No row is renamed and none leaves rubric 5.
    EXPECT_EQ(rowsNamed(kPhaseName), 3);
    EXPECT_EQ(fx.count(QStringLiteral("SELECT * FROM tblAct WHERE bytRubriek_REF=5")), 3);
}

TEST_F(ActTest, RenameIsWholeOrNotAtAll)
{
    struct Case {
        const char *what;
        QString name;
        bool blockLastPhase;
        long error;
    };
    // A last phase whose update aborts, and a name too long for strAct; in both cases the rename
    // throws platform::Error instead of showing a box.
    const std::vector<Case> cases = {
        {"last phase cannot be saved", QStringLiteral("Nieuwe naam"), true, 0},
        {"name longer than its column", QString(256, QLatin1Char('w')), false, 3163},
    };
    for (const Case &c : cases) {
        if (c.blockLastPhase)
            blockUpdatesOf(fx.phase3);
        {
            clsAct act(fx.context());
            // phase2 is current while the update of phase3 is the one that aborts.
            ASSERT_TRUE(act.ActiveerID(fx.phase2));
            try {
                act.pfunHernoemActNaamOfRubriek(c.name, 4);
                ADD_FAILURE() << c.what << ": no error";
            } catch (const platform::Error &e) {
                if (c.error) {
                    EXPECT_EQ(e.number(), c.error) << c.what;
                    EXPECT_TRUE(e.description().contains(QLatin1String("strAct"))) << e.description().toStdString();
                }
                // Both failures name the rename as their source; only the long name is checked for
                // its number and for naming strAct.
                EXPECT_EQ(e.source(), QStringLiteral("clsAct.pfunHernoemActNaamOfRubriek")) << c.what;
            }
            // Neither the file nor the object holds a part of the change.
            EXPECT_EQ(rowsNamed(kPhaseName), 3) << c.what;
            // The object still reads the old name and rubric, and ActiviteitBestaatAl finds the
            // old name but not the new one.
            EXPECT_EQ(act.strActHuidig(), kPhaseName) << c.what;
            EXPECT_EQ(act.bytRubriek_REF(), 5) << c.what;
            EXPECT_TRUE(act.ActiviteitBestaatAl(kPhaseName, fx.facTerrein)) << c.what;
            EXPECT_FALSE(act.ActiviteitBestaatAl(c.name, fx.facTerrein)) << c.what;
        }
        // Dropped before reading so that the file is back to normal for the next case.
        if (c.blockLastPhase)
            fx.execute(QStringLiteral("DROP TRIGGER block%1").arg(fx.phase3));
        // All three phases keep their name, rubric and surcharge in the file.
        for (qint32 phase : {fx.phase1, fx.phase2, fx.phase3})
            expectInFile(phase,
                         {{"strAct", kPhaseName},
                          {"bytRubriek_REF", 5},
                          {"bytTypeVervangingsToeslag", 2},
                          {"sngVervangingsToeslagPerc", 6.25}},
                         c.what);
    }
}

// ---- deleting -------------------------------------------------------------------

TEST_F(ActTest, DeleteMovesToTheNextOrTheLastRow)
{
    clsAct act(fx.context());
    ASSERT_TRUE(act.ActiveerID(fx.phase2));
    EXPECT_TRUE(act.verwijderAct());
    EXPECT_EQ(col(fx.phase2, QStringLiteral("idrAct_ID")).toString(), QStringLiteral("<no row>"));
    // After the delete, the row that followed, phase3, is current.
    EXPECT_EQ(act.idrAct_ID(), fx.phase3);

    // Deleting the last row makes the row before it current, here clItem2.
    ASSERT_TRUE(act.ActiveerID(fx.clItem10));
    EXPECT_TRUE(act.verwijderAct());
    EXPECT_EQ(act.idrAct_ID(), fx.clItem2); // the new last row
    // Six rows less the two deletions; the reference list loses 10.
    EXPECT_EQ(act.AantalRecords(), 4);
    EXPECT_EQ(actRows(), 4);
    EXPECT_EQ(act.strAlleChecklistRefs(), QStringLiteral("|2|"));
}

TEST_F(ActTest, DeletingAnItemWithAllItsPhases)
{
    // A row with the same name under facBoven, which must survive.
    fx.execute(QStringLiteral("INSERT INTO tblAct (lngStort_REF, lngInrichting_REF, bytRubriek_REF, strAct)"
                              " VALUES (?, ?, 5, ?)"),
               {fx.siteId, fx.facBoven, kPhaseName});
    clsAct act(fx.context());
    ASSERT_TRUE(act.ActiveerID(fx.phase2));
    // A pending edit on a row that is about to be deleted.
    act.zetWaarde(QStringLiteral("strOpm"), QStringLiteral("weg"));
    // The ids come back in phase order.
    EXPECT_EQ(act.verwijderActMetAlleFases(), (QList<qint32>{fx.phase1, fx.phase2, fx.phase3}));
    EXPECT_EQ(fx.count(QStringLiteral("SELECT * FROM tblAct WHERE lngInrichting_REF=? AND strAct=?"),
                       {fx.facTerrein, kPhaseName}),
              0);
    EXPECT_EQ(rowsNamed(kPhaseName), 1); // the same name under another facility stays
    // The object moves to another row of the site, and four rows remain.
    EXPECT_EQ(act.idrAct_ID(), fx.ownItem);
    EXPECT_EQ(act.AantalRecords(), 4);
    EXPECT_FALSE(act.ActiviteitBestaatAl(kPhaseName, fx.facTerrein));
}

TEST_F(ActTest, PhasesWhoseNamesDifferInCaseAreRenamedAndDeletedWithTheirItem)
{
    // The rows of one item as the tree groups them: the name in any case.
    fx.execute(QStringLiteral("UPDATE tblAct SET strAct='vervangen TOEGANGSWEG' WHERE idrAct_ID=?"), {fx.phase2});
    fx.execute(QStringLiteral("UPDATE tblAct SET strAct='VERVANGEN TOEGANGSWEG' WHERE idrAct_ID=?"), {fx.phase3});
    clsAct act(fx.context());
    ASSERT_TRUE(act.ActiveerID(fx.phase1));
    // One rename reaches all three spellings and gives each the exact new spelling, as the COLLATE
    // BINARY count shows.
    ASSERT_TRUE(act.pfunHernoemActNaamOfRubriek(QStringLiteral("Toegangsweg"), 4));
    EXPECT_EQ(fx.count(QStringLiteral("SELECT * FROM tblAct WHERE strAct=? COLLATE BINARY AND bytRubriek_REF=4"),
                       {QStringLiteral("Toegangsweg")}),
              3);
    EXPECT_EQ(act.verwijderActMetAlleFases(), (QList<qint32>{fx.phase1, fx.phase2, fx.phase3}));
    EXPECT_EQ(rowsNamed(QStringLiteral("Toegangsweg")), 0);
}

TEST_F(ActTest, DeletingAnItemWithItsPhasesIsWholeOrNotAtAll)
{
    // Only phase3's delete aborts, so deleting the earlier phases alone would leave a partial
    // item; the checks below expect none of them deleted.
    fx.execute(QStringLiteral("CREATE TRIGGER blockDelete BEFORE DELETE ON tblAct WHEN OLD.idrAct_ID=%1"
                              " BEGIN SELECT RAISE(ABORT, 'geblokkeerd'); END")
                   .arg(fx.phase3));
    clsAct act(fx.context());
    ASSERT_TRUE(act.ActiveerID(fx.phase1));
    QList<qint32> deleted{-1};
    const auto boxes = boxesOf([&] { deleted = act.verwijderActMetAlleFases(); });
    // An empty list reports the failure, along with one box titled with the error number.
    EXPECT_TRUE(deleted.isEmpty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].msgBox.title.startsWith(QLatin1String("Fout "))) << boxes[0].msgBox.title.toStdString();
    EXPECT_EQ(rowsNamed(kPhaseName), 3);
    // The object still counts six rows, stays on phase1 and can still activate phase2.
    EXPECT_EQ(act.AantalRecords(), 6);
    EXPECT_EQ(act.idrAct_ID(), fx.phase1);
    EXPECT_TRUE(act.ActiveerID(fx.phase2));
}

TEST_F(ActTest, DeletingTheOnlyRowLeavesNoCurrentRow)
{
    // The other site gets a single row.
    fx.execute(QStringLiteral("INSERT INTO tblAct (lngStort_REF, strAct) VALUES (?, 'Enige')"), {fx.otherSiteId});
    // The object starts on its only row without a call to ActiveerID.
    clsAct act(fx.context(nullptr, fx.otherSiteId));
    EXPECT_TRUE(act.verwijderAct());
    // After the only row is deleted there is no current row and nothing to count.
    EXPECT_FALSE(act.heeftHuidigeRij());
    EXPECT_EQ(act.AantalRecords(), 0);
    EXPECT_EQ(fx.count(QStringLiteral("SELECT * FROM tblAct WHERE lngStort_REF=?"), {fx.otherSiteId}), 0);
}

TEST_F(ActTest, DeletingAPendingNewItemWritesNothing)
{
    clsAct act(fx.context());
    // The own item is only pending here.
    act.VoegToe_CustomAct(QStringLiteral("Toch niet"), fx.facBoven, 2);
    // Deleting it drops the pending row: nothing reaches the file, the save has nothing to do and
    // the counts stay at six.
    EXPECT_TRUE(act.verwijderAct());
    EXPECT_TRUE(act.UpdateNu());
    EXPECT_EQ(act.AantalRecords(), 6);
    EXPECT_EQ(actRows(), 6);
}

TEST_F(ActTest, FailedDeleteIsReportedAndKeepsTheRow)
{
    // Every delete in tblAct aborts.
    fx.execute(QStringLiteral(
        "CREATE TRIGGER blockDelete BEFORE DELETE ON tblAct BEGIN SELECT RAISE(ABORT, 'geblokkeerd'); END"));
    clsAct act(fx.context());
    ASSERT_TRUE(act.ActiveerID(fx.ownItem));
    bool deleted = true;
    // One critical box titled with the error number; the call returns false and the object stays
    // on ownItem.
    const auto boxes = boxesOf([&] { deleted = act.verwijderAct(); });
    EXPECT_FALSE(deleted);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].msgBox.icon, ui::Icon::Critical);
    EXPECT_TRUE(boxes[0].msgBox.title.startsWith(QLatin1String("Fout "))) << boxes[0].msgBox.title.toStdString();
    EXPECT_EQ(act.idrAct_ID(), fx.ownItem);
    EXPECT_EQ(actRows(), 6);
}

// ---- checklist references ---------------------------------------------------------

TEST_F(ActTest, ChecklistReferencesAndChecklistFacilities)
{
    clsAct act(fx.context());
    ASSERT_TRUE(act.ActiveerID(fx.ownItem));
    // Only rows with IsQOR set are listed, here the seeded checklist rows 2 and 10.
    EXPECT_EQ(act.strAlleChecklistRefs(), QStringLiteral("|2|10|"));
    // A facility counts when it holds a listed checklist row: facTerrein and facPeil do, facKeet
    // and facBoven do not.
    EXPECT_TRUE(act.IsQORvoorziening(fx.facTerrein));
    EXPECT_TRUE(act.IsQORvoorziening(fx.facPeil));
    EXPECT_FALSE(act.IsQORvoorziening(fx.facKeet));
    EXPECT_FALSE(act.IsQORvoorziening(fx.facBoven));

    // A checklist item whose item left the version (bytIsQOR 0) no longer counts.
    act.ActiveerID(fx.clItem10);
    // Once IsQOR 0 is saved, the row drops out of both the list and the facility check.
    act.LetbytIsQOR(0);
    act.UpdateNu();
    EXPECT_EQ(act.strAlleChecklistRefs(), QStringLiteral("|2|"));
    EXPECT_FALSE(act.IsQORvoorziening(fx.facPeil));
    EXPECT_EQ(act.idrAct_ID(), fx.clItem10); // the scans do not move

    // An own item gets no reference.
    clsAct own(fx.context(nullptr, fx.otherSiteId));
    // Added and saved in the empty other site; the own item leaves the list at its separator.
    own.VoegToe_CustomAct(QStringLiteral("Eigen post"), fx.facBoven, 6);
    own.UpdateNu();
    EXPECT_EQ(own.strAlleChecklistRefs(), QStringLiteral("|"));
}

} // namespace
