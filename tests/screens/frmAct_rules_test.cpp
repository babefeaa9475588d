// The rules of the facilities and cost-items screen, without a window: the
// pop-up menu, the field checks, the layouts of the option groups and the
// marking of a cost item against the completeness rules and the checklist.

#include "act_screen_test_env.h"

#include "checklist/clsCL.h"
#include "screens/frmAct_marking.h"
#include "screens/frmAct_rules.h"

namespace {

using namespace screens::act;

// ---- Pop-up menu ------------------------------------------------------------

struct PopupCase {
    const char *what;
    PopupKnoop node;
    bool facility, costItem, qorVoorz;
    bool addVoorz, addAct, addFase, naam, verwijder;
    const char *voorzCaption;
    const char *actCaption;
};

// Each case feeds one node and its three flags to the rule function and compares the five
// commands' availability and captions. The phase caption is expected to be fixed text and the
// rename caption empty in every case, so only availability and the two add captions vary with the
// node.
TEST(ActPopupRules, EachNodeKindEnablesItsOwnCommands)
{
    // "own facility" and "facility in black" differ only in the node's last value (16384 against
    // 0). With 0, the item caption names the parent and the node as "Overig....Keet" instead of
    // the node alone. "later phase" differs from "first phase" in its name: a "{2e fase}" node may
    // neither add a phase nor be renamed, while the first phase may do both. Every non-category
    // node may be deleted.
    const PopupCase cases[] = {
        {"category",
         {"Algemeen", "", "?", true, 16384},
         false,
         false,
         false,
         true,
         false,
         false,
         false,
         false,
         "Voorziening toevoegen aan ' Algemeen '",
         "Kostenpost toevoegen"},
        {"own facility",
         {"Keet", "Overig", "?", false, 16384},
         true,
         false,
         false,
         false,
         true,
         false,
         true,
         true,
         "Voorziening toevoegen",
         "Kostenpost toevoegen aan  ' Keet '"},
        {"checklist facility",
         {"Peilbuizen", "Grondwater", "?", false, 16384},
         true,
         false,
         true,
         false,
         true,
         false,
         false,
         true,
         "Voorziening toevoegen",
         "Kostenpost toevoegen aan  ' Peilbuizen '"},
        {"facility in black",
         {"Keet", "Overig", "?", false, 0},
         true,
         false,
         false,
         false,
         true,
         false,
         true,
         true,
         "Voorziening toevoegen",
         "Kostenpost toevoegen aan  ' Overig....Keet '"},
        {"own item",
         {"Onderhoud", "Keet", "0", false, 128},
         false,
         true,
         false,
         false,
         false,
         true,
         true,
         true,
         "Voorziening toevoegen",
         "Kostenpost toevoegen"},
        {"checklist item",
         {"Maaien", "Keet", "1", false, 128},
         false,
         true,
         false,
         false,
         false,
         true,
         false,
         true,
         "Voorziening toevoegen",
         "Kostenpost toevoegen"},
        {"later phase",
         {"{2e fase}", "Weg {1e fase}", "0", false, 0},
         false,
         true,
         false,
         false,
         false,
         false,
         false,
         true,
         "Voorziening toevoegen",
         "Kostenpost toevoegen"},
        {"first phase",
         {"Weg {1e fase}", "Keet", "0", false, 128},
         false,
         true,
         false,
         false,
         false,
         true,
         true,
         true,
         "Voorziening toevoegen",
         "Kostenpost toevoegen"},
    };
    // SCOPED_TRACE puts the case's label on any failure inside the loop, so a wrong expectation
    // names its row.
    for (const PopupCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The free function from frmAct_rules, not the screen method: it gets the node data and
        // flags directly, so no window or tree is needed.
        const PopupMenu m = ZetPopupMenu(c.node, c.facility, c.costItem, c.qorVoorz);
        EXPECT_EQ(m.voorzToevoegen.beschikbaar, c.addVoorz);
        EXPECT_EQ(m.actToevoegen.beschikbaar, c.addAct);
        EXPECT_EQ(m.faseToevoegen.beschikbaar, c.addFase);
        EXPECT_EQ(m.naamWijzigen.beschikbaar, c.naam);
        EXPECT_EQ(m.verwijder.beschikbaar, c.verwijder);
        // Captions are stored as UTF-8 literals and converted before the comparison, matching the
        // QString the rule returns.
        EXPECT_EQ(m.voorzToevoegen.opschrift, QString::fromUtf8(c.voorzCaption));
        EXPECT_EQ(m.actToevoegen.opschrift, QString::fromUtf8(c.actCaption));
        EXPECT_EQ(m.faseToevoegen.opschrift, QStringLiteral("Fase toevoegen"));
        // No case expects a caption for renaming; only its availability changes.
        EXPECT_TRUE(m.naamWijzigen.opschrift.isEmpty());
    }
}

// ---- Field checks -------------------------------------------------------------

TEST(ActFieldRules, NumbersAreReadTheDutchWayAndEmptyIsRefused)
{
    // Each text is passed to isGeldigGetal and the expected verdict is printed with the text on
    // failure.
    const struct {
        const char *text;
        bool ok;
    } cases[] = {{"", false}, {" ", false},   {"abc", false}, {"12a", false},
                 {"0", true}, {"1750", true}, {"6,25", true}, {"-3", true}};
    // The table shows the reading rule: empty and blank texts, letters and trailing letters are
    // refused, while a comma decimal ("6,25") and a leading minus ("-3") are accepted.
    for (const auto &c : cases)
        EXPECT_EQ(isGeldigGetal(QString::fromUtf8(c.text)), c.ok) << c.text;
}

// veldNaam turns a box's object name into the label used in the refusal message. The second
// argument switches a start box to the once-only wording.
TEST(ActFieldRules, TheMessageNamesTheBoxAndTheOnceOnlyStart)
{
    // Without the once-only flag the start box is "startjaar"; the screen test with a once-only
    // frequency expects "jaar eenmalige uitgave" in its box instead.
    EXPECT_EQ(veldNaam(QStringLiteral("txtIntStartAct_2"), false), QStringLiteral("startjaar"));
    // With the flag set, txtStartBA takes the once-only label, while txtEindBA keeps "eindjaar"
    // under the same flag.
    EXPECT_EQ(veldNaam(QStringLiteral("txtStartBA"), true), QStringLiteral("jaar eenmalige uitgave"));
    EXPECT_EQ(veldNaam(QStringLiteral("txtEindBA"), true), QStringLiteral("eindjaar"));
    EXPECT_EQ(veldNaam(QStringLiteral("txtKostenPE"), false), QStringLiteral("eenheidsprijs"));
    EXPECT_EQ(veldNaam(QStringLiteral("txtAantal"), false), QStringLiteral("aantal eenheden"));
    EXPECT_EQ(veldNaam(QStringLiteral("txtVervangingsToeslagPerc"), false), QStringLiteral("toeslagpercentage"));
    // The message embeds the label after CR LF, a tab and an arrow, then a blank line and the
    // instruction; the screen tests compare against this same text.
    EXPECT_EQ(meldingOngeldigeInvoer(QStringLiteral("kosten")),
              QStringLiteral("U heeft geen of een ongeldige waarde ingevuld in het volgende invoervak: \r\n\t---> "
                             "kosten\r\n\r\nKlik op OK en voer alsnog een geldige waarde in."));
}

// ---- Option groups --------------------------------------------------------------

TEST(ActOptionRules, OptionCodesComeFromTheStoredValues)
{
    // optieCode reads a stored option value: an integer or a whole double gives its code, and 0 is
    // a valid code. A null variant, 300 and -1 all give no code, so an out-of-range stored value
    // shows no option.
    EXPECT_EQ(optieCode(QVariant(3)), 3);
    EXPECT_EQ(optieCode(QVariant(1.0)), 1);
    EXPECT_EQ(optieCode(QVariant(0)), 0);
    EXPECT_EQ(optieCode(QVariant()), std::nullopt);
    EXPECT_EQ(optieCode(QVariant(300)), std::nullopt);
    EXPECT_EQ(optieCode(QVariant(-1)), std::nullopt);
}

// kostenIndeling(code, selected): code 1 shows the percentage and investment boxes, 2 the total,
// and 3 the per-unit box. The unit frame appears only for code 3 when the second argument is true;
// the last row shows code 3 without it.
TEST(ActOptionRules, CostOptionShowsItsBoxesAndTheUnitFrameOnlyPerUnit)
{
    const struct {
        int code;
        bool selected, perc, totaal, pe, unit;
    } cases[] = {{1, true, true, false, false, false},
                 {2, true, false, true, false, false},
                 {3, true, false, false, true, true},
                 {3, false, false, false, true, false}};
    // Each row's code is streamed with a failing expectation, so the row that failed can be told
    // apart.
    for (const auto &c : cases) {
        const KostenIndeling l = kostenIndeling(c.code, c.selected);
        EXPECT_EQ(l.percEnInvestering, c.perc) << c.code;
        EXPECT_EQ(l.totaal, c.totaal) << c.code;
        EXPECT_EQ(l.perEenheid, c.pe) << c.code;
        EXPECT_EQ(l.eenheidKader, c.unit) << c.code;
    }
}

TEST(ActOptionRules, OnceOnlyDisablesTheEndAndOtherFrequenciesEnableIt)
{
    // Frequency code 1 is once-only: the end frame becomes unavailable, the end is set as
    // unending, its top-liner box is disabled and cleared, the count box is hidden and the start
    // frame takes the once-only caption.
    FreqIndeling once = freqIndeling(1, true, true);
    EXPECT_FALSE(once.eindKaderBeschikbaar);
    EXPECT_TRUE(once.eindEeuwigdurend);
    EXPECT_FALSE(once.chkEindBABeschikbaar);
    EXPECT_TRUE(once.chkEindBAWissen);
    EXPECT_FALSE(once.freqXZichtbaar);
    EXPECT_EQ(once.startOpschrift, QStringLiteral("Jaar eenmalige uitgave"));

    // Frequency code 3 opens the end frame and shows the count box. The end's top-liner box may be
    // used exactly when the start counts from the top liner, for either value of the start flag.
    for (bool startBA : {false, true}) {
        const FreqIndeling l = freqIndeling(3, startBA, false);
        EXPECT_TRUE(l.eindKaderBeschikbaar);
        EXPECT_FALSE(l.eindEeuwigdurend);
        EXPECT_EQ(l.chkEindBABeschikbaar, startBA);
        EXPECT_EQ(l.startOpschrift, QStringLiteral("Startjaar"));
        EXPECT_TRUE(l.freqXZichtbaar);
    }
}

TEST(ActOptionRules, TheEndCountsFromTheTopLinerOnlyWhenTheStartDoes)
{
    // With the start not counting from the top liner, its year box hides, the first start option
    // reads "kalenderjaar", and the end's top-liner box is disabled and cleared.
    StartEindIndeling off = startEindIndeling(false, true, true, 2);
    EXPECT_FALSE(off.txtStartBAZichtbaar);
    EXPECT_EQ(off.optStart1, QStringLiteral("kalenderjaar"));
    EXPECT_TRUE(off.chkEindBABeschikbaarGezet);
    EXPECT_FALSE(off.chkEindBABeschikbaar);
    EXPECT_TRUE(off.chkEindBAWissen);
    // Cleared, the end shows its options and the box of its option.
    EXPECT_TRUE(off.optEindZichtbaar);
    // The two end boxes are optional flags: with end option 2 the second box shows and the first
    // hides.
    EXPECT_EQ(off.txtIntEind2, true);
    EXPECT_EQ(off.txtIntEind1, false);

    // Counting the start from the top liner shows its year box and relabels the second start
    // option. It enables the end's top-liner box and swaps the end options for the end's own
    // top-liner year box.
    StartEindIndeling on = startEindIndeling(true, true, true, 2);
    EXPECT_TRUE(on.txtStartBAZichtbaar);
    EXPECT_EQ(on.optStart2, QStringLiteral("nazorgjaar aanleg bovenafd."));
    EXPECT_TRUE(on.chkEindBABeschikbaar);
    EXPECT_FALSE(on.optEindZichtbaar);
    EXPECT_TRUE(on.txtEindBAZichtbaar);

    // A once-only item (end frame disabled) leaves the end's box alone.
    StartEindIndeling once = startEindIndeling(true, false, false, 3);
    // With the end frame disabled the layout marks the end's box as not set and leaves txtIntEind1
    // without a value, so the screen does not touch those controls.
    EXPECT_FALSE(once.chkEindBABeschikbaarGezet);
    EXPECT_FALSE(once.txtIntEind1.has_value());
}

TEST(ActOptionRules, FramesHideForOtherNodesAndCombinedItems)
{
    // kaderIndeling(facility, combined, cost option): for an item with cost option 2 every frame
    // shows except frame 3, the unit frame, which option 3 brings back.
    KaderIndeling item = kaderIndeling(false, false, 2);
    EXPECT_EQ(item.kader, (std::array<bool, 8>{true, true, true, false, true, true, true, true}));
    EXPECT_TRUE(item.chkCombineer);
    EXPECT_TRUE(kaderIndeling(false, false, 3).kader[3]);
    // A combined item hides all eight frames but keeps its combine check box. A facility hides the
    // frames and the check box too.
    KaderIndeling combined = kaderIndeling(false, true, 3);
    EXPECT_EQ(combined.kader, (std::array<bool, 8>{}));
    EXPECT_TRUE(combined.chkCombineer);
    KaderIndeling facility = kaderIndeling(true, false, 3);
    EXPECT_EQ(facility.kader, (std::array<bool, 8>{}));
    EXPECT_FALSE(facility.chkCombineer);
}

TEST(ActOptionRules, SurchargeOptionsFollowTheItemAndTheChecklist)
{
    using A = std::array<bool, 3>;
    // Inputs: the stored conformity code, a flag, the rubric, the item's own surcharge type and
    // the checklist's type (empty for own items or items the checklist no longer has). Expected:
    // whether the status changed, whether the frame is enabled, the three options and the
    // top-liner flag.
    const struct {
        const char *what;
        int isQOR;
        bool gediff;
        int rubriek;
        std::optional<int> type, clType;
        bool changed, frame;
        A options;
        bool bovenafdichting;
    } cases[] = {
        {"own, replacement", 0, true, 5, 1, {}, true, true, A{true, true, true}, true},
        {"own, other rubric", 0, true, 4, 0, {}, true, false, A{}, false},
        {"own, fixed scheme", 0, false, 5, 2, {}, true, false, A{}, false},
        {"checklist, fixed scheme", 1, false, 5, 2, 2, true, false, A{}, false},
        {"checklist type 0", 1, true, 5, 0, 0, true, false, A{}, false},
        {"checklist type 1", 1, true, 5, 1, 1, true, true, A{true, false, false}, true},
        {"checklist type 2", 1, true, 5, 2, 2, true, true, A{false, true, false}, false},
        {"checklist type 3", 1, true, 5, 3, 3, true, true, A{false, false, true}, false},
        {"checklist type 7", 1, true, 5, 7, 7, true, true, A{false, true, true}, false},
        {"checklist type 5", 1, true, 5, 5, 5, false, false, A{}, false},
        {"gone from the checklist", 2, true, 5, 2, {}, true, false, A{}, false},
    };
    // Among checklist types, 1 allows only the first option (and the top liner), 2 only the
    // second, 3 only the third, and 7 the second and third. Type 0 keeps the frame closed, and
    // type 5 reports no change at all.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The last argument is true in every case, so only the table's values vary.
        const ToeslagStatus s = toeslagStatus(c.isQOR, c.gediff, c.rubriek, c.type, c.clType, true);
        EXPECT_EQ(s.gewijzigd, c.changed);
        EXPECT_EQ(s.kader, c.frame);
        EXPECT_EQ(s.opties, c.options);
        EXPECT_EQ(s.bovenafdichting, c.bovenafdichting);
        // Combining is expected to be possible for a checklist item the checklist still knows,
        // never for an own item or one gone from the checklist.
        EXPECT_EQ(s.combinatieMogelijk, c.isQOR != 0 && c.clType.has_value());
    }
}

