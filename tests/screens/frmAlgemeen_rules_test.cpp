// The rules of the general-data screen: the start of after-care, the
// company-bound code and the province list.

#include "support/qstring_printer.h"

#include "screens/frmAlgemeen_rules.h"

#include "platform/text/format.h"

#include <gtest/gtest.h>

namespace {

// ToetsAanvangNazorg returns a message with a title on refusal and nothing on acceptance. A
// parsable date on a day other than the 1st or 16th gets the longer message and its own title.
TEST(GeneralDataRules, StartOfAfterCareMustBeADateOnTheFirstOrTheSixteenth)
{
    const QString tweeZinnen = QStringLiteral("Ongeldige datum aanvang nazorg ingevoerd. De dag van aanvang nazorg "
                                              "dient de 1e of de 16e te zijn. ");
    struct Case {
        const char *tekst;
        const char *melding; // nullptr: accepted
        const char *titel;
    };
    // Kept alive for the whole test, because the case table holds a pointer into its buffer.
    const std::string two = tweeZinnen.toStdString();
    const Case cases[] = {
        {"1-1-2030", nullptr, nullptr},
        {"16-3-2031", nullptr, nullptr},
        {"15-3-2031", two.c_str(), "Ongeldige datum aanvang nazorg"},
        {"", "Ongeldige datum aanvang nazorg ingevoerd.", "Invoer datum aanvang nazorg"},
        {"31-2-2031", "Ongeldige datum aanvang nazorg ingevoerd.", "Invoer datum aanvang nazorg"},
        {"morgen", "Ongeldige datum aanvang nazorg ingevoerd.", "Invoer datum aanvang nazorg"},
        // four-digit years only: a year before 1000 is refused however it is written
        {"1-1-1000", nullptr, nullptr},
        {"16-12-9999", nullptr, nullptr},
        {"1-1-231", "Ongeldige datum aanvang nazorg ingevoerd.", "Invoer datum aanvang nazorg"},
        {"1-1-0231", "Ongeldige datum aanvang nazorg ingevoerd.", "Invoer datum aanvang nazorg"},
        {"0999-12-01", "Ongeldige datum aanvang nazorg ingevoerd.", "Invoer datum aanvang nazorg"},
        {"1-1-10000", "Ongeldige datum aanvang nazorg ingevoerd.", "Invoer datum aanvang nazorg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tekst);
        const auto w = screens::ToetsAanvangNazorg(QString::fromUtf8(c.tekst));
        ASSERT_EQ(w.has_value(), c.melding != nullptr);
        if (w) {
            EXPECT_EQ(w->tekst, QString::fromUtf8(c.melding));
            EXPECT_EQ(w->titel, QString::fromUtf8(c.titel));
        } else {
            // A date taken is shown so that it is taken again.
            const QString getoond = vb::CStr(vb::CDate(QString::fromUtf8(c.tekst)));
            EXPECT_FALSE(screens::ToetsAanvangNazorg(getoond).has_value()) << getoond.toStdString();
        }
    }
}

TEST(GeneralDataRules, ARateIsANumberAboveMinusHundredAndAtMostHundred)
{
    // The non-number message is taken from OngeldigPercentage, so this test does not restate its
    // text.
    const QString geenGetal = screens::OngeldigPercentage(QStringLiteral("rente")).tekst;
    const QString buiten = QStringLiteral(
        "Ongeldige waarde voor rente ingevoerd. Voer een percentage in groter dan -100 en ten hoogste 100.");
    const struct {
        const char *tekst;
        const QString *melding; // nullptr: accepted
    } cases[] = {
        {"", nullptr}, // left to the calculation's own check
        {"5,06", nullptr},    {"0", nullptr},       {"-99,99", nullptr}, {"100", nullptr},
        {"-100", &buiten},    {"100,01", &buiten},  {"1.000", &buiten},  {"1000000000000000000000000000000", &buiten},
        {"5.06", &geenGetal}, {"vijf", &geenGetal},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tekst);
        const auto w = screens::ToetsPercentage(QStringLiteral("rente"), QString::fromUtf8(c.tekst));
        ASSERT_EQ(w.has_value(), c.melding != nullptr);
        if (w) {
            EXPECT_EQ(w->tekst, *c.melding);
            // Both refusals share the same title.
            EXPECT_EQ(w->titel, QStringLiteral("Ongeldige invoer"));
        }
    }
}

TEST(GeneralDataRules, CompanyBoundCodeSetsTheOtherControls)
{
    struct Case {
        const char *drager;
        int kind;
        int optie;
        bool aanvinken, objectAan, prognoseAan;
    };
    // Code "1" gives option 1 with object checked and both controls disabled. For "0", kind 1
    // enables object and forecast, while kind 2 enables only the forecast. An empty code or "7"
    // gives option -1 with everything off.
    const Case cases[] = {
        {"1", 1, 1, true, false, false}, {"0", 1, 0, false, true, true},   {"0", 2, 0, false, false, true},
        {"1", 2, 1, true, false, false}, {"", 1, -1, false, false, false}, {"7", 1, -1, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.drager) + " kind " + std::to_string(c.kind));
        const auto s = screens::BedrijfsGebonden(QString::fromUtf8(c.drager), c.kind);
        EXPECT_EQ(s.optie, c.optie);
        EXPECT_EQ(s.objectAanvinken, c.aanvinken);
        EXPECT_EQ(s.objectIngeschakeld, c.objectAan);
        EXPECT_EQ(s.prognoseIngeschakeld, c.prognoseAan);
    }
    EXPECT_EQ(screens::ObjectGebondenOpschrift(2), QStringLiteral("Objectgebonden (per definitie voor baggerdepots)"));
}

TEST(GeneralDataRules, ProvinceListRunsFromTenToHundredTwentyThenNone)
{
    QStringList namen;
    QList<int> codes;
    for (const auto &p : screens::ProvincieLijst()) {
        namen << p.naam;
        codes << p.code;
    }
    // Thirteen entries: codes 10 to 120 in steps of 10, then 0. This is asserted before at(11) is
    // read.
    ASSERT_EQ(codes, QList<int>({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 0}));
    EXPECT_EQ(namen.first(), QStringLiteral("Drenthe"));
    EXPECT_EQ(namen.at(11), QStringLiteral("Zuid-Holland"));
    EXPECT_EQ(namen.last(), QStringLiteral("??"));
}

} // namespace
