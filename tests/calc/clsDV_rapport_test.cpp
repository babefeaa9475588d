// The report interface of a calculated object: the report view in its three
// sort orders, the texts of every row, group labels and totals, and the
// checklist conformity of rows and general costs.

#include "calc/clsDV.h"

#include "calc_fixture.h"
#include "support/item_at.h"
#include "support/scripted_dialogs_fixture.h"

#include "platform/core/error.h"
#include "platform/text/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace {

using calc::clsDV;
using calctest::CalcFixture;
using calctest::ownItem;
using testsupport::itemAt;
using testsupport::lastItem;

// Fixture for the report tests. Each TEST_F gets a new object and so a new CalcFixture data set,
// which means items added or deleted in one test never reach another. The scripted dialogs base
// lets a test declare a message box before the call that must show it.
class DVRapportTest : public testsupport::ScriptedDialogsTest {
protected:
    // Builds a report in the order the rows need: bind to the site with the rates -9 (the site's
    // own interest and inflation), calculate every item, open the view of cost items and only then
    // choose the sort field. The run is checked with EXPECT rather than ASSERT so that a failed
    // calculation still hands back the object for the test to inspect.
    std::unique_ptr<clsDV> report(qint32 site, const QString &sortering)
    {
        auto dv = std::make_unique<clsDV>(fx.context(site));
        dv->initializeDV(site, -9, -9);
        EXPECT_TRUE(dv->BerekenAlles());
        dv->rapOpenActRecordset();
        // The field name is given in upper case in one test and in mixed case in others, and both
        // give the same rubric groups and labels.
        dv->rapSorteerVeldNaam(sortering);
        return dv;
    }
    // The site's facility "Terrein".
    qint32 terrein(qint32 site)
    {
        // Filters on the site as well as the name, so the id belongs to the given site's facility;
        // the foreign-item test then deliberately hangs an item of Beta under Alfa's facility.
        return fx
            .scalar(QStringLiteral("SELECT idrInrichting_ID FROM tblInrichting WHERE strObject='Terrein'"
                                   " AND lngStort_REF=?"),
                    {site})
            .toInt();
    }

    CalcFixture fx;
};

