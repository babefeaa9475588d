#include "shell/frmMDI_main.h"

#include "shell/app_settings.h"
#include "shell/current_site.h"
#include "shell/error_report.h"
#include "shell/frmBrowser.h"
#include "shell/frmConfig.h"
#include "shell/frmImExportXML.h"
#include "shell/frmInrNieuwDialog.h"
#include "shell/frmOpenInr.h"
#include "shell/frmSplash.h"
#include "shell/frmUpdateCheck.h"
#include "shell/program_info.h"
#include "shell/program_state.h"
#include "shell/site_export.h"
#include "shell/site_import.h"

#include "reports/frmDoelverm.h"
#include "reports/frmGevoelAna.h"
#include "reports/frmRapVoorz.h"
#include "screens/form.h"
#include "screens/frmAct.h"
#include "screens/frmAct_AddCLitem.h"
#include "screens/frmAct_AddCustomItem.h"
#include "screens/frmAlgNazKosten.h"
#include "screens/frmAlgemeen.h"
#include "screens/layout_helpers.h"

#include "platform/core/error.h"
#include "platform/core/program_version.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/window_placement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QToolBar>

#include <algorithm>
#include <cstddef>

namespace shell {

QPointer<frmMDI_main> frmMDI_main::s_instance;

namespace {

frmMDI_main::SchermOpener &splashOpener()
{
    static frmMDI_main::SchermOpener opener;
    return opener;
}

frmMDI_main::SchermOpener &instellingenSchermOpener()
{
    static frmMDI_main::SchermOpener opener;
    return opener;
}

// The menu items and tool-bar keys that need an open site.
const char *const kStortItems[] = {"exportInrichting", "Algemeen", "AlgNazKosten", "Act_en_KostPost",
                                   "Doelvermogen",     "gev_ana",  "rap_invoer"};
const char *const kStortSleutels[] = {"frmAlgemeen", "frmAlgNazKosten", "OpenFrmAct",
                                      "Doelverm",    "GevAnalyse",      "rapIngevoerdeData"};
// Those that work on the data file itself.
const char *const kDataItems[] = {"Nieuwe_inrichting", "open_inrichting", "importInrichting"};
const char *const kDataSleutels[] = {"New", "Open"};

template <std::size_t N> bool isEenVan(const QString &naam, const char *const (&namen)[N])
{
    for (const char *n : namen)
        if (naam == QLatin1String(n))
            return true;
    return false;
}

// The main window's client area where the screen leaves room for it.
constexpr QSize kWerkvlak(1024, 768);

// The menu bar's style: the program's own, with the menu the keyboard is on
// drawn as the menu open under the mouse is. The style draws a menu of the
// bar highlighted only while it is open, so that with the keyboard on the
// bar (F10, Alt) the user would not see which menu Return opens.
class MenuBalkStijl : public QProxyStyle {
public:
    explicit MenuBalkStijl(const QString &stijl) : QProxyStyle(stijl) {}

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element == CE_MenuBarItem && item && widget && widget->hasFocus() && (item->state & State_Selected)) {
            QStyleOptionMenuItem gekozen = *item;
            gekozen.state |= State_Sunken;
            QProxyStyle::drawControl(element, &gekozen, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// `toetsdruk` is `toets` with no modifiers (the keypad aside) but `bijtoetsen`.
bool isToets(const QKeyEvent *toetsdruk, Qt::Key toets, Qt::KeyboardModifiers bijtoetsen)
{
    return toetsdruk->key() == toets && (toetsdruk->modifiers() & ~Qt::KeypadModifier) == bijtoetsen;
}

} // namespace

frmMDI_main::frmMDI_main(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMDI_main"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_mdiVlak = new QMdiArea(this);
    m_mdiVlak->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdiVlak);
    screens::Form::setHost(m_mdiVlak);

    auto *balk = new QStatusBar(this);
    balk->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(balk);
    const char *ontwerpTeksten[3] = {"<Geen inrichting geopend>", "programmaversie", "checklistbestandversie"};
    for (int i = 0; i < 3; ++i) {
        // The first panel names the open site: with a long name it is cut
        // off rather than make the window wider than the screen.
        m_panelen[i] = i == 0 ? new screens::ElidingLabel(balk) : new QLabel(balk);
        m_panelen[i]->setText(QString::fromUtf8(ontwerpTeksten[i]));
        m_panelen[i]->setObjectName(QStringLiteral("StatusBar1_%1").arg(i + 1));
        // The first panel takes the room that is left.
        balk->addPermanentWidget(m_panelen[i], i == 0 ? 1 : 0);
    }

    maakMenus();
    auto *stijl = new MenuBalkStijl(QApplication::style()->name());
    stijl->setParent(this);
    menuBar()->setStyle(stijl);
    maakWerkbalk();
    maakPopup();
    volgSchermen();
    zetStortOpdrachtenAan(false);
    frmImExportXML::zetBewerkingen({modMain::ExporteerInrichting, [](const QString &bestand) {
                                        qint32 id = 0;
                                        QString naam;
                                        return modMain::ImporteerInrichting(bestand, id, naam);
                                    }});

    resize(kWerkvlak);
    MDIForm_Load();
    qApp->installEventFilter(this);
}

void frmMDI_main::plaatsOpScherm(const QRect &beschikbaar)
{
    const QMargins rand = ui::windowFrame(this);
    const QSize ruimte = beschikbaar.marginsRemoved(rand).size();
    const QSize werkvlak = kWerkvlak.boundedTo(ruimte).expandedTo(minimumSizeHint());
    const QSize geheel = werkvlak.grownBy(rand);
    const QPoint hoek(beschikbaar.x() + std::max(0, (beschikbaar.width() - geheel.width()) / 2),
                      beschikbaar.y() + std::max(0, (beschikbaar.height() - geheel.height()) / 2));
    setGeometry(QRect(hoek + QPoint(rand.left(), rand.top()), werkvlak));
}

void frmMDI_main::maakMenus()
{
    struct Item {
        const char *naam;
        const char *opschrift;
        void (frmMDI_main::*opdracht)();
    };
    auto menu = [this](const char *naam, const char *opschrift, std::initializer_list<Item> items) {
        QMenu *m = menuBar()->addMenu(QString::fromUtf8(opschrift));
        m->setObjectName(QLatin1String(naam));
        m->menuAction()->setObjectName(QLatin1String(naam));
        for (const Item &item : items) {
            QAction *a = item.opdracht ? m->addAction(QString::fromUtf8(item.opschrift)) : m->addSeparator();
            a->setObjectName(QLatin1String(item.naam));
            if (item.opdracht)
                connect(a, &QAction::triggered, this, item.opdracht);
        }
    };
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    menu("Bestand", "&Bestand",
         {{"Nieuwe_inrichting", "&Nieuwe inrichting...", &frmMDI_main::Nieuwe_inrichting_Click},
          {"open_inrichting", "&Open inrichting...", &frmMDI_main::open_inrichting_Click},
          {"dum1", "-", nullptr},
          {"importInrichting", "&Importeer inrichting", &frmMDI_main::importInrichting_Click},
          {"exportInrichting", "&Exporteer inrichting...", &frmMDI_main::exportInrichting_Click},
          {"dum209784", "-", nullptr},
          {"Afsluiten", "&Afsluiten", &frmMDI_main::Afsluiten_Click}});
    // The user imports from the site list; the menu item stays hidden.
    menuItem(QStringLiteral("importInrichting"))->setVisible(false);
    menu("Invoer", "&Invoer",
         {{"Algemeen", "&Gegevens inrichting", &frmMDI_main::Algemeen_Click},
          {"AlgNazKosten", "&Toeslagen nazorgfase", &frmMDI_main::AlgNazKosten_Click},
          {"Act_en_KostPost", "&Voorzieningen en kostenposten", &frmMDI_main::Act_en_KostPost_Click}});
    menu("Berekeningen", "&Rapportage",
         {{"Doelvermogen", "&Doelvermogen && heffing", &frmMDI_main::Doelvermogen_Click},
          {"dummy7", "-", nullptr},
          {"gev_ana", "&Gevoeligheidsanalyse", &frmMDI_main::gev_ana_Click},
          {"dummy3", "-", nullptr},
          {"rap_invoer", "&Rapportage ingevoerde data", &frmMDI_main::rap_invoer_Click}});
    menu("Extra", "E&xtra",
         {{"check_updates", "&Controle op updates", &frmMDI_main::check_updates_Click},
          {"Configuratie", "&Instellingen", &frmMDI_main::Configuratie_Click}});
    menu("Help", "&Help",
         {{"online_support", "&Website handleiding en helpdesk", &frmMDI_main::online_support_Click},
          {"Info", "&Info", &frmMDI_main::Info_Click}});
}

void frmMDI_main::maakWerkbalk()
{
    m_werkbalk = addToolBar(QStringLiteral("tbToolBar"));
    m_werkbalk->setObjectName(QStringLiteral("tbToolBar"));
    m_werkbalk->setMovable(false);
    // The pictures of the image list imlToolbarIcons.
    const struct {
        const char *sleutel;
        const char *tip;
        QStyle::StandardPixmap icon;
    } knoppen[] = {{"New", "Nieuwe inrichting", QStyle::SP_FileIcon},
                   {"Open", "Open inrichting", QStyle::SP_DialogOpenButton},
                   {nullptr, nullptr, QStyle::SP_CustomBase},
                   {"frmAlgemeen", "Gegevens inrichting", QStyle::SP_FileDialogInfoView},
                   {"frmAlgNazKosten", "Toeslagen nazorgfase", QStyle::SP_FileDialogContentsView},
                   {"OpenFrmAct", "Voorzieningen en kostenposten", QStyle::SP_DirIcon},
                   {nullptr, nullptr, QStyle::SP_CustomBase},
                   {"Doelverm", "Doelvermogen && heffing", QStyle::SP_ComputerIcon},
                   {"GevAnalyse", "Gevoeligheidsanalyse", QStyle::SP_BrowserReload},
                   {"rapIngevoerdeData", "Rapportage ingevoerde data", QStyle::SP_FileDialogDetailedView}};
    int index = 0;
    for (const auto &b : knoppen) {
        ++index;
        QAction *a =
            b.sleutel ? m_werkbalk->addAction(style()->standardIcon(b.icon), QString()) : m_werkbalk->addSeparator();
        a->setObjectName(QStringLiteral("tbToolBar_%1").arg(index));
        if (!b.sleutel)
            continue;
        const QString sleutel = QLatin1String(b.sleutel);
        a->setData(sleutel);
        // A tool tip shows "&&" as "&".
        a->setToolTip(QString::fromUtf8(b.tip).replace(QStringLiteral("&&"), QStringLiteral("&")));
        connect(a, &QAction::triggered, this, [this, sleutel] { tbToolBar_ButtonClick(sleutel); });
    }
}

void frmMDI_main::maakPopup()
{
    m_popupAct = new QMenu(this);
    m_popupAct->setObjectName(QStringLiteral("popupAct"));
    const struct {
        const char *naam;
        const char *opschrift;
        void (frmMDI_main::*opdracht)();
    } items[] = {{"mnuPopupAddClitem", "Voeg QOR-checklistpost toe", &frmMDI_main::mnuPopupAddClitem_Click},
                 {"dummy33", "-", nullptr},
                 {"mnuPopUpaddVoorz", "voeg voorziening toe aan <....>", &frmMDI_main::mnuPopUpaddVoorz_Click},
                 {"mnuPopUpaddAct", "voeg kostenpost toe aan <.....>", &frmMDI_main::mnuPopUpaddAct_Click},
                 {"mnuPopUpaddFase", "voeg deelfase toe aan <....>", &frmMDI_main::mnuPopUpaddFase_Click},
                 {"dummy4", "-", nullptr},
                 {"mnuPopUpnaamwijzigen", "naam/rubriek wijzigen", &frmMDI_main::mnuPopUpnaamwijzigen_Click},
                 {"dummy5", "-", nullptr},
                 {"mnuPopUpverwijder", "verwijder ...", &frmMDI_main::mnuPopUpverwijder_Click}};
    for (const auto &item : items) {
        QAction *a =
            item.opdracht ? m_popupAct->addAction(QString::fromUtf8(item.opschrift)) : m_popupAct->addSeparator();
        a->setObjectName(QLatin1String(item.naam));
        if (item.opdracht)
            connect(a, &QAction::triggered, this, item.opdracht);
    }
}

void frmMDI_main::volgSchermen()
{
    // The cost-item screen's flag, and the current site after the general
    // data may have changed its name, start of after-care or version.
    auto &gebeurtenissen = screens::FormEvents::instance();
    connect(&gebeurtenissen, &screens::FormEvents::formLoaded, this, [this](screens::Form *scherm) {
        if (qobject_cast<screens::frmAct *>(scherm))
            modMain::gblnFrmActOpen = true;
        // An accepted new name is the open site's name at once; the screen
        // rereads the rest of the current site when it unloads.
        if (auto *algemeen = qobject_cast<screens::frmAlgemeen *>(scherm))
            connect(algemeen, &screens::frmAlgemeen::naamStortGewijzigd, this, [this](const QString &naam) {
                modMain::gstrNaamStort = naam;
                zetPaneelTekst(1, QStringLiteral("Geopend: ") + naam + QStringLiteral(", checklistversie ")
                                      + modMain::gstrCLVersie);
            });
    });
    connect(&gebeurtenissen, &screens::FormEvents::formUnloaded, this, [](screens::Form *scherm) {
        if (qobject_cast<screens::frmAct *>(scherm))
            modMain::gblnFrmActOpen = false;
    });
}

frmMDI_main *frmMDI_main::instance()
{
    return s_instance.data();
}

frmMDI_main *frmMDI_main::load()
{
    if (!s_instance) {
        s_instance = new frmMDI_main();
        // The whole window opens on the screen, its status bar in view.
        if (QScreen *scherm = s_instance->screen())
            s_instance->plaatsOpScherm(scherm->availableGeometry());
    }
    s_instance->show();
    return s_instance.data();
}

bool frmMDI_main::unload()
{
    if (!s_instance)
        return true;
    QPointer<frmMDI_main> venster = s_instance;
    if (!venster->close())
        return false;
    // Closed: it deletes itself; it is no longer the loaded main window.
    delete venster.data();
    s_instance.clear();
    return true;
}

QString frmMDI_main::paneelTekst(int index) const
{
    if (index < 1 || index > 3)
        return QString();
    return m_panelen[index - 1]->text();
}

void frmMDI_main::zetPaneelTekst(int index, const QString &tekst)
{
    if (index >= 1 && index <= 3)
        m_panelen[index - 1]->setText(tekst);
}

QAction *frmMDI_main::menuItem(const QString &naam) const
{
    for (QAction *a : menuBar()->findChildren<QAction *>(naam))
        return a;
    for (QAction *a : findChildren<QAction *>(naam))
        return a;
    return nullptr;
}

QAction *frmMDI_main::werkbalkKnop(const QString &sleutel) const
{
    for (QAction *a : m_werkbalk->actions())
        if (a->data().toString() == sleutel)
            return a;
    return nullptr;
}

void frmMDI_main::zetStortOpdrachtenAan(bool aan)
{
    m_stortOpdrachtenAan = aan;
    zetCommandos();
}

void frmMDI_main::zetGegevensOpdrachtenAan(bool aan)
{
    m_gegevensOpdrachtenAan = aan;
    zetCommandos();
}

void frmMDI_main::zetStartBezig(bool bezig)
{
    m_startBezig = bezig;
    zetCommandos();
}

void frmMDI_main::zetCommandos()
{
    auto zet = [this](QAction *a, bool stort, bool data) {
        a->setEnabled(!m_startBezig && (!stort || m_stortOpdrachtenAan) && (!data || m_gegevensOpdrachtenAan));
    };
    for (QMenu *menu : menuBar()->findChildren<QMenu *>()) {
        for (QAction *a : menu->actions()) {
            const QString naam = a->objectName();
            // Closing the window is never kept waiting.
            if (a->isSeparator() || a->menu() || naam == QLatin1String("Afsluiten"))
                continue;
            zet(a, isEenVan(naam, kStortItems), isEenVan(naam, kDataItems));
        }
    }
    for (QAction *a : m_werkbalk->actions()) {
        if (a->isSeparator())
            continue;
        const QString sleutel = a->data().toString();
        zet(a, isEenVan(sleutel, kStortSleutels), isEenVan(sleutel, kDataSleutels));
    }
}

void frmMDI_main::openSplashScherm()
{
    if (const auto &opener = splashOpener())
        opener(*this);
    else
        frmSplash::laadSplash();
    emit splashGevraagd();
}

void frmMDI_main::openInstellingen()
{
    if (const auto &opener = instellingenSchermOpener())
        opener(*this);
    else
        frmConfig::load();
    emit instellingenGevraagd();
}

void frmMDI_main::zetSplashOpener(SchermOpener opener)
{
    splashOpener() = std::move(opener);
}

void frmMDI_main::zetInstellingenOpener(SchermOpener opener)
{
    instellingenSchermOpener() = std::move(opener);
}

// ---- The one-screen rule and the gates ------------------------------------

namespace {

// This window and every loaded screen, shown or hidden.
int geladenVensters()
{
    return 1 + int(screens::Form::loadedForms().size());
}

} // namespace

bool frmMDI_main::pfunMagSchermOpenen()
{
    QApplication::processEvents();
    if (geladenVensters() == 2 && modMain::gblnBerichtOpen)
        return true;
    QApplication::processEvents();
    if (geladenVensters() <= 1)
        return true;
    ui::MsgBox(QStringLiteral("Sluit eerst alle geopende schermen."), ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("Openen scherm"));
    return false;
}

bool frmMDI_main::magOpenen()
{
    // Both run, so that the user sees both messages.
    const bool eenScherm = pfunMagSchermOpenen();
    const bool versie = modMain::pfunProgVersieActueel();
    return eenScherm && versie;
}

void frmMDI_main::openScherm(const std::function<void()> &open)
{
    if (magOpenen())
        open();
}

// ---- Menu commands ----------------------------------------------------------

void frmMDI_main::Nieuwe_inrichting_Click()
{
    openScherm([] { frmInrNieuwDialog::load(); });
}

void frmMDI_main::open_inrichting_Click()
{
    openScherm([] { frmOpenInr::load(); });
}

void frmMDI_main::importInrichting_Click()
{
    openScherm([] {
        frmOpenInr::load()->pFillList();
        frmImExportXML::Voeruit(QStringLiteral("import"));
    });
}

void frmMDI_main::exportInrichting_Click()
{
    openScherm([] { frmImExportXML::Voeruit(QStringLiteral("export")); });
}

void frmMDI_main::Afsluiten_Click()
{
    close();
}

void frmMDI_main::Algemeen_Click()
{
    openScherm([] { screens::frmAlgemeen::load(); });
}

void frmMDI_main::AlgNazKosten_Click()
{
    openScherm([] { screens::frmAlgNazKosten::load(); });
}

void frmMDI_main::Act_en_KostPost_Click()
{
    openScherm([] {
        // The screen sets the pointer back when it has loaded.
        ui::setBusyCursor();
        screens::frmAct::load();
        ui::resetCursor();
    });
}

void frmMDI_main::Doelvermogen_Click()
{
    // The Word report shows the data file and the program's version.
    openScherm([] {
        reports::frmDoelverm::load({modMain::gstrDatabestand, QString::fromLatin1(tavir::kProgramTitle),
                                    modMain::gVersie.major, modMain::gVersie.minor});
    });
}

void frmMDI_main::gev_ana_Click()
{
    openScherm([] { reports::frmGevoelAna::load(); });
}

void frmMDI_main::rap_invoer_Click()
{
    openScherm([] { reports::frmRapVoorz::load(); });
}

void frmMDI_main::check_updates_Click()
{
    // The one-screen rule only.
    if (pfunMagSchermOpenen())
        frmUpdateCheck::load();
}

void frmMDI_main::Configuratie_Click()
{
    openScherm([] { frmConfig::load(); });
}

void frmMDI_main::online_support_Click()
{
    frmBrowser::open(modAutoUpdate::pfunHelpAdres());
}

void frmMDI_main::Info_Click()
{
    frmSplash::laadInfo();
}

void frmMDI_main::tbToolBar_ButtonClick(const QString &sleutel)
{
    if (sleutel == QLatin1String("New"))
        Nieuwe_inrichting_Click();
    else if (sleutel == QLatin1String("Open"))
        open_inrichting_Click();
    else if (sleutel == QLatin1String("frmAlgemeen"))
        Algemeen_Click();
    else if (sleutel == QLatin1String("frmAlgNazKosten"))
        AlgNazKosten_Click();
    else if (sleutel == QLatin1String("OpenFrmAct")) {
        // The gates run here and again in the menu command.
        if (magOpenen())
            Act_en_KostPost_Click();
    } else if (sleutel == QLatin1String("Doelverm"))
        Doelvermogen_Click();
    else if (sleutel == QLatin1String("GevAnalyse"))
        gev_ana_Click();
    else if (sleutel == QLatin1String("rapIngevoerdeData"))
        rap_invoer_Click();
    else
        ui::MsgBox(sleutel + QStringLiteral(" is niet herkend"), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Fout in toolbarmenu"));
}

// ---- Pop-up commands (no gate) ----------------------------------------------

void frmMDI_main::mnuPopupAddClitem_Click()
{
    screens::frmAct_AddCLitem::load();
}

void frmMDI_main::mnuPopUpaddVoorz_Click()
{
    if (auto *act = screens::Form::loaded<screens::frmAct>())
        act->psubAddVoorz();
}

void frmMDI_main::mnuPopUpaddAct_Click()
{
    screens::frmAct_AddCustomItem::openen(1);
}

void frmMDI_main::mnuPopUpaddFase_Click()
{
    if (auto *act = screens::Form::loaded<screens::frmAct>())
        act->psubAddFase();
}

void frmMDI_main::mnuPopUpnaamwijzigen_Click()
{
    if (auto *act = screens::Form::loaded<screens::frmAct>())
        act->psubHernoemActNaamOfRubriek();
}

void frmMDI_main::mnuPopUpverwijder_Click()
{
    if (auto *act = screens::Form::loaded<screens::frmAct>())
        act->psubDeleteItem();
}

// ---- The keyboard ---------------------------------------------------------------

bool frmMDI_main::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    // Only as the key reaches the control of this window that has the focus
    // (this window itself where none has it), before it goes on to the
    // control's parents: a box or a window of its own keeps its keys.
    QWidget *focus = QApplication::focusWidget();
    if (watched != (focus ? static_cast<QObject *>(focus) : this) || (focus && focus->window() != this))
        return QMainWindow::eventFilter(watched, event);
    auto *sleutel = static_cast<QKeyEvent *>(event);
    const bool f10 = isToets(sleutel, Qt::Key_F10, Qt::NoModifier);
    const bool ctrlF4 = isToets(sleutel, Qt::Key_F4, Qt::ControlModifier);
    if (!f10 && !ctrlF4)
        return QMainWindow::eventFilter(watched, event);
    // This window takes the key: no shortcut (a child window's own window
    // menu, where the platform gives it Ctrl+F4 too) sees it, and the key
    // press comes here next.
    event->accept();
    if (event->type() == QEvent::KeyPress) {
        if (f10)
            toetsenbordNaarMenubalk();
        else
            sluitActiefVenster();
    }
    return true;
}

void frmMDI_main::toetsenbordNaarMenubalk()
{
    // The menu bar's own keyboard navigation starts on Alt pressed and
    // released alone; F10 is that same key stroke. A key event holds the
    // modifiers from before its key went down (QKeyEvent::modifiers() adds
    // the key's own): Alt goes down with none and comes up with Alt.
    QKeyEvent druk(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(this, &druk);
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(this, &los);
}

void frmMDI_main::sluitActiefVenster()
{
    if (QMdiSubWindow *venster = m_mdiVlak->activeSubWindow())
        venster->close();
}

// ---- Closing ----------------------------------------------------------------

void frmMDI_main::closeEvent(QCloseEvent *event)
{
    // Child screens close first; one that refuses keeps the program open.
    for (screens::Form *form : screens::Form::loadedForms()) {
        if (!form->unload()) {
            event->ignore();
            return;
        }
    }
    MDIForm_Unload();
    if (s_instance == this)
        s_instance.clear();
    if (screens::Form::host() == m_mdiVlak)
        screens::Form::setHost(nullptr);
    event->accept();
    emit gesloten();
}

void frmMDI_main::MDIForm_Load()
{
    setWindowTitle(QLatin1String(tavir::kProgramTitle));
    setWindowIcon(style()->standardIcon(QStyle::SP_DriveHDIcon));
}

void frmMDI_main::MDIForm_Unload()
{
    try {
        modMain::BewaarBTWPerc();
    } catch (const platform::Error &e) {
        modMain::MeldFout(e, QStringLiteral("MDIForm_Unload"));
    }
}

} // namespace shell
