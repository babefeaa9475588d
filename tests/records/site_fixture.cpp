/*
 * Builds a private copy of the test data file, with two sites, the facilities of the first site
 * and their cost items, and gives the record tests helpers that read and change that file
 * directly. scalar, count and execute each open their own connection to dataFile, so a test sees
 * what the code under test actually wrote, not what that code holds in memory. context() gives the
 * class under test its connection strings, site, checklist version and node colours. fillTree lays
 * the file's facilities and items into a MemorySiteTree, one level per kind: category, facility,
 * cost item, phase. expectInvalidUseOfNull checks that getters fail with the right error on null
 * columns.
 */
#include "site_fixture.h"

#include "records/site_tree.h"
#include "support/test_paths.h"

#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace testsupport {

namespace {
// Reads one column of an active checklist item of checklist 3. The column name is spliced into the
// SQL while the item id is bound, so the fixture items carry the checklist's own wording.
QString checklistText(const QString &column, int item)
{
    db::Connection cn;
    cn.Open(checklistFile());
    db::Recordset rs;
    rs.Open(
        QStringLiteral("SELECT %1 FROM tblCLitem WHERE lngCLitem_ID=? AND intCL_REF=3 AND blnActief<>0").arg(column),
        cn, db::LockType::ReadOnly, {item});
    return rs.Fields(0).Value().toString();
}
} // namespace

// The TemplateCopy base supplies dataFile, the copied file that every helper below opens.
SiteFixture::SiteFixture() : TemplateCopy(QStringLiteral("dbQORdata_test.mdb"))
{
    SiteBuilder file(dataFile);
    // Both sites share these fields and differ only in their name, which merged adds.
    const Fields site{{"intStortType", 1},
                      {"bytProv_REF", 0},
                      {"sngRentePerc", 5.06},
                      {"sngInflPerc", 2},
                      {"dtmAanvangNazorg", QStringLiteral("2030-01-01 00:00:00")},
                      {"bytBedrijfsGebonden", 1},
                      {"bytObjectGebonden", 1},
                      {"intCL_REF", 3},
                      {"intJaarPrijsPeil", 2008}};
    siteId = file.site(merged(site, {{"strStortNaam", QStringLiteral("Stort 't Veld")}}));
    otherSiteId = file.site(merged(site, {{"strStortNaam", QStringLiteral("De Kuil")}}));

    // The categories 1, 2, 3 and 7 give the order and the names that the clsVoorz tests expect.
    facTerrein = file.facility(siteId, 1, QStringLiteral("Terrein en hekwerk"));
    facBoven = file.facility(siteId, 2, QStringLiteral("Bovenafdichting"));
    facPeil = file.facility(siteId, 3, QStringLiteral("Peilbuizen"));
    facKeet = file.facility(siteId, 7, QStringLiteral("Bouwkeet 't Hoekje"));

    // Own items from a relative start to a relative end, every 10 years.
    const auto own = [](const QString &naam, int rubriek, int start, int eind, double kosten, const QVariant &toeslag,
                        const QVariant &toeslagPerc, const QVariant &opm) {
        // Start and end are relative years (end option 2), with frequency option 3 every 10 years;
        // the surcharge fields and the remark are passed in, so the cabin's item can leave them
        // null.
        return testsupport::ownItem(naam, {{"bytRubriek_REF", rubriek},
                                           {"intStartRel", start},
                                           {"intStartAbs", QVariant()},
                                           {"bytOptieEind", 2},
                                           {"intEindRel", eind},
                                           {"sngKostenTotaal", kosten},
                                           {"bytOptieFreq", 3},
                                           {"intFreqX", 10},
                                           {"bytTypeVervangingsToeslag", toeslag},
                                           {"sngVervangingsToeslagPerc", toeslagPerc},
                                           {"strOpm", opm}});
    };
    const QString weg = QStringLiteral("Vervangen toegangsweg");
    // Three items of the same name, covering years 1–10, 11–20 and 21–30; sorted by name and id,
    // they form one head with two further phases in fillTree.
    phase1 = file.item(siteId, facTerrein, own(weg, 5, 1, 10, 20000.0, 2, 6.25, QStringLiteral("eerste fase")));
    phase2 = file.item(siteId, facTerrein, own(weg, 5, 11, 20, 15000.0, 2, 6.25, QStringLiteral("tweede fase")));
    phase3 = file.item(siteId, facTerrein, own(weg, 5, 21, 30, 10000.0, 2, 6.25, QStringLiteral("derde fase")));
    ownItem = file.item(siteId, facKeet,
                        own(QStringLiteral("Onderhoud bouwkeet"), 4, 1, 30, 500.0, 0, QVariant(), QVariant()));

    // Checklist items of version 3, named as the checklist names them.
    const auto fromChecklist = [](int item, int rubriek, const Fields &changes) {
        // bytIsQOR 1 and lngClitem_REF tie the item to the checklist; merged lets each case's
        // changes override these defaults.
        return testsupport::ownItem(
            checklistText(QStringLiteral("strOmschrijving"), item),
            merged({{"bytRubriek_REF", rubriek}, {"bytIsQOR", 1}, {"lngClitem_REF", item}}, changes));
    };
    // Item 2 uses cost option 2: a single total of 1750, with the per-unit fields null.
    clItem2 = file.item(siteId, facTerrein,
                        fromChecklist(2, 4,
                                      {{"bytOptieKosten", 2},
                                       {"sngKostenTotaal", 1750.0},
                                       {"sngKostenPE", QVariant()},
                                       {"strEenheid", QVariant()},
                                       {"sngAantal", QVariant()},
                                       {"bytOptieFreq", 3},
                                       {"intFreqX", 7}}));
    // Item 10 uses cost option 3: 375 per "monster", 12 of them, with the total null.
    clItem10 = file.item(siteId, facPeil,
                         fromChecklist(10, 2,
                                       {{"bytOptieKosten", 3},
                                        {"sngKostenTotaal", QVariant()},
                                        {"sngKostenPE", 375.0},
                                        {"strEenheid", QStringLiteral("monster")},
                                        {"sngAantal", 12.0},
                                        {"bytOptieFreq", 2},
                                        {"intFreqX", 3}}));

    // The years are inserted out of order, so only a query that sorts gives them by year.
    file.forecast(otherSiteId, 2011, 150);
    file.forecast(otherSiteId, 2010, 100);
    file.forecast(otherSiteId, 2012, 200);
}

