/*
 * Builds the sensitivity-analysis screen and the range slider it uses. SelectieSchuif is a
 * horizontal slider that keeps a SchuifSelectie: a press and then a release with only Shift held
 * set the start and the length of a range, a release without Shift hides it, and paintEvent draws
 * the range below the groove. The option group chooses between varying the rate, varying the
 * inflation, or entering one alternative pair, and opt1_Click enables either the slider and step
 * count or the two percentage fields. Bereken checks the focused field, gathers the widgets into
 * GevoeligheidInvoer and lets controleer refuse incomplete input. It then runs berekenGevoeligheid
 * and writes the result into the report window, and errors go to meldFout.
 */
#include "reports/frmGevoelAna.h"

#include "reports/frmRapScherm.h"

#include "screens/field_validation.h"
#include "screens/masked_edit.h"
#include "screens/session.h"

#include "platform/core/error.h"
#include "platform/text/format.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

namespace reports {

// ---- The slider -------------------------------------------------------------

SelectieSchuif::SelectieSchuif(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    // Steps of one slider value each; the tooltip and the scale labels count half a value as one
    // unit.
    setRange(kSchuifMin, kSchuifMax);
    setSingleStep(1);
    setPageStep(1);
    setTickPosition(QSlider::TicksBelow);
    // A tick every two values, so one tick per whole unit of the scale labels.
    setTickInterval(2);
    // Shows half the value, so a handle at 8 shows 4.
    connect(this, &QSlider::valueChanged, this, [this](int v) { setToolTip(vb::CStr(v / 2.0)); });
}

void SelectieSchuif::mousePressEvent(QMouseEvent *event)
{
    // The base handling runs first, so value() already reflects any move it made before the
    // selection reads it.
    QSlider::mousePressEvent(event);
    // The modifiers must equal Shift exactly: Shift together with Ctrl or Alt counts as no Shift,
    // and such a press leaves the range as it was.
    selectie.muisNeer(value(), event->modifiers() == Qt::ShiftModifier);
    update();
}

void SelectieSchuif::mouseReleaseEvent(QMouseEvent *event)
{
    QSlider::mouseReleaseEvent(event);
    // A release without Shift hides the range. With Shift, the length becomes the distance from
    // the start, unless the handle is now left of the start.
    selectie.muisOp(value(), event->modifiers() == Qt::ShiftModifier);
    update();
}

void SelectieSchuif::paintEvent(QPaintEvent *event)
{
    QSlider::paintEvent(event);
    // Without a visible range this is a plain slider.
    if (!selectie.zichtbaar)
        return;
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groef = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const int breedte = groef.width();
    // Uses the style's own value-to-pixel mapping over the groove's width, so the band's ends line
    // up with the handle positions for the same values.
    const auto x = [&](int v) {
        return groef.left() + QStyle::sliderPositionFromValue(minimum(), maximum(), v, breedte);
    };
    // The range stands out from the groove and from the part of the groove
    // the style fills up to the handle: a darker band just below the groove
    // with a mark at either end.
    QPainter p(this);
    const QColor kleur =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Highlight).darker(170);
    const int links = x(selectie.start);
    // Example: the default range, start 3 and length 5, spans from x(3) to x(8).
    const int rechts = x(selectie.start + selectie.lengte);
    const int boven = groef.bottom() + 2;
    // The band starts 2 pixels below the groove and runs down to boven+3.
    p.fillRect(QRect(QPoint(links, boven), QPoint(rechts, boven + 3)), kleur);
    // The end marks reach from the groove's top down to the band's bottom, one at the left end and
    // one at the right end.
    p.fillRect(QRect(QPoint(links - 1, groef.top()), QPoint(links, boven + 3)), kleur);
    p.fillRect(QRect(QPoint(rechts, groef.top()), QPoint(rechts + 1, boven + 3)), kleur);
}

// ---- The screen ---------------------------------------------------------------

