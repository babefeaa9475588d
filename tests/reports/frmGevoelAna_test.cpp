// The sensitivity analysis screen, offscreen, on a fixture site: its
// defaults, the range set with SHIFT on the slider, the alternative rates
// and their refusals, and the tables it appends to the report window.

#include "support/qstring_printer.h"
#include "support/scripted_dialogs_fixture.h"
#include "support/widget_driver.h"

#include "calc/calc_fixture.h"

#include "reports/frmGevoelAna.h"
#include "reports/frmRapScherm.h"

#include "screens/session.h"

#include "platform/text/format.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextEdit>

using namespace reports;

namespace {

// Each test starts with a fresh calculation fixture, a session whose context is the fixture's alfa
// site, an MDI area as host and the analysis screen already loaded; TearDown undoes these in
// reverse order.
class GevoelAnaScreenTest : public testsupport::ScriptedDialogsTest {
protected:
    void SetUp() override
    {
        // The base setup runs first, so the scripted dialogs are in place before the screen loads
        // and can raise a message box.
        ScriptedDialogsTest::SetUp();
        screens::Session s;
        // The lambda reads the context each time the screen asks, so later changes to fx are seen;
        // TearDown installs an empty session before fx is destroyed.
        s.context = [this] { return fx.context(fx.alfa); };
        screens::installSession(std::move(s));
        // The screens open as child windows, as in the main window.
        area.resize(1000, 800);
        area.show();
        // The host must be set before load, or the screen does not open inside the area.
        screens::Form::setHost(&area);
        // Focus only reaches a widget in the active window, so the hasFocus checks in typ depend
        // on this line.
        QApplication::setActiveWindow(&area);
        form = frmGevoelAna::load();
    }

    void TearDown() override
    {
        // Forms are unloaded while the host is still set; only then are the host and session
        // cleared.
        testsupport::unloadForms();
        screens::Form::setHost(nullptr);
        screens::installSession({});
        ScriptedDialogsTest::TearDown();
    }

    // Looks a child up by its object name, so the names used below must match the screen's control
    // names.
    template <class W> W *control(const char *name) { return testsupport::control<W>(form, name); }

    SelectieSchuif *slider() { return control<SelectieSchuif>("Slider1"); }
    // Clicking OK runs the analysis, or raises the box the test has just scripted.
    void bereken() { QTest::mouseClick(control<QPushButton>("OKButton"), Qt::LeftButton); }
    void kies(int optie)
    {
        // Builds the name opt1_N; going by the texts checked below, 1 is alternative rates, 2
        // varies interest and 3 varies inflation.
        testsupport::clickBox(control<QRadioButton>(QStringLiteral("opt1_%1").arg(optie).toLatin1().constData()));
    }

    // The report window's text, or "<none>" when it is not loaded.
    static QString rapport()
    {
        auto *w = screens::Form::loaded<frmRapScherm>();
        return w ? w->Text() : QStringLiteral("<none>");
    }

    // Retypes a field, which keeps the focus.
    void typ(QLineEdit *e, const QString &text)
    {
        testsupport::retype(e, text);
        // An ASSERT in a void helper returns only from the helper, so the calling test goes on
        // after a failure.
        ASSERT_TRUE(e->hasFocus());
    }

    // Queues the expected refusal for the named field; it must be called before the key or click
    // that triggers it.
    void expectTarief(const char *wat)
    {
        script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Gevoeligheidsanalyse"),
                            QStringLiteral("Ongeldige waarde voor %1 ingevoerd (voer waarde in tussen 1 en 8).")
                                .arg(QLatin1String(wat)));
    }

    calctest::CalcFixture fx;
    QMdiArea area;
    frmGevoelAna *form = nullptr;
};

