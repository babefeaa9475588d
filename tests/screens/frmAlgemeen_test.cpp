// The general-data screen: its fields bound to the site row, the checks of
// name, province and start of after-care that keep the focus, the levy
// options, the close that saves, and the link to a newer checklist version.

#include "input_screen_test_env.h"

#include "screens/frmAlgemeen.h"
#include "screens/frmAlgemeen_rules.h"
#include "screens/frmTonnage.h"

#include "platform/text/format.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

using namespace screentest;

namespace {

// Fixture for the general-data screen: open() loads the screen and activates it, and the helpers
// find its controls by object name or read one column of the open site's row in tblStort.
class FrmAlgemeenTest : public InputScreenTest {
protected:
    // Every test calls this before it touches a control. It stores the screen in form and makes
    // the screen's frame the active window.
    screens::frmAlgemeen *open()
    {
        form = screens::frmAlgemeen::load();
        EXPECT_NE(form, nullptr);
        // Qt gives keyboard focus only inside the active window, so without these two calls the
        // hasFocus and focusWidget checks in the tests would not see the field's focus.
        QApplication::setActiveWindow(form->frame());
        form->frame()->activateWindow();
        return form;
    }

    // Looks up a line edit of the screen by its object name, such as "txtRente", through
    // control<>.
    QLineEdit *edit(const char *name) const { return control<QLineEdit>(form, name); }

    // Presses the screen's Sluiten button (cmdApply), the way out that saves.
    void close() { click(control<QPushButton>(form, "cmdApply")); }

    // Closes while the save fails: the one box that comes, answered as
    // Escape answers it (No: the screen stays open).
    ui::ScriptedDialogs::Box failingClose()
    {
        // Counts the boxes shown so far, so the check below proves that exactly one more came.
        const size_t before = script.shown().size();
        // Record mode takes the box without an expectation scripted beforehand. Strict is set
        // again right after, so every later box must be expected as usual.
        script.setMode(ui::ScriptedDialogs::Mode::Record);
        close();
        script.setMode(ui::ScriptedDialogs::Mode::Strict);
        EXPECT_EQ(script.shown().size(), before + 1);
        return script.shown().back();
    }

    // Reads the column straight from the file rather than from the screen, so a test sees only
    // what was saved. The column name is put into the SQL text and the site id is bound as a
    // parameter.
    QVariant stored(const char *column) const
    {
        return site->scalar(QStringLiteral("SELECT %1 FROM tblStort WHERE idrStort_ID=?").arg(QLatin1String(column)),
                            {site->siteId});
    }

    // The screen under test. It is null until open() sets it.
    screens::frmAlgemeen *form = nullptr;
};

TEST_F(FrmAlgemeenTest, ShowsTheSiteRowAndItsChecklistVersion)
{
    open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Gegevens inrichting"));
    auto *tabs = control<QTabWidget>(form, "SSTab1");
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Locatie"));
    // Qt reads "&" in a tab label as a mnemonic marker, so the doubled ampersand is what makes the
    // tab show one literal "&".
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("Doelvermogen && heffing"));
    EXPECT_EQ(edit("txtLocatieNaam")->text(), QStringLiteral("Stort 't Veld"));
    EXPECT_EQ(edit("txtRente")->text(), QStringLiteral("5,06"));
    EXPECT_EQ(edit("txtInflatie")->text(), QStringLiteral("2,00"));
    EXPECT_EQ(edit("txtAanvangNazorg")->text(), QStringLiteral("1-1-2030"));
    EXPECT_EQ(edit("txtJaar_1")->text(), QStringLiteral("2008"));
    EXPECT_EQ(control<QComboBox>(form, "lstProv")->currentText(), QStringLiteral("??"));
    EXPECT_EQ(control<QLabel>(form, "lblStortType")->text(), QStringLiteral("stortplaats"));
    EXPECT_EQ(control<QLabel>(form, "lblChecklistHuidig")->text(), QStringLiteral("Checklistversie: 2008"));
    // isHidden tests only the label's own hide flag, so this holds even while the label's tab is
    // not the current one.
    EXPECT_FALSE(control<QLabel>(form, "lblChecklistHuidigWijzig")->isHidden());
    // Company-bound: always object-bound, no forecast.
    EXPECT_TRUE(control<QRadioButton>(form, "optBedrijfsGebonden_1")->isChecked());
    auto *chk = control<QCheckBox>(form, "chkObjectGebonden");
    EXPECT_TRUE(chk->isChecked());
    EXPECT_FALSE(chk->isEnabled());
    EXPECT_EQ(chk->text(), QStringLiteral("Objectgebonden"));
    EXPECT_FALSE(control<QPushButton>(form, "cmdAfvalprognose")->isEnabled());
}