records::Context SiteFixture::context(records::SiteTree *tree, qint32 site) const
{
    records::Context ctx;
    ctx.gstrConnData = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + dataFile;
    ctx.gstrConnCL = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + checklistFile()
                     + QStringLiteral(";Mode=Read");
    // A negative site picks the main site; any other value is used as given, as the tests do with
    // otherSiteId.
    ctx.glngStortID = site < 0 ? siteId : site;
    ctx.gintCL_ID = kChecklistVersion;
    ctx.glngKleurVoorz = 16384;
    ctx.glngKleurAct = 128;
    // The tree may be null; the class then has no tree to update.
    ctx.boom = tree;
    return ctx;
}

// Returns the first column of the first row. On an empty result it returns the marker text, which
// gives 0 through toInt or toLongLong.
QVariant SiteFixture::scalar(const QString &sql, const QVariantList &params) const
{
    db::Connection cn;
    cn.Open(dataFile);
    db::Recordset rs;
    rs.Open(sql, cn, db::LockType::ReadOnly, params);
    if (rs.EOF_())
        return QStringLiteral("<no row>");
    return rs.Fields(0).Value();
}

int SiteFixture::textWidth(const QString &table, const QString &column) const
{
    // Reads the CREATE TABLE text that SQLite keeps for the table.
    const QString sql =
        scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=?"), {table}).toString();
    // For example, with "strObject VARCHAR(100)" in that text the result is 100. The \b keeps a
    // longer column name that ends in the same letters from matching, and a missing column or
    // width gives 0.
    const QRegularExpression re(QStringLiteral("\\b%1\\s+VARCHAR\\((\\d+)\\)").arg(column),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(sql);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

qint64 SiteFixture::count(const QString &sql, const QVariantList &params) const
{
    // Wrapping the query lets tests pass a plain SELECT *; the parameters bind to the inner query.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(")"), params).toLongLong();
}

void SiteFixture::execute(const QString &sql, const QVariantList &params) const
{
    db::Connection cn;
    cn.Open(dataFile);
    cn.Execute(sql, params);
}

void SiteFixture::fillTree(records::MemorySiteTree &tree) const
{
    using records::ZetNodeEigenschappen;
    // The category nodes must come first, because each facility node is added under the key of its
    // category.
    tree.voegCategorieKnopenToe();
    db::Connection cn;
    cn.Open(dataFile);
    db::Recordset inr;
    // Facilities come by name across the whole site, and each is appended under its own category
    // node.
    inr.Open(QStringLiteral("SELECT * FROM tblInrichting WHERE lngStort_REF=? ORDER BY strObject"), cn,
             db::LockType::ReadOnly, {siteId});
    for (; !inr.EOF_(); inr.MoveNext()) {
        const int id = inr.Fields(QStringLiteral("idrInrichting_ID")).Value().toInt();
        const auto node =
            tree.addChild(records::keyObjectCat(inr.Fields(QStringLiteral("bytObjectCat_REF")).Value().toInt()));
        ZetNodeEigenschappen(tree, node, inr.Fields(QStringLiteral("strObject")).Value().toString(),
                             records::keyInrichting(id), QStringLiteral("?"), false, 16384, records::kImageVoorziening,
                             true);
        db::Recordset act;
        // Sorting by name and then id puts equal names next to each other, with the lowest id
        // first, and that one becomes the head.
        act.Open(QStringLiteral("SELECT * FROM tblAct WHERE lngInrichting_REF=? ORDER BY strAct, idrAct_ID"), cn,
                 db::LockType::ReadOnly, {id});
        QString previous = QStringLiteral("!#^$^!!@*!|!");
        // head is the id of the first item of the current name; phase counts the items of that
        // name seen so far.
        int head = 0, phase = 0;
        for (; !act.EOF_(); act.MoveNext()) {
            const QString name = act.Fields(QStringLiteral("strAct")).Value().toString();
            const int actId = act.Fields(QStringLiteral("idrAct_ID")).Value().toInt();
            const QString tag = act.Fields(QStringLiteral("bytIsQOR")).Value().toString();
            // A new name gets a node under the facility, with the item's rubriek as its image and
            // bytIsQOR as its tag.
            if (name != previous) {
                previous = name;
                head = actId;
                phase = 1;
                const auto n = tree.addChild(records::keyInrichting(id));
                ZetNodeEigenschappen(tree, n, name, records::keyAct(actId), tag, false, 128,
                                     act.Fields(QStringLiteral("bytRubriek_REF")).Value().toInt(), true);
            } else {
                // On the second item of a name, the head is relabelled "{1e fase}" once. This item
                // and later ones go under the head as "{2e fase}", "{3e fase}" and so on; for
                // example, the three road phases give a head "Vervangen toegangsweg {1e fase}"
                // with two children.
                if (phase == 1) {
                    const auto h = tree.find(records::keyAct(head));
                    tree.setText(h, name + QStringLiteral(" {1e fase}"));
                }
                ++phase;
                const auto n = tree.addChild(records::keyAct(head));
                ZetNodeEigenschappen(tree, n, QStringLiteral("{") + QString::number(phase) + QStringLiteral("e fase}"),
                                     records::keyAct(actId), tag, false, 0, records::kImageFase, true);
            }
        }
    }
}

// Each read must throw platform::Error 94, with a description containing the column and a source
// beginning with sourcePrefix. A read that returns normally counts as a failure, named by its
// column.
void expectInvalidUseOfNull(const std::vector<ColumnRead> &reads, const QString &sourcePrefix)
{
    for (const auto &[column, read] : reads) {
        try {
            read();
            ADD_FAILURE() << column << ": no error";
        } catch (const platform::Error &e) {
            EXPECT_EQ(e.number(), 94) << column;
            EXPECT_TRUE(e.description().contains(QLatin1String(column))) << e.description().toStdString();
            EXPECT_TRUE(e.source().startsWith(sourcePrefix)) << e.source().toStdString();
        }
    }
}

} // namespace testsupport
