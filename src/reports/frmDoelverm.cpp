/*
 * Builds the target-fund and levy report screen, with four check boxes for the report's parts, a
 * VAT percentage field, option groups for the output and the division, a hidden progress bar, and
 * OK and Cancel buttons. load reuses a screen that is already loaded, or creates one, stores the
 * program data and runs Form_Load, which creates the DoelvermRapport and sets the default choices.
 * Each click on a check box or option reads the widgets into a DoelvermKeuzes, applies its rules
 * and writes the ticks and enabled states back. OK checks the focused field, builds a
 * WordRapportContext from the current context and the stored program data, and hands the choices
 * and VAT text to the report. It unloads the screen only when the report says it may close.
 */
#include "reports/frmDoelverm.h"
#include "reports/frmRapScherm.h"
#include "reports/progress_bar.h"

#include "screens/field_validation.h"
#include "screens/layout_helpers.h"
#include "screens/masked_edit.h"
#include "screens/session.h"

#include "platform/text/format.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

RapportTekst *laadRapSchermDoelverm()
{
    // In centimetres, the window's own scale: the report's columns keep
    // their widths whatever the window's width.
    return frmRapScherm::load();
}

frmDoelverm::frmDoelverm() : Form(QStringLiteral("frmDoelverm"))
{
    setWindowTitle(QStringLiteral("Doelvermogen & heffing"));

    // Each box reruns the rules on a click. QAbstractButton::clicked fires on user clicks and not
    // on setChecked, so the setChecked calls inside ActualiseerKeuzes do not start it again.
    const auto vinkje = [this](const char *naam, const QString &opschrift) {
        auto *c = new QCheckBox(opschrift, this);
        c->setObjectName(QLatin1String(naam));
        connect(c, &QCheckBox::clicked, this, &frmDoelverm::ActualiseerKeuzes);
        return c;
    };
    chkVoorblad = vinkje("chkVoorblad", QStringLiteral("voorblad"));
    chkRapDV = vinkje("chkRapDV", QStringLiteral("berekening doelvermogen"));
    chkRapHef = vinkje("chkRapHef", QStringLiteral("berekening heffing"));
    chkRapUnselectedCLitems =
        vinkje("chkRapUnselectedCLitems", QStringLiteral("overzicht niet geselecteerde checklistposten"));

    // The VAT percentage stands below the parts of the report, before the
    // option frames beside them in the Tab order too.
    auto *lblBTW = new QLabel(QStringLiteral("BTW:               %"), this);
    lblBTW->setObjectName(QStringLiteral("lblBTW"));
    txtBTWperc = new screens::MaskedEdit(QStringLiteral("txtBTWperc"), this);
    txtBTWperc->setToolTip(QStringLiteral("Vul in als u een BTW-berekening op het voorblad moet voorkomen."));
    txtBTWperc->setMaximumWidth(60);

    // An option group in a frame: buttons name_1, name_2, ... with the
    // captions in order; a click passes the button's index.
    const auto optieGroep = [this](const QString &opschrift, const char *kader, const char *naam,
                                   const QStringList &opschriften, QRadioButton **knoppen, auto klik) {
        auto *fra = new QGroupBox(opschrift, this);
        fra->setObjectName(QLatin1String(kader));
        auto *groep = new QButtonGroup(this);
        auto *indeling = new QVBoxLayout(fra);
        // Counts from 1, so button i sits at knoppen[i] and has group id i, matching the 1-based
        // option numbers of DoelvermKeuzes. knoppen[0] stays unused, so the array needs one slot
        // more than there are captions.
        for (int i = 1; i <= int(opschriften.size()); ++i) {
            knoppen[i] = new QRadioButton(opschriften[i - 1], fra);
            knoppen[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(naam)).arg(i));
            groep->addButton(knoppen[i], i);
            indeling->addWidget(knoppen[i]);
        }
        // idClicked passes the button's id. A handler that takes no argument, like the output
        // group's, simply ignores it.
        connect(groep, &QButtonGroup::idClicked, this, klik);
        return fra;
    };
    auto *fraNaar = optieGroep(QStringLiteral("Uitvoer naar: "), "fraRapNaar", "optRapNaar",
                               {QStringLiteral("scherm"), QStringLiteral("MS Word-bestand")}, optRapNaar.data(),
                               [this] { ActualiseerKeuzes(); });
    auto *fraSort =
        optieGroep(QStringLiteral("Deel in naar: "), "fraRapSort", "optRapSort",
                   {QStringLiteral("Voorziening"), QStringLiteral("Rubriek"), QStringLiteral("Wel/niet QOR-Checklist")},
                   optRapSort.data(), [this](int i) { optRapSort_Click(i); });

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);
    // The wrapper is the Voortgang the report drives. It is created in the constructor, so it
    // exists before Form_Load hands it to the DoelvermRapport.
    mobjProgressBar = std::make_unique<ProgressBarVoortgang>(ProgressBar1);

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    auto *CancelButton = new QPushButton(QStringLiteral("&Annuleer"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // A click leaves the focus in the VAT field, which is checked before
    // the report; Tab reaches the buttons.
    OKButton->setFocusPolicy(Qt::TabFocus);
    CancelButton->setFocusPolicy(Qt::TabFocus);
    // Enter in the screen triggers OK.
    OKButton->setDefault(true);
    setCancelButton(CancelButton);
    connect(OKButton, &QPushButton::clicked, this, &frmDoelverm::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmDoelverm::CancelButton_Click);

    auto *delen = new QVBoxLayout;
    for (QWidget *w : {chkVoorblad, chkRapDV, chkRapHef, chkRapUnselectedCLitems})
        delen->addWidget(w);
    // The percentage stands on the blanks of its label, before the "%".
    txtBTWperc->setMaximumWidth(QWIDGETSIZE_MAX);
    screens::placeOnBlanks(lblBTW, txtBTWperc);
    auto *btw = new QHBoxLayout;
    btw->addWidget(lblBTW);
    btw->addStretch();
    delen->addLayout(btw);
    delen->addStretch();
    auto *opties = new QVBoxLayout;
    opties->addWidget(fraNaar);
    opties->addWidget(fraSort);
    auto *boven = new QHBoxLayout;
    boven->addLayout(delen);
    boven->addLayout(opties);
    auto *knoppen = new QHBoxLayout;
    knoppen->addWidget(ProgressBar1, 1);
    knoppen->addStretch();
    knoppen->addWidget(OKButton);
    knoppen->addWidget(CancelButton);
    auto *indeling = new QVBoxLayout(this);
    indeling->addLayout(boven);
    indeling->addLayout(knoppen);
    // The window takes the size of its layout's size hint and cannot be resized.
    indeling->setSizeConstraint(QLayout::SetFixedSize);

    m_validation = std::make_unique<screens::FieldValidation>(this);
    // Registers the VAT check with the field validation that OKButton_Click consults through
    // controleerFocus before any report.
    m_validation->add(txtBTWperc, [this] { return txtBTWperc_Validate(); });
}

frmDoelverm::~frmDoelverm() = default;

frmDoelverm *frmDoelverm::load(const RapportGegevens &gegevens)
{
    // Only one screen exists. A loaded screen is returned as it is, so the gegevens passed now are
    // not stored and its earlier ones stay.
    if (auto *f = Form::loaded<frmDoelverm>())
        return f;
    auto *f = new frmDoelverm;
    // OKButton_Click copies these into the report context on every OK.
    f->m_gegevens = gegevens;
    f->Form_Load();
    return f;
}

void frmDoelverm::Form_Load()
{
    loadForm();
    moveFrame(twips(100), twips(100));
    // One report object serves every OK click, so its mobjDV and mobjHeffing hold the last
    // report's objects until the next one.
    m_rapport = std::make_unique<DoelvermRapport>(mobjProgressBar.get());
    m_rapport->laadRapScherm = laadRapSchermDoelverm;
    // The defaults match those of DoelvermKeuzes: the target-fund table ticked, output to screen
    // (1), division by rubric (2).
    chkRapDV->setChecked(true);
    optRapNaar[1]->setChecked(true);
    optRapSort[2]->setChecked(true);
    // The field starts with the context's current percentage as text.
    txtBTWperc->setText(vb::CStr(screens::currentContext().gsngBTWPerc));
    // Applies the rules once, so with screen output the cover page and the unused-items list start
    // disabled and OK reflects the ticks.
    ActualiseerKeuzes();
}

DoelvermKeuzes frmDoelverm::keuzes() const
{
    DoelvermKeuzes k;
    k.chkVoorblad = chkVoorblad->isChecked();
    k.chkRapDV = chkRapDV->isChecked();
    k.chkRapHef = chkRapHef->isChecked();
    k.chkRapUnselectedCLitems = chkRapUnselectedCLitems->isChecked();
    // Any state other than the Word button being checked counts as screen output.
    k.optRapNaar = optRapNaar[2]->isChecked() ? 2 : 1;
    // Stays 0 when no division button is checked, which sorteerVeld turns into an empty key.
    k.optRapSort = 0;
    for (int i : {1, 2, 3})
        if (optRapSort[i]->isChecked())
            k.optRapSort = i;
    return k;
}

void frmDoelverm::ActualiseerKeuzes()
{
    // Writes back only what the rules can change. Example: with Word output and only the cover
    // page ticked, switching to screen unticks and disables it, and okMogelijk turns false, so OK
    // is disabled until a part is ticked.
    DoelvermKeuzes k = keuzes();
    k.ActualiseerKeuzes();
    chkVoorblad->setChecked(k.chkVoorblad);
    chkRapUnselectedCLitems->setChecked(k.chkRapUnselectedCLitems);
    chkVoorblad->setEnabled(k.alleenWord());
    chkRapUnselectedCLitems->setEnabled(k.alleenWord());
    OKButton->setEnabled(k.okMogelijk());
}

void frmDoelverm::optRapSort_Click(int index)
{
    DoelvermKeuzes k = keuzes();
    // Only chkRapDV is written back; the chosen division already shows in the clicked button.
    // ActualiseerKeuzes then re-enables OK, because the table is now ticked.
    k.kiesSortering(index);
    chkRapDV->setChecked(k.chkRapDV);
    ActualiseerKeuzes();
}

bool frmDoelverm::txtBTWperc_Validate()
{
    const BTWInvoer invoer = controleerBTW(txtBTWperc->text());
    // The session's percentage changes only for an accepted number and when a setter is installed.
    // Empty text passes without changing it.
    if (invoer.ok && invoer.perc && screens::session().setBTWPerc)
        screens::session().setBTWPerc(*invoer.perc);
    return invoer.ok;
}

void frmDoelverm::OKButton_Click()
{
    // After Form_Unload resets the validation, OK does nothing. A refused focused field also stops
    // it here, before any report.
    if (!m_validation || !m_validation->controleerFocus())
        return;
    WordRapportContext ctx;
    // Copies only the calc::Context part of the current context. The Word-only fields are filled
    // from the stored program data below.
    static_cast<calc::Context &>(ctx) = screens::currentContext();
    ctx.gstrDatabestand = m_gegevens.gstrDatabestand;
    ctx.programmaTitel = m_gegevens.programmaTitel;
    ctx.hoofdversie = m_gegevens.hoofdversie;
    ctx.subversie = m_gegevens.subversie;
    // maak may empty this text (it empties a "0"), so the result is written back even when the
    // screen stays open.
    QString btw = txtBTWperc->text();
    const bool klaar = m_rapport->maak(keuzes(), btw, ctx);
    txtBTWperc->setText(btw);
    // An error or a cancelled save dialog leaves klaar false, so the screen stays open with its
    // choices for another try.
    if (klaar)
        unload();
}

void frmDoelverm::CancelButton_Click()
{
    unload();
}

void frmDoelverm::Form_Unload()
{
    // Leaving the screen checks no field.
    m_validation.reset();
}

} // namespace reports
