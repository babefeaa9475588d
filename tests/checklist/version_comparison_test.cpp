// The comparison of a site's checklist version with a newer one, on the
// checklist file the build ships (landfill versions 3 and 4 differ in
// version values, items added, removed and changed) and the small data file
// of the record tests (a landfill site on version 3).

#include "checklist/version_comparison.h"

#include "records/site_fixture.h"
#include "support/item_at.h"
#include "support/qstring_printer.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace {

using checklist::RapTekst;

class VersionComparisonTest : public ::testing::Test {
protected:
    // By default this compares the site with version 4, shown as "2012 (4.0)", which is the text
    // the labels of the first test repeat. Each call reads the fixture's context as it is at the
    // time of the call.
    checklist::VersieVergelijking vergelijk(qint32 nieuw = 4, const QString &tekst = QStringLiteral("2012 (4.0)"))
    {
        return checklist::VergelijkChecklists(site.context(), nieuw, tekst);
    }

    // gtest builds a new fixture for every test, so the tblStort and tblAct updates one test makes
    // never reach another.
    testsupport::SiteFixture site;
};

// The lines of a report text, without empty ones.
QStringList regels(const RapTekst &t)
{
    // Report lines are separated by CRLF, and blank lines split into empty strings that are
    // dropped here. For example, "a\r\n\r\nb\r\n" gives a, "", b, "" and becomes a, b.
    QStringList lines = t.tekst().split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    return lines;
}

// The fragment that holds `tekst`, with its format.
checklist::RapOpmaak opmaakVan(const RapTekst &t, const QString &tekst)
{
    // The first fragment whose text contains the needle wins. That is why the needles are chosen
    // to be unique, such as "  2012" with the two spaces that separate a new value from the old
    // one.
    for (const checklist::RapStuk &s : t.stukken())
        if (s.tekst.contains(tekst))
            return s.opmaak;
    // A missing fragment is a non-fatal failure. The default-constructed format is returned, so
    // the caller's own checks still run against it.
    ADD_FAILURE() << "no fragment with " << tekst.toStdString();
    return {};
}