// Checks every text column of the rubric-sorted view against the strings as the report prints
// them, then the first row's other fields, the group totals and the errors for keys outside the
// groups.
TEST_F(DVRapportTest, RowTextsByRubric)
{
    auto dv = report(fx.alfa, QStringLiteral("BYTRUBRIEK_REF"));
    struct Row {
        QString naam, groep, start, aanleg, eind, prijs, freq, ncw;
    };
    // The array order is the expected row order. The combined item prints "zie combinatiepost" and
    // an NCW of 0, because a combined item counts nothing of its own.
    const Row rows[] = {
        {"Maaien", "Instandhouden", "1", "", "oo", "€ 1.000,00", "2x per jr", "121413,3"},
        {"Zettingsmetingen", "Controlemetingen", "1 (2028)", "", "10 (2040)", "€ 1.200,00", "1x per jr", "18089,72"},
        {"Controlemetingen grondwater", "Controlemetingen", "-", "-", "-", "zie combinatiepost", "-", "0"},
        {"Inspectie peilbuizen", "Inspecties", "nvt (2030)", "", "- (2030)", "€ 800,00", "eenm.", "0"},
        {"Onderhoud hekwerk en poort", "Onderhoud", "1 (2031)", "", "16 (2050)", "10% x€ 20.000 = € 2.000",
         "1x per 5 jr", "11162,31"},
        {"Vervangen afdeklaag", "Vervanging", "14", "naz.jr. 10", "34", "100 x € 25,00/m2 = € 2.500", "1x per 10 jr",
         "6866,881"},
        {"Opruimen", "Overig", "3", "", "-", "€ 5.000,00", "eenm.", "8183,891"},
    };
    // ASSERT rather than EXPECT, because the loop below indexes the array by row number and would
    // run past its end if the view held more rows.
    ASSERT_EQ(dv->rapAantalRijen(), qint32(std::size(rows)));
    for (qint32 i = 0; i < dv->rapAantalRijen(); ++i) {
        const Row &r = rows[i];
        SCOPED_TRACE(r.naam.toStdString());
        // rapRegel takes the row number in view order and returns that row's texts and its item's
        // result as a value, so the asserts below read a copy.
        const calc::DVRapportRegel regel = dv->rapRegel(i);
        EXPECT_EQ(regel.Kostenpost(), r.naam);
        EXPECT_EQ(regel.SorteerVeldwaardeString(), r.groep);
        EXPECT_EQ(regel.Tstart(), r.start);
        EXPECT_EQ(regel.KalJaarAanlegBA(), r.aanleg);
        EXPECT_EQ(regel.Teind(), r.eind);
        EXPECT_EQ(regel.PrijsPerKeer(), r.prijs);
        EXPECT_EQ(regel.Freq(), r.freq);
        EXPECT_EQ(regel.NCW(), r.ncw);
    }

    const calc::DVRapportRegel eerste = dv->rapRegel(0);
    EXPECT_EQ(eerste.ObjectCat(), QStringLiteral("Algemeen"));
    EXPECT_EQ(eerste.ObjectCat_ID(), QStringLiteral("1"));
    EXPECT_EQ(eerste.Voorz(), QStringLiteral("Terrein"));
    EXPECT_EQ(eerste.SorteerVeldwaardeID(), 1);
    // The factor times the price per outlay gives the row's NCW: 121,4133 × € 1.000 ≈ 121413,3.
    EXPECT_EQ(eerste.NCWFactorX(), QStringLiteral("121,4133"));
    // The share is taken of the target fund without risk fund and printed to one decimal in
    // brackets: 121413,26 / 1620407,875 ≈ 0,0749, shown as "(7,5%)".
    EXPECT_EQ(dv->rapPercVanDV(121413.2578125f), QStringLiteral("(7,5%)"));
    // FractieVanTotaalDV is the same share as a bare float fraction, with no rounding and no text.
    EXPECT_FLOAT_EQ(eerste.FractieVanTotaalDV(), 121413.2578125f / 1620407.875f);
    // Rubric 1 holds only Maaien and rubric 6 only Opruimen, so each group total equals that one
    // row's NCW.
    EXPECT_FLOAT_EQ(dv->rapTotaalPerSorteerveld(1).toFloat(), 121413.2578125f);
    EXPECT_FLOAT_EQ(dv->rapTotaalPerSorteerveld(6).toFloat(), 8183.89111328125f);
    // The expression evaluates to 90; the count comes from the calculation, not from the seven
    // rows of the view.
    EXPECT_EQ(dv->AantalDVtabelRegels(), 3 * 7 + 3 * 3 + 60);
    // A key outside the groups is the caller's error, reported as such.
    for (std::uint8_t sleutel : {std::uint8_t(0), std::uint8_t(7)}) {
        // The call must throw; returning an invalid or zero total instead would reach ADD_FAILURE.
        try {
            dv->rapTotaalPerSorteerveld(sleutel);
            ADD_FAILURE() << "no error for key " << int(sleutel);
        } catch (const platform::Error &e) {
            // The error carries the number 9 for both keys, the one just below the groups and the
            // one just above them.
            EXPECT_EQ(e.number(), 9);
        }
    }

    // Another field name is kept but neither sorts nor labels.
    dv->rapSorteerVeldNaam(QStringLiteral("strAct"));
    // No group label at all for a field that is not one of the three sort fields, not even the
    // rubric label of the order the view still has.
    EXPECT_EQ(dv->rapRegel(0).SorteerVeldwaardeString(), QString());
    // The totals of the earlier rubric groups are no longer given once another field name is set;
    // an invalid QVariant comes back instead.
    EXPECT_FALSE(dv->rapTotaalPerSorteerveld(1).isValid());
}