frmGevoelAna::frmGevoelAna() : Form(QStringLiteral("frmGevoelAna"))
{
    // The same titel() heads this screen's message boxes.
    setWindowTitle(titel());
    setFixedBorder();

    auto *frmVarieer = new QGroupBox(QStringLiteral("Varieer "), this);
    frmVarieer->setObjectName(QStringLiteral("frmVarieer"));
    auto *groep = new QButtonGroup(this);
    const QString opschriften[4] = {QString(), QStringLiteral("Voer een alternatieve rente en inflatie in"),
                                    QStringLiteral("rente (inflatie is constant)"),
                                    QStringLiteral("inflatie (rente is constant)")};
    // Creates the buttons in the order of their rows (rate, inflation, alternative), which gives
    // Qt's default Tab order. opschriften[0] is unused.
    for (int i : {2, 3, 1}) {
        opt1[i] = new QRadioButton(opschriften[i], frmVarieer);
        opt1[i]->setObjectName(QStringLiteral("opt1_%1").arg(i));
        groep->addButton(opt1[i], i);
    }
    connect(groep, &QButtonGroup::idClicked, this, &frmGevoelAna::opt1_Click);

    Slider1 = new SelectieSchuif(frmVarieer);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setToolTip(QStringLiteral("Schuif de slider naar de minimaal gewenste waarde. Hou vervolgens SHIFT "
                                       "ingedrukt en schuif naar de maximale waarde."));
    auto *schaal = new QHBoxLayout;
    // Spreads the labels 1 to 8 along the slider's width, with stretches only between them.
    for (int i = 1; i <= 8; ++i) {
        schaal->addWidget(new QLabel(QString::number(i), frmVarieer));
        if (i < 8)
            schaal->addStretch();
    }
    // The number of rows: a choice from the list only.
    Combo1 = new QComboBox(frmVarieer);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);

    txtRente = new screens::MaskedEdit(QStringLiteral("txtRente"), frmVarieer);
    txtInflatie = new screens::MaskedEdit(QStringLiteral("txtInflatie"), frmVarieer);
    txtInflatie->setToolTip(QStringLiteral("Het QOR hanteert een inflatie van 2,00 %"));
    for (QLineEdit *e : {static_cast<QLineEdit *>(txtRente), static_cast<QLineEdit *>(txtInflatie)}) {
        e->setMaximumWidth(80);
        e->setAutoFillBackground(true);
    }

    auto *g = new QGridLayout(frmVarieer);
    g->addWidget(opt1[2], 0, 0, 1, 3);
    g->addWidget(opt1[3], 1, 0, 1, 3);
    g->addWidget(Slider1, 2, 0, 1, 3);
    g->addLayout(schaal, 3, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Aantal stappen:"), frmVarieer), 4, 0);
    g->addWidget(Combo1, 4, 1);
    g->addWidget(opt1[1], 5, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Rente (%):"), frmVarieer), 6, 0);
    g->addWidget(txtRente, 6, 1);
    g->addWidget(new QLabel(QStringLiteral("Inflatie (%):"), frmVarieer), 7, 0);
    g->addWidget(txtInflatie, 7, 1);
    // Only the third column stretches, so the labels and fields keep their natural widths.
    g->setColumnStretch(2, 1);

    auto *OKButton = new QPushButton(QStringLiteral("&Bereken"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    auto *CancelButton = new QPushButton(QStringLiteral("&Sluiten"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // A click leaves the focus in the rate field, which is checked before
    // the analysis; Tab reaches the buttons.
    OKButton->setFocusPolicy(Qt::TabFocus);
    CancelButton->setFocusPolicy(Qt::TabFocus);
    OKButton->setDefault(true);
    setCancelButton(CancelButton);
    connect(OKButton, &QPushButton::clicked, this, &frmGevoelAna::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmGevoelAna::CancelButton_Click);

    auto *indeling = new QVBoxLayout(this);
    indeling->addWidget(frmVarieer);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(OKButton);
    knoppen->addWidget(CancelButton);
    indeling->addLayout(knoppen);

    m_validation = std::make_unique<screens::FieldValidation>(this);
    // Both fields share one check, and the flag picks the word used in the message.
    m_validation->add(txtRente, [this] { return controleerTarief(txtRente, true); });
    m_validation->add(txtInflatie, [this] { return controleerTarief(txtInflatie, false); });
}

frmGevoelAna::~frmGevoelAna() = default;

frmGevoelAna *frmGevoelAna::load()
{
    // Only one screen exists; a loaded one is returned as it is.
    if (auto *f = Form::loaded<frmGevoelAna>())
        return f;
    auto *f = new frmGevoelAna;
    f->Form_Load();
    return f;
}

void frmGevoelAna::Form_Load()
{
    loadForm();
    moveFrame(twips(300), twips(300));
    // Fills the list from kMinRijen to kMaxRijen and then selects "5" when that item is in the
    // list.
    for (int i = kMinRijen; i <= kMaxRijen; ++i)
        Combo1->addItem(QString::number(i));
    Combo1->setCurrentText(QStringLiteral("5"));
    // Starts with a visible range, so the analysis can run without any Shift use. With rijTarieven
    // this is from 3/200 to 8/200, rates from 1.5 % to 4 %.
    Slider1->selectie = SchuifSelectie{3, 5, true};
    Slider1->setValue(8);
    opt1[2]->setChecked(true);
    // Called directly, because setChecked does not emit idClicked. This sets the enabled states
    // and colours for the rate option.
    opt1_Click(2);
}

void frmGevoelAna::opt1_Click(int index)
{
    // Option 1 (the alternative pair) disables the slider and step count and enables the two
    // fields; the other options do the reverse.
    Slider1->setEnabled(index != 1);
    Combo1->setEnabled(index != 1);
    for (QLineEdit *e : {static_cast<QLineEdit *>(txtRente), static_cast<QLineEdit *>(txtInflatie)}) {
        e->setEnabled(index == 1);
        QPalette p = e->palette();
        // Editable fields get a white background, and disabled ones the button colour, so they
        // look inactive.
        p.setColor(QPalette::Base, index == 1 ? QColor(Qt::white) : p.color(QPalette::Button));
        e->setPalette(p);
    }
}

bool frmGevoelAna::controleerTarief(screens::MaskedEdit *veld, bool rente)
{
    // tariefFout returns empty for a number from 1 to 8.
    const QString fout = tariefFout(veld->text(), rente);
    if (!fout.isEmpty()) {
        ui::MsgBox(fout, ui::Buttons::OK, ui::Icon::Exclamation, titel());
        return false;
    }
    // An accepted value is rewritten with two decimals, so "2" becomes 2.00.
    veld->setText(vb::Format(vb::CDbl(veld->text()), QStringLiteral("0.00")));
    return true;
}

GevoeligheidInvoer frmGevoelAna::invoer() const
{
    GevoeligheidInvoer ingevoerd;
    // Varieer::Rente is also the choice when neither button 1 nor button 3 is checked.
    ingevoerd.varieer = opt1[1]->isChecked()   ? Varieer::Alternatief
                        : opt1[3]->isChecked() ? Varieer::Inflatie
                                               : Varieer::Rente;
    ingevoerd.selectie = Slider1->selectie;
    // A whole number of steps; any other text gives none, which the
    // analysis refuses.
    const std::optional<double> rijen = vb::TypedNumber(Combo1->currentText(), vb::NumberKind::Whole);
    // Only a whole number from 0 to 1000 is kept. rijTarieven still refuses a count outside
    // kMinRijen to kMaxRijen, and then berekenGevoeligheid returns nothing.
    ingevoerd.rijen = rijen && *rijen >= 0 && *rijen <= 1000 ? int(*rijen) : 0;
    ingevoerd.rente = txtRente->text();
    ingevoerd.inflatie = txtInflatie->text();
    return ingevoerd;
}

void frmGevoelAna::OKButton_Click()
{
    // With the validation reset, the field check is skipped and the input checks still run.
    if (m_validation && !m_validation->controleerFocus())
        return;
    const GevoeligheidInvoer ingevoerd = invoer();
    if (const std::optional<Melding> m = controleer(ingevoerd)) {
        ui::MsgBox(m->tekst, ui::Buttons::OK, m->pictogram, titel());
        return;
    }
    // The busy cursor lasts for the calculation and the writing, and ends when the scope ends,
    // including after an exception.
    ui::BusyCursor zandloper;
    try {
        const std::optional<GevoeligheidUitkomst> uitkomst = berekenGevoeligheid(screens::currentContext(), ingevoerd);
        // No result (no row rates, or the site failed its check) means no report window and no
        // message here.
        if (!uitkomst)
            return;
        frmRapScherm *rap = frmRapScherm::load();
        schrijfGevoeligheid(*uitkomst, *rap);
        // The window is shown only after the whole text is written.
        rap->zetZichtbaar(true);
    } catch (const platform::Error &e) {
        // Tags the error with this method as its source before reporting it.
        screens::meldFout(e.withSource(QStringLiteral("frmGevoelAna.OKButton_Click")));
    }
}

void frmGevoelAna::CancelButton_Click()
{
    unload();
}

void frmGevoelAna::Form_Unload()
{
    // Leaving the screen checks no field.
    m_validation.reset();
}

} // namespace reports