// ---- Marking --------------------------------------------------------------------

class ActMarkingTest : public testsupport::ScriptedDialogsTest {
protected:
    // Opens the checklist through the fixture site's checklist connection before each test, so
    // every marking below checks against the same checklist item 10.
    void SetUp() override
    {
        ScriptedDialogsTest::SetUp();
        cl = std::make_unique<checklist::clsCL>(site.context().gstrConnCL);
        cl->initializeCL(3);
    }

    // Checklist item 10: cost per unit 275 to 475, 2 to 4 times a year.
    static ActInvoer item10()
    {
        // Values picked to lie inside item 10's bounds: a unit price of 375 between 275 and 475,
        // and a frequency count of 3 between 2 and 4. Each test then breaks one value.
        ActInvoer in;
        in.optieStart = 2;
        in.startRel = QStringLiteral("1");
        in.optieEind = 3;
        in.optieKosten = 3;
        in.kostenPE = QStringLiteral("375,00");
        in.eenheid = QStringLiteral("monster");
        in.aantal = QStringLiteral("12");
        in.optieFreq = 2;
        in.freqX = QStringLiteral("3");
        in.optieToeslag = 0;
        return in;
    }
    // A checklist row referring to checklist item ref; 999 is used for a reference the checklist
    // does not have.
    static ActRij clRij(int ref = 10) { return ActRij{1, ref, 2}; }

