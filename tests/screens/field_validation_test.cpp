// The check before the focus leaves a field, on two small screens in one
// MDI area, offscreen: a refusal keeps the focus and every attempt to leave
// checks again, the press that tried to leave is not delivered, a field
// that lost the focus without its check stays open for every command,
// and focus taken by another screen checks nothing until a command asks.

#include "screens/field_validation.h"
#include "screens/form.h"

#include "support/widget_driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

class Scherm : public screens::Form {
public:
    explicit Scherm(const QString &name) : Form(name)
    {
        auto *layout = new QVBoxLayout(this);
        for (QLineEdit **e : {&veld, &ander}) {
            *e = new QLineEdit(this);
            layout->addWidget(*e);
        }
        veld->setObjectName(QStringLiteral("veld"));
        ander->setObjectName(QStringLiteral("ander"));
        knop = new QPushButton(QStringLiteral("Opslaan"), this);
        layout->addWidget(knop);
        loadForm();
    }

    QLineEdit *veld = nullptr;
    QLineEdit *ander = nullptr;
    QPushButton *knop = nullptr;
};

class FieldValidationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.setCentralWidget(area);
        screens::Form::setHost(area);
        main.resize(800, 600);
        main.show();
        QApplication::setActiveWindow(&main);
        a = new Scherm(QStringLiteral("frmA"));
        b = new Scherm(QStringLiteral("frmB"));
        validatie = new screens::FieldValidation(a);
        // The field takes no text "x"; the other field anything.
        validatie->add(
            a->veld,
            [this] {
                ++checks;
                return a->veld->text() != QLatin1String("x");
            },
            [this] { ++left; });
        validatie->add(a->ander, [this] {
            ++checksAnder;
            return true;
        });
        focus(a->veld);
    }

    void TearDown() override
    {
        delete a;
        delete b;
        screens::Form::setHost(nullptr);
    }

    void focus(QWidget *w)
    {
        for (QWidget *p = w; p; p = p->parentWidget())
            if (auto *f = qobject_cast<screens::Form *>(p))
                area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(f->frame()));
        w->setFocus();
        QApplication::processEvents();
    }

    void typ(const QString &text) { testsupport::replaceText(a->veld, text); }

    QMainWindow main;
    QMdiArea *area = new QMdiArea;
    Scherm *a = nullptr;
    Scherm *b = nullptr;
    screens::FieldValidation *validatie = nullptr;
    int checks = 0, checksAnder = 0, left = 0;
};

TEST_F(FieldValidationTest, EveryAttemptToLeaveARefusedFieldChecksItAgain)
{
    typ(QStringLiteral("x"));
    QTest::keyClick(a->veld, Qt::Key_Tab);
    EXPECT_TRUE(a->veld->hasFocus());
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(validatie->refused(), a->veld);

    // Leaving again with the same text, or a command: the check runs (and
    // shows its box) each time, and the focus stays.
    QTest::mouseClick(a->ander, Qt::LeftButton);
    EXPECT_TRUE(a->veld->hasFocus());
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(checksAnder, 0);
    EXPECT_FALSE(validatie->ok());
    EXPECT_EQ(checks, 3);
    EXPECT_FALSE(validatie->controleerFocus());
    EXPECT_EQ(checks, 4);

    // Another text is checked; a pass lets the focus go and runs the
    // field's lost-focus work.
    typ(QStringLiteral("y"));
    EXPECT_EQ(validatie->refused(), nullptr);
    QTest::keyClick(a->veld, Qt::Key_Tab);
    EXPECT_TRUE(a->ander->hasFocus());
    EXPECT_EQ(checks, 5);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(validatie->open());
}

