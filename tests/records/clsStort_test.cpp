// The site record: accessors with their defaults and errors, the start of
// after-care, the binding sentence, the name check, writes, commits and the
// checklist texts; checked against what the data file holds.

#include "records/clsStort.h"

#include "site_fixture.h"
#include "support/scripted_dialogs_fixture.h"

#include "platform/core/error.h"

#include <functional>
#include <gtest/gtest.h>

using records::clsStort;
using testsupport::SiteFixture;

namespace {

// Each test gets its own SiteFixture. The helpers below read and write tblStort directly, not
// through clsStort. Tests can then prepare a row before initializeStort and check afterwards what
// was actually committed.
class StortTest : public testsupport::ScriptedDialogsTest {
protected:
    SiteFixture fx;

    // Writes one column of a tblStort row straight to the file. site 0 selects fx.siteId. The
    // column name is spliced into the SQL text, while the value and id are bound. A null QVariant
    // therefore stores an empty column.
    void setColumn(const QString &column, const QVariant &value, qint32 site = 0)
    {
        fx.execute(QStringLiteral("UPDATE tblStort SET %1=? WHERE idrStort_ID=?").arg(column),
                   {value, site ? site : fx.siteId});
    }
    // Reads a column back from the file rather than from the object. Tests use this to tell
    // pending edits apart from committed ones; site 0 again means fx.siteId.
    QVariant column(const QString &column, qint32 site = 0)
    {
        return fx.scalar(QStringLiteral("SELECT %1 FROM tblStort WHERE idrStort_ID=?").arg(column),
                         {site ? site : fx.siteId});
    }
};

// ---- accessors -------------------------------------------------------------

TEST_F(StortTest, NewSiteValues)
{
    // Checks the first site's row as the fixture creates it, read through the accessors.
    clsStort st(fx.context());
    st.initializeStort(fx.siteId);
    EXPECT_EQ(st.stort_ID(), fx.siteId);
    // rente divides the stored percentage by 100. The expected value repeats that path exactly:
    // float 5.06 widened to double, divided by 100, narrowed back to float, giving about 0.0506.
    EXPECT_EQ(st.rente(), float(double(5.06f) / 100.0));
    EXPECT_EQ(st.inflatie(), 0.02f);
    EXPECT_EQ(st.StandaardExportDir(), QStringLiteral("c:\\"));
    EXPECT_EQ(st.NaamStort(), QStringLiteral("Stort 't Veld"));
    EXPECT_EQ(st.JaarPrijsPeil(), 2008);
    EXPECT_EQ(st.checklist_ID(), 3.0f);
    EXPECT_EQ(st.intStortType(), 1);
    EXPECT_EQ(st.prov_id(), 0);
    EXPECT_EQ(st.ProvNaam(), QStringLiteral("??"));
    EXPECT_EQ(st.bytBedrijfsGebonden(), 1);
    EXPECT_EQ(st.bytObjectGebonden(), 1);
    // Only the date part is compared; the stored time is ignored.
    EXPECT_EQ(st.DatumAanvangNazorg().date(), QDate(2030, 1, 1));
}

// Empty name, price-level year and checklist columns fall back to "?", 0 and 0.0 instead of
// throwing. The amounts and texts below are expected to read 0 or an empty string for this row.
TEST_F(StortTest, EmptyColumnsWithADefault)
{
    setColumn(QStringLiteral("strStortNaam"), QVariant());
    setColumn(QStringLiteral("intJaarPrijsPeil"), QVariant());
    setColumn(QStringLiteral("intCL_REF"), QVariant());
    clsStort st(fx.context());
    st.initializeStort(fx.siteId);
    EXPECT_EQ(st.NaamStort(), QStringLiteral("?"));
    EXPECT_EQ(st.JaarPrijsPeil(), 0);
    EXPECT_EQ(st.checklist_ID(), 0.0f);
    // OptieRapEval is not emptied here, so this check depends on the fixture row.
    EXPECT_EQ(st.OptieRapEval(), 0);

    // Each getter is paired with its name so that a failing comparison reports which one.
    const std::vector<std::pair<const char *, std::function<float()>>> numbers = {
        {"NazorgOpp", [&] { return st.NazorgOpp(); }},
        {"AppKostenBasis", [&] { return st.AppKostenBasis(); }},
        {"AppKostenBasisPerc", [&] { return st.AppKostenBasisPerc(); }},
        {"RapEvalMin", [&] { return st.RapEvalMin(); }},
        {"RapEvalPerHa", [&] { return st.RapEvalPerHa(); }},
        {"RapEvalMax", [&] { return st.RapEvalMax(); }},
        {"CommunicatieKosten", [&] { return st.CommunicatieKosten(); }},
        {"Onvoorzien", [&] { return st.Onvoorzien(); }},
        {"OntwerpdirectieFixed", [&] { return st.OntwerpdirectieFixed(); }},
        {"RisicoBedrag", [&] { return st.RisicoBedrag(); }},
    };
    for (const auto &[name, read] : numbers)
        EXPECT_EQ(read(), 0.0f) << name;

    // These have no names, so a failure reports the getter's index in this list.
    const std::vector<std::function<QString()>> texts = {
        [&] { return st.RivmNr(); },
        [&] { return st.locatie_adres(); },
        [&] { return st.VergHouderNaam(); },
        [&] { return st.VergHouderPostadres(); },
        [&] { return st.VergHouderContactPers(); },
        [&] { return st.VergHouderTelnr(); },
        [&] { return st.VergHouderFaxnr(); },
        [&] { return st.VergHouderEmail(); },
        [&] { return st.InvullerNaam(); },
        [&] { return st.InvullerPostadres(); },
        [&] { return st.InvullerContactPers(); },
        [&] { return st.InvullerTelnr(); },
        [&] { return st.InvullerFaxnr(); },
        [&] { return st.InvullerEmail(); },
    };
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i](), QString()) << "text getter " << i;
}

