#include "shell/datafile_upgrade.h"

#include "shell/datafile_version.h"
#include "shell/program_info.h"
#include "shell/program_state.h"

#include "records/datafile_columns.h"

#include "platform/core/error.h"
#include "platform/db/catalog.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"

namespace modCompress {

namespace {

using records::DatabestandKolom;
using records::Vulling;

// The steps of the upgrade are the columns' upgradeStap, 1 to the highest,
// each once; step 10 widens tblAct.strEenheid, every other adds a column.
constexpr int kStapVerbreding = 10;

constexpr int laatsteStap()
{
    int laatste = 0;
    for (const DatabestandKolom &k : records::kDatabestandKolommen)
        laatste = k.upgradeStap > laatste ? k.upgradeStap : laatste;
    return laatste;
}

constexpr bool elkeStapEenKeer()
{
    for (int stap = 1; stap <= laatsteStap(); ++stap) {
        int n = 0;
        for (const DatabestandKolom &k : records::kDatabestandKolommen)
            n += k.upgradeStap == stap ? 1 : 0;
        if (n != 1)
            return false;
    }
    return true;
}

static_assert(elkeStapEenKeer(), "every step of the upgrade belongs to exactly one column");

const DatabestandKolom &kolomVanStap(int stap)
{
    for (const DatabestandKolom &k : records::kDatabestandKolommen)
        if (k.upgradeStap == stap)
            return k;
    return records::kDatabestandKolommen[0]; // not reached: every step has its column
}

void vulDatumAanvangNazorg(db::Connection &cn, const QString &sql)
{
    // A failure here is reported and leaves the new dates empty; the
    // savepoint keeps the rest of the upgrade intact.
    cn.BeginTrans();
    try {
        cn.Execute(sql);
        cn.CommitTrans();
    } catch (const platform::Error &) {
        cn.RollbackTrans();
        ui::MsgBox(QStringLiteral("Fout bij automatisch invullen datum aanvang nazorg. Controleer de datums "
                                  "aanvang nazorg in alle stortplaatsen in deze dataset."),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Aanmaken veld 'datum aanvang nazorg'"));
    }
}

void voegToe(db::Connection &cn, db::Catalog &cat, const DatabestandKolom &k)
{
    const QString tabel = QLatin1String(k.tabel);
    const QString veld = QLatin1String(k.kolom);
    if (cat.hasColumn(tabel, veld))
        return;
    db::ColumnSpec opgave;
    opgave.name = veld;
    opgave.kind = k.soort;
    opgave.width = k.breedte;
    opgave.notNull = k.verplicht;
    if (k.standaardInBestand)
        opgave.defaultValue = QString::fromUtf8(k.standaardInBestand).toInt();
    cat.addColumn(tabel, opgave);
    if (!k.upgradeVult)
        return;
    const QString update = QStringLiteral("UPDATE ") + tabel + QStringLiteral(" SET ") + veld;
    if (k.standaard.soort == Vulling::EersteJanuariVanJaarNazorg)
        // An empty year gives an empty date.
        vulDatumAanvangNazorg(cn, update
                                      + QStringLiteral(" = CASE WHEN intJaarNazorg IS NULL THEN NULL "
                                                       "ELSE printf('%04d-01-01 00:00:00', intJaarNazorg + 0) END"));
    else
        cn.Execute(update + QStringLiteral(" = ?"), {records::standaardWaarde(k.standaard)});
}

// Files of the oldest format lack some of the indexes; one that cannot be
// made (a lookup table of an old file that holds a code twice cannot take
// its unique index) is left out, as the file had it before.
void voegIndexenToe(db::Connection &cn, db::Catalog &cat)
{
    const QHash<QString, QString> objecten = cat.schemaObjects();
    for (const records::DatabestandIndex &ix : records::kDatabestandIndexen) {
        const QString naam = QLatin1String(ix.naam);
        bool bestaat = false;
        for (auto it = objecten.cbegin(); it != objecten.cend(); ++it)
            bestaat = bestaat || it.key().compare(QStringLiteral("index ") + naam, Qt::CaseInsensitive) == 0;
        if (bestaat)
            continue;
        cn.BeginTrans();
        try {
            cn.Execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                           .arg(ix.uniek ? QStringLiteral("UNIQUE ") : QString(), naam, QLatin1String(ix.tabel),
                                QLatin1String(ix.kolommen)));
            cn.CommitTrans();
        } catch (const platform::Error &) {
            cn.RollbackTrans();
        }
    }
}

// Files of earlier versions declare their text columns with a collation
// only this program knows, so that other SQLite tools can neither check nor
// query them. The program itself reads both, so this is no step a file must
// take: a file that cannot be written keeps its old collation, and the
// upgrade goes on.
void standaardSortering(db::Connection &cn, db::Catalog &cat)
{
    if (cn.isReadOnly())
        return;
    cn.BeginTrans();
    try {
        cat.useStandardTextCollation();
        cn.CommitTrans();
    } catch (const platform::Error &) {
        cn.RollbackTrans();
    }
}

// Older files give tblAct.strEenheid 20 characters.
void verbreedEenheid(db::Catalog &cat, const DatabestandKolom &k)
{
    const auto eenheid = cat.column(QLatin1String(k.tabel), QLatin1String(k.kolom));
    if (eenheid && eenheid->kind == db::JetKind::Text && eenheid->width == 20)
        cat.widenText(QLatin1String(k.tabel), QLatin1String(k.kolom), k.breedte);
}

// Writes the program version number into the version row when it differs.
bool stempelVersie(db::Connection &cn)
{
    const qint32 programma = modMain::pfunProgVersieNr();
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT strSYSvalue FROM tblSYS WHERE strSYS_ID='versie'"), cn, db::LockType::ReadOnly);
    const bool heeftRij = !rs.EOF_();
    qint32 huidig = 0;
    const bool leesbaar =
        heeftRij && pfunLeesVersieTekst(rs.Fields(QStringLiteral("strSYSvalue")).Value().toString(), &huidig);
    rs.Close();
    if (leesbaar && huidig == programma)
        return false;
    const QString tekst = QString::number(programma);
    if (heeftRij)
        cn.Execute(QStringLiteral("UPDATE tblSYS SET strSYSvalue=? WHERE strSYS_ID='versie'"), {tekst});
    else
        cn.Execute(QStringLiteral("INSERT INTO tblSYS (strSYS_ID, strSYSvalue) VALUES ('versie', ?)"), {tekst});
    return true;
}

} // namespace

bool UpgradeDatabestand(const QString &verbinding)
{
    bool gestempeld = false;
    try {
        db::Connection cn;
        cn.Open(verbinding);
        db::Catalog cat(cn);
        cn.BeginTrans();
        try {
            standaardSortering(cn, cat);
            for (int stap = 1; stap <= laatsteStap(); ++stap) {
                if (stap == kStapVerbreding)
                    verbreedEenheid(cat, kolomVanStap(stap));
                else
                    voegToe(cn, cat, kolomVanStap(stap));
            }
            voegIndexenToe(cn, cat);
            gestempeld = stempelVersie(cn);
            cn.CommitTrans();
        } catch (...) {
            cn.RollbackTrans();
            throw;
        }
        cn.Close();
    } catch (const platform::Error &e) {
        throw e.withSource(QStringLiteral("UpgradeDatabestand"));
    }
    if (gestempeld)
        ui::MsgBox(QStringLiteral("Het databestand is bijgewerkt naar het format van de huidige TAVIR versie."),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Upgraden databestand"));
    return gestempeld;
}

void UpgradeDatabestand()
{
    UpgradeDatabestand(modMain::gstrConnData);
}

} // namespace modCompress