TEST_F(VersionComparisonTest, VersionsThreeAndFourDifferInValuesAndItems)
{
    const auto v = vergelijk();
    EXPECT_EQ(v.lblGewijzigd, QStringLiteral("Checklistposten die in checklistversie 2012 (4.0) zijn gewijzigd:"));
    EXPECT_EQ(v.lblToegevoegd, QStringLiteral("Checklistposten die in checklistversie 2012 (4.0) zijn toegevoegd:"));
    EXPECT_EQ(v.lblVerwijderd,
              QStringLiteral("Checklistposten die in checklistversie 2012 (4.0) niet meer voorkomen:"));

    // The general values come first, each as "label: old  new" with two spaces between the values.
    // Then each changed item follows as a heading, "facility : item (ID: n) (rubriek …)", with one
    // line for each changed property under it.
    EXPECT_EQ(regels(v.txtRapGewijzigd),
              QStringList({
                  "Jaar prijspeil: 2008  2012",
                  "Communicatiekosten:   ten minste € 2.500  € 3.000 - € 6.000",
                  "Rapportage- en evaluatiekosten: hectare-prijs: € 225  € 250",
                  "Algemene apparaatskosten: percentage van NCW (A+B): 3,00%  3,50%",
                  "Algemene apparaatskosten: onder/bovengrens: € 13.000 - € 18.000  € 14.000 - € 19.000",
                  "Bovenafdichting : Vervangen bovenafdichting (ID: 8) (rubriek vervanging)",
                  "Kosten: € 25,00 - € 40,00 per m2  € 30,00 - € 45,00 per m2",
                  "Drainageleidingen : Vervangen drainageleidingen (ID: 16) (rubriek vervanging)",
                  "Periodiciteit: één keer per 30 à 40 jaar  één keer per 35 à 45 jaar",
                  "Overig : Actualiseren nazorgplan (ID: 27) (rubriek overig)",
                  "Naam voorziening is gewijzigd tot: Nazorgorganisatie",
                  "Voorzieningencategorie is gewijzigd tot : Algemeen",
              }));
    // An added item gets its heading, then start year, end year, periodicity and costs, each
    // written as "label : value".
    EXPECT_EQ(regels(v.txtRapToegevoegd),
              QStringList({"Gasonttrekking : Monitoring stortgasemissie (ID: 35) (rubriek controlemetingen)",
                           "Startjaar : 1e jaar na aanvang nazorg", "Eindjaar : 30e jaar na aanvang nazorg",
                           "Periodiciteit : één keer per 2 à 5 jaar", "Kosten : € 2.500,00 - € 5.000,00"}));
    // Only the first line of the removed report is pinned here.
    EXPECT_EQ(testsupport::itemAt(regels(v.txtRapVerwijderd), 0),
              QStringLiteral("Overig : Verwijderen tijdelijke voorzieningen (ID: 29) (rubriek overig)"));

    // An old value struck through, the new one in blue, the label black.
    const auto label = opmaakVan(v.txtRapGewijzigd, QStringLiteral("Jaar prijspeil: "));
    EXPECT_EQ(label.kleur, checklist::kRapZwart);
    EXPECT_FALSE(label.doorgehaald);
    // The old value 2008 sits in a fragment of its own, struck through, separate from the black
    // label before it.
    EXPECT_TRUE(opmaakVan(v.txtRapGewijzigd, QStringLiteral("2008")).doorgehaald);
    const auto nieuw = opmaakVan(v.txtRapGewijzigd, QStringLiteral("  2012"));
    EXPECT_EQ(nieuw.kleur, checklist::kRapBlauw);
    EXPECT_FALSE(nieuw.doorgehaald);
    // Item lines are bulleted at size 7 under a heading of size 8.
    const auto kop = opmaakVan(v.txtRapGewijzigd, QStringLiteral("Vervangen drainageleidingen"));
    EXPECT_EQ(kop.grootte, 8);
    EXPECT_FALSE(kop.opsomming);
    // "Periodiciteit: " without a space before the colon is the changed-property line under a
    // heading. It is bulleted and smaller than the heading, which has size 8.
    const auto regel = opmaakVan(v.txtRapGewijzigd, QStringLiteral("Periodiciteit: "));
    EXPECT_EQ(regel.grootte, 7);
    EXPECT_TRUE(regel.opsomming);
    // The same label "Eindjaar : " is red in the removed report and blue in the added one.
    EXPECT_EQ(opmaakVan(v.txtRapVerwijderd, QStringLiteral("Eindjaar : ")).kleur, checklist::kRapRood);
    EXPECT_EQ(opmaakVan(v.txtRapToegevoegd, QStringLiteral("Eindjaar : ")).kleur, checklist::kRapBlauw);

    // The first line is the note on converting the price level, and it ends in a space. The risk
    // amount shows old and new side by side, and with the site's amount of 0 both are € 0.
    EXPECT_EQ(regels(v.txtRapAct),
              QStringList({"Alle ingevoerde kosten worden omgerekend van prijspeil 2008 naar 2012 (factor 1,074953). ",
                           "Risicobedrag (prijspeilcorrectie): € 0  € 0"}));
}

TEST_F(VersionComparisonTest, AVersionAgainstItselfHasNothingToReport)
{
    const auto v = vergelijk(3, QStringLiteral("2008 (3.1)"));
    // When nothing differs, each report is one placeholder text in angle brackets instead of
    // lines.
    EXPECT_EQ(v.txtRapGewijzigd.tekst(), QStringLiteral("<er zijn geen posten gewijzigd in de checklist>"));
    EXPECT_EQ(v.txtRapToegevoegd.tekst(), QStringLiteral("<er zijn geen posten toegevoegd in de checklist>"));
    EXPECT_EQ(v.txtRapVerwijderd.tekst(), QStringLiteral("<er zijn geen posten verwijderd uit de checklist>"));
    EXPECT_EQ(v.txtRapAct.tekst(), QStringLiteral("<er hoeven geen aanpassingen worden doorgevoerd>"));
}