// Writes a distinct text into each column, then reads each one through its getter. A getter bound
// to the wrong column would return another column's text and fail.
TEST_F(StortTest, TextGettersReadTheirColumns)
{
    // A const member function pointer converts to a std::function that takes the object as its
    // argument.
    const std::vector<std::pair<const char *, std::function<QString(const clsStort &)>>> cases = {
        {"strRIVMnr", &clsStort::RivmNr},
        {"memVestigingsadres", &clsStort::locatie_adres},
        {"strVergNaam", &clsStort::VergHouderNaam},
        {"strVergPostAdres", &clsStort::VergHouderPostadres},
        {"strVergContPers", &clsStort::VergHouderContactPers},
        {"strVergTel", &clsStort::VergHouderTelnr},
        {"strVergFax", &clsStort::VergHouderFaxnr},
        {"strVergEmail", &clsStort::VergHouderEmail},
        {"strInvNaam", &clsStort::InvullerNaam},
        {"strInvPostAdres", &clsStort::InvullerPostadres},
        {"strInvContPers", &clsStort::InvullerContactPers},
        {"strInvTel", &clsStort::InvullerTelnr},
        {"strInvFax", &clsStort::InvullerFaxnr},
        {"strInvEmail", &clsStort::InvullerEmail},
    };
    // All columns are written before the object exists, so initializeStort loads every value.
    for (const auto &[col, read] : cases)
        setColumn(QLatin1String(col), QStringLiteral("waarde van ") + QLatin1String(col));
    clsStort st(fx.context());
    st.initializeStort(fx.siteId);
    for (const auto &[col, read] : cases)
        EXPECT_EQ(read(st), QStringLiteral("waarde van ") + QLatin1String(col));
}