// Runs the same site in the category order and the conformity order and checks the row order, the
// first and last labels and the group totals.
TEST_F(DVRapportTest, SortOrdersAndGroups)
{
    auto perCat = report(fx.alfa, QStringLiteral("bytObjectCat_REF"));
    QStringList namen, groepen;
    for (qint32 i = 0; i < perCat->rapAantalRijen(); ++i) {
        const calc::DVRapportRegel regel = perCat->rapRegel(i);
        namen << regel.Kostenpost();
        groepen << regel.SorteerVeldwaardeString();
    }
    // Within a category the rows keep rubric order: Maaien (rubric 1), Zettingsmetingen (2),
    // Onderhoud hekwerk (4), and then category 2 and category 3.
    EXPECT_EQ(namen, QStringList({"Maaien", "Zettingsmetingen", "Onderhoud hekwerk en poort", "Vervangen afdeklaag",
                                  "Controlemetingen grondwater", "Inspectie peilbuizen", "Opruimen"}));
    EXPECT_EQ(itemAt(groepen, 0), QStringLiteral("Algemeen"));
    EXPECT_EQ(lastItem(groepen), QStringLiteral("Grondwatermonitoringssysteem"));
    // Category 1 adds Maaien, Zettingsmetingen and Onderhoud hekwerk: 121413,26 + 18089,72 +
    // 11162,31 = 150665,29.
    EXPECT_FLOAT_EQ(perCat->rapTotaalPerSorteerveld(1).toFloat(), 150665.28125f);

    // Conformity: outside the criteria first, then within, then own items.
    auto perQOR = report(fx.alfa, QStringLiteral("bytIsQOR"));
    namen.clear();
    groepen.clear();
    for (qint32 i = 0; i < perQOR->rapAantalRijen(); ++i) {
        const calc::DVRapportRegel regel = perQOR->rapRegel(i);
        namen << regel.Kostenpost();
        groepen << regel.SorteerVeldwaardeString();
    }
    // Within one code the rows fall by category and then by rubric, which is why Vervangen
    // afdeklaag (category 2) comes before Inspectie peilbuizen (category 3) despite its higher
    // rubric.
    EXPECT_EQ(namen, QStringList({"Controlemetingen grondwater", "Onderhoud hekwerk en poort", "Maaien",
                                  "Zettingsmetingen", "Vervangen afdeklaag", "Inspectie peilbuizen", "Opruimen"}));
    EXPECT_EQ(itemAt(groepen, 0), QStringLiteral("Checklistposten, niet conform criteria"));
    EXPECT_EQ(itemAt(groepen, 1), QStringLiteral("Checklistposten"));
    EXPECT_EQ(itemAt(groepen, 2), QStringLiteral("Door gebruiker gedefinieerd"));
    // Here the keys are the stored codes starting at 0. Key 0, the own items, adds 121413,26 +
    // 18089,72 + 6866,88 + 0 + 8183,89 = 154553,75; key 1 holds only the hekwerk row.
    EXPECT_FLOAT_EQ(perQOR->rapTotaalPerSorteerveld(0).toFloat(), 154553.75f);
    EXPECT_FLOAT_EQ(perQOR->rapTotaalPerSorteerveld(1).toFloat(), 11162.3125f);
}

// An item added after the calculation stands in the view without a result:
// its row says so and shows the result of the row read before it.
TEST_F(DVRapportTest, AnItemAddedAfterTheCalculationShowsTheResultReadBeforeIt)
{
    // Built by hand rather than through report(), because the new item has to be inserted between
    // the calculation and the opening of the view.
    clsDV dv(fx.context(fx.alfa));
    dv.initializeDV(fx.alfa, -9, -9);
    ASSERT_TRUE(dv.BerekenAlles());
    // An own item in rubric 1 under Alfa's Terrein, so in rubric order it stands at row 1, right
    // after Maaien.
    const qint32 nieuw = fx.item(fx.alfa, terrein(fx.alfa), ownItem(QStringLiteral("Zaaien"), {{"bytRubriek_REF", 1}}));
    dv.rapOpenActRecordset();
    dv.rapSorteerVeldNaam(QStringLiteral("bytRubriek_REF"));
    // Reading row 0 first makes Maaien's result the active one.
    EXPECT_EQ(dv.rapRegel(0).NCW(), QStringLiteral("121413,3"));
    // Declared before the read of row 1: the item has no result in the run, and the box title
    // names the site.
    script.expectMsgBox(ui::Icon::Critical, QStringLiteral("Fout in rapActiveerDV_ID Alfa"),
                        QStringLiteral("Doelvermogen-ID %1 niet gevonden.").arg(nieuw));
    const calc::DVRapportRegel regel = dv.rapRegel(1);
    EXPECT_EQ(regel.Act_ID(), nieuw);
    EXPECT_EQ(regel.NCW(), QStringLiteral("121413,3"));
}