    testsupport::SiteFixture site;
    std::unique_ptr<checklist::clsCL> cl;
};

// An own row (first member 0, no reference) with complete input: the examined frames are black, no
// conformity code is produced, and the node keeps the colour passed in (128).
TEST_F(ActMarkingTest, ACompleteOwnItemIsBlackAndKeepsItsConformity)
{
    ActInvoer in = item10();
    const Markering m = VerifyEnMarkeer(in, ActRij{0, QVariant(), 4}, *cl, false, 128);
    EXPECT_TRUE(m.compleet);
    for (int f : {0, 1, 2, 4, 5})
        EXPECT_EQ(m.kaderKleur[f], kZwart) << f;
    EXPECT_FALSE(m.isQOR.has_value());
    EXPECT_EQ(m.knoopKleur, 128);
}

// 600 is above the maximum of 475, so only the cost frame turns orange. The item stays complete
// but the conformity code becomes 2; back at 375 the frame is black again and the code 1.
TEST_F(ActMarkingTest, AChecklistItemOutsideItsBoundsIsOrangeUntilCorrected)
{
    ActInvoer in = item10();
    in.kostenPE = QStringLiteral("600");
    Markering m = VerifyEnMarkeer(in, clRij(), *cl, false, 128);
    EXPECT_EQ(m.kaderKleur[5], kOranje);
    EXPECT_EQ(m.kaderKleur[1], kZwart);
    EXPECT_TRUE(m.compleet);
    EXPECT_EQ(m.isQOR, 2);
    EXPECT_EQ(m.knoopKleur, 128);

    in.kostenPE = QStringLiteral("375");
    m = VerifyEnMarkeer(in, clRij(), *cl, false, 128);
    EXPECT_EQ(m.kaderKleur[5], kZwart);
    EXPECT_EQ(m.isQOR, 1);
}