// For columns without a default, an empty value makes the getter throw platform::Error 94. The
// error's description names the column and its source starts with "clsStort.".
TEST_F(StortTest, EmptyColumnsWithoutADefaultNameTheColumn)
{
    // bytProv_REF appears twice because both prov_id and ProvNaam read it.
    const std::vector<std::pair<const char *, std::function<void(const clsStort &)>>> cases = {
        {"sngRentePerc", [](const clsStort &s) { s.rente(); }},
        {"sngInflPerc", [](const clsStort &s) { s.inflatie(); }},
        {"bytheffing", [](const clsStort &s) { s.Optie_heffing(); }},
        {"intStartjaarHeffing", [](const clsStort &s) { s.startjaarHeffing(); }},
        {"intEindjaarHeffing", [](const clsStort &s) { s.eindjaarHeffing(); }},
        {"bytBedrijfsGebonden", [](const clsStort &s) { s.bytBedrijfsGebonden(); }},
        {"bytObjectGebonden", [](const clsStort &s) { s.bytObjectGebonden(); }},
        {"bytProv_REF", [](const clsStort &s) { s.prov_id(); }},
        {"bytProv_REF", [](const clsStort &s) { s.ProvNaam(); }},
        {"intStortType", [](const clsStort &s) { s.intStortType(); }},
        {"dtmAanvangNazorg", [](const clsStort &s) { s.DatumAanvangNazorg(); }},
    };
    // Columns are emptied one after another and never restored. Each later case therefore also
    // runs with all earlier columns empty, and its getter must still name its own column.
    for (const auto &[col, read] : cases) {
        setColumn(QLatin1String(col), QVariant());
        // A fresh object per case so it loads the row after the latest write.
        clsStort st(fx.context());
        st.initializeStort(fx.siteId);
        try {
            read(st);
            // Reached only if the getter returned normally.
            ADD_FAILURE() << col << ": no error";
        } catch (const platform::Error &e) {
            EXPECT_EQ(e.number(), 94) << col;
            EXPECT_TRUE(e.description().contains(QLatin1String(col))) << e.description().toStdString();
            EXPECT_TRUE(e.source().startsWith(QLatin1String("clsStort."))) << e.source().toStdString();
        }
    }
}

// Code 15 is unknown: ProvNaam shows a critical "Fout" box mentioning pfunStrProv and returns an
// empty string. Code 120 yields "Zuid-Holland".
TEST_F(StortTest, UnknownProvinceCodeIsReported)
{
    setColumn(QStringLiteral("bytProv_REF"), 15);
    clsStort st(fx.context());
    st.initializeStort(fx.siteId);
    // The expected box must be scripted before the call that raises it.
    script.expectMsgBox(ui::Icon::Critical, QStringLiteral("Fout"),
                        QStringLiteral("Onbekende provincie-id in pfunStrProv"));
    EXPECT_EQ(st.ProvNaam(), QString());
    setColumn(QStringLiteral("bytProv_REF"), 120);
    clsStort again(fx.context());
    again.initializeStort(fx.siteId);
    EXPECT_EQ(again.ProvNaam(), QStringLiteral("Zuid-Holland"));
}

// With an id that has no row, heeftHuidigeRij is false. Move0 still returns quietly, but any
// getter throws 3021.
TEST_F(StortTest, SiteIdWithoutRow)
{
    clsStort st(fx.context());
    st.initializeStort(99999);
    EXPECT_FALSE(st.heeftHuidigeRij());
    st.Move0(); // nothing to commit, no error
    try {
        st.NaamStort();
        ADD_FAILURE() << "read without a row";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.number(), 3021);
    }
}

// ---- start of after-care ---------------------------------------------------

TEST_F(StortTest, StartOfAfterCareAsFractionalYear)
{
    // The fractional year is year + (month−1)/12, plus 1/24 when the day is the 16th. For example,
    // 2031-03-01 gives 2031 + 2/12 ≈ 2031.1667, and 2030-07-16 gives 2030 + 6/12 + 1/24 ≈
    // 2030.5417.
    struct Case {
        QString stored;
        float expected;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("2030-01-01 00:00:00"), 2030.0f},
        {QStringLiteral("2031-03-01 00:00:00"), float(2031.0 + 2.0 / 12.0)},
        {QStringLiteral("2030-07-16 00:00:00"), float(2030.0 + 6.0 / 12.0 + 1.0 / 24.0)},
    };
    // A new object per case, since each case rewrites the stored date.
    for (const Case &c : cases) {
        setColumn(QStringLiteral("dtmAanvangNazorg"), c.stored);
        clsStort st(fx.context());
        st.initializeStort(fx.siteId);
        EXPECT_EQ(st.AanvangNazorgGebrokenJaar(), c.expected) << c.stored.toStdString();
    }
}

// An empty date does not throw here, unlike DatumAanvangNazorg. The method shows an information
// box and falls back to 2030.0.
TEST_F(StortTest, EmptyStartOfAfterCareGives2030WithAMessageEveryCall)
{
    setColumn(QStringLiteral("dtmAanvangNazorg"), QVariant());
    clsStort st(fx.context());
    st.initializeStort(fx.siteId);
    // Two rounds prove the box appears on every call, not just the first.
    for (int i = 0; i < 2; ++i) {
        script.expectMsgBox(
            ui::Icon::Information, QStringLiteral("Datum nazorg onbekend"),
            QStringLiteral("Datum aanvang nazorg is niet ingevuld. U dient deze datum eerst in te vullen."));
        EXPECT_EQ(st.AanvangNazorgGebrokenJaar(), 2030.0f);
    }
}