TEST_F(VersionComparisonTest, FromVersionTwoTheDifferentiatedSchemeAndAPriceLevelWithoutCorrection)
{
    // Version 2, price level 2006 and a risk amount are stored on the site. The context is then
    // given version id 2 as well.
    site.execute(QStringLiteral("UPDATE tblStort SET intCL_REF=2, intJaarPrijsPeil=2006, sngAlgRisicoBedrag=1000"));
    records::Context ctx = site.context();
    ctx.gintCL_ID = 2;
    const auto v = checklist::VergelijkChecklists(ctx, 3, QStringLiteral("2008 (3.1)"));
    // Version 2 has a fixed design/management percentage of 12,0%. Version 3 has none, so the new
    // value is shown as the text saying that no overall fixed percentage applies.
    EXPECT_TRUE(v.txtRapGewijzigd.tekst().contains(
        QStringLiteral("Percentage ontwerp/directie: 12,0% Geen overall vast percentage van toepassing\r\n")));
    // Both without a communication maximum and the same minimum: no line.
    EXPECT_FALSE(v.txtRapGewijzigd.tekst().contains(QStringLiteral("Communicatiekosten")));
    // From 2006 to 2008 no automatic correction is made. The note saying so opens the action
    // report and is set in bold blue.
    const QString letOp = QStringLiteral("Let op: er wordt geen automatische prijspeilcorrectie gedaan van 2006 naar "
                                         "2008. U dient de door u ingevoerde prijzen na te lopen en zo nodig aan te "
                                         "passen. ");
    EXPECT_TRUE(v.txtRapAct.tekst().startsWith(letOp)) << v.txtRapAct.tekst().toStdString();
    const auto opmaak = opmaakVan(v.txtRapAct, QStringLiteral("Let op"));
    EXPECT_TRUE(opmaak.vet);
    EXPECT_EQ(opmaak.kleur, checklist::kRapBlauw);
}