TEST_F(FrmAlgemeenTest, RefusedFieldsKeepTheFocusAndNeverReachTheRow)
{
    open();
    // Counts naamStortGewijzigd emissions. A refused name must emit none, and each accepted name
    // emits once, even the site's own unchanged name, which makes two below.
    QSignalSpy renamed(form, &screens::frmAlgemeen::naamStortGewijzigd);
    auto *naam = edit("txtLocatieNaam");
    // Each expectMsgBox scripts, in order, a box that the next step must show.
    script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Ongeldige invoer"),
                        QStringLiteral("Voer de naam van de inrichting in."));
    typeAndLeave(naam, QString());
    EXPECT_TRUE(naam->hasFocus());
    script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Ongeldige invoer"),
                        QStringLiteral("Voer de naam van de inrichting in."));
    // A name of only spaces gets the same refusal as an empty one.
    typeAndLeave(naam, QStringLiteral("   "));
    EXPECT_TRUE(naam->hasFocus());
    script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Ongeldige invoer"),
                        QStringLiteral("Deze naam komt al voor in het momenteel actieve databestand."));
    // A name that another site in the open file already has is refused, and the focus stays in the
    // field.
    typeAndLeave(naam, QStringLiteral("de kuil"));
    EXPECT_TRUE(naam->hasFocus());
    EXPECT_EQ(renamed.count(), 0);

    // Its own name does not collide; a new one becomes the open site's name.
    typeAndLeave(naam, QStringLiteral("Stort 't Veld"));
    typeAndLeave(naam, QStringLiteral("Stort Noord"));
    ASSERT_EQ(renamed.count(), 2);
    EXPECT_EQ(renamed.last().first().toString(), QStringLiteral("Stort Noord"));

    auto *datum = edit("txtAanvangNazorg");
    script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Ongeldige datum aanvang nazorg"),
                        QStringLiteral("Ongeldige datum aanvang nazorg ingevoerd. De dag van aanvang nazorg dient de "
                                       "1e of de 16e te zijn. "));
    // Day 15 is refused because only the 1st or the 16th is allowed. The 16-3-2031 typed further
    // down passes.
    typeAndLeave(datum, QStringLiteral("15-3-2031"));
    EXPECT_TRUE(datum->hasFocus());

    // Closing with the refused date in focus: its message, then the notice.
    script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Ongeldige datum aanvang nazorg"),
                        QStringLiteral("Ongeldige datum aanvang nazorg ingevoerd. De dag van aanvang nazorg dient de "
                                       "1e of de 16e te zijn. "));
    // A close checks the field in focus first. After its refusal comes a general notice, and the
    // screen stays loaded.
    script.expectMsgBox(ui::Icon::Exclamation, QString(), QStringLiteral("Ongeldige invoer"));
    close();
    EXPECT_EQ(loadedFormNames(), QStringList({"frmAlgemeen"}));
    // The screen holds the accepted rename without writing it: the row keeps the old name until a
    // close succeeds.
    EXPECT_EQ(stored("strStortNaam").toString(), QStringLiteral("Stort 't Veld"));

    typeAndLeave(datum, QStringLiteral("16-3-2031"));
    close();
    EXPECT_TRUE(loadedFormNames().isEmpty());
    EXPECT_EQ(stored("strStortNaam").toString(), QStringLiteral("Stort Noord"));
    EXPECT_EQ(stored("dtmAanvangNazorg").toDateTime().date(), QDate(2031, 3, 16));
    // rereads, counted by the test environment, rises once for the one close that saved.
    EXPECT_EQ(rereads, 1);
}

