/*
 * Draws the program's picture and serves as both the start splash and the about box from one
 * window. laadAls reuses a loaded window or makes a new one. The close button's visibility decides
 * the mode: hidden means splash, with a 2.5-second single-shot timer, and shown means about box,
 * with the timer stopped. Form_Activate writes the version and centres the frame. The timer's
 * handler opens the site list only in splash mode and then unloads. Three labels of blanks lie
 * over the painted party names; the event filter catches a mouse release on one and opens the
 * matching web page.
 */
#include "shell/frmSplash.h"

#include "shell/frmOpenInr.h"
#include "shell/program_state.h"
#include "shell/shell_open.h"

#include "platform/core/program_version.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/dialogs.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace shell {

// The parties' home pages.
const char *const frmSplash::kUrlQOR = "https://www.example.org/qor";
const char *const frmSplash::kUrlBrandeck = "https://www.example.org/brandeck";
const char *const frmSplash::kUrlKettrilon = "https://www.example.org/kettrilon";

namespace {

// Fixed pixel size; every geometry and hot-spot rectangle below is placed in this coordinate
// space.
constexpr int kBreedte = 480;
constexpr int kHoogte = 300;

// Where the three parties' names stand on the picture.
const QRect kVakQOR(24, 236, 136, 40);
// Each rectangle serves twice, in paintEvent for the name and in klikVlak for its label, so text
// and hot spot stay together.
const QRect kVakBrandeck(172, 236, 136, 40);
const QRect kVakKettrilon(320, 236, 136, 40);

} // namespace