// Each row of the view reads its own cost item and that item's result,
// whatever the order the rows are read in; a row whose item was not
// calculated (its facility belongs to the site, the item itself to another)
// shows the result activated before it, after a box, and past the last row
// reading fails as reading beyond the end of a recordset does.
TEST_F(DVRapportTest, EachRowOfTheViewReadsItsOwnItemInAnyOrder)
{
    // A Beta item under Alfa's facility: Alfa's view lists it, but Alfa's run never calculates it.
    const qint32 vreemd =
        fx.item(fx.beta, terrein(fx.alfa), ownItem(QStringLiteral("Zaaien"), {{"bytRubriek_REF", 1}}));
    // Expected values of one item. cat, rubriek and isQOR are the keys the three sort orders group
    // by, and each also indexes the label lists below.
    struct Post {
        qint32 id;
        const char *naam, *voorz;
        int cat, rubriek, isQOR, combineer;
        const char *aanleg, *prijs, *freq;
        // From the item's result; none for the item not calculated.
        const char *start, *eind, *ncw;
    };
    const Post posten[] = {
        {fx.aMaaien, "Maaien", "Terrein", 1, 1, 0, 0, "", "€ 1.000,00", "2x per jr", "1", "oo", "121413,3"},
        {vreemd, "Zaaien", "Terrein", 1, 1, 0, 0, "", "€ 1.000,00", "1x per jr", nullptr, nullptr, nullptr},
        {fx.aZetting, "Zettingsmetingen", "Terrein", 1, 2, 0, 0, "", "€ 1.200,00", "1x per jr", "1 (2028)", "10 (2040)",
         "18089,72"},
        {fx.aGecombineerd, "Controlemetingen grondwater", "Peilbuizen", 3, 2, 2, 1, "-", "zie combinatiepost", "-", "-",
         "-", "0"},
        {fx.aInspectie, "Inspectie peilbuizen", "Peilbuizen", 3, 3, 0, 0, "", "€ 800,00", "eenm.", "nvt (2030)",
         "- (2030)", "0"},
        {fx.aHekwerk, "Onderhoud hekwerk en poort", "Terrein", 1, 4, 1, 0, "", "10% x€ 20.000 = € 2.000", "1x per 5 jr",
         "1 (2031)", "16 (2050)", "11162,31"},
        {fx.aAfdeklaag, "Vervangen afdeklaag", "Bovenafdichting", 2, 5, 0, 0, "naz.jr. 10",
         "100 x € 25,00/m2 = € 2.500", "1x per 10 jr", "14", "34", "6866,881"},
        {fx.aOpruimen, "Opruimen", "Peilbuizen", 3, 6, 0, 0, "", "€ 5.000,00", "eenm.", "3", "-", "8183,891"},
    };
    // Indexed by category id; index 0 is unused.
    const QStringList categorieen = {QString(), "Algemeen", "Bovenafdichting", "Grondwatermonitoringssysteem"};
    // One sort order: the field name, a pointer to the Post member that gives the group key, the
    // labels by key and the expected order of names.
    struct Sortering {
        const char *veld;
        int Post::*sleutel;
        QStringList groepen; // by key
        QStringList volgorde;
    };
    const Sortering sorteringen[] = {
        {"bytRubriek_REF",
         &Post::rubriek,
         {QString(), "Instandhouden", "Controlemetingen", "Inspecties", "Onderhoud", "Vervanging", "Overig"},
         {"Maaien", "Zaaien", "Zettingsmetingen", "Controlemetingen grondwater", "Inspectie peilbuizen",
          "Onderhoud hekwerk en poort", "Vervangen afdeklaag", "Opruimen"}},
        {"bytObjectCat_REF",
         &Post::cat,
         categorieen,
         {"Maaien", "Zaaien", "Zettingsmetingen", "Onderhoud hekwerk en poort", "Vervangen afdeklaag",
          "Controlemetingen grondwater", "Inspectie peilbuizen", "Opruimen"}},
        {"bytIsQOR",
         &Post::isQOR,
         {"Door gebruiker gedefinieerd", "Checklistposten", "Checklistposten, niet conform criteria"},
         {"Controlemetingen grondwater", "Onderhoud hekwerk en poort", "Maaien", "Zaaien", "Zettingsmetingen",
          "Vervangen afdeklaag", "Inspectie peilbuizen", "Opruimen"}},
    };
    // A name missing from the table throws, so a typo in an order list fails the test instead of
    // checking the wrong row.
    auto post = [&](const QString &naam) -> const Post & {
        for (const Post &p : posten)
            if (naam == QLatin1String(p.naam))
                return p;
        throw std::logic_error("no such item in the table");
    };
    for (const Sortering &s : sorteringen) {
        SCOPED_TRACE(s.veld);
        auto dv = report(fx.alfa, QString::fromLatin1(s.veld));
        // The run counts the seven items it calculated while the view shows eight rows; the
        // difference is the foreign item.
        ASSERT_EQ(dv->lngAantalRecords, 7);
        ASSERT_EQ(dv->rapAantalRijen(), s.volgorde.size());
        // The rows are read from the last to the first.
        const Post *vorige = nullptr;
        // Going backwards, the row read just before a given row is the one after it in view order,
        // so the foreign item shows its next row's result.
        for (qint32 i = dv->rapAantalRijen() - 1; i >= 0; --i) {
            const Post &p = post(s.volgorde[i]);
            SCOPED_TRACE(p.naam);
            // The box is expected only for the foreign item; every other read must show none.
            if (p.id == vreemd)
                script.expectMsgBox(ui::Icon::Critical, QStringLiteral("Fout in rapActiveerDV_ID Alfa"),
                                    QStringLiteral("Doelvermogen-ID %1 niet gevonden.").arg(vreemd));
            const calc::DVRapportRegel regel = dv->rapRegel(i);
            EXPECT_EQ(regel.Act_ID(), p.id);
            EXPECT_EQ(regel.Kostenpost(), QString::fromUtf8(p.naam));
            EXPECT_EQ(regel.Voorz(), QString::fromUtf8(p.voorz));
            EXPECT_EQ(regel.ObjectCat(), categorieen[p.cat]);
            EXPECT_EQ(regel.ObjectCat_ID(), QString::number(p.cat));
            EXPECT_EQ(regel.Rubriek(), p.rubriek);
            EXPECT_EQ(regel.Combineer(), p.combineer);
            EXPECT_EQ(regel.KalJaarAanlegBA(), QString::fromUtf8(p.aanleg));
            EXPECT_EQ(regel.PrijsPerKeer(), QString::fromUtf8(p.prijs));
            EXPECT_EQ(regel.Freq(), QString::fromUtf8(p.freq));
            // p.*s.sleutel picks the category, rubric or code member, depending on the current
            // sort order.
            EXPECT_EQ(regel.SorteerVeldwaardeID(), p.*s.sleutel);
            EXPECT_EQ(regel.SorteerVeldwaardeString(), s.groepen[p.*s.sleutel]);
            // For these rows rapIsQOR gives back the stored code of the row's item.
            EXPECT_EQ(dv->rapIsQOR(regel), p.isQOR);
            if (p.ncw) {
                EXPECT_EQ(regel.Tstart(), QString::fromUtf8(p.start));
                EXPECT_EQ(regel.Teind(), QString::fromUtf8(p.eind));
                EXPECT_EQ(regel.NCW(), QString::fromUtf8(p.ncw));
            } else {
                // The foreign item is never last in any of the three orders, so a row has always
                // been read before it.
                ASSERT_NE(vorige, nullptr);
                EXPECT_EQ(regel.NCW(), QString::fromUtf8(vorige->ncw));
            }
            vorige = &p;
        }
        try {
            // One past the last row must throw, just as a read beyond the end of a recordset does.
            dv->rapRegel(dv->rapAantalRijen());
            ADD_FAILURE() << "no error past the last row";
        } catch (const platform::Error &e) {
            EXPECT_EQ(e.number(), 3021);
        }
    }
}