// A date the screen refuses never reaches the file, whatever has the focus
// when the screen is left: a field that lost the focus without its check
// (as when the window system gives the focus back to the next field after
// the box) is checked by every way out, which shows its box each time (the
// same way again or another right after it) and puts the focus back in it.
TEST_F(FrmAlgemeenTest, ARefusedDateReachesTheFileByNoWayOutWhateverHasTheFocus)
{
    open();
    auto *tabs = control<QTabWidget>(form, "SSTab1");
    auto *datum = edit("txtAanvangNazorg");
    const QString tekst = QStringLiteral("Ongeldige datum aanvang nazorg ingevoerd. De dag van aanvang nazorg dient de "
                                         "1e of de 16e te zijn. ");
    // The three ways out are the Sluiten button, the frame's own close and unload. Each is paired
    // with a label for SCOPED_TRACE.
    const struct {
        const char *what;
        std::function<void()> way;
    } ways[] = {
        {"Sluiten", [&] { close(); }},
        {"the close box", [&] { form->frame()->close(); }},
        {"closing the program", [&] { form->unload(); }},
    };
    // Each way runs twice: once after the field has already refused the date on Tab, and once with
    // the date only typed and never checked.
    for (const bool eerstVerlaten : {true, false}) {
        for (size_t i = 0; i < std::size(ways); ++i) {
            SCOPED_TRACE(std::string(ways[i].what) + (eerstVerlaten ? ", refused on Tab first" : ", typed only"));
            // Tab 3 holds the date field, so it must be the current tab for the field to take the
            // focus.
            tabs->setCurrentIndex(3);
            testsupport::retype(datum, QStringLiteral("15-3-2031"));
            if (eerstVerlaten) {
                script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Ongeldige datum aanvang nazorg"), tekst);
                // This Tab runs the field's check, which shows the scripted refusal and keeps the
                // focus in the date.
                QTest::keyClick(datum, Qt::Key_Tab);
                ASSERT_TRUE(datum->hasFocus());
            }
            // The focus goes elsewhere without the field's check.
            {
                // Blocking the application object's signals, focusChanged among them, for this
                // scope lets the focus move without the screen reacting.
                const QSignalBlocker stil(qApp);
                edit("txtRente")->setFocus();
            }
            ASSERT_FALSE(datum->hasFocus());
            // Each attempt, the same way twice and then another way: the
            // field's box, the notice, the focus back.
            for (const size_t p : {i, i, (i + 1) % std::size(ways)}) {
                SCOPED_TRACE(std::string("then ") + ways[p].what);
                script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Ongeldige datum aanvang nazorg"), tekst);
                script.expectMsgBox(ui::Icon::Exclamation, QString(), QStringLiteral("Ongeldige invoer"));
                // Each attempt must show exactly those two boxes, leave only frmAlgemeen loaded,
                // put the focus back in the date and keep the stored 1-1-2030.
                ways[p].way();
                EXPECT_EQ(loadedFormNames(), QStringList({"frmAlgemeen"}));
                EXPECT_EQ(QApplication::focusWidget(), datum);
                EXPECT_EQ(stored("dtmAanvangNazorg").toDateTime().date(), QDate(2030, 1, 1));
            }
        }
    }
    // With an allowed day, the next close saves the date and unloads the screen.
    typeAndLeave(datum, QStringLiteral("16-3-2031"));
    close();
    EXPECT_TRUE(loadedFormNames().isEmpty());
    EXPECT_EQ(stored("dtmAanvangNazorg").toDateTime().date(), QDate(2031, 3, 16));
}

