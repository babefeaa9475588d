/*
 * Builds the checklist version screen and drives it. The constructor lays out a version list above
 * three report tabs and two buttons. load() fills the list with the versions newer than the open
 * site's own, each item keeping its key under Qt::UserRole; the comparison and the move both take
 * the version id from that key. The screen is shown only when the list is not empty, and each
 * click on a version reruns the comparison into the three labels and four report boxes. OK asks
 * for confirmation with a price-level factor, moves the site, rereads it and reloads the
 * general-data screen, and then closes the screen.
 */
#include "screens/frmVersiebeheer.h"
#include "screens/layout_helpers.h"

#include "screens/frmAlgemeen.h"
#include "screens/session.h"

#include "checklist/clsCL.h"
#include "checklist/report_text.h"
#include "checklist/version_comparison.h"
#include "checklist/version_move.h"
#include "records/clsStort.h"

#include "platform/core/error.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb_color.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace screens {

namespace {

// Builds a page that stacks the given widgets top to bottom and adds it as a tab titled `titel`.
// The widgets are created without a parent; they become children of the page, which becomes a
// child of the tab widget, so Qt frees them all together.
QWidget *tab(QTabWidget *tabs, const QString &titel, std::initializer_list<QWidget *> widgets)
{
    auto *pagina = new QWidget(tabs);
    auto *indeling = new QVBoxLayout(pagina);
    for (QWidget *w : widgets) {
        w->setParent(pagina);
        indeling->addWidget(w);
    }
    tabs->addTab(pagina, titel);
    return pagina;
}

// A label without a parent that wraps its text; it is parented when a layout or tab() takes it.
QLabel *label(const char *naam, const QString &tekst)
{
    auto *l = named<QLabel>(nullptr, naam, tekst);
    l->setWordWrap(true);
    return l;
}

// A read-only report box without a parent, named through setObjectName; tab() gives it its page.
QTextEdit *rapVak(const char *naam)
{
    auto *vak = new QTextEdit;
    vak->setObjectName(QLatin1String(naam));
    vak->setReadOnly(true);
    return vak;
}

} // namespace