// Rebinds the same object to another site and calculates again without reopening the view, then
// reopens it and checks that it now holds the new site's items.
TEST_F(DVRapportTest, ARunForAnotherSiteFindsOnlyItsOwnItems)
{
    auto dv = report(fx.alfa, QStringLiteral("bytRubriek_REF"));
    ASSERT_EQ(dv->rapRegel(0).Act_ID(), fx.aMaaien);
    EXPECT_EQ(dv->rapRegel(0).NCW(), QStringLiteral("121413,3"));
    // The same object bound to Beta and calculated again: Alfa's item, still
    // in the view opened before, has no result in Beta's run.
    dv->initializeDV(fx.beta, -9, -9);
    ASSERT_TRUE(dv->BerekenAlles());
    script.expectMsgBox(ui::Icon::Critical, QStringLiteral("Fout in rapActiveerDV_ID Beta"),
                        QStringLiteral("Doelvermogen-ID %1 niet gevonden.").arg(fx.aMaaien));
    // Called only to set off the declared box; the row it returns is not checked.
    dv->rapRegel(0);
    // The view opened again: every row is one of Beta's items, with its own
    // result.
    dv->rapOpenActRecordset();
    QList<qint32> ids;
    QString maaienBeta;
    for (qint32 i = 0; i < dv->rapAantalRijen(); ++i) {
        const calc::DVRapportRegel regel = dv->rapRegel(i);
        ids << regel.Act_ID();
        // Each row's NCW must be the text of the result with the same item id, converted by
        // vb::CStr.
        const auto &items = dv->items();
        const auto eigen = std::find_if(items.begin(), items.end(),
                                        [&](const clsDV::ItemUitkomst &r) { return r.Act_ID == regel.Act_ID(); });
        ASSERT_NE(eigen, items.end());
        EXPECT_EQ(regel.NCW(), vb::CStr(eigen->NCW));
        if (regel.Act_ID() == fx.bMaaien)
            maaienBeta = regel.NCW();
    }
    EXPECT_TRUE(ids.contains(fx.bMaaien));
    EXPECT_FALSE(ids.contains(fx.aMaaien));
    // Beta's own Maaien has a different figure, so a row still carrying Alfa's result would show
    // here.
    EXPECT_NE(maaienBeta, QStringLiteral("121413,3"));
}