// A chosen tab puts the focus in its first field, from wherever the focus
// was (the tab bar too, as when the screen opens), by mouse or keyboard: what
// is typed next lands there.
TEST_F(FrmAlgemeenTest, AChosenTabPutsTheFocusInItsFirstField)
{
    open();
    auto *tabs = control<QTabWidget>(form, "SSTab1");
    QTabBar *bar = tabs->tabBar();
    // from is the tab to start on: the click picks tab 3 from tab 0, and the Right arrow moves
    // from tab 2 to tab 3.
    const struct {
        const char *what;
        int from;
        std::function<void()> choose;
    } cases[] = {
        {"a click on the tab", 0, [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center()); }},
        {"the arrow key on the tab bar", 2, [&] { QTest::keyClick(bar, Qt::Key_Right); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        tabs->setCurrentIndex(c.from);
        // The test starts with the focus on the tab bar, as when the screen opens.
        bar->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(bar->hasFocus());
        c.choose();
        ASSERT_EQ(tabs->currentIndex(), 3);
        // txtRente is the first field of tab 3. Replacing its text then shows that typing lands
        // there.
        EXPECT_EQ(QApplication::focusWidget(), edit("txtRente"));
        testsupport::replaceText(edit("txtRente"), QStringLiteral("4,5"));
        EXPECT_EQ(edit("txtRente")->text(), QStringLiteral("4,5"));
    }
}

// The price-level year comes from the checklist: the box looks read-only
// and Tab passes it by.
TEST_F(FrmAlgemeenTest, ThePriceLevelYearLooksReadOnlyAndTabPassesItBy)
{
    open();
    auto *jaar = edit("txtJaar_1");
    EXPECT_TRUE(jaar->isReadOnly());
    // With the TabFocus bit cleared, Tab skips the box, whatever other focus bits remain.
    EXPECT_FALSE(jaar->focusPolicy() & Qt::TabFocus);
    // A Base colour equal to the Window colour makes the box blend into the background, unlike an
    // editable box such as txtRente.
    EXPECT_EQ(jaar->palette().color(QPalette::Base), jaar->palette().color(QPalette::Window));
    EXPECT_NE(jaar->palette().color(QPalette::Base), edit("txtRente")->palette().color(QPalette::Base));
    control<QTabWidget>(form, "SSTab1")->setCurrentIndex(3);
    auto *datum = edit("txtAanvangNazorg");
    datum->setFocus();
    // Tab from the date field must not land on the year.
    QTest::keyClick(datum, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), jaar);
}

// A start of after-care that another tool stored with a year before 1000
// shows with four digits, as it is stored, and the field's own check
// refuses it: the screen does not close on it.
TEST_F(FrmAlgemeenTest, AStoredYearBefore1000ShowsWithFourDigitsAndIsRefused)
{
    // Writes the date straight into the row before the screen opens, as another tool would.
    site->execute(QStringLiteral("UPDATE tblStort SET dtmAanvangNazorg='0231-01-01 00:00:00' WHERE idrStort_ID=?"),
                  {site->siteId});
    open();
    // The year keeps its leading zero and four digits, while the day and month have no padding.
    EXPECT_EQ(edit("txtAanvangNazorg")->text(), QStringLiteral("1-1-0231"));
    // This box has its own title and text, different from the day-of-month refusal.
    script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Invoer datum aanvang nazorg"),
                        QStringLiteral("Ongeldige datum aanvang nazorg ingevoerd."));
    close();
    EXPECT_EQ(loadedFormNames(), QStringList({"frmAlgemeen"}));
}

TEST_F(FrmAlgemeenTest, ProvinceMustBeOneOfTheList)
{
    open();
    auto *prov = control<QComboBox>(form, "lstProv");
    script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Selectie provincie"),
                        QStringLiteral("Selecteer een bestaande provincie."));
    // A text that is not in the list is refused and keeps the focus.
    typeAndLeave(prov, QStringLiteral("Atlantis"));
    EXPECT_TRUE(prov->hasFocus());
    typeAndLeave(prov, QStringLiteral("Utrecht"));
    // The entry's item data is the province reference that goes to bytProv_REF. Utrecht carries
    // 100 in this list.
    EXPECT_EQ(prov->currentData().toInt(), 100);
    close();
    EXPECT_EQ(stored("bytProv_REF").toInt(), 100);
}