// An empty start is a missing value rather than a bound: frame 1 and the node turn red, the item
// is incomplete, and a checklist item that is incomplete is not conform (2).
TEST_F(ActMarkingTest, AnEmptyStartYearMakesTheItemRedAndNotConform)
{
    ActInvoer in = item10();
    in.startRel.clear();
    const Markering m = VerifyEnMarkeer(in, clRij(), *cl, false, 128);
    EXPECT_EQ(m.kaderKleur[1], kRood);
    EXPECT_FALSE(m.compleet);
    EXPECT_EQ(m.knoopKleur, kRood);
    EXPECT_EQ(m.isQOR, 2);
}

// Combined, the same empty start is not examined: every frame colour stays unset, the node keeps
// 128 and the item counts as conform (1).
TEST_F(ActMarkingTest, ACombinedItemExaminesNoGroup)
{
    ActInvoer in = item10();
    in.startRel.clear();
    in.combineer = true;
    const Markering m = VerifyEnMarkeer(in, clRij(), *cl, false, 128);
    EXPECT_EQ(m.gecombineerd, 1);
    EXPECT_EQ(m.kaderKleur, (std::array<std::optional<qint32>, 8>{}));
    EXPECT_EQ(m.knoopKleur, 128);
    EXPECT_EQ(m.isQOR, 1);
}

