/*
 * Builds the "Rapportage ingevoerde data" dialog: four check boxes choose the parts of a report on
 * the entered data, a hidden progress bar sits below them, and "Rapporteer" and "Sluiten" sit at
 * the foot. After load and after each click on a box, the report button is enabled only if
 * RapVoorzKeuze::ZetOKButton accepts the boxes' values. "Rapporteer" fills a WordRapportContext
 * from the session. It then runs RapporteerRapVoorz with the choice and the progress object.
 */
#include "reports/frmRapVoorz.h"

#include "reports/progress_bar.h"

#include "screens/layout_helpers.h"
#include "screens/session.h"

#include "platform/db/connection.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// A partly checked box stays distinct from a checked one: for example, Checked gives 1,
// PartiallyChecked gives 2, and anything else gives 0.
int waarde(const QCheckBox *vakje)
{
    switch (vakje->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

} // namespace

frmRapVoorz::frmRapVoorz() : Form(QStringLiteral("frmRapVoorz"))
{
    setWindowTitle(QStringLiteral("Rapportage ingevoerde data"));
    auto *indeling = new QVBoxLayout(this);
    Label3 = new QLabel(QStringLiteral("Maak rapport van:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    indeling->addWidget(Label3);
    chkAlg = screens::named<QCheckBox>(this, "chkAlg", QStringLiteral("algemene gegevens"));
    chkVoorz = screens::named<QCheckBox>(this, "chkVoorz", QStringLiteral("voorzieningen"));
    chkAct = screens::named<QCheckBox>(this, "chkAct", QStringLiteral("kostenposten"));
    chkRapUnselectedCLitems = screens::named<QCheckBox>(this, "chkRapUnselectedCLitems",
                                                        QStringLiteral("overzicht niet geselecteerde checklistposten"));
    for (QCheckBox *vakje : {chkAlg, chkVoorz, chkAct, chkRapUnselectedCLitems}) {
        indeling->addWidget(vakje);
        // clicked is emitted only for user actions, so a box changed in code does not re-check the
        // button by itself.
        connect(vakje, &QCheckBox::clicked, this, &frmRapVoorz::ZetOKButton);
    }
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setVisible(false);
    indeling->addWidget(ProgressBar1);

    auto *knoppen = new QHBoxLayout;
    OKButton = new QPushButton(QStringLiteral("&Rapporteer"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("&Sluiten"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    OKButton->setDefault(true);
    setCancelButton(CancelButton);
    knoppen->addStretch();
    knoppen->addWidget(OKButton);
    knoppen->addWidget(CancelButton);
    indeling->addLayout(knoppen);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { unload(); });

    // Made after ProgressBar1, which it is given; the form keeps it for every report run.
    mobjProgressBar = std::make_unique<reports::ProgressBarVoortgang>(ProgressBar1);
}

frmRapVoorz::~frmRapVoorz() = default;

frmRapVoorz *frmRapVoorz::load()
{
    // An open window is returned as it stands, with its boxes unchanged and no second loadForm or
    // move.
    if (auto *f = Form::loaded<frmRapVoorz>())
        return f;
    auto *f = new frmRapVoorz;
    f->loadForm();
    f->moveFrame(twips(100), twips(100));
    // Sets the button from the boxes as they load; later clicks re-check it.
    f->ZetOKButton();
    return f;
}

reports::RapVoorzKeuze frmRapVoorz::keuze() const
{
    reports::RapVoorzKeuze k;
    k.chkAlg = waarde(chkAlg);
    k.chkVoorz = waarde(chkVoorz);
    k.chkAct = waarde(chkAct);
    k.chkRapUnselectedCLitems = waarde(chkRapUnselectedCLitems);
    return k;
}

void frmRapVoorz::ZetOKButton()
{
    OKButton->setEnabled(keuze().ZetOKButton());
}

QString frmRapVoorz::OKButton_Click()
{
    reports::WordRapportContext ctx;
    // Only the calc::Context part is assigned; the report fields keep their defaults until the
    // lines below set them.
    static_cast<calc::Context &>(ctx) = screens::currentContext();
    ctx.gstrDatabestand = db::dataSourceOf(ctx.gstrConnData);
    // Without a version source, the major and minor version keep the context's defaults.
    if (screens::session().programVersion) {
        const tavir::ProgramVersion v = screens::session().programVersion();
        ctx.hoofdversie = v.major;
        ctx.subversie = v.minor;
    }
    // The report's result text is handed back to the caller.
    return reports::RapporteerRapVoorz(keuze(), ctx, mobjProgressBar.get());
}

} // namespace reports