frmVersiebeheer::frmVersiebeheer() : Form(QStringLiteral("frmVersiebeheer"))
{
    setWindowTitle(QStringLiteral("Actualiseren QOR-checklistversie"));
    auto *indeling = new QVBoxLayout(this);
    Label5 = label("Label5", QStringLiteral("Actualiseer naar checklistversie:"));
    indeling->addWidget(Label5);
    lst1 = new QTreeWidget(this);
    lst1->setObjectName(QStringLiteral("lst1"));
    lst1->setRootIsDecorated(false);
    lst1->setMaximumHeight(110);
    indeling->addWidget(lst1);
    Label6 = label("Label6", QStringLiteral("In onderstaande tabbladen wordt aangegeven wat het verschil is tussen de "
                                            "momenteel actieve checklist en de checklist die u nu wenst te "
                                            "activeren."));
    indeling->addWidget(Label6);

    SSTab1 = new QTabWidget(this);
    // Tab captions are never shortened, and choosing a tab moves the focus to the first control of
    // that tab.
    showAllTabs(SSTab1);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    focusFirstControlOfChosenTab(SSTab1);
    lblToegevoegd = label("lblToegevoegd", QStringLiteral("Toegevoegde checklistposten:"));
    txtRapToegevoegd = rapVak("txtRapToegevoegd");
    lblVerwijderd = label("lblVerwijderd", QStringLiteral("Verwijderde checklistposten:"));
    txtRapVerwijderd = rapVak("txtRapVerwijderd");
    tab(SSTab1, QStringLiteral("Toegevoegd en verwijderd"),
        {lblToegevoegd, txtRapToegevoegd, lblVerwijderd, txtRapVerwijderd});
    lblGewijzigd = label("lblGewijzigd", QStringLiteral("Gewijzigde checklistposten:"));
    txtRapGewijzigd = rapVak("txtRapGewijzigd");
    tab(SSTab1, QStringLiteral("Gewijzigd"), {lblGewijzigd, txtRapGewijzigd});
    Label4 =
        label("Label4", QStringLiteral("Consequenties voor reeds ingevoerde kostenposten van de momenteel geopende "
                                       "inrichting."));
    txtRapAct = rapVak("txtRapAct");
    tab(SSTab1, QStringLiteral("Consequenties voor ingevoerde kostenposten"), {Label4, txtRapAct});
    indeling->addWidget(SSTab1, 1);

    auto *knoppen = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&Voer wijziging door"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Annuleren"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    setCancelButton(cmdCancel);
    knoppen->addStretch();
    knoppen->addWidget(cmdOK);
    knoppen->addWidget(cmdCancel);
    indeling->addLayout(knoppen);

    // While the screen is loaded, the timer raises its frame every 500 ms so that it stays above
    // other windows; load() starts it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { frame()->raise(); });

    // itemClicked fires only on a mouse click, so moving the selection with the keyboard does not
    // rebuild the report; the lambda drops the item and column arguments.
    connect(lst1, &QTreeWidget::itemClicked, this, [this] { lst1_ItemClick(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmVersiebeheer::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmVersiebeheer::cmdCancel_Click);
    resize(640, 560);
}

// Reuses an instance that Form::loaded finds. Otherwise it builds one, starts the raising timer,
// moves the frame to 100 twips from the corner and fills the list. Filling the list shows the
// screen only if a newer version exists.
frmVersiebeheer *frmVersiebeheer::load()
{
    if (auto *f = Form::loaded<frmVersiebeheer>())
        return f;
    auto *f = new frmVersiebeheer;
    f->loadForm();
    f->Timer1->start();
    f->moveFrame(twips(100), twips(100));
    f->Form_Load();
    return f;
}

void frmVersiebeheer::Form_Load()
{
    VulLijstNieuwereVersies();
}

// Meaningful only after Form_Load has filled the list; callers use it to learn whether the hidden
// screen was shown.
bool frmVersiebeheer::NieuwereChecklistBeschikbaar() const
{
    return lst1->topLevelItemCount() > 0;
}

void frmVersiebeheer::VulLijstNieuwereVersies()
{
    lst1->setColumnCount(1);
    lst1->setHeaderLabels({QStringLiteral("versie")});
    // The single column spans the list's width less 100 twips, and is clamped at 0 for a list
    // narrower than that.
    lst1->header()->resizeSection(0, qMax(0, lst1->width() - twips(100)));

    const calc::Context ctx = currentContext();
    qint32 stortType = 0;
    {
        records::clsStort stort(ctx);
        stort.initializeStort(ctx.glngStortID);
        stortType = stort.intStortType();
    }
    lst1->clear();
    // Lists the versions of that kind that are newer than the site's current checklist id,
    // ctx.gintCL_ID. The display text is the version name, and the key is kept under UserRole for
    // the id lookup later.
    for (const checklist::NieuwereVersie &v : checklist::NieuwereVersies(ctx.gstrConnCL, stortType, ctx.gintCL_ID)) {
        auto *item = new QTreeWidgetItem(lst1, {v.tekst});
        item->setData(0, Qt::UserRole, v.sleutel);
    }
    // With at least one version, the first is selected and compared before frame()->show(), so the
    // tabs are already filled when the screen appears. With none, nothing is shown.
    if (lst1->topLevelItemCount() > 0) {
        lst1->setCurrentItem(lst1->topLevelItem(0));
        InitRapOpmaak();
        VergelijkChecklists();
        frame()->show();
        lst1->setFocus();
    }
}

// Each box is emptied and given 8-point Arial with wrapping at the widget's width. toonRapport's
// character formats then set each piece's own size and colour on top of this default.
void frmVersiebeheer::InitRapOpmaak()
{
    for (QTextEdit *box : {txtRapVerwijderd, txtRapGewijzigd, txtRapToegevoegd, txtRapAct}) {
        box->clear();
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(8);
        box->document()->setDefaultFont(font);
        box->setLineWrapMode(QTextEdit::WidgetWidth);
    }
}

void frmVersiebeheer::lst1_ItemClick()
{
    // The list shows its new selection before the report is built.
    QCoreApplication::processEvents();
    // A failed comparison resets the cursor, which BusyCursor may have left busy, and reports the
    // error under this method's name; the screen stays open.
    try {
        VergelijkChecklists();
    } catch (const platform::Error &e) {
        ui::resetCursor();
        meldFout(e.withSource(QStringLiteral("frmVersiebeheer.VergelijkChecklists")));
    }
}

void frmVersiebeheer::VergelijkChecklists()
{
    QTreeWidgetItem *item = lst1->currentItem();
    // Without a current item there is nothing to compare, and the labels and boxes keep their last
    // content.
    if (!item)
        return;
    // The busy cursor lasts for the rest of the method and is restored when `bezig` goes out of
    // scope.
    ui::BusyCursor bezig;
    const qint32 id = checklist::versieIdUitSleutel(item->data(0, Qt::UserRole).toString());
    const checklist::VersieVergelijking v = checklist::VergelijkChecklists(currentContext(), id, item->text(0));
    lblGewijzigd->setText(v.lblGewijzigd);
    lblToegevoegd->setText(v.lblToegevoegd);
    lblVerwijderd->setText(v.lblVerwijderd);
    toonRapport(txtRapVerwijderd, v.txtRapVerwijderd);
    toonRapport(txtRapGewijzigd, v.txtRapGewijzigd);
    toonRapport(txtRapToegevoegd, v.txtRapToegevoegd);
    toonRapport(txtRapAct, v.txtRapAct);
}

void frmVersiebeheer::toonRapport(QTextEdit *vak, const checklist::RapTekst &tekst)
{
    vak->clear();
    QTextCursor cursor(vak->document());
    QTextBlockFormat blok;
    // Every paragraph, including the ones insertBlock opens later, starts from `blok`, so the
    // report's indentation in twips applies to each line.
    blok.setLeftMargin(twips(tekst.inspringing()));
    cursor.setBlockFormat(blok);
    QTextList *lijst = nullptr;
    const auto zetOpsomming = [&](bool aan) {
        const bool inLijst = cursor.block().textList() != nullptr;
        if (aan && !inLijst) {
            if (lijst)
                lijst->add(cursor.block());
            else
                lijst = cursor.createList(QTextListFormat::ListDisc);
        } else if (!aan && inLijst) {
            // Taking the paragraph out of its list and giving it `blok` again returns it to the
            // report's plain left margin.
            cursor.block().textList()->remove(cursor.block());
            cursor.setBlockFormat(blok);
        }
    };
    for (const checklist::RapStuk &stuk : tekst.stukken()) {
        QTextCharFormat teken;
        teken.setForeground(ui::fromVbColor(stuk.opmaak.kleur));
        teken.setFontPointSize(stuk.opmaak.grootte);
        teken.setFontWeight(stuk.opmaak.vet ? QFont::Bold : QFont::Normal);
        teken.setFontStrikeOut(stuk.opmaak.doorgehaald);
        // A piece's lines are split on CR LF. Each line after the first opens a new paragraph that
        // carries the piece's character format.
        const QStringList regels = stuk.tekst.split(QStringLiteral("\r\n"));
        for (int i = 0; i < regels.size(); ++i) {
            if (i > 0) {
                cursor.insertBlock(blok);
            }
            // A paragraph takes the bullet of the text that lands in it; one
            // that a line break has just opened waits for its text, so that
            // the end of a bulleted group shows no empty bullet line.
            const bool geopend = i > 0 && i == regels.size() - 1;
            // Worked example: a bulleted piece "a\r\nb\r\n" splits into ["a","b",""]. "a" and "b"
            // take the bullet. The last, empty line has `geopend` true, so its bullet is left to
            // the next piece's first line.
            if (!regels[i].isEmpty() || (cursor.block().text().isEmpty() && !geopend))
                zetOpsomming(stuk.opmaak.opsomming);
            cursor.insertText(regels[i], teken);
        }
    }
    // The caret goes back to the start so that the box shows the report from its top.
    vak->moveCursor(QTextCursor::Start);
}

void frmVersiebeheer::cmdCancel_Click()
{
    unload();
}

void frmVersiebeheer::cmdOK_Click()
{
    QTreeWidgetItem *item = lst1->currentItem();
    // Without a selection, OK does nothing and the screen stays open.
    if (!item)
        return;
    const calc::Context ctx = currentContext();
    const qint32 id = checklist::versieIdUitSleutel(item->data(0, Qt::UserRole).toString());
    const QString versie = item->text(0);
    ui::setBusyCursor();
    try {
        float f = 1.0f;
        {
            checklist::clsCL nieuw(checklist::checklistContext(ctx));
            nieuw.initializeCL(id);
            records::clsStort stort(ctx);
            stort.initializeStort(ctx.glngStortID);
            f = checklist::PrijspeilFactor(stort.JaarPrijsPeil(), nieuw);
        }
        // The second button, No, is the default, so pressing Enter does not move the site.
        const ui::Answer antwoord = ui::MsgBox(
            checklist::BevestigingWijzigen(versie, ctx.gstrNaamStort, f), ui::Buttons::YesNo, ui::Icon::Question,
            QStringLiteral("Bevestiging wijzigen checklistkeuze"), ui::DefaultButton::Second);
        if (antwoord == ui::Answer::Yes) {
            // The general-data screen is bound to the site row: it goes first
            // and comes back once the move is done (or undone).
            if (auto *algemeen = Form::loaded<frmAlgemeen>())
                algemeen->unload();
            // A failed move is reported here, and the site is still reread and the general-data
            // screen loaded again. That screen was unloaded above and must come back either way.
            try {
                checklist::VerplaatsNaarVersie(ctx, id, f);
            } catch (const platform::Error &e) {
                ui::resetCursor();
                meldFout(e);
            }
            // leesHuidigeStort is optional in the session; when it is set, the site is reread
            // before the general-data screen is loaded.
            if (session().leesHuidigeStort)
                session().leesHuidigeStort();
            frmAlgemeen::load();
        }
    } catch (const platform::Error &e) {
        ui::resetCursor();
        meldFout(e.withSource(QStringLiteral("frmVersiebeheer.cmdOK_Click")));
    }
    // On every path, including answering No and after an error, the cursor is reset and the screen
    // unloads.
    ui::resetCursor();
    unload();
}

} // namespace screens