TEST_F(FrmAlgemeenTest, LevyOptionsSwitchTheObjectBoxAndTheForecast)
{
    open();
    auto *chk = control<QCheckBox>(form, "chkObjectGebonden");
    auto *prognose = control<QPushButton>(form, "cmdAfvalprognose");
    // Option 0 enables the object box and the forecast button. Option 1 checks the box and
    // disables both.
    control<QRadioButton>(form, "optBedrijfsGebonden_0")->click();
    EXPECT_TRUE(chk->isEnabled());
    EXPECT_TRUE(prognose->isEnabled());
    chk->click();
    EXPECT_FALSE(chk->isChecked());
    // The forecast opens frmTonnage on top of the screen. Its OK closes it before the test goes
    // on.
    click(prognose);
    EXPECT_EQ(loadedFormNames(), QStringList({"frmAlgemeen", "frmTonnage"}));
    click(control<QPushButton>(screens::Form::loaded<screens::frmTonnage>(), "cmdOK"));

    // Option 1 checks the object box again, even though it was unchecked just before.
    control<QRadioButton>(form, "optBedrijfsGebonden_1")->click();
    EXPECT_TRUE(chk->isChecked());
    EXPECT_FALSE(chk->isEnabled());
    EXPECT_FALSE(prognose->isEnabled());
    control<QRadioButton>(form, "optBedrijfsGebonden_0")->click();
    close();
    // bytBedrijfsGebonden stores option 0. bytObjectGebonden is 1 because option 1 re-checked the
    // box and option 0 left it checked.
    EXPECT_EQ(stored("bytBedrijfsGebonden").toInt(), 0);
    EXPECT_EQ(stored("bytObjectGebonden").toInt(), 1);
}