// Day 20 is neither the 1st nor the 16th. An exclamation box names the date, and the calculation
// uses the 1st of that month: 2031 + 2/12.
TEST_F(StortTest, DayOtherThanFirstOrSixteenthCountsAsTheFirst)
{
    setColumn(QStringLiteral("dtmAanvangNazorg"), QStringLiteral("2031-03-20 00:00:00"));
    clsStort st(fx.context());
    st.initializeStort(fx.siteId);
    script.expectMsgBox(
        ui::Icon::Exclamation, QStringLiteral("Ongeldige datum aanvang nazorg"),
        QStringLiteral("Ongeldige datum aanvang nazorg (20-3-2031) ingevoerd. "
                       "De dag van aanvang nazorg dient de 1e of de 16e te zijn. \r\n"
                       "Er zal nu worden gerekend met 1-3-2031.\r\n"
                       "Past u de datum aanvang nazorg aan via de menu-optie 'Invoer -> Gegevens inrichting'."));
    EXPECT_EQ(st.AanvangNazorgGebrokenJaar(), float(2031.0 + 2.0 / 12.0));
    // The correction is only used for the calculation; the stored date still reads 20 March.
    EXPECT_EQ(column(QStringLiteral("dtmAanvangNazorg")).toDateTime().date(), QDate(2031, 3, 20));
}

// ---- binding sentence ------------------------------------------------------

TEST_F(StortTest, BindingSentence)
{
    struct Case {
        QVariant bedrijf, object;
        QString expected;
    };
    // A flag gives the positive word only when it is exactly 1. The values 0, 2 and empty all give
    // the "niet-" form, and an empty flag does not throw here. The sentence always ends in ". ".
    const std::vector<Case> cases = {
        {1, 1, QStringLiteral("bedrijfsgebonden en objectgebonden. ")},
        {0, 0, QStringLiteral("niet-bedrijfsgebonden en niet-objectgebonden. ")},
        {2, 2, QStringLiteral("niet-bedrijfsgebonden en niet-objectgebonden. ")},
        {QVariant(), QVariant(), QStringLiteral("niet-bedrijfsgebonden en niet-objectgebonden. ")},
        {1, 0, QStringLiteral("bedrijfsgebonden en niet-objectgebonden. ")},
    };
    // Both flags are rewritten, then a new object is loaded for each case.
    for (const Case &c : cases) {
        setColumn(QStringLiteral("bytBedrijfsGebonden"), c.bedrijf);
        setColumn(QStringLiteral("bytObjectGebonden"), c.object);
        clsStort st(fx.context());
        st.initializeStort(fx.siteId);
        EXPECT_EQ(st.Bedrijfs_Objectgebonden(), c.expected);
    }
}

// ---- name check ------------------------------------------------------------

TEST_F(StortTest, NameCheckIgnoresCaseAndTheOwnRow)
{
    // Names are compared without regard to case against the other rows. "De Kuil" belongs to
    // another fixture row, while the site's own name does not count as taken.
    clsStort st(fx.context());
    st.initializeStort(fx.siteId);
    EXPECT_TRUE(st.StortnaamBestaatAl(QStringLiteral("De Kuil")));
    EXPECT_TRUE(st.StortnaamBestaatAl(QStringLiteral("de KUIL")));
    EXPECT_FALSE(st.StortnaamBestaatAl(QStringLiteral("Stort 't Veld")));
    EXPECT_FALSE(st.StortnaamBestaatAl(QStringLiteral("Nieuwe stort")));

    clsStort other(fx.context());
    other.initializeStort(fx.otherSiteId);
    // From the other site, the first site's name matches despite different case and the embedded
    // apostrophe.
    EXPECT_TRUE(other.StortnaamBestaatAl(QStringLiteral("stort 'T veld")));
    // A name full of quotes matches nothing, and the count below shows the table still holds its 2
    // rows.
    EXPECT_FALSE(other.StortnaamBestaatAl(QStringLiteral("x' OR '1'='1")));
    EXPECT_EQ(fx.count(QStringLiteral("SELECT * FROM tblStort")), 2);
}