frmSplash::frmSplash() : Form(QStringLiteral("frmSplash"))
{
    setWindowTitle(QLatin1String(tavir::kProgramTitle));
    setFixedSize(kBreedte, kHoogte);

    lblVersion = new QLabel(QStringLiteral("versie"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setFont(QFont(QStringLiteral("Arial"), 10));
    lblVersion->setStyleSheet(QStringLiteral("color: white;"));
    lblVersion->setGeometry(24, 150, 200, 24);

    auto *vorm = new QFrame(this);
    vorm->setObjectName(QStringLiteral("Shape1"));
    vorm->setFrameShape(QFrame::HLine);
    vorm->setGeometry(24, 224, kBreedte - 48, 2);

    lblQOR = klikVlak("lblQOR", kVakQOR);
    lblBrandeck = klikVlak("lblBrandeck", kVakBrandeck);
    lblKettrilon = klikVlak("lblKettrilon", kVakKettrilon);

    cmdClose = new QPushButton(QStringLiteral("&Sluiten"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    setCancelButton(cmdClose);
    cmdClose->setGeometry(kBreedte - 104, 180, 80, 28);
    // A new window starts in splash mode and stays there until laadInfo shows this button.
    cmdClose->hide();
    connect(cmdClose, &QPushButton::clicked, this, &frmSplash::cmdClose_Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2500);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
}

QLabel *frmSplash::klikVlak(const char *naam, const QRect &waar)
{
    // A label of blanks over the party's name on the picture.
    auto *label = new QLabel(QStringLiteral("          "), this);
    label->setObjectName(QLatin1String(naam));
    label->setToolTip(QStringLiteral("Klik hier voor openen van de website"));
    label->setCursor(Qt::PointingHandCursor);
    label->setGeometry(waar);
    // This window filters the label's events, and eventFilter turns a release on the label into
    // that page's click handler.
    label->installEventFilter(this);
    return label;
}

frmSplash *frmSplash::laadSplash()
{
    return laadAls(false);
}

frmSplash *frmSplash::laadInfo()
{
    return laadAls(true);
}

frmSplash *frmSplash::laadAls(bool alsOver)
{
    frmSplash *f = Form::loaded<frmSplash>();
    if (!f) {
        f = new frmSplash;
        f->loadForm();
    }
    // The about box stops the timer, so a splash that is still showing turns into the about box
    // and stays. Because the close button is never hidden again, a later laadSplash on an open
    // about box starts no timer and opens nothing.
    if (alsOver) {
        f->Timer1->stop();
        f->cmdClose->show();
    } else if (f->cmdClose->isHidden()) {
        f->Timer1->start();
    }
    // Runs on every call, so a window that was already loaded also gets its version and position
    // refreshed.
    f->Form_Activate();
    return f;
}

bool frmSplash::isInfoScherm() const
{
    // The mode is held only by the close button's visibility; there is no separate flag.
    return !cmdClose->isHidden();
}

void frmSplash::Form_Activate()
{
    lblVersion->setText(QStringLiteral("versie ") + QString::number(modMain::gVersie.major) + QStringLiteral(".")
                        + QString::number(modMain::gVersie.minor));
    // Centred in the main window's client area (or on the screen).
    QWidget *fr = frame();
    const QWidget *oppervlak = screens::Form::host();
    // Uses the host's client size, or else the frame's screen size; an empty size skips the move.
    // A 1024x768 area and a 480x300 frame give the position (272, 234).
    const QSize ruimte = oppervlak ? oppervlak->size() : (fr->screen() ? fr->screen()->size() : QSize());
    if (!ruimte.isEmpty())
        fr->move((ruimte.width() - fr->width()) / 2, (ruimte.height() - fr->height()) / 2);
    // With gblnRevisie999 set, the box is shown and the timer's handler then runs at once, so the
    // splash goes without waiting, and in splash mode the site list opens.
    if (modMain::gblnRevisie999) {
        ui::MsgBox(QStringLiteral("revision=999"), ui::Buttons::OK, ui::Icon::Critical,
                   QLatin1String(tavir::kProgramTitle));
        Timer1_Timer();
    }
}

void frmSplash::Timer1_Timer()
{
    Timer1->stop();
    // The about box opens nothing when it goes.
    if (!isInfoScherm())
        frmOpenInr::load();
    ui::resetCursor();
    unload();
}

void frmSplash::cmdClose_Click()
{
    unload();
}

void frmSplash::lblQOR_Click()
{
    modAPI_2_ShellExecute::ShellOpen(QLatin1String(kUrlQOR), 1);
}

void frmSplash::lblBrandeck_Click()
{
    modAPI_2_ShellExecute::ShellOpen(QLatin1String(kUrlBrandeck), 1);
}

void frmSplash::lblKettrilon_Click()
{
    modAPI_2_ShellExecute::ShellOpen(QLatin1String(kUrlKettrilon), 1);
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    // Only a release acts, so a press alone opens nothing. The event is still passed on to Form's
    // filter, so it is not consumed here.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblQOR)
            lblQOR_Click();
        else if (watched == lblBrandeck)
            lblBrandeck_Click();
        else if (watched == lblKettrilon)
            lblKettrilon_Click();
    }
    return Form::eventFilter(watched, event);
}

void frmSplash::paintEvent(QPaintEvent *)
{
    // The splash picture.
    QPainter p(this);
    // The picture is painted on every repaint, beneath the labels and the button.
    QLinearGradient lucht(0, 0, 0, height());
    lucht.setColorAt(0.0, QColor(0x1f, 0x4e, 0x79));
    lucht.setColorAt(1.0, QColor(0x2e, 0x75, 0x4f));
    p.fillRect(rect(), lucht);

    p.setPen(Qt::white);
    QFont titel(QStringLiteral("Arial"), 40, QFont::Bold);
    p.setFont(titel);
    p.drawText(QRect(24, 30, width() - 48, 70), Qt::AlignLeft | Qt::AlignVCenter, QLatin1String(tavir::kProgramTitle));
    QFont onder(QStringLiteral("Arial"), 11);
    p.setFont(onder);
    p.drawText(QRect(24, 100, width() - 48, 44), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Doelvermogen en heffing voor de nazorg van stortplaatsen en baggerdepots"));

    QFont partij(QStringLiteral("Arial"), 10, QFont::Bold);
    p.setFont(partij);
    p.drawText(kVakQOR, Qt::AlignCenter, QStringLiteral("QOR"));
    p.drawText(kVakBrandeck, Qt::AlignCenter, QStringLiteral("Brandeck"));
    p.drawText(kVakKettrilon, Qt::AlignCenter, QStringLiteral("Kettrilon"));
}

} // namespace shell