TEST_F(FrmAlgemeenTest, RatesAreReadAsTheyShowOrRefused)
{
    open();
    auto *rente = edit("txtRente");
    // The keypad's decimal key types the comma.
    rente->setFocus();
    rente->selectAll();
    QTest::keyClick(rente, Qt::Key_Delete);
    QTest::keyClicks(rente, QStringLiteral("4"));
    // Key_Period with KeypadModifier is the keypad's decimal key. The field types a comma for it,
    // which gives "4,5".
    QTest::keyClick(rente, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(rente, QStringLiteral("5"));
    EXPECT_EQ(rente->text(), QStringLiteral("4,5"));
    QTest::keyClick(rente, Qt::Key_Tab);
    // Leaving with Tab shows that "4,5" was accepted.
    EXPECT_FALSE(rente->hasFocus());

    // A point for a comma, letters or a broken grouping: refused with the
    // field's own box, the focus stays, and nothing reaches the row.
    const struct {
        const char *field;
        const char *naam;
        const char *tekst;
    } refused[] = {{"txtRente", "rente", "4.5"},
                   {"txtRente", "rente", "12.50"},
                   {"txtRente", "rente", "4x"},
                   {"txtInflatie", "inflatie", "2.0"},
                   {"txtInflatie", "inflatie", "twee"},
                   // Beyond what a calculation can use: every present value
                   // would be nought, the target fund € 0.
                   {"txtRente", "rente", "1000000000000000000000000000000"},
                   {"txtRente", "rente", "100,01"},
                   {"txtInflatie", "inflatie", "-100"}};
    for (const auto &c : refused) {
        SCOPED_TRACE(std::string(c.field) + " " + c.tekst);
        // The expected title and text come from ToetsPercentage itself, given the field's name
        // ("rente" or "inflatie"). value() expects a refusal for every entry in the table.
        const auto w = screens::ToetsPercentage(QLatin1String(c.naam), QString::fromUtf8(c.tekst)).value();
        script.expectMsgBox(ui::Icon::Exclamation, w.titel, w.tekst);
        typeAndLeave(edit(c.field), QString::fromUtf8(c.tekst));
        EXPECT_TRUE(edit(c.field)->hasFocus());
        // A valid value after each refusal frees the field, so both fields end at 3,25.
        typeAndLeave(edit(c.field), QStringLiteral("3,25"));
    }
    close();
    EXPECT_TRUE(loadedFormNames().isEmpty());
    EXPECT_FLOAT_EQ(stored("sngRentePerc").toFloat(), 3.25f);
    EXPECT_FLOAT_EQ(stored("sngInflPerc").toFloat(), 3.25f);
}

TEST_F(FrmAlgemeenTest, EveryTextBoxTakesNoMoreThanItsColumn)
{
    open();
    // One row per bound text field: its box takes what the column holds.
    const struct {
        const char *control;
        const char *column;
    } rows[] = {
        {"txtLocatieNaam", "strStortNaam"},
        {"txtLocatieRIVMnr", "strRIVMnr"},
        {"txtVergHouderNaam", "strVergNaam"},
        {"txtVergHouderPostadres", "strVergPostAdres"},
        {"txtVergHouderContactPers", "strVergContPers"},
        {"txtVergHouderTelnr", "strVergTel"},
        {"txtVergHouderFaxnr", "strVergFax"},
        {"txtVergHouderEmail", "strVergEmail"},
        {"txtInvullerNaam", "strInvNaam"},
        {"txtInvullerPostadres", "strInvPostAdres"},
        {"txtInvullerContactPers", "strInvContPers"},
        {"txtInvullerTelnr", "strInvTel"},
        {"txtInvullerFaxnr", "strInvFax"},
        {"txtInvullerEmail", "strInvEmail"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.control);
        // Each box's maxLength must equal the width that textWidth reports for its column in
        // tblStort.
        EXPECT_EQ(edit(r.control)->maxLength(), site->textWidth(QStringLiteral("tblStort"), QLatin1String(r.column)));
    }
    // The address is a memo: no limit of its own.
    EXPECT_EQ(edit("txtLocatieAdres")->maxLength(), QLineEdit().maxLength());

    // The 51st character of a site name cannot be typed.
    auto *naam = edit("txtLocatieNaam");
    naam->setFocus();
    naam->selectAll();
    // Fifty characters fill a name whose column takes 50. The "x" after them is dropped by
    // maxLength.
    QTest::keyClicks(naam, QString(50, QLatin1Char('n')));
    QTest::keyClicks(naam, QStringLiteral("x"));
    EXPECT_EQ(naam->text(), QString(50, QLatin1Char('n')));
}

TEST_F(FrmAlgemeenTest, AFailingSaveKeepsTheScreenOpenWithEveryEdit)
{
    open();
    // A SQLite trigger that aborts every UPDATE of tblStort with 'schijf vol' makes every save
    // fail, and the box below quotes that text.
    site->execute(QStringLiteral("CREATE TRIGGER weiger BEFORE UPDATE ON tblStort BEGIN "
                                 "SELECT RAISE(ABORT, 'schijf vol'); END"));
    auto *tabs = control<QTabWidget>(form, "SSTab1");
    typeAndLeave(edit("txtLocatieAdres"), QStringLiteral("Dijkweg 1"));
    tabs->setCurrentIndex(1);
    typeAndLeave(edit("txtVergHouderContactPers"), QStringLiteral("J. de Vries"));
    tabs->setCurrentIndex(3);
    typeAndLeave(edit("txtRente"), QStringLiteral("4,5"));
    typeAndLeave(edit("txtAanvangNazorg"), QStringLiteral("16-3-2031"));
    control<QRadioButton>(form, "optBedrijfsGebonden_0")->click();

    // The box says why, and the screen stays open with what was typed.
    const ui::ScriptedDialogs::Box box = failingClose();
    EXPECT_EQ(box.msgBox.icon, ui::Icon::Question);
    EXPECT_EQ(box.msgBox.buttons, ui::Buttons::YesNo);
    // The second button of Yes/No is No, so the default keeps the screen open with the edits.
    EXPECT_EQ(box.msgBox.defaultButton, ui::DefaultButton::Second);
    EXPECT_TRUE(box.msgBox.text.contains(QStringLiteral("(schijf vol)"))) << box.msgBox.text.toStdString();
    EXPECT_TRUE(box.msgBox.text.contains(QStringLiteral("Uw wijzigingen zijn niet opgeslagen.")));
    EXPECT_EQ(loadedFormNames(), QStringList({"frmAlgemeen"}));
    EXPECT_EQ(edit("txtLocatieAdres")->text(), QStringLiteral("Dijkweg 1"));
    EXPECT_EQ(edit("txtVergHouderContactPers")->text(), QStringLiteral("J. de Vries"));
    // The "4,5" that was typed shows as "4,50" once the field is left, two decimals like the 5,06
    // and 2,00 shown at open.
    EXPECT_EQ(edit("txtRente")->text(), QStringLiteral("4,50"));
    EXPECT_TRUE(control<QRadioButton>(form, "optBedrijfsGebonden_0")->isChecked());
    // memVestigingsadres is the column behind txtLocatieAdres. It is still null because nothing
    // was written.
    EXPECT_TRUE(stored("memVestigingsadres").isNull());
    // No reread happens while no save has succeeded.
    EXPECT_EQ(rereads, 0);

    // Once the cause is gone, closing stores everything.
    site->execute(QStringLiteral("DROP TRIGGER weiger"));
    close();
    EXPECT_TRUE(loadedFormNames().isEmpty());
    EXPECT_EQ(stored("memVestigingsadres").toString(), QStringLiteral("Dijkweg 1"));
    EXPECT_EQ(stored("strVergContPers").toString(), QStringLiteral("J. de Vries"));
    EXPECT_FLOAT_EQ(stored("sngRentePerc").toFloat(), 4.5f);
    EXPECT_EQ(stored("dtmAanvangNazorg").toDateTime().date(), QDate(2031, 3, 16));
    EXPECT_EQ(stored("bytBedrijfsGebonden").toInt(), 0);
    EXPECT_EQ(rereads, 1);
}

TEST_F(FrmAlgemeenTest, ASaveThatStaysImpossibleMayDropTheEdits)
{
    open();
    site->execute(QStringLiteral("CREATE TRIGGER weiger BEFORE UPDATE ON tblStort BEGIN "
                                 "SELECT RAISE(ABORT, 'schijf vol'); END"));
    typeAndLeave(edit("txtLocatieAdres"), QStringLiteral("Dijkweg 1"));
    // The text of the first failed close is reused to script the second box, which is answered Yes
    // this time.
    const QString tekst = failingClose().msgBox.text;
    EXPECT_EQ(loadedFormNames(), QStringList({"frmAlgemeen"}));
    script.expectMsgBox(ui::Icon::Question, QStringLiteral("Opslaan mislukt"), tekst, ui::Buttons::YesNo)
        .answer(ui::Answer::Yes);
    // Answering Yes closes the screen without saving, so the row keeps its null address.
    close();
    EXPECT_TRUE(loadedFormNames().isEmpty());
    EXPECT_TRUE(stored("memVestigingsadres").isNull());
    // errors collects the environment's error reports. Dropping the edits must add none.
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

TEST_F(FrmAlgemeenTest, OnADredgeDepotTheObjectBoxStaysOff)
{
    // The statement has no WHERE, so it changes every row: each becomes type 2 on checklist 11
    // with price year 2004. clID is set to the same checklist.
    site->execute(QStringLiteral("UPDATE tblStort SET intStortType=2, intCL_REF=11, intJaarPrijsPeil=2004"));
    clID = 11;
    open();
    auto *chk = control<QCheckBox>(form, "chkObjectGebonden");
    EXPECT_EQ(chk->text(), QStringLiteral("Objectgebonden (per definitie voor baggerdepots)"));
    EXPECT_EQ(control<QLabel>(form, "lblStortType")->text(), QStringLiteral("baggerdepot"));
    control<QRadioButton>(form, "optBedrijfsGebonden_0")->click();
    // On this site the object box stays disabled even under option 0, while the forecast button is
    // enabled.
    EXPECT_FALSE(chk->isEnabled());
    EXPECT_TRUE(control<QPushButton>(form, "cmdAfvalprognose")->isEnabled());
}

TEST_F(FrmAlgemeenTest, PriceLevelInfoAndANewSitesYearFromItsChecklist)
{
    // A site without a price year shows the checklist's year, 2008, and stores it when the screen
    // closes.
    site->execute(QStringLiteral("UPDATE tblStort SET intJaarPrijsPeil=NULL"));
    open();
    EXPECT_EQ(edit("txtJaar_1")->text(), QStringLiteral("2008"));
    script.expectMsgBox(ui::Icon::Information, QStringLiteral("Informatie prijspeil"),
                        QStringLiteral("Het prijspeil is vastgelegd in de QOR-checklist. Alle bedragen dienen "
                                       "ingevoerd te worden in dit prijspeil."));
    // Emitting the label's linkActivated runs the same handler as a click on its link, without
    // finding the link on screen.
    emit control<QLabel>(form, "lblInfoPrijspeil")->linkActivated(QStringLiteral("#"));
    close();
    EXPECT_EQ(stored("intJaarPrijsPeil").toInt(), 2008);
}

} // namespace

namespace {

// Adds clickLink, which follows the link that leads to a newer checklist version.
class ChecklistLinkTest : public FrmAlgemeenTest {
protected:
    void clickLink()
    {
        emit control<QLabel>(form, "lblChecklistHuidigWijzig")->linkActivated(QStringLiteral("#"));
        // processEvents runs any pending events before the checks read loadedFormNames.
        QCoreApplication::processEvents();
    }
};

TEST_F(ChecklistLinkTest, IncompleteItemsStopTheLinkWithTheirOwnMessage)
{
    // The session moves to the file's other site, named De Kuil. That site has no provisions or
    // cost items, so the link stops with that validation message.
    naam = QStringLiteral("De Kuil");
    installSession(site->otherSiteId);
    open();
    script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Validatie invoer inrichting 'De Kuil'"),
                        QStringLiteral("Er zijn geen voorzieningen en kostenposten ingevoerd bij deze inrichting."));
    clickLink();
    EXPECT_EQ(loadedFormNames(), QStringList({"frmAlgemeen"}));
}

TEST_F(ChecklistLinkTest, ANewSiteMustFirstHaveItsSurcharges)
{
    // A site without a price year counts as new, so the link first asks for the surcharges screen.
    site->execute(QStringLiteral("UPDATE tblStort SET intJaarPrijsPeil=NULL"));
    open();
    script.expectMsgBox(ui::Icon::Information, QStringLiteral("Wijzigen checklist nieuwe inrichting"),
                        QStringLiteral("U dient eerst het scherm 'toeslagen nazorgfase' in te vullen alvorens u de "
                                       "checklistversie kan wijzigen."));
    clickLink();
    EXPECT_EQ(loadedFormNames(), QStringList({"frmAlgemeen"}));
}

TEST_F(ChecklistLinkTest, TheNewestVersionNeverShowsTheVersionScreen)
{
    // On checklist 4 with price year 2012, the link only informs and opens nothing.
    site->execute(QStringLiteral("UPDATE tblStort SET intCL_REF=4, intJaarPrijsPeil=2012"));
    clID = 4;
    open();
    script.expectMsgBox(ui::Icon::Information, QStringLiteral("Keuze checklist"),
                        QStringLiteral("De momenteel geselecteerde checklist is de meest recente checklist die "
                                       "beschikbaar is."));
    clickLink();
    EXPECT_EQ(loadedFormNames(), QStringList({"frmAlgemeen"}));
}

TEST_F(ChecklistLinkTest, ANewerVersionShowsTheVersionScreen)
{
    // On the fixture's own site, with checklist version 2008, the link opens frmVersiebeheer, and
    // that screen is visible.
    open();
    clickLink();
    EXPECT_EQ(loadedFormNames(), QStringList({"frmAlgemeen", "frmVersiebeheer"}));
    EXPECT_TRUE(screens::Form::loadedForm(QStringLiteral("frmVersiebeheer"))->frame()->isVisible());
}

} // namespace