// ---- writes and commits ----------------------------------------------------

TEST_F(StortTest, WritesArePendingUntilMove0)
{
    // Setters change only the object's values, and getters return the new value at once. The file
    // keeps the old value until Move0 commits every pending edit.
    clsStort st(fx.context());
    st.initializeStort(fx.siteId);
    st.RisicoBedrag(1234.5f);
    st.CommunicatieKosten(2750.0f);
    st.RapEvalPerHa(241.87f);
    st.StandaardExportDir(QStringLiteral("/home/gebruiker/rapporten"));
    st.DatumAanvangNazorg(QDateTime(QDate(2032, 7, 16), QTime(0, 0)));
    EXPECT_EQ(st.RisicoBedrag(), 1234.5f);
    // Still empty in the file before Move0.
    EXPECT_TRUE(column(QStringLiteral("sngAlgRisicoBedrag")).isNull());

    st.Move0();
    EXPECT_EQ(column(QStringLiteral("sngAlgRisicoBedrag")).toFloat(), 1234.5f);
    EXPECT_EQ(column(QStringLiteral("sngAlgCommunicatieKosten")).toFloat(), 2750.0f);
    // A currency column keeps four decimals.
    EXPECT_DOUBLE_EQ(column(QStringLiteral("sngRapEvalPerHa")).toDouble(), 241.87);
    EXPECT_EQ(column(QStringLiteral("memStandaardExportDir")).toString(), QStringLiteral("/home/gebruiker/rapporten"));
    EXPECT_EQ(column(QStringLiteral("dtmAanvangNazorg")).toDateTime().date(), QDate(2032, 7, 16));
}

// Destroying the object commits pending edits just as Move0 does. LetChecklist_REF writes
// intCL_REF.
TEST_F(StortTest, ReleaseCommitsThePendingEdit)
{
    {
        clsStort st(fx.context());
        st.initializeStort(fx.siteId);
        st.LetChecklist_REF(4);
        st.AppKostenBasis(800.0f);
    }
    EXPECT_EQ(column(QStringLiteral("intCL_REF")).toInt(), 4);
    EXPECT_EQ(column(QStringLiteral("sngAlgAppKostenBasis")).toFloat(), 800.0f);
}

// Two objects edit different columns of the same row and commit in turn. b's later commit does not
// restore the RisicoBedrag value it loaded, so both edits end up in the file.
TEST_F(StortTest, TwoObjectsOnOneRowKeepEachOthersEdits)
{
    clsStort a(fx.context());
    clsStort b(fx.context());
    a.initializeStort(fx.siteId);
    b.initializeStort(fx.siteId);
    a.RisicoBedrag(5000.0f);
    b.Onvoorzien(12.5f);
    a.Move0();
    b.Move0();
    EXPECT_EQ(column(QStringLiteral("sngAlgRisicoBedrag")).toFloat(), 5000.0f);
    EXPECT_EQ(column(QStringLiteral("sngOnvoorzien")).toFloat(), 12.5f);
}

// The name is asked for in upper case, yet error 3163 names it in its stored spelling
// "strStortNaam". 51 characters are refused and 50 accepted. The refused write does not discard
// the earlier RisicoBedrag edit.
TEST_F(StortTest, TooLongNameIsRefusedNamingTheFieldAndNothingIsLost)
{
    clsStort st(fx.context());
    st.initializeStort(fx.siteId);
    st.RisicoBedrag(10.0f);
    try {
        st.zetWaarde(QStringLiteral("STRSTORTNAAM"), QString(51, QLatin1Char('x')));
        ADD_FAILURE() << "51 characters accepted";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.number(), 3163);
        EXPECT_TRUE(e.description().contains(QLatin1String("strStortNaam"))) << e.description().toStdString();
    }
    // Exactly 50 characters is accepted; this is the boundary.
    st.zetWaarde(QStringLiteral("strStortNaam"), QString(50, QLatin1Char('y')));
    st.Move0();
    EXPECT_EQ(column(QStringLiteral("strStortNaam")).toString(), QString(50, QLatin1Char('y')));
    EXPECT_EQ(column(QStringLiteral("sngAlgRisicoBedrag")).toFloat(), 10.0f);
}

