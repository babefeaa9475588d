/*
 * The "Geavanceerd" dialog sets how the update check reaches the internet: automatically,
 * directly, or through a named HTTP proxy with a port. Form_Load fills the fields and the option
 * from modMain's proxy globals. optProxType_Click remembers the chosen index and shows the name
 * and port fields only for the proxy option. OKButton_Click checks the input with
 * pfunControleerProxy, then writes the result to the globals and the saved settings before
 * unloading. Cancel unloads without changing anything. load hands back an instance that is already
 * loaded instead of building a second one.
 */
#include "shell/frmUpdateProxy.h"

#include "shell/app_settings.h"
#include "shell/error_report.h"
#include "shell/program_state.h"

#include "platform/core/error.h"
#include "platform/ui/dialogs.h"

#include "screens/layout_helpers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

// The highest TCP port number.
constexpr int kMaxPoort = 65535;

// Returns an empty string when the choice passes and fills `keuze`. Otherwise it returns the
// message to show and, when `veld` is given, the object name of the field to correct. A name and a
// port are demanded only for index 2.
QString pfunControleerProxy(int index, const QString &naam, const QString &poort, ProxyKeuze &keuze, QString *veld)
{
    bool ok = false;
    const int nummer = poort.trimmed().toInt(&ok);
    // The text is trimmed first, so " 8080 " gives 8080 and counts as valid; "0", "70000" and
    // "abc" do not.
    const bool geldigePoort = ok && nummer >= 1 && nummer <= kMaxPoort;
    if (index == 2) {
        if (naam.trimmed().isEmpty()) {
            if (veld)
                *veld = QStringLiteral("txtProxyNaam");
            return QStringLiteral("Vul de naam van de HTTP proxy in.");
        }
        if (!geldigePoort) {
            if (veld)
                *veld = QStringLiteral("txtProxyPoortNr");
            return QStringLiteral("Vul als poortnummer een heel getal van 1 tot en met 65535 in.");
        }
    }
    // An index outside 0 to 2 is stored as 0, the automatic setting.
    keuze.type = quint8(index >= 0 && index <= 2 ? index : 0);
    keuze.naam = naam.trimmed();
    // The port is kept for the other options too, but 0 is allowed here: "0", "70000" and "abc"
    // all store 0, while the proxy option has already refused them above.
    keuze.poort = ok && nummer >= 0 && nummer <= kMaxPoort ? nummer : 0;
    return QString();
}

frmUpdateProxy::frmUpdateProxy() : Form(QStringLiteral("frmUpdateProxy"))
{
    setWindowTitle(QStringLiteral("Geavanceerd"));
    auto *kader = new QGroupBox(QStringLiteral("Internetverbinding"), this);
    kader->setObjectName(QStringLiteral("Frame1"));
    const char *opschriften[3] = {"Automatisch (standaard)", "Directe toegang", "Toegang via proxyserver"};
    auto *opties = new QVBoxLayout(kader);
    for (int i = 0; i < 3; ++i) {
        optProxType[i] = new QRadioButton(QString::fromUtf8(opschriften[i]), kader);
        optProxType[i]->setObjectName(QStringLiteral("optProxType_%1").arg(i));
        opties->addWidget(optProxType[i]);
        // `i` is captured by value, so each button passes its own index.
        connect(optProxType[i], &QRadioButton::clicked, this, [this, i] { optProxType_Click(i); });
    }
    picKader = new QWidget(kader);
    picKader->setObjectName(QStringLiteral("picKader"));
    txtProxyNaam = new QLineEdit(picKader);
    txtProxyNaam->setObjectName(QStringLiteral("txtProxyNaam"));
    txtProxyPoortNr = new QLineEdit(picKader);
    txtProxyPoortNr->setObjectName(QStringLiteral("txtProxyPoortNr"));
    auto *velden = new QFormLayout(picKader);
    velden->addRow(QStringLiteral("Naam HTTP proxy"), txtProxyNaam);
    velden->addRow(QStringLiteral("Poortnr"), txtProxyPoortNr);
    opties->addWidget(picKader);
    // The dialog has room for the proxy's fields whether they show or not.
    screens::keepPlaceWhenHidden(picKader);

    auto *OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    auto *CancelButton = new QPushButton(QStringLiteral("&Annuleer"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    OKButton->setDefault(true);
    setCancelButton(CancelButton);
    connect(OKButton, &QPushButton::clicked, this, &frmUpdateProxy::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmUpdateProxy::CancelButton_Click);

    auto *indeling = new QVBoxLayout(this);
    indeling->addWidget(kader);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(OKButton);
    knoppen->addWidget(CancelButton);
    indeling->addLayout(knoppen);
}

frmUpdateProxy *frmUpdateProxy::load()
{
    if (auto *f = Form::loaded<frmUpdateProxy>())
        return f;
    auto *f = new frmUpdateProxy;
    f->Form_Load();
    f->loadForm();
    return f;
}

void frmUpdateProxy::Form_Load()
{
    // A saved setting above 2 falls back to option 0, which keeps optProxType[index] within the
    // three buttons.
    const int index = modMain::gbytProxySetting <= 2 ? modMain::gbytProxySetting : 0;
    txtProxyNaam->setText(modMain::gstrProxyNaam);
    txtProxyPoortNr->setText(QString::number(modMain::gintProxyPoort));
    optProxType[index]->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to set m_index and the
    // fields' visibility.
    optProxType_Click(index);
}

void frmUpdateProxy::optProxType_Click(int index)
{
    m_index = index;
    picKader->setVisible(index == 2);
}

void frmUpdateProxy::OKButton_Click()
{
    ProxyKeuze keuze;
    QString veld;
    const QString melding = pfunControleerProxy(m_index, txtProxyNaam->text(), txtProxyPoortNr->text(), keuze, &veld);
    if (!melding.isEmpty()) {
        ui::MsgBox(melding, ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Geavanceerd"));
        // `veld` holds one of the object names given to the line edits in the constructor, so this
        // finds the field the message is about.
        if (auto *w = findChild<QLineEdit *>(veld)) {
            w->setFocus();
            w->selectAll();
        }
        return;
    }
    // The globals change before the settings are saved, so the new choice applies for this run
    // even when saving fails; that error is reported and the dialog still closes.
    modMain::gbytProxySetting = keuze.type;
    modMain::gstrProxyNaam = keuze.naam;
    modMain::gintProxyPoort = keuze.poort;
    try {
        modMain::BewaarInstelling(QLatin1String(modMain::kInstProxySetting), QString::number(keuze.type));
        modMain::BewaarInstelling(QLatin1String(modMain::kInstProxyNaam), keuze.naam);
        modMain::BewaarInstelling(QLatin1String(modMain::kInstProxyPoort), QString::number(keuze.poort));
    } catch (const platform::Error &e) {
        modMain::MeldFout(e, QStringLiteral("frmUpdateProxy.OKButton_Click"));
    }
    unload();
}

void frmUpdateProxy::CancelButton_Click()
{
    unload();
}

} // namespace shell