// Deletes an item after the view has opened, calculates again and reads rows behind the deleted
// one.
TEST_F(DVRapportTest, ACalculationAfterTheViewOpenedGivesEveryRowItsNewValues)
{
    auto dv = report(fx.alfa, QStringLiteral("bytRubriek_REF"));
    // Without its first item the site's other items stand one place earlier.
    fx.execute(QStringLiteral("DELETE FROM tblAct WHERE idrAct_ID=?"), {fx.aMaaien});
    // The view is not reopened, so it still holds the deleted item's row at position 0.
    ASSERT_TRUE(dv->BerekenAlles());
    // The view still holds the deleted item's row: the rows after it read
    // their own items' new results.
    const calc::DVRapportRegel hekwerk = dv->rapRegel(4);
    EXPECT_EQ(hekwerk.Act_ID(), fx.aHekwerk);
    EXPECT_EQ(hekwerk.NCW(), QStringLiteral("11162,31"));
    const calc::DVRapportRegel afdeklaag = dv->rapRegel(5);
    EXPECT_EQ(afdeklaag.Act_ID(), fx.aAfdeklaag);
    EXPECT_EQ(afdeklaag.NCW(), QStringLiteral("6866,881"));
}

// A site whose only item costs nothing, so the target fund is zero.
TEST_F(DVRapportTest, ZeroTargetFund)
{
    const qint32 site = fx.site({{"strStortNaam", QStringLiteral("Nul")},
                                 {"intStortType", 1},
                                 {"sngRentePerc", 4.0},
                                 {"sngInflPerc", 2.0},
                                 {"dtmAanvangNazorg", QStringLiteral("2030-01-01 00:00:00")},
                                 {"intJaarPrijsPeil", 2002},
                                 {"sngNazorgOpp", 5.0},
                                 {"bytRapEval", 1},
                                 {"intCL_REF", 1}});
    fx.item(site, fx.facility(site, 1, QStringLiteral("Terrein")),
            ownItem(QStringLiteral("Niets"), {{"sngKostenTotaal", 0.0}}));
    auto dv = report(site, QStringLiteral("bytRubriek_REF"));
    EXPECT_EQ(dv->DoelvermogenZonderRisicoFonds(), 0.0f);
    // With a zero target fund the share is printed as "-" instead of being divided by zero.
    EXPECT_EQ(dv->rapPercVanDV(10.0f), QStringLiteral("-"));
    // The bare fraction is 0 rather than a NaN from 0 / 0.
    EXPECT_EQ(dv->rapRegel(0).FractieVanTotaalDV(), 0.0f);
}

