// The sentence of a cost item, case by case. The expected texts are written
// out by hand from the sentence rules; every case uses the item "Maaien"
// with a total of € 1.000 unless it says otherwise.

#include "records/act_sentence.h"

#include "platform/core/error.h"

#include <gtest/gtest.h>

#include <QVariant>
#include <functional>

namespace {

using records::ActZinVelden;
using records::BeschrijvingInZin;

// Start of after-care as a fractional year. 1 January 2030 is the plain year number, so an outlay
// in 2030 falls in after-care year 1 and one in 2029 in year 0, as AfterCareYears checks.
constexpr float k1Jan2030 = 2030.0f;
// 1 July 2030 is the year plus one half. An outlay in 2030 then lies exactly 0 years from this
// start and still counts as after-care year 1.
constexpr float k1Jul2030 = 2030.5f;
// 16 July 2030: year + (month - 1)/12 + 1/24, in single precision.
const float k16Jul2030 = 2030.0f + 6.0f / 12.0f + 1.0f / 24.0f;

// Cost clause for the default cost option 2 with the default total of 1000. Thousands are grouped
// with a point, and the clause ends in a blank so it can follow the preceding sentence directly.
const QString kKosten1000 = QStringLiteral("De kosten per keer bedragen € 1.000. ");
// Comes right after the sentence on a first outlay that lies before the start of after-care. The
// trailing blank lets the next sentence be appended.
const QString kNietOpgenomen =
    QStringLiteral("Uitgaven voor datum aanvang nazorg worden niet opgenomen in de doelvermogenberekening. ");
// Opening of the sentence for an item whose period holds only one outlay. It ends in "vindt in ",
// and each case appends the when and what of that outlay.
const QString kSlechtsEenmalig =
    QStringLiteral("Slechts eenmalig (als gevolg van de looptijd van de kostenpost in relatie tot de aanvang van de "
                   "nazorgfase) vindt in ");

// Inputs of one sentence. The defaults are frequency option 2 with interval 1, the end option that
// eeuwig() sets, a total of 1000, and the start option of nzStart() with no year, so each sentence
// case sets its own start.
struct Item {
    // Options as the caller passes them.
    int start = 2;
    int eind = 3;
    // Cost option 2 reads the total; the Costs suite uses 1 for a percentage of the investment and
    // 3 for units times price.
    int kosten = 2;
    int freq = 2;
    // 0 counts the start without the top liner; startBA() sets it to 1, and eindBA() does the same
    // for the end.
    int startBA = 0;
    int eindBA = 0;
    // Fields of the row; an invalid QVariant is Null.
    QVariant startAbs, startRel, startBAjaar, eindAbs, eindRel, eindBAjaar;
    // With frequency option 2, an interval of 1 reads "jaarlijks" and 2 reads "2 x per jaar".
    QVariant freqX = 1;
    QVariant naam = QStringLiteral("Maaien");
    // Only the total is set, which kKosten1000 quotes; the other amounts stay Null unless a Costs
    // case fills them.
    QVariant percInvest, kostenInvest, kostenTotaal = 1000.0f, kostenPE, aantal;
    float aanvang = k1Jan2030;
    // A nonzero combineer gives the combination sentence even when volledig is false. volledig
    // false on its own gives the request to complete the item.
    int combineer = 0;
    bool volledig = true;
};

// Copies each row field of an Item into ActZinVelden and passes the options in the order
// BeschrijvingInZin takes them. The cost option is narrowed to std::uint8_t, so it must stay
// within 0-255.
QString zin(const Item &i)
{
    ActZinVelden row;
    row.intStartabs = i.startAbs;
    row.intStartrel = i.startRel;
    row.intStartBA = i.startBAjaar;
    row.intEindabs = i.eindAbs;
    row.intEindrel = i.eindRel;
    row.intEindBA = i.eindBAjaar;
    row.intfreqX = i.freqX;
    row.strAct = i.naam;
    row.sngPercInvest = i.percInvest;
    row.sngKostenInvest = i.kostenInvest;
    row.sngKostenTotaal = i.kostenTotaal;
    row.sngKostenPE = i.kostenPE;
    row.sngAantal = i.aantal;
    return BeschrijvingInZin(row, i.aanvang, i.combineer, i.volledig, i.start, i.eind,
                             static_cast<std::uint8_t>(i.kosten), i.freq, i.startBA, i.eindBA);
}

// One parameter of SentenceTest. Each instantiation's lambda turns name into the gtest test name,
// so it must be unique within its suite and made of letters, digits and underscores.
struct Case {
    const char *name;
    Item item;
    QString expected;
};

// Starts from the defaults and applies the changes in the given order. A later change therefore
// overrides an earlier one on the same field, as the lambdas after eenmalig() or nzStart(3) do.
Item item(std::initializer_list<std::function<void(Item &)>> changes)
{
    Item i;
    for (const auto &change : changes)
        change(i);
    return i;
}

// Small setters, so that each case reads as a line of options.
auto kalStart(int y)
{
    // Calendar start: option 1 with the absolute year; startRel stays as it was, Null by default.
    return [y](Item &i) {
        i.start = 1;
        i.startAbs = y;
    };
}
auto nzStart(int n)
{
    // Start counted in after-care years: option 2. nzStart(1) reads "Vanaf aanvang nazorg", and in
    // the only-once sentence it reads "nazorgjaar 1" with a second blank.
    return [n](Item &i) {
        i.start = 2;
        i.startRel = n;
    };
}
auto kalEind(int y)
{
    return [y](Item &i) {
        i.eind = 1;
        i.eindAbs = y;
    };
}
auto nzEind(int n)
{
    // End in after-care years: option 2. A start after it, as in CalendarStartAfterItsEnd, makes
    // the item not apply in after-care.
    return [n](Item &i) {
        i.eind = 2;
        i.eindRel = n;
    };
}
auto eeuwig()
{
    // End option 3 covers the whole period. With nzStart(1) it reads "Gedurende de gehele
    // nazorgperiode" unless an end from the top liner is also set.
    return [](Item &i) { i.eind = 3; };
}
auto eenmalig()
{
    // Once only: frequency option 1 with a Null interval. Any end a case also sets is ignored, as
    // OnceWithAnEndYear and OnceWithAnEarlierEndYear show.
    return [](Item &i) {
        i.freq = 1;
        i.freqX = QVariant();
    };
}
auto perJaar(int x)
{
    return [x](Item &i) {
        i.freq = 2;
        i.freqX = x;
    };
}
auto iedere(int x)
{
    // Every x years: frequency option 3. An interval of 1 reads "ieder jaar". A Null, zero or
    // negative interval with a start before after-care makes the item incomplete.
    return [x](Item &i) {
        i.freq = 3;
        i.freqX = x;
    };
}
auto startBA(int n)
{
    // Start in the n-th year after the top liner is built, taken as calendar year plus n minus 1.
    // For example, kalStart(2028) with startBA(5) gives 2032, which is after-care year 3.
    return [n](Item &i) {
        i.startBA = 1;
        i.startBAjaar = n;
    };
}
auto eindBA(int n)
{
    // End in the n-th year after the top liner. It is used instead of eeuwig()
    // (TopLinerEndIsNoWholePeriod). With kalStart(2020), eindBA(30) gives 2020 + 30 - 1 = 2049.
    return [n](Item &i) {
        i.eindBA = 1;
        i.eindBAjaar = n;
    };
}
auto aanvang(float a)
{
    // Start of after-care as a fractional year, replacing the default of 1 January 2030.
    return [a](Item &i) { i.aanvang = a; };
}

// Each instantiation below runs ReadsAsWritten once per Case.
class SentenceTest : public ::testing::TestWithParam<Case> {};

TEST_P(SentenceTest, ReadsAsWritten)
{
    // Compared as std::string so that gtest prints both full texts on a mismatch.
    EXPECT_EQ(zin(GetParam().item).toStdString(), GetParam().expected.toStdString());
}

// The shapes of the sentence rules' own examples (after-care from 1 January
// 2030).
INSTANTIATE_TEST_SUITE_P(
    Shapes, SentenceTest,
    ::testing::Values(
        Case{"CalendarYears", item({kalStart(2031), kalEind(2040), perJaar(1)}),
             "Vanaf juli 2031 (nazorgjaar 2) t/m 2040 (nazorgjaar 11) vindt jaarlijks een uitgave aan 'Maaien' plaats. "
                 + kKosten1000},
        Case{"WholePeriodForEver", item({nzStart(1), eeuwig(), iedere(5)}),
             "Gedurende de gehele nazorgperiode vindt iedere 5 jaar een uitgave aan 'Maaien' plaats. " + kKosten1000},
        Case{"FromStartOfAfterCare", item({nzStart(1), nzEind(10), perJaar(2)}),
             "Vanaf aanvang nazorg t/m nazorgjaar 10 vindt 2 x per jaar een uitgave aan 'Maaien' plaats. "
                 + kKosten1000},
        Case{"OnceForEver", item({nzStart(3), eeuwig(), eenmalig()}),
             "In nazorgjaar 3 vindt eenmalig een uitgave aan 'Maaien' plaats. " + kKosten1000},
        Case{"StartBeforeAfterCare", item({kalStart(2025), eeuwig(), perJaar(1)}),
             "De eerste uitgave in juli 2025 ligt 4,5 jr voor de datum aanvang nazorg. " + kNietOpgenomen
                 + "Vanaf juli 2030 (valt in nazorgjaar 1) vindt jaarlijks een uitgave aan 'Maaien' plaats. "
                 + kKosten1000},
        Case{"OnlyOnceInItsPeriod", item({nzStart(3), nzEind(5), iedere(10)}),
             kSlechtsEenmalig + "nazorgjaar 3 een uitgave aan 'Maaien' plaats. " + kKosten1000},
        Case{"OnceBeforeAfterCare", item({kalStart(2025), eeuwig(), eenmalig()}),
             "Het jaar waarin deze eenmalige uitgave van toepassing is, valt vóór aanvang nazorg."},
        Case{"EntirelyBeforeAfterCare", item({kalStart(2025), kalEind(2029), perJaar(1)}),
             "Deze kostenpost is niet van toepassing in de nazorgfase."},
        Case{"EndBeforeAfterCare", item({kalStart(2031), kalEind(2029), perJaar(1)}),
             "De periode waarin deze kostenpost van toepassing is, is al afgelopen voordat de nazorg begint."}),
    [](const auto &info) { return std::string(info.param.name); });

// Every further branch: top-liner counts, other starts of after-care, the
// cost formats and the codes the sentence does not know.
INSTANTIATE_TEST_SUITE_P(
    Branches, SentenceTest,
    ::testing::Values(
        Case{"CombinedEvenWhenIncomplete", item({[](Item &i) {
                 // The combination flag wins over the incomplete flag.
                 i.combineer = 1;
                 i.volledig = false;
             }}),
             "De kostenpost wordt ondergebracht in de daartoe bestemde combinatiekostenpost uit de QOR-checklist."},
        Case{"Incomplete", item({[](Item &i) { i.volledig = false; }}),
             "Vul de kostenpost volledig in. Controleer de rood gemarkeerde kentallen."},
        // Ends before after-care, but not before its first outlay: after-care
        // from 1 July, first outlay in July 2030 exactly.
        Case{"PeriodOverBeforeAfterCare", item({aanvang(k1Jul2030), kalStart(2025), kalEind(2029), perJaar(1)}),
             "De periode waarin deze kostenpost van toepassing is, is al afgelopen voordat de nazorg begint."},
        Case{"TopLinerPeriodOverBeforeAfterCare", item({aanvang(k1Jul2030), kalStart(2020), eindBA(10), perJaar(1)}),
             "De periode waarin deze kostenpost van toepassing is, is al afgelopen voordat de nazorg begint."},
        // From the 16th of July the July outlay of the same year lies before the
        // start; the first one in after-care is July of the next year.
        Case{"SixteenthOfJuly", item({aanvang(k16Jul2030), kalStart(2030), eeuwig(), perJaar(1)}),
             "De eerste uitgave in juli 2030 ligt 0,042 jr voor de datum aanvang nazorg. " + kNietOpgenomen
                 + "Vanaf juli 2031 (valt in nazorgjaar 1) vindt jaarlijks een uitgave aan 'Maaien' plaats. "
                 + kKosten1000},
        Case{"FirstOfJuly", item({aanvang(k1Jul2030), kalStart(2030), eeuwig(), perJaar(1)}),
             "Vanaf juli 2030 (nazorgjaar 1) vindt jaarlijks een uitgave aan 'Maaien' plaats. " + kKosten1000},
        Case{"TopLinerCalendarStart", item({kalStart(2028), startBA(5), eeuwig(), perJaar(1)}),
             "Vanaf 5e jr na aanleg bovenafd (valt in 2032 = nazorgjaar 3) vindt jaarlijks een uitgave aan 'Maaien' "
             "plaats. "
                 + kKosten1000},
        Case{"TopLinerCalendarStartAndEnd", item({kalStart(2028), startBA(5), eindBA(25), perJaar(1)}),
             "Vanaf 5e jr na aanleg bovenafd (valt in 2032 = nazorgjaar 3) t/m 25e jr na aanleg bovenafd (valt in "
             "2052 = nazorgjaar 23) vindt jaarlijks een uitgave aan 'Maaien' plaats. "
                 + kKosten1000},
        // Liner built in 2020, outlays from its 3rd year every 5 years: 2022,
        // 2027, then July 2032 in after-care year 3; the end, the liner's 30th
        // year, is 2049.
        Case{"TopLinerBeforeAfterCareWithRemainingPeriod", item({kalStart(2020), startBA(3), eindBA(30), iedere(5)}),
             "De bovenafdichting wordt aangelegd in 2020. De eerste uitgave in juli 2022 ligt 7,5 jaar voor de datum "
             "aanvang nazorg. "
                 + kNietOpgenomen
                 + "Vanaf aanvang nazorg resteert derhalve nog een periode van 20 jaar waarin deze kostenpost van "
                   "toepassing is. Vanaf juli 2032 (valt in nazorgjaar 3) t/m nazorgjaar 20 (= 30e jr na aanleg "
                   "bovenafd, valt in 2049) vindt iedere 5 jaar een uitgave aan 'Maaien' plaats. "
                 + kKosten1000},
        // Every 4 years from July 2024: 2028, then July 2032 in after-care
        // year 3.
        Case{"StartBeforeAfterCareEveryFewYears", item({kalStart(2024), eeuwig(), iedere(4)}),
             "De eerste uitgave in juli 2024 ligt 5,5 jr voor de datum aanvang nazorg. " + kNietOpgenomen
                 + "Vanaf juli 2032 (valt in nazorgjaar 3) vindt iedere 4 jaar een uitgave aan 'Maaien' plaats. "
                 + kKosten1000},
        Case{"StartBeforeAfterCareOnlyOnce", item({kalStart(2024), nzEind(5), iedere(4)}),
             "De eerste uitgave in juli 2024 ligt 5,5 jr voor de datum aanvang nazorg. " + kNietOpgenomen
                 + kSlechtsEenmalig + "juli 2032 (valt in nazorgjaar 3) een uitgave aan 'Maaien' plaats. "
                 + kKosten1000},
        Case{"TopLinerAfterCareYears", item({nzStart(2), startBA(4), eindBA(20), iedere(1)}),
             "Vanaf 4e jr na aanleg bovenafd (valt in nazorgjaar 5) t/m 20e jr na aanleg bovenafd (valt in "
             "nazorgjaar 21) vindt ieder jaar een uitgave aan 'Maaien' plaats. "
                 + kKosten1000},
        Case{"TopLinerYearOneIsNoWholePeriod", item({nzStart(1), startBA(1), eeuwig(), perJaar(1)}),
             "Vanaf 1e jr na aanleg bovenafd (valt in nazorgjaar 1) vindt jaarlijks een uitgave aan 'Maaien' plaats. "
                 + kKosten1000},
        // The start text "Vanaf aanvang nazorg " becomes "nazorgjaar 1 "; this
        // sentence keeps its blanks as they come.
        Case{"OnlyOnceFromStartOfAfterCare", item({nzStart(1), nzEind(5), iedere(10)}),
             kSlechtsEenmalig + "nazorgjaar 1  een uitgave aan 'Maaien' plaats. " + kKosten1000},
        Case{"UnknownStartOption", item({[](Item &i) { i.start = 0; }, nzEind(10), perJaar(1)}),
             "Vanaf t/m nazorgjaar 10 vindt jaarlijks een uitgave aan 'Maaien' plaats. " + kKosten1000},
        Case{"UnknownFrequencyOption", item({nzStart(3), nzEind(5), [](Item &i) { i.freq = 4; }}),
             "nazorgjaar 3 t/m nazorgjaar 5 vindt " + kKosten1000},
        Case{"ThreeBlanksLeaveTwo",
             item({nzStart(3), eeuwig(), eenmalig(), [](Item &i) { i.naam = QStringLiteral("Maaien   gras"); }}),
             "In nazorgjaar 3 vindt eenmalig een uitgave aan 'Maaien  gras' plaats. " + kKosten1000}),
    [](const auto &info) { return std::string(info.param.name); });

// Cost formats use Dutch decimal commas. The percentage form rounds to whole euros, and the units
// form shows cents.
INSTANTIATE_TEST_SUITE_P(
    Costs, SentenceTest,
    ::testing::Values(
        Case{"PercentageOfInvestment",
             item({nzStart(3), eeuwig(), eenmalig(),
                   [](Item &i) {
                       // Cost option 1: 2,5% of 12345 is 308,625, shown as € 309; the total of
                       // 1000 is not used.
                       i.kosten = 1;
                       i.percInvest = 2.5f;
                       i.kostenInvest = 12345.0f;
                   }}),
             "In nazorgjaar 3 vindt eenmalig een uitgave aan 'Maaien' plaats. De kosten per keer bedragen 2,5% van de "
             "investeringskosten à € 12.345 = € 309. "},
        Case{"UnitsTimesPrice",
             item({nzStart(3), eeuwig(), eenmalig(),
                   [](Item &i) {
                       // Cost option 3: 2,5 units at 1234,50 make 3086,25. The unit price is shown
                       // without a thousands point, the product with one.
                       i.kosten = 3;
                       i.aantal = 2.5f;
                       i.kostenPE = 1234.5f;
                   }}),
             "In nazorgjaar 3 vindt eenmalig een uitgave aan 'Maaien' plaats. De kosten per keer bedragen 2,5 x "
             "€ 1234,50 = € 3.086,25. "},
        // A Single joins with its 7-digit text.
        Case{"SingleDefaultText",
             item({nzStart(3), eeuwig(), eenmalig(),
                   [](Item &i) {
                       // 34.444443f is printed with 7 significant digits as 34,44444; 2 x
                       // 34.444443 = 68.888886, rounded to 68,89.
                       i.kosten = 3;
                       i.aantal = 34.444443f;
                       i.kostenPE = 2.0f;
                   }}),
             "In nazorgjaar 3 vindt eenmalig een uitgave aan 'Maaien' plaats. De kosten per keer bedragen 34,44444 x "
             "€ 2,00 = € 68,89. "},
        Case{"UnknownCostOption", item({nzStart(3), eeuwig(), eenmalig(), [](Item &i) { i.kosten = 0; }}),
             "In nazorgjaar 3 vindt eenmalig een uitgave aan 'Maaien' plaats. "}),
    [](const auto &info) { return std::string(info.param.name); });

// Where the plain wording would contradict what the calculation does, the
// sentence follows the calculation.
INSTANTIATE_TEST_SUITE_P(
    SoundReadings, SentenceTest,
    ::testing::Values(
        // A calendar start in after-care year 6, every 5 years until year 10:
        // the next outlay (year 11) falls after the end.
        Case{"CalendarStartInAfterCareOnlyOnce", item({kalStart(2035), nzEind(10), iedere(5)}),
             kSlechtsEenmalig + "juli 2035 (nazorgjaar 6) een uitgave aan 'Maaien' plaats. " + kKosten1000},
        Case{"CalendarStartInAfterCareTwice", item({kalStart(2035), nzEind(11), iedere(5)}),
             "Vanaf juli 2035 (nazorgjaar 6) t/m nazorgjaar 11 vindt iedere 5 jaar een uitgave aan 'Maaien' plaats. "
                 + kKosten1000},
        Case{"CalendarStartAfterItsEnd", item({kalStart(2035), nzEind(3), perJaar(1)}),
             "Deze kostenpost is niet van toepassing in de nazorgfase."},
        Case{"TopLinerStartInAfterCareAfterItsEnd", item({kalStart(2028), startBA(5), nzEind(2), perJaar(1)}),
             "Deze kostenpost is niet van toepassing in de nazorgfase."},
        // An end before after-care: over before it begins, unless the end's
        // after-care year lies below 0 (2028 is after-care year -1).
        Case{"CalendarStartInAfterCareEnd2028", item({kalStart(2031), kalEind(2028), perJaar(1)}),
             "Deze kostenpost is niet van toepassing in de nazorgfase."},
        Case{"TopLinerStartInAfterCareEndBeforeIt", item({kalStart(2028), startBA(5), kalEind(2029), perJaar(1)}),
             "De periode waarin deze kostenpost van toepassing is, is al afgelopen voordat de nazorg begint."},
        // A once-only item has no end, whatever end the caller passes.
        Case{"OnceWithAnEndYear", item({nzStart(3), nzEind(5), eenmalig()}),
             "In nazorgjaar 3 vindt eenmalig een uitgave aan 'Maaien' plaats. " + kKosten1000},
        Case{"OnceWithAnEarlierEndYear", item({nzStart(3), nzEind(2), eenmalig()}),
             "In nazorgjaar 3 vindt eenmalig een uitgave aan 'Maaien' plaats. " + kKosten1000},
        // An end counted from the top liner is no perpetual end.
        Case{"TopLinerEndIsNoWholePeriod", item({nzStart(1), eeuwig(), eindBA(10), perJaar(1)}),
             "Vanaf aanvang nazorg t/m 10e jr na aanleg bovenafd (valt in nazorgjaar 10) vindt jaarlijks een uitgave "
             "aan 'Maaien' plaats. "
                 + kKosten1000},
        // An interval below one year cannot be stepped through to the first
        // outlay in after-care (a start in 2025): the item is not complete.
        Case{"IntervalZero", item({kalStart(2025), eeuwig(), iedere(0)}),
             "Vul de kostenpost volledig in. Controleer de rood gemarkeerde kentallen."},
        Case{"IntervalNegative", item({kalStart(2025), eeuwig(), iedere(-5)}),
             "Vul de kostenpost volledig in. Controleer de rood gemarkeerde kentallen."},
        Case{"IntervalMissing",
             item({kalStart(2025), eeuwig(),
                   [](Item &i) {
                       // Frequency option 3 with a Null interval, the same as iedere() but with no
                       // number.
                       i.freq = 3;
                       i.freqX = QVariant();
                   }}),
             "Vul de kostenpost volledig in. Controleer de rood gemarkeerde kentallen."}),
    [](const auto &info) { return std::string(info.param.name); });

// A calendar start whose year is Null makes zin throw platform::Error 94 instead of returning a
// sentence.
TEST(SentenceErrors, MissingYearReachesTheCaller)
{
    Item i = item({kalStart(2031), perJaar(1)});
    // Cleared after kalStart(2031), so the start option stays 1 but has no year.
    i.startAbs = QVariant();
    try {
        zin(i);
        // Reached only when zin returns normally.
        FAIL() << "no error raised";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.number(), 94);
    }
}

