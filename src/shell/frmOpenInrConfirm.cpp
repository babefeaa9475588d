/*
 * Shows a bold one-line message in a boxed frame that removes itself after three seconds. toon
 * builds a fresh window, sets its text and loads it. Form_Load raises the shared gblnBerichtOpen
 * flag and starts the single-shot timer. The timer's handler and Form_Unload both stop the timer
 * and lower the flag, so the flag clears whichever way the window goes.
 */
#include "shell/frmOpenInrConfirm.h"

#include "shell/program_state.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

frmOpenInrConfirm::frmOpenInrConfirm() : Form(QStringLiteral("frmOpenInrConfirm"))
{
    auto *indeling = new QVBoxLayout(this);
    auto *vorm = new QFrame(this);
    vorm->setObjectName(QStringLiteral("Shape1"));
    vorm->setFrameShape(QFrame::Box);
    auto *binnen = new QVBoxLayout(vorm);
    Label1 = new QLabel(vorm);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font = Label1->font();
    font.setBold(true);
    Label1->setFont(font);
    binnen->addWidget(Label1);
    indeling->addWidget(vorm);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmOpenInrConfirm::Timer1_Timer);
}

frmOpenInrConfirm *frmOpenInrConfirm::toon(const QString &bericht)
{
    auto *f = new frmOpenInrConfirm;
    f->zetBericht(bericht);
    f->Form_Load();
    return f;
}

void frmOpenInrConfirm::Form_Load()
{
    // The flag is raised before loadForm, so it is already set while the window loads and shows.
    modMain::gblnBerichtOpen = true;
    loadForm();
    adjustSize();
    // The form and then its frame shrink or grow to fit the text, so a long message widens the
    // window.
    frame()->adjustSize();
    moveFrame(twips(500), twips(500));
    Timer1->start();
}

void frmOpenInrConfirm::zetBericht(const QString &bericht)
{
    Label1->setText(bericht);
}

QString frmOpenInrConfirm::bericht() const
{
    return Label1->text();
}

void frmOpenInrConfirm::Timer1_Timer()
{
    Timer1->stop();
    modMain::gblnBerichtOpen = false;
    unload();
}

void frmOpenInrConfirm::Form_Unload()
{
    Timer1->stop();
    modMain::gblnBerichtOpen = false;
}

} // namespace shell