// With the fourth argument true the node is black whatever the input. For a once-only frequency
// the end frame is never examined, so its missing option leaves its colour unset instead of red.
TEST_F(ActMarkingTest, ALaterPhaseIsBlackAndAOnceOnlyItemKeepsItsEndCaption)
{
    ActInvoer in = item10();
    EXPECT_EQ(VerifyEnMarkeer(in, ActRij{0, QVariant(), 2}, *cl, true, 128).knoopKleur, kZwart);
    in.optieFreq = 1;
    in.optieEind = std::nullopt; // would be red if examined
    const Markering m = VerifyEnMarkeer(in, ActRij{0, QVariant(), 2}, *cl, false, 128);
    EXPECT_FALSE(m.kaderKleur[2].has_value());
    EXPECT_TRUE(m.compleet);
}

// Reference 999 makes the item not conform (2), yet it is complete and its cost frame stays black
// because there are no checklist bounds to test against. Missing input is still caught: an empty
// count turns frame 4 red.
TEST_F(ActMarkingTest, AnItemGoneFromTheChecklistIsNotConformButStillChecked)
{
    ActInvoer in = item10();
    Markering m = VerifyEnMarkeer(in, clRij(999), *cl, false, 128);
    EXPECT_EQ(m.isQOR, 2);
    EXPECT_TRUE(m.compleet);
    EXPECT_EQ(m.kaderKleur[5], kZwart);
    in.freqX.clear();
    m = VerifyEnMarkeer(in, clRij(999), *cl, false, 128);
    EXPECT_EQ(m.kaderKleur[4], kRood);
}

// An own item in rubric 5 with option 2 is tested against fixed limits: 6,25 is within them
// (black) and 8 above them (orange), still with no conformity code. Option 7 leaves the choice of
// large or small work open and marks frame 0 red.
TEST_F(ActMarkingTest, TheSurchargeOfAnOwnReplacementIsTestedAgainstTheFixedLimits)
{
    ActInvoer in = item10();
    in.optieToeslag = 2;
    in.toeslagPerc = QStringLiteral("6,25");
    EXPECT_EQ(VerifyEnMarkeer(in, ActRij{0, QVariant(), 5}, *cl, false, 128).kaderKleur[0], kZwart);
    in.toeslagPerc = QStringLiteral("8");
    Markering m = VerifyEnMarkeer(in, ActRij{0, QVariant(), 5}, *cl, false, 128);
    EXPECT_EQ(m.kaderKleur[0], kOranje);
    EXPECT_FALSE(m.isQOR.has_value());
    // Large or small work still to choose: incomplete.
    in.optieToeslag = 7;
    m = VerifyEnMarkeer(in, ActRij{0, QVariant(), 5}, *cl, false, 128);
    EXPECT_EQ(m.kaderKleur[0], kRood);
    EXPECT_FALSE(m.compleet);
}

} // namespace