TEST_F(VersionComparisonTest, ConsequencesForTheSitesCostItems)
{
    // A nonzero risk amount makes the price-level correction line show a real conversion.
    site.execute(QStringLiteral("UPDATE tblStort SET sngAlgRisicoBedrag=1000"));
    // The user gave the facility another name, moved item 2 to another
    // rubric and took item 10 outside its bounds.
    site.execute(QStringLiteral("UPDATE tblInrichting SET strObject='Hekwerk' WHERE idrInrichting_ID=?"),
                 {site.facTerrein});
    site.execute(QStringLiteral("UPDATE tblAct SET bytRubriek_REF=6 WHERE idrAct_ID=?"), {site.clItem2});
    // A cost of 9999 per unit is meant to put item 10 outside its bounds. The expected list below
    // shows this as "voldoet niet langer" under the Peilbuizen heading.
    site.execute(QStringLiteral("UPDATE tblAct SET sngKostenPE=9999 WHERE idrAct_ID=?"), {site.clItem10});
    // Item 27 under a facility of category 7; item 29 is gone from version 4.
    site.execute(QStringLiteral("INSERT INTO tblAct (lngStort_REF, lngInrichting_REF, bytRubriek_REF, strAct, "
                                "bytOptieStart, intStartRel, bytStartBA, bytOptieEind, bytEindBA, bytOptieKosten, "
                                "sngKostenTotaal, bytOptieFreq, intFreqX, bytIsQOR, lngClitem_REF, bytCombineer, "
                                "bytTypeVervangingsToeslag) VALUES (?, ?, 6, 'Actualiseren nazorgplan', 2, 1, 0, 3, "
                                "0, 2, 5000, 3, 5, 0, 27, 0, 0)"),
                 {site.siteId, site.facKeet});
    site.execute(QStringLiteral("INSERT INTO tblAct (lngStort_REF, lngInrichting_REF, bytRubriek_REF, strAct, "
                                "bytOptieStart, intStartRel, bytStartBA, bytOptieEind, bytEindBA, bytOptieKosten, "
                                "sngKostenTotaal, bytOptieFreq, bytIsQOR, lngClitem_REF, bytCombineer, "
                                "bytTypeVervangingsToeslag) VALUES (?, ?, 6, 'Opruimen', 2, 1, 0, 3, 0, 2, 5000, 1, "
                                "1, 29, 0, 0)"),
                 {site.siteId, site.facKeet});

    const auto v = vergelijk();
    const QStringList lines = regels(v.txtRapAct);
    EXPECT_EQ(lines.mid(1, 1), QStringList({"Risicobedrag (prijspeilcorrectie): € 1.000  € 1.075"}));
    const QStringList verwacht = {
        "Hekwerk : Onderhoud hekwerk en poort (rubriek overig)",
        "- naam voorziening wordt gewijzigd tot 'Terrein en hekwerk'",
        "- rubriek wordt 'Onderhoud'",
        "Peilbuizen : Controlemetingen grondwater (rubriek controlemetingen)",
        "- voldoet niet langer aan de criteria uit de QOR-checklist.",
        "Bouwkeet 't Hoekje : Actualiseren nazorgplan (rubriek overig)",
        "- naam voorziening wordt gewijzigd tot 'Nazorgorganisatie'",
        "- wordt ingedeeld onder 'Algemeen'",
        "- was voorheen een checklistpost, is daarna door wijziging van checklistversie een gebruikergedefinieerde "
        "post geworden, en wordt nu weer een checklistpost.",
        "Bouwkeet 't Hoekje : Opruimen (rubriek overig)",
        "- wordt een gebruikergedefinieerde post.",
    };
    // From the third line on, each affected item gets a heading under the user's current facility
    // name, such as Hekwerk. One "- " line follows it for each consequence.
    EXPECT_EQ(lines.mid(2), verwacht);
    // Headings are bold, and the consequence lines under them are not.
    EXPECT_TRUE(opmaakVan(v.txtRapAct, QStringLiteral("Peilbuizen : ")).vet);
    EXPECT_FALSE(opmaakVan(v.txtRapAct, QStringLiteral("- voldoet niet")).vet);
}

TEST_F(VersionComparisonTest, AnItemOutsideItsBoundsThatNowConformsIsAnnounced)
{
    // Item 10 at 2 (outside) is within the bounds of version 4 and complete.
    site.execute(QStringLiteral("UPDATE tblAct SET bytIsQOR=2 WHERE idrAct_ID=?"), {site.clItem10});
    // Only presence is checked. On failure the full list, joined with "|", shows what was reported
    // instead.
    const QStringList lines = regels(vergelijk().txtRapAct);
    EXPECT_TRUE(
        lines.contains(QStringLiteral("- voldeed niet, maar voldoet nu wel aan de criteria uit de QOR-checklist.")))
        << lines.join('|').toStdString();
}

TEST(NieuwereVersies, NewerVersionsOfTheSiteKindNewestFirst)
{
    const QString cl = testsupport::checklistFile();
    QStringList shown;
    for (const auto &v : checklist::NieuwereVersies(cl, 1, 2))
        shown << v.sleutel + QLatin1Char('=') + v.tekst;
    // From version 2 of the first kind the newer versions are id4 and then id3, newest first. Each
    // is shown as key=text, and from version 4 there are none.
    EXPECT_EQ(shown, QStringList({"id4=2012 (4.0)", "id3=2008 (3.1)"}));
    EXPECT_TRUE(checklist::NieuwereVersies(cl, 1, 4).isEmpty());
    EXPECT_EQ(checklist::NieuwereVersies(cl, 2, 11).size(), 1);
    // Reading the number after "id" turns a key from the list above back into a version id.
    EXPECT_EQ(checklist::versieIdUitSleutel(QStringLiteral("id12")), 12);
}

} // namespace