// The row is deleted under a pending edit, so the commit on release fails with 3167. With MeldFout
// set, the destructor passes the error to it instead of throwing.
TEST_F(StortTest, FailedCommitOnReleaseGoesToTheErrorReporter)
{
    QList<long> reported;
    records::Context ctx = fx.context();
    // ctx is a local copy of the fixture context, so the reporter affects only this object.
    ctx.MeldFout = [&](const platform::Error &e) { reported << e.number(); };
    {
        clsStort st(ctx);
        st.initializeStort(fx.siteId);
        st.RisicoBedrag(1.0f);
        fx.execute(QStringLiteral("DELETE FROM tblStort WHERE idrStort_ID=?"), {fx.siteId});
    }
    EXPECT_EQ(reported, QList<long>{3167});
}

// Without a reporter, the failed commit appears as a critical box. Its title carries the number,
// and its text ends with the source clsStort.Move0.
TEST_F(StortTest, FailedCommitOnReleaseWithoutReporterShowsABox)
{
    {
        clsStort st(fx.context());
        st.initializeStort(fx.otherSiteId);
        st.RisicoBedrag(1.0f);
        fx.execute(QStringLiteral("DELETE FROM tblStort WHERE idrStort_ID=?"), {fx.otherSiteId});
        // Scripted inside the block because the box is raised by the destructor at the closing
        // brace.
        script.expectMsgBox(ui::Icon::Critical, QStringLiteral("Fout 3167"),
                            QStringLiteral("Het record is niet meer aanwezig in tabel 'tblStort'; het is intussen "
                                           "verwijderd.\r\nBron: clsStort.Move0"));
    }
}

// ---- checklist texts -------------------------------------------------------

TEST_F(StortTest, ChecklistInformation)
{
    // GetInfoChecklist fills the public ClInfo_ fields from the checklist entry chosen by the
    // site's intCL_REF, which is 3 for this row.
    clsStort st(fx.context());
    st.initializeStort(fx.siteId);
    st.GetInfoChecklist();
    EXPECT_EQ(st.ClInfo_StortType, QStringLiteral("stortplaats"));
    EXPECT_EQ(st.ClInfo_Versie, QStringLiteral("2008"));
    EXPECT_EQ(
        st.ClInfo_Opmerking,
        QStringLiteral("Regels 2008: toeslagen ontwerp/directie/toezicht per vervangingspost; combinatieposten."));
}

TEST_F(StortTest, ChecklistInformationFailsForAMissingVersion)
{
    // Both an empty reference and an unknown one (99) make the call throw, leaving ClInfo_Versie
    // empty.
    for (const QVariant &version : {QVariant(), QVariant(99)}) {
        setColumn(QStringLiteral("intCL_REF"), version);
        clsStort st(fx.context());
        st.initializeStort(fx.siteId);
        EXPECT_THROW(st.GetInfoChecklist(), platform::Error);
        EXPECT_EQ(st.ClInfo_Versie, QString());
    }
}

// ---- fields by name --------------------------------------------------------

TEST_F(StortTest, FieldsByNameWithChangeNotification)
{
    // Field names match regardless of case, and listeners hear the stored spelling. DataMember
    // returns nullptr for an empty name but a recordset for "tblStort". An unknown field name
    // throws 3265.
    clsStort st(fx.context());
    QStringList heard;
    // Registered before initializeStort so it also hears the load.
    st.voegLuisteraarToe([&](const QString &f) { heard << f; });
    st.initializeStort(fx.siteId);
    // Loading notifies exactly once, with an empty field name.
    EXPECT_EQ(heard, QStringList{QString()});
    EXPECT_EQ(st.waarde(QStringLiteral("STRSTORTNAAM")).toString(), QStringLiteral("Stort 't Veld"));
    st.zetWaarde(QStringLiteral("sngnazorgopp"), 12.5f);
    EXPECT_EQ(heard.last(), QStringLiteral("sngNazorgOpp"));
    EXPECT_EQ(st.NazorgOpp(), 12.5f);
    EXPECT_TRUE(st.veldNamen().contains(QStringLiteral("intCL_REF")));
    EXPECT_EQ(st.DataMember(QString()), nullptr);
    EXPECT_NE(st.DataMember(QStringLiteral("tblStort")), nullptr);
    try {
        st.waarde(QStringLiteral("strBestaatNiet"));
        ADD_FAILURE() << "unknown field";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.number(), 3265);
    }
}

} // namespace