TEST_F(FieldValidationTest, APressThatTriesToLeaveARefusedFieldIsNotDelivered)
{
    int answers = 0;
    bool answer = true;
    QObject::connect(a->knop, &QPushButton::clicked, a, [&] {
        ++answers;
        answer = validatie->ok();
    });
    typ(QStringLiteral("x"));
    for (int attempt = 1; attempt <= 2; ++attempt) {
        QTest::mouseClick(a->knop, Qt::LeftButton);
        EXPECT_EQ(answers, 0);
        EXPECT_EQ(checks, attempt);
        EXPECT_TRUE(a->veld->hasFocus());
    }

    typ(QStringLiteral("y"));
    QTest::mouseClick(a->knop, Qt::LeftButton);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(answer);
    EXPECT_TRUE(a->knop->hasFocus());
    EXPECT_EQ(checks, 3);
}

TEST_F(FieldValidationTest, AFieldThatLostTheFocusWithoutItsCheckIsCheckedByEveryCommand)
{
    int answers = 0;
    bool answer = true;
    QObject::connect(a->knop, &QPushButton::clicked, a, [&] {
        ++answers;
        answer = validatie->ok();
    });
    // Refused once, then the focus is moved on without the field's check,
    // as the window system restoring the focus after a box may do.
    typ(QStringLiteral("x"));
    QTest::keyClick(a->veld, Qt::Key_Tab);
    ASSERT_EQ(checks, 1);
    {
        const QSignalBlocker stil(qApp);
        a->ander->setFocus();
    }
    ASSERT_TRUE(a->ander->hasFocus());
    EXPECT_TRUE(validatie->open());

    // A command asks the open field, whatever has the focus, each time.
    for (int attempt = 2; attempt <= 3; ++attempt) {
        EXPECT_FALSE(validatie->ok());
        EXPECT_EQ(checks, attempt);
        EXPECT_TRUE(a->veld->hasFocus());
        const QSignalBlocker stil(qApp);
        a->ander->setFocus();
    }
    // A button that takes the focus from the other field: that field
    // passes, the open one refuses.
    QTest::mouseClick(a->knop, Qt::LeftButton);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(answer);
    EXPECT_EQ(checks, 4);
    EXPECT_TRUE(a->veld->hasFocus());

    // Typed but never checked: open all the same.
    typ(QStringLiteral("xx"));
    {
        const QSignalBlocker stil(qApp);
        a->ander->setFocus();
    }
    EXPECT_TRUE(validatie->open());
    EXPECT_TRUE(validatie->ok());
    EXPECT_EQ(checks, 5);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(a->ander->hasFocus());
    EXPECT_FALSE(validatie->open());
}

TEST_F(FieldValidationTest, AnotherScreenChecksNothingUntilACommandAsks)
{
    typ(QStringLiteral("x"));
    focus(b->veld);
    EXPECT_TRUE(b->veld->hasFocus());
    EXPECT_EQ(checks, 0);

    // Closing the first screen checks the field the focus left, and sends
    // the focus back to it when it refuses.
    EXPECT_FALSE(validatie->controleerFocus());
    EXPECT_EQ(checks, 1);
    QApplication::processEvents();
    EXPECT_TRUE(a->veld->hasFocus());

    typ(QStringLiteral("y"));
    focus(b->veld);
    EXPECT_TRUE(validatie->controleerFocus());
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(left, 1);

    // Back from the other screen on another control: the field is left then.
    focus(a->veld);
    typ(QStringLiteral("x"));
    focus(b->veld);
    focus(a->ander);
    EXPECT_EQ(checks, 3);
    EXPECT_TRUE(a->veld->hasFocus());
    // A command whose control took the focus asks too.
    typ(QStringLiteral("z"));
    focus(b->veld);
    EXPECT_TRUE(validatie->ok());
    EXPECT_EQ(checks, 4);
}

TEST_F(FieldValidationTest, AFieldHiddenWhileItHasTheFocusIsNotChecked)
{
    typ(QStringLiteral("x"));
    a->veld->hide();
    QApplication::processEvents();
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(validatie->ok());
}

} // namespace
