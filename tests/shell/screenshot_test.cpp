// A picture of the main window with the site list open, taken offscreen.
// It is written to $TAVIR_SCREENSHOT_DIR/main-window-site-list.png when
// that variable is set (scripts/screenshot sets it to docs/).

#include "shell_screen_test_env.h"

#include "shell/current_site.h"
#include "shell/frmOpenInr.h"
#include "shell/frmOpenInrConfirm.h"

#include <QImage>
#include <QMdiSubWindow>

using namespace shelltest;

namespace {

class ScreenshotTest : public ShellScreenTest {};

TEST_F(ScreenshotTest, MainWindowWithTheSiteList)
{
    // The window size is fixed so the size check on the picture below has a known value.
    main->resize(1000, 620);
    main->zetPaneelTekst(2, QStringLiteral(" TAVIR programmaversie: 3.0 "));
    main->zetPaneelTekst(3, QStringLiteral(" volgnr. bestand checklists: 12 "));
    addSite(QStringLiteral("Stortplaats De Kuil"), 1, 4, 40);
    addSite(QStringLiteral("Baggerdepot Hollandsch Diep"), 2, 12, 70);
    // The third site is the one coupled as the open site before the list is shown.
    const qint32 open = addSite(QStringLiteral("Stortplaats 't Veld"), 1, 3, 80);
    addSite(QStringLiteral("Baggerdepot Zeehaven"), 2, 11, 110);
    // Each site gets a number built from its id, so the site with id 3 gets 'NH-03'.
    runSql(dataFile, QStringLiteral("UPDATE tblStort SET strRIVMnr = 'NH-0' || idrStort_ID"));
    modMain::OpenInrichting(open);
    // Runs the confirm form's timer step directly instead of waiting for the timer to fire.
    screens::Form::loaded<shell::frmOpenInrConfirm>()->Timer1_Timer();

    trigger("open_inrichting");
    auto *list = screens::Form::loaded<shell::frmOpenInr>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(control<QTreeWidget>(list, "lst1")->topLevelItemCount(), 4);
    // Handles pending events so the list is laid out and painted before the grab.
    QApplication::processEvents();

    const QImage image = main->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The grab is in device pixels, so a 1000x620 window at ratio 2 gives a 2000x1240 image.
    EXPECT_EQ(image.size(), main->size() * main->devicePixelRatio());

    const QByteArray dir = qgetenv("TAVIR_SCREENSHOT_DIR");
    // Without the variable, the picture goes to the test's temporary directory and is not kept.
    const QString target =
        (dir.isEmpty() ? tmp.path() : QString::fromLocal8Bit(dir)) + QStringLiteral("/main-window-site-list.png");
    EXPECT_TRUE(image.save(target)) << target.toStdString();
}

} // namespace