TEST_F(GevoelAnaScreenTest, LoadsWithInterestVaryingOverOneAndAHalfToFourPerCentInFiveRows)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Gevoeligheidsanalyse"));
    EXPECT_EQ(control<QRadioButton>("opt1_2")->text(), QStringLiteral("rente (inflatie is constant)"));
    EXPECT_EQ(control<QRadioButton>("opt1_3")->text(), QStringLiteral("inflatie (rente is constant)"));
    EXPECT_EQ(control<QRadioButton>("opt1_1")->text(), QStringLiteral("Voer een alternatieve rente en inflatie in"));
    EXPECT_TRUE(control<QRadioButton>("opt1_2")->isChecked());
    auto *combo = control<QComboBox>("Combo1");
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->currentText(), QStringLiteral("5"));
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    EXPECT_EQ(items, QStringList({"2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(slider()->minimum(), 2);
    EXPECT_EQ(slider()->maximum(), 16);
    EXPECT_EQ(slider()->value(), 8);
    // Slider steps are half per cent: start 3 is 1,50 % and its end, 3 + 5 = 8, is 4,00 %, over
    // the combo's five rows.
    EXPECT_EQ(slider()->selectie.start, 3);
    EXPECT_EQ(slider()->selectie.lengte, 5);
    EXPECT_FALSE(control<QLineEdit>("txtRente")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>("txtInflatie")->isEnabled());
    EXPECT_EQ(control<QLineEdit>("txtInflatie")->toolTip(), QStringLiteral("Het QOR hanteert een inflatie van 2,00 %"));

    // Alternative rates enable the rate fields and disable the slider and combo; choosing
    // inflation turns this back.
    kies(1);
    EXPECT_TRUE(control<QLineEdit>("txtRente")->isEnabled());
    EXPECT_FALSE(slider()->isEnabled());
    EXPECT_FALSE(combo->isEnabled());
    kies(3);
    EXPECT_FALSE(control<QLineEdit>("txtRente")->isEnabled());
    EXPECT_TRUE(slider()->isEnabled());
}

// The range "Bereken" will use is drawn from the first showing: the slider
// looks different with it hidden, from the range's start to its end.
TEST_F(GevoelAnaScreenTest, TheDefaultRangeIsDrawnFromTheFirstShowing)
{
    // Lets the screen show and paint before the slider is grabbed.
    QApplication::processEvents();
    SelectieSchuif *s = slider();
    EXPECT_TRUE(s->selectie.zichtbaar);
    const QImage met = s->grab().toImage();
    // Only the range drawing differs between the two grabs, so the differing pixels mark its
    // extent.
    s->selectie.zichtbaar = false;
    const QImage zonder = s->grab().toImage();
    ASSERT_EQ(met.size(), zonder.size());
    // With no differing pixel, rechts stays at -1 and the next assertion fails.
    int links = met.width(), rechts = -1;
    for (int y = 0; y < met.height(); ++y)
        for (int x = 0; x < met.width(); ++x)
            if (met.pixel(x, y) != zonder.pixel(x, y)) {
                links = std::min(links, x);
                rechts = std::max(rechts, x);
            }
    ASSERT_GE(rechts, 0) << "the range is not drawn";
    // Rebuilds the style option so the groove is placed exactly as the style lays it out; x then
    // maps a slider value to a pixel.
    QStyleOptionSlider opt;
    opt.initFrom(s);
    opt.minimum = s->minimum();
    opt.maximum = s->maximum();
    opt.orientation = Qt::Horizontal;
    opt.tickPosition = s->tickPosition();
    const QRect groef = s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, s);
    const auto x = [&](int v) {
        return groef.left() + QStyle::sliderPositionFromValue(s->minimum(), s->maximum(), v, groef.width());
    };
    // The range runs from value 3 to 3 + 5 = 8, with two pixels allowed for rounding.
    EXPECT_NEAR(links, x(3), 2);
    EXPECT_NEAR(rechts, x(8), 2);
}

TEST_F(GevoelAnaScreenTest, TwoAnalysesFollowEachOtherInTheReportWindow)
{
    bereken();
    auto *rap = screens::Form::loaded<frmRapScherm>();
    ASSERT_NE(rap, nullptr);
    EXPECT_TRUE(rap->findChild<QTextEdit *>(QStringLiteral("txtRap"))->isVisibleTo(rap));
    QStringList rentes;
    // Data rows contain a tab and do not start with the header word "rente"; the rate is their
    // first column.
    for (const QString &regel : rapport().split(QLatin1Char('\n')))
        if (regel.contains(QLatin1Char('\t')) && !regel.startsWith(QStringLiteral("rente")))
            rentes << regel.section(QLatin1Char('\t'), 0, 0);
    // Five rows over 1,50 to 4,00 step by 2,50 / 4 = 0,625, so 2,125 shows as 2,13 and 3,375 as
    // 3,38.
    EXPECT_EQ(rentes, QStringList({"1,50 %", "2,13 %", "2,75 %", "3,38 %", "4,00 %"}));

    kies(3);
    // Two rows give only the range's ends, so 4,00 % starts a row.
    control<QComboBox>("Combo1")->setCurrentText(QStringLiteral("2"));
    bereken();
    // The second analysis is added after the first rather than replacing it.
    EXPECT_EQ(rapport().count(QStringLiteral("Rapportage gevoeligheidsanalyse")), 2);
    EXPECT_TRUE(rapport().contains(QStringLiteral("inflatie\tdoelvermogen\t% hoger dan uitgangssituatie")));
    EXPECT_TRUE(rapport().contains(QStringLiteral("\n4,00 %\t")));

    // The results are read, not typed over.
    const QString gelezen = rapport();
    auto *box = rap->findChild<QTextEdit *>(QStringLiteral("txtRap"));
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("9e"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(rapport(), gelezen);
}

TEST_F(GevoelAnaScreenTest, AShiftClickWithoutMovingLeavesNoRangeAndThePlainClickKeepsIt)
{
    // A click without SHIFT hides the range; the analysis still uses it.
    QTest::mouseClick(slider(), Qt::LeftButton, {}, QPoint(slider()->width() / 2, slider()->height() / 2));
    // A plain click hides the range but keeps its length of 5.
    EXPECT_FALSE(slider()->selectie.zichtbaar);
    EXPECT_EQ(slider()->selectie.lengte, 5);

    // SHIFT held from press to release without moving: a range of no length.
    const QPoint p(slider()->width() / 3, slider()->height() / 2);
    // SHIFT held from press to release at one point gives length 0; OK then shows a hint and no
    // report window loads.
    QTest::mousePress(slider(), Qt::LeftButton, Qt::ShiftModifier, p);
    QTest::mouseRelease(slider(), Qt::LeftButton, Qt::ShiftModifier, p);
    EXPECT_EQ(slider()->selectie.lengte, 0);
    script.expectMsgBox(ui::Icon::Information, QStringLiteral("Gevoeligheidsanalyse"),
                        QStringLiteral("Stel eerst een range in met de selectieschuif d.m.v. de muis en de "
                                       "SHIFT-toets."));
    bereken();
    EXPECT_EQ(rapport(), QStringLiteral("<none>"));

    // Dragged with SHIFT to four steps further: 2 rows at its ends.
    QTest::mousePress(slider(), Qt::LeftButton, Qt::ShiftModifier, p);
    const int start = slider()->selectie.start;
    slider()->setValue(start + 4);
    QTest::mouseRelease(slider(), Qt::LeftButton, Qt::ShiftModifier, p);
    EXPECT_EQ(slider()->selectie.lengte, 4);
    // The tooltip shows the range's end in per cent, that is, the value divided by 2.
    EXPECT_EQ(slider()->toolTip(), vb::CStr((start + 4) / 2.0));
    control<QComboBox>("Combo1")->setCurrentText(QStringLiteral("2"));
    bereken();
    // start / 200 is a fraction the "%" format multiplies by 100: start 6 gives 0,03, shown as
    // "3,00 %".
    EXPECT_TRUE(rapport().contains(vb::Format(start / 200.0f, QStringLiteral("0.00 %")) + QLatin1Char('\t')));
    EXPECT_TRUE(rapport().contains(vb::Format((start + 4) / 200.0f, QStringLiteral("0.00 %")) + QLatin1Char('\t')));
}

TEST_F(GevoelAnaScreenTest, AlternativeRatesAreCheckedOnLeavingAndBeforeTheAnalysis)
{
    // With both fields empty, OK shows a warning and runs no analysis.
    kies(1);
    script.expectMsgBox(ui::Icon::Exclamation, QStringLiteral("Gevoeligheidsanalyse"),
                        QStringLiteral("Voer waarden voor inflatie en rente in."));
    bereken();

    auto *rente = control<QLineEdit>("txtRente");
    auto *inflatie = control<QLineEdit>("txtInflatie");
    // 8,01 is above 8, so leaving the field with TAB shows the refusal and keeps the focus there.
    typ(rente, QStringLiteral("8,01"));
    expectTarief("rente");
    QTest::keyClick(rente, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(rente->hasFocus());

    // 8 is accepted and rewritten with two decimals on leaving.
    typ(rente, QStringLiteral("8"));
    QTest::keyClick(rente, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(rente->text(), QStringLiteral("8,00"));

    // The keypad's decimal key types a comma; the field with the focus is
    // checked before the analysis runs.
    typ(inflatie, QStringLiteral("1"));
    // The keypad's decimal key is sent first; the 5 is then sent as plain text with no key code.
    QTest::keyClick(inflatie, Qt::Key_Period, Qt::KeypadModifier);
    QTest::sendKeyEvent(QTest::Click, inflatie, Qt::Key_unknown, QStringLiteral("5"), Qt::NoModifier);
    EXPECT_EQ(inflatie->text(), QStringLiteral("1,5"));
    // OK checks the focused field first, reformatting 1,5 to 1,50, and then runs the analysis.
    bereken();
    EXPECT_EQ(inflatie->text(), QStringLiteral("1,50"));
    EXPECT_TRUE(rapport().contains(QStringLiteral("Bij rente van 8,00 % en inflatie van 1,50 %: \n\ndoelvermogen\t% "
                                                  "hoger dan uitgangssituatie\n")));

    // 0,5 is below 1 and is refused, so the report still holds only one alternative-rate result.
    typ(inflatie, QStringLiteral("0,5"));
    expectTarief("inflatie");
    bereken();
    EXPECT_EQ(rapport().count(QStringLiteral("Bij rente van")), 1);
}

TEST_F(GevoelAnaScreenTest, TheCloseButtonUnloadsTheScreen)
{
    // The report window was never opened here, so an empty list shows that the close button
    // unloaded the analysis screen itself.
    QTest::mouseClick(control<QPushButton>("CancelButton"), Qt::LeftButton);
    EXPECT_TRUE(screens::Form::loadedForms().isEmpty());
}

} // namespace