// The overflow reaches the caller as platform::Error 6; it is not turned into a sentence.
TEST(SentenceErrors, YearOutOfRangeReachesTheCaller)
{
    // The top-liner year 32767 + 10 - 1 does not fit a 16-bit year.
    Item i = item({kalStart(32767), startBA(10), perJaar(1)});
    try {
        zin(i);
        FAIL() << "no error raised";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST(AfterCareYears, CountFromTheMiddleOfTheYear)
{
    using records::pfunJaarNaAanvangNazorg;
    using records::pfunNazorgjaar;
    // With a 1 January 2030 start, the after-care year is the calendar year minus 2029: 2029 gives
    // 0 and 2031 gives 2.
    EXPECT_EQ(pfunNazorgjaar(2029, k1Jan2030), 0);
    EXPECT_EQ(pfunNazorgjaar(2030, k1Jan2030), 1);
    EXPECT_EQ(pfunNazorgjaar(2031, k1Jan2030), 2);
    // The July 2030 outlay minus the 2030.5 start is 0, and a distance of 0 still counts as
    // after-care year 1.
    EXPECT_EQ(pfunJaarNaAanvangNazorg(2030, k1Jul2030), 0.0f);
    EXPECT_EQ(pfunNazorgjaar(2030, k1Jul2030), 1);
    // 2030.5 - 2030.5417 is below zero, so the 2030 outlay falls before the start, in year 0.
    EXPECT_LT(pfunJaarNaAanvangNazorg(2030, k16Jul2030), 0.0f);
    EXPECT_EQ(pfunNazorgjaar(2030, k16Jul2030), 0);
    // Two years before the start year gives -1; the count does not stop at 0.
    EXPECT_EQ(pfunNazorgjaar(2028, k1Jan2030), -1);
}

} // namespace