// Adds two class 2 rows and checks which rows rapIsQOR tests against their checklist item, which
// flags it clears and what class it returns.
TEST_F(DVRapportTest, ConformityOfRows)
{
    // Class 2 rows: one whose checklist item now meets every bound, one
    // whose item is gone from the version.
    const qint32 conform = fx.item(fx.alfa, terrein(fx.alfa),
                                   ownItem(QStringLiteral("Onderhoud hekwerk (conform)"), {{"bytIsQOR", 2},
                                                                                           {"lngClitem_REF", 2},
                                                                                           {"sngKostenTotaal", 1500.0},
                                                                                           {"bytOptieFreq", 3},
                                                                                           {"intFreqX", 5}}));
    const qint32 weg = fx.item(fx.alfa, terrein(fx.alfa),
                               ownItem(QStringLiteral("Verdwenen"), {{"bytIsQOR", 2}, {"lngClitem_REF", 999}}));
    auto dv = report(fx.alfa, QStringLiteral("bytIsQOR"));
    // The class returned for each item id, to check once the loop is done.
    std::map<qint32, int> klasse;
    int gecontroleerd = 0;
    for (qint32 i = 0; i < dv->rapAantalRijen(); ++i) {
        const calc::DVRapportRegel regel = dv->rapRegel(i);
        const qint32 id = regel.Act_ID();
        // All four flags are set before each row, so only a call that checks the row can clear
        // them.
        dv->rapIsNietQOR_JaarStart = dv->rapIsNietQOR_JaarEind = dv->rapIsNietQOR_Kosten = dv->rapIsNietQOR_Freq = true;
        // The box for the missing checklist item 999 has an empty title.
        if (id == weg)
            script.expectMsgBox(ui::Icon::Critical, QString(),
                                QStringLiteral("Checklistpost 999 is niet (meer) aanwezig in de checklist."));
        // rapIsQOR returns the stored class whatever it finds; both class 2 rows come back as 2
        // below.
        klasse[id] = dv->rapIsQOR(regel);
        // This item now meets every bound, so all four flags are cleared.
        if (id == conform) {
            ++gecontroleerd;
            EXPECT_FALSE(dv->rapIsNietQOR_JaarStart);
            EXPECT_FALSE(dv->rapIsNietQOR_JaarEind);
            EXPECT_FALSE(dv->rapIsNietQOR_Kosten);
            EXPECT_FALSE(dv->rapIsNietQOR_Freq);
        } else {
            // A missing item or a class 0/1 row leaves the flags alone.
            if (id == weg || id == fx.aMaaien || id == fx.aHekwerk) {
                // Four rows are checked in all: the conforming one, the missing one, Maaien (class
                // 0) and hekwerk (class 1).
                ++gecontroleerd;
                EXPECT_TRUE(dv->rapIsNietQOR_JaarStart && dv->rapIsNietQOR_Kosten);
            }
        }
    }
    EXPECT_EQ(gecontroleerd, 4);
    EXPECT_EQ(klasse[conform], 2);
    EXPECT_EQ(klasse[weg], 2);
    EXPECT_EQ(klasse[fx.aHekwerk], 1);
    EXPECT_EQ(klasse[fx.aMaaien], 0);
    // Stored codes are not rewritten by the report.
    EXPECT_EQ(fx.scalar(QStringLiteral("SELECT bytIsQOR FROM tblAct WHERE idrAct_ID=?"), {conform}).toInt(), 2);
}

// The general costs are judged from the object's public members at each call, so changing a member
// changes the result without a new calculation.
TEST_F(DVRapportTest, ConformityOfGeneralCosts)
{
    auto dv = report(fx.alfa, QStringLiteral("bytRubriek_REF"));
    EXPECT_EQ(dv->rapIsQORCommKosten(), 1);
    EXPECT_EQ(dv->rapIsQORAppKosten(), 1);
    EXPECT_EQ(dv->rapIsQORRapEval(), 1);
    EXPECT_EQ(dv->rapIsQOROnvoorzien(), 1);
    EXPECT_EQ(dv->rapIsQOROntwerpdirectieFixed(), 1);
    // Both percentages come back as fractions: the site's 10 % as 0.10 and 12 % as 0.12.
    EXPECT_FLOAT_EQ(dv->rapPercOnvoorz(), 0.10f);
    EXPECT_FLOAT_EQ(dv->rapPercDirectievoering2002(), 0.12f);

    // Each value changed here makes its check return 2 instead of 1.
    dv->sngCommunicatieKostenPerJaar = 6000;
    dv->sngAppKostenBasisPerc = 0.04f;
    dv->sngRapEvalPerHa = 200;
    dv->sngOnvoorzien = 0.2f;
    dv->sngOntwerpdirectieFixed = 0.1f;
    EXPECT_EQ(dv->rapIsQORCommKosten(), 2);
    EXPECT_EQ(dv->rapIsQORAppKosten(), 2);
    EXPECT_EQ(dv->rapIsQORRapEval(), 2);
    EXPECT_EQ(dv->rapIsQOROnvoorzien(), 2);
    EXPECT_EQ(dv->rapIsQOROntwerpdirectieFixed(), 2);
}

} // namespace
