#include "shell/site_import.h"

#include "shell/program_state.h"
#include "shell/site_export.h"

#include "records/datafile_columns.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/core/file_error_text.h"
#include "platform/db/catalog.h"
#include "platform/db/connection.h"
#include "platform/db/jet_types.h"
#include "platform/db/recordset.h"
#include "platform/db/table_insert.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace modMain {

namespace {

constexpr qint64 kMaxBytes = 64 * 1024 * 1024; // far beyond any site
constexpr int kMaxNaam = 50;
const QString kTitel = QStringLiteral("Importeren inrichting");

bool gelijk(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// 1 January of an after-care year; invalid for none. A fractional year is
// rounded half to even, as the Integer column `intJaarNazorg` stores it,
// so that the year and the start of after-care agree.
QDate eersteJanuari(const QVariant &jaar)
{
    if (db::isNull(jaar))
        return QDate();
    bool ok = false;
    const double j = db::roundHalfEven(jaar.toDouble(&ok));
    if (!ok || !(j >= -32768.0 && j <= 32767.0))
        return QDate();
    return QDate(int(j), 1, 1);
}

// The rows of one level of the file (the site, its forecast, its
// facilities, their cost items) as they were read: the values of every row
// by the data types of the file (adoxml::getypteWaarde), one per column of
// the level, and for every row the row of the level above that it is nested
// under. Each row has a list of its own: one list for them all would be
// moved to ever larger memory while it grows.
struct GelezenRijen {
    size_t aantal = 0; // the rows
    std::vector<std::vector<QVariant>> waarden;
    std::vector<size_t> ouder;

    const QVariant *rij(size_t r) const { return waarden[r].data(); }
};

// Keeps the rows of the file while it is read, as far as the import takes
// them: the first site row, the rows of its chapters rsTonnage and rsInr,
// and those of rsAct of every facility. Whether the file has those levels
// and one site is asked after the reading, so that a fault of the file
// itself is always the one reported.
class Ontvanger final : public adoxml::RijOntvanger {
public:
    void schemaGelezen(const adoxml::RowType &type) override
    {
        schema = type;
        m_tonnage = schema.hoofdstukIndex(QLatin1String(kHoofdstukTonnage));
        m_inr = schema.hoofdstukIndex(QLatin1String(kHoofdstukInrichting));
        m_act = m_inr < 0 ? -1 : schema.chapters[size_t(m_inr)].hoofdstukIndex(QLatin1String(kHoofdstukAct));
    }

    void rijBegint(const adoxml::RowType &, int hoofdstuk, const adoxml::RijWaarden &waarden) override
    {
        GelezenRijen *const boven = m_pad.empty() ? nullptr : m_pad.back();
        GelezenRijen *niveau = nullptr;
        if (m_pad.empty())
            niveau = ++stortRijen == 1 ? &stort : nullptr;
        else if (boven == &stort)
            niveau = hoofdstuk == m_tonnage ? &tonnage : hoofdstuk == m_inr ? &inr : nullptr;
        else if (boven == &inr && hoofdstuk == m_act)
            niveau = &act;
        m_pad.push_back(niveau);
        if (!niveau)
            return;
        std::vector<QVariant> &rij = niveau->waarden.emplace_back();
        rij.reserve(waarden.aantal());
        for (size_t k = 0; k < waarden.aantal(); ++k)
            rij.push_back(waarden.waarde(k));
        niveau->ouder.push_back(boven ? boven->aantal - 1 : 0);
        ++niveau->aantal;
    }

    void rijEindigt() override { m_pad.pop_back(); }

    adoxml::RowType schema;
    size_t stortRijen = 0; // the rows at the top
    GelezenRijen stort, tonnage, inr, act;

private:
    int m_tonnage = -1, m_inr = -1, m_act = -1; // the chapters
    std::vector<GelezenRijen *> m_pad;          // the rows begun, not ended; null for a row not kept
};

// One table of the data file and the level of the file that fills it.
struct Niveau {
    Niveau() = default;
    Niveau(const char *tabel, const char *sleutel, std::vector<const char *> eigen, std::vector<const char *> vereist,
           const adoxml::RowType *type, const GelezenRijen *rijen)
        : tabel(tabel), sleutel(sleutel), tabelNaam(QLatin1String(tabel)), eigen(std::move(eigen)),
          vereist(std::move(vereist)), type(type), rijen(rijen)
    {
    }

    const char *tabel = nullptr;
    const char *sleutel = nullptr;     // the AutoNumber, never copied
    QString tabelNaam;                 // tabel, for the messages
    std::vector<const char *> eigen;   // columns the import sets itself
    std::vector<const char *> vereist; // columns the file must have
    const adoxml::RowType *type = nullptr;
    const GelezenRijen *rijen = nullptr;
    std::vector<db::ColumnInfo> kolommen;
    // Per column of the table: its column in the file (-1 when the file
    // lacks it), whether the import sets it itself, and else its place
    // among the fields of a new row (kopieer() without the import's own).
    std::vector<int> bron;
    std::vector<bool> eigenKolom;
    std::vector<size_t> plaats;
    size_t breedte = 0; // the fields of a new row without the import's own
    // The fields of every new row, row after row, from controleerAlles on
    // (the file's values as the data file takes them), and from vulAan on
    // (the defaults of the fields the file lacks); per field whether it is
    // a checked value of the file.
    std::vector<std::vector<QVariant>> velden;
    std::vector<bool> uitBestand;

    void koppel()
    {
        bron.clear();
        eigenKolom.clear();
        plaats.clear();
        uitBestand.clear();
        breedte = 0;
        for (const db::ColumnInfo &ci : kolommen) {
            bron.push_back(type->kolomIndex(ci.name));
            eigenKolom.push_back(isEigen(ci.name));
            plaats.push_back(breedte);
            if (!eigenKolom.back()) {
                uitBestand.push_back(bron.back() >= 0);
                ++breedte;
            }
        }
        velden.assign(rijen->aantal, std::vector<QVariant>(breedte));
    }

    // The columns a row of the file fills, then those the import sets.
    QStringList kopieer() const
    {
        QStringList namen;
        for (size_t k = 0; k < kolommen.size(); ++k)
            if (!eigenKolom[k])
                namen << kolommen[k].name;
        for (const char *e : eigen)
            namen << QLatin1String(e);
        return namen;
    }

    // The file's column `kolom` (-1 when it lacks it).
    int index(const char *kolom) const { return type->kolomIndex(QLatin1String(kolom)); }

    bool isEigen(const QString &kolom) const
    {
        if (gelijk(kolom, sleutel))
            return true;
        for (const char *e : eigen)
            if (gelijk(kolom, e))
                return true;
        return false;
    }

    // The value of column i of row r in the file; Null when absent (-1).
    QVariant waarde(size_t r, int i) const { return i < 0 ? QVariant() : rijen->rij(r)[i]; }

    QVariant *veldenVan(size_t r) { return velden[r].data(); }

    // The field of column `naam` of row r's new row; null when the import
    // sets the column itself or the table lacks it.
    QVariant *veld(size_t r, const char *naam)
    {
        for (size_t k = 0; k < kolommen.size(); ++k)
            if (!eigenKolom[k] && gelijk(kolommen[k].name, naam))
                return &veldenVan(r)[plaats[k]];
        return nullptr;
    }
};

class Import {
public:
    explicit Import(const QString &bestand) : m_bestand(bestand) {}

    bool voerUit(qint32 &nieuwID, QString &naam)
    {
        leesBestand();
        m_cn.Open(gstrConnData, {"tblStort", "tblInrichting", "tblAct", "tblTonnage", "tblProv", "tblObjectCat"});
        bereidNiveausVoor();
        controleerAlles();

        QString gekozen =
            pfunImportVeld(m_gelezen.schema, m_gelezen.stort.rij(0), QStringLiteral("strStortNaam")).toString();
        if (!kiesNaam(gekozen)) {
            nieuwID = 0;
            return true;
        }
        nieuwID = schrijf(gekozen);
        naam = gekozen;
        return true;
    }

private:
    [[noreturn]] void weiger(const QString &reden) const
    {
        throw platform::Error(adoxml::kErrOngeldigBestand,
                              QStringLiteral("Het bestand '%1' kan niet worden geïmporteerd: %2")
                                  .arg(QDir::toNativeSeparators(m_bestand), reden));
    }

    // Reads the file in one pass, keeping the values of its rows, and
    // checks that it is the export of one site.
    void leesBestand()
    {
        QFile f(m_bestand);
        if (!f.exists())
            throw platform::Error(
                kErrBestandNietGevonden,
                QStringLiteral("Het bestand '%1' bestaat niet.").arg(QDir::toNativeSeparators(m_bestand)));
        if (!f.open(QIODevice::ReadOnly))
            throw platform::Error(
                kErrLezen,
                QStringLiteral("Het bestand '%1' kan niet worden gelezen").arg(QDir::toNativeSeparators(m_bestand))
                    + platform::inParentheses(platform::dutchFileError(f)));
        if (f.size() > kMaxBytes)
            weiger(QStringLiteral("het is te groot voor een exportbestand van een inrichting."));
        try {
            adoxml::leesRijen(f.readAll(), m_gelezen);
        } catch (const platform::Error &e) {
            weiger(e.description());
        }
        const adoxml::RowType &type = m_gelezen.schema;
        const QString geen = QStringLiteral("het is geen exportbestand van een inrichting (%1).");
        if (type.kolomIndex(QStringLiteral("strStortNaam")) < 0)
            weiger(geen.arg(QStringLiteral("de kolom strStortNaam ontbreekt")));
        const auto hoofdstuk = [&](const adoxml::RowType &t, const char *naam) {
            const int i = t.hoofdstukIndex(QLatin1String(naam));
            if (i < 0)
                weiger(geen.arg(QStringLiteral("het deel %1 ontbreekt").arg(QLatin1String(naam))));
            return i;
        };
        hoofdstuk(type, kHoofdstukTonnage);
        const int inr = hoofdstuk(type, kHoofdstukInrichting);
        hoofdstuk(type.chapters[size_t(inr)], kHoofdstukAct);
        if (m_gelezen.stortRijen != 1)
            weiger(QStringLiteral("het bevat %1 inrichtingen in plaats van één.").arg(m_gelezen.stortRijen));
    }

    void bereidNiveausVoor()
    {
        const adoxml::RowType &stort = m_gelezen.schema;
        const adoxml::RowType &inr = stort.chapters[size_t(stort.hoofdstukIndex(QLatin1String(kHoofdstukInrichting)))];
        m_stort = {"tblStort", "idrStort_ID", {"strStortNaam"}, {"strStortNaam"}, &stort, &m_gelezen.stort};
        m_tonnage = {"tblTonnage",
                     "idrTonnage_ID",
                     {"lngStort_REF"},
                     {"intKalJaar", "lngTonnage"},
                     &stort.chapters[size_t(stort.hoofdstukIndex(QLatin1String(kHoofdstukTonnage)))],
                     &m_gelezen.tonnage};
        m_inr = {"tblInrichting", "idrInrichting_ID", {"lngStort_REF"}, {"bytObjectCat_REF", "strObject"}, &inr,
                 &m_gelezen.inr};
        m_act = {"tblAct",
                 "idrAct_ID",
                 {"lngStort_REF", "lngInrichting_REF"},
                 {"bytRubriek_REF", "strAct"},
                 &inr.chapters[size_t(inr.hoofdstukIndex(QLatin1String(kHoofdstukAct)))],
                 &m_gelezen.act};
        db::Catalog catalogus(m_cn);
        for (Niveau *n : {&m_stort, &m_tonnage, &m_inr, &m_act}) {
            n->kolommen = catalogus.columns(QLatin1String(n->tabel));
            n->koppel();
            for (const char *v : n->vereist)
                if (n->type->kolomIndex(QLatin1String(v)) < 0)
                    weiger(
                        QStringLiteral("de kolom %1 van %2 ontbreekt.").arg(QLatin1String(v), QLatin1String(n->tabel)));
        }
        m_provincies = leesCodes(QStringLiteral("SELECT bytProv_ID FROM tblProv"));
        m_categorieen = leesCodes(QStringLiteral("SELECT bytObjectCat_ID FROM tblObjectCat"));
    }

    QSet<qint64> leesCodes(const QString &sql)
    {
        db::Recordset rs;
        QSet<qint64> codes;
        rs.Open(sql, m_cn);
        for (; !rs.EOF_(); rs.MoveNext())
            codes.insert(rs.Fields(0).Value().toLongLong());
        return codes;
    }

    // Every value of row r that the data file will take must fit its
    // column; the values as the data file takes them become the row's
    // fields.
    void controleerWaarden(Niveau &n, size_t r) const
    {
        const QVariant *rij = n.rijen->rij(r);
        QVariant *velden = n.veldenVan(r);
        for (size_t k = 0; k < n.kolommen.size(); ++k) {
            const db::ColumnInfo &ci = n.kolommen[k];
            const int i = n.bron[k];
            if (i < 0 || n.eigenKolom[k])
                continue;
            QVariant &v = velden[n.plaats[k]];
            try {
                v = db::checkedValue({ci.kind, ci.width}, rij[i], n.tabelNaam, ci.name);
            } catch (const platform::Error &e) {
                weiger(e.description());
            }
            if (ci.notNull && db::isNull(v))
                weiger(QStringLiteral("het veld %1 van %2 is leeg.").arg(ci.name, n.tabelNaam));
        }
    }

    void controleerCode(const Niveau &n, size_t r, int kolom, const QSet<qint64> &bekend, bool leegMag,
                        const QString &wat) const
    {
        const QVariant v = n.waarde(r, kolom);
        if (db::isNull(v) ? !leegMag : !bekend.contains(v.toLongLong()))
            weiger(QStringLiteral("%1 '%2' is onbekend.").arg(wat, v.toString()));
    }

    // A reference that the file holds must name the row it is nested under.
    void controleerVerwijzing(const Niveau &n, size_t r, const char *kolom, int i, const QVariant &ouder) const
    {
        const QVariant v = n.waarde(r, i);
        if (!db::isNull(v) && !db::isNull(ouder) && v.toLongLong() != ouder.toLongLong())
            weiger(QStringLiteral("de verwijzing %1 = %2 in %3 hoort niet bij de rij waaronder ze staat.")
                       .arg(QLatin1String(kolom), v.toString(), QLatin1String(n.tabel)));
    }

    // The site, its forecast, then every facility with its cost items.
    void controleerAlles()
    {
        static const QSet<qint64> rubrieken{1, 2, 3, 4, 5, 6};
        controleerWaarden(m_stort, 0);
        controleerCode(m_stort, 0, m_stort.index("bytProv_REF"), m_provincies, true,
                       QStringLiteral("De provinciecode"));
        const QVariant stortID = m_stort.waarde(0, m_stort.index("idrStort_ID"));
        const int tonnageStort = m_tonnage.index("lngStort_REF");
        for (size_t t = 0; t < m_tonnage.rijen->aantal; ++t) {
            controleerWaarden(m_tonnage, t);
            controleerVerwijzing(m_tonnage, t, "lngStort_REF", tonnageStort, stortID);
        }
        const int inrStort = m_inr.index("lngStort_REF"), inrCategorie = m_inr.index("bytObjectCat_REF"),
                  inrID = m_inr.index("idrInrichting_ID");
        const int actStort = m_act.index("lngStort_REF"), actInr = m_act.index("lngInrichting_REF"),
                  actRubriek = m_act.index("bytRubriek_REF");
        size_t a = 0;
        for (size_t i = 0; i < m_inr.rijen->aantal; ++i) {
            controleerWaarden(m_inr, i);
            controleerVerwijzing(m_inr, i, "lngStort_REF", inrStort, stortID);
            controleerCode(m_inr, i, inrCategorie, m_categorieen, false, QStringLiteral("De objectcategorie"));
            const QVariant inrWaarde = m_inr.waarde(i, inrID);
            for (; a < m_act.rijen->aantal && m_act.rijen->ouder[a] == i; ++a) {
                controleerWaarden(m_act, a);
                controleerVerwijzing(m_act, a, "lngStort_REF", actStort, stortID);
                controleerVerwijzing(m_act, a, "lngInrichting_REF", actInr, inrWaarde);
                controleerCode(m_act, a, actRubriek, rubrieken, false, QStringLiteral("De rubriek"));
            }
        }
    }

    bool naamBestaat(const QString &naam)
    {
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT count(*) FROM tblStort WHERE strStortNaam=?"), m_cn, db::LockType::ReadOnly,
                {naam});
        return rs.Fields(0).Value().toLongLong() > 0;
    }

    static QString lengteVraag(const QString &naam)
    {
        return QStringLiteral("De lengte van de naam mag maximaal 50 tekens bedragen. U heeft %1 tekens ingevoerd.\n"
                              "Voer een kortere naam in.")
            .arg(naam.size());
    }

    // Why `naam` cannot be the new site's name, as the question for another
    // one; empty when it can.
    QString naamVraag(const QString &naam)
    {
        // A name of blanks only is no name, like an empty one.
        if (naam.trimmed().isEmpty())
            return QStringLiteral("De naam van de inrichting is leeg of bestaat alleen uit spaties.\n"
                                  "Voer een naam in.");
        if (naam.size() > kMaxNaam)
            return lengteVraag(naam);
        if (naamBestaat(naam))
            return QStringLiteral("De naam '") + naam
                   + QStringLiteral("' komt reeds voor in uw databestand.\nVoer een andere naam in.");
        return QString();
    }

    // Makes `naam` a free name of at most 50 characters; false when the
    // user gave up.
    bool kiesNaam(QString &naam)
    {
        for (;;) {
            const QString vraag = naamVraag(naam);
            if (vraag.isEmpty())
                return true;
            ui::resetCursor();
            QString antwoord = ui::InputBox(vraag, kTitel, naam);
            while (antwoord.size() > kMaxNaam)
                antwoord = ui::InputBox(lengteVraag(antwoord), kTitel, antwoord);
            if (antwoord.isEmpty())
                return false;
            ui::setBusyCursor();
            naam = antwoord;
        }
    }

    // The fields of row r that the file lacks: pfunImportVeld's defaults,
    // with its message where there is none.
    static void vulAan(Niveau &n, size_t r)
    {
        QVariant *velden = n.veldenVan(r);
        for (size_t k = 0; k < n.kolommen.size(); ++k) {
            if (n.eigenKolom[k] || n.bron[k] >= 0)
                continue;
            const db::ColumnInfo &ci = n.kolommen[k];
            QVariant w = pfunImportVeld(*n.type, n.rijen->rij(r), ci.name);
            // A 0 that stands for a missing date is Jet's day 0.
            if (ci.kind == db::JetKind::Date && w.typeId() == QMetaType::Int)
                w = QDateTime(QDate(1899, 12, 30).addDays(w.toInt()), QTime(0, 0));
            velden[n.plaats[k]] = std::move(w);
        }
    }

    // Adds the new row of row r with the import's own values after its
    // fields; a field that is not a checked value of the file is checked
    // here, as every value of the table's own.
    qint64 voegToe(db::TableInsert &invoegOpdracht, Niveau &n, size_t r, const std::vector<bool> &uitBestand,
                   std::initializer_list<QVariant> eigen)
    {
        QVariant *velden = n.veldenVan(r);
        m_rij.clear();
        for (size_t k = 0; k < n.breedte; ++k)
            m_rij.push_back(uitBestand[k] ? std::move(velden[k]) : invoegOpdracht.checked(k, velden[k]));
        for (const QVariant &w : eigen)
            m_rij.push_back(invoegOpdracht.checked(m_rij.size(), w));
        return invoegOpdracht.insertChecked(m_rij);
    }

    // Adds the site with everything under it in one transaction.
    qint32 schrijf(const QString &naam)
    {
        // First every field (and every message about a missing one), then
        // the rows: the site, its forecast, every facility with its cost
        // items.
        vulAan(m_stort, 0);
        for (size_t t = 0; t < m_tonnage.rijen->aantal; ++t)
            vulAan(m_tonnage, t);
        for (size_t i = 0, a = 0; i < m_inr.rijen->aantal; ++i) {
            vulAan(m_inr, i);
            for (; a < m_act.rijen->aantal && m_act.rijen->ouder[a] == i; ++a)
                vulAan(m_act, a);
        }
        std::vector<bool> stortUitBestand = m_stort.uitBestand;
        const auto zet = [&](QVariant *veld, QVariant waarde) {
            *veld = std::move(waarde);
            stortUitBestand[size_t(veld - m_stort.veldenVan(0))] = false;
        };
        // The year as the file holds it, or its default.
        const int jaarKolom = m_stort.index("intJaarNazorg");
        const QVariant *jaarVeld = m_stort.veld(0, "intJaarNazorg");
        const QVariant jaar = jaarKolom >= 0 ? m_stort.waarde(0, jaarKolom) : jaarVeld ? *jaarVeld : QVariant();
        QVariant *aanvang = m_stort.veld(0, "dtmAanvangNazorg");
        if (aanvang && jaarVeld && db::isNull(*aanvang) && eersteJanuari(jaar).isValid())
            zet(aanvang, QDateTime(eersteJanuari(jaar), QTime(0, 0)));
        // The site list joins the provinces: a site without a province code
        // would be imported but never listed. 0 is "none".
        if (QVariant *prov = m_stort.veld(0, "bytProv_REF"); prov && db::isNull(*prov))
            zet(prov, 0);

        m_cn.BeginTrans();
        try {
            // One prepared statement per table for all its rows.
            db::TableInsert stortIn(m_cn, QLatin1String(m_stort.tabel), m_stort.kopieer());
            db::TableInsert tonnageIn(m_cn, QLatin1String(m_tonnage.tabel), m_tonnage.kopieer());
            db::TableInsert inrIn(m_cn, QLatin1String(m_inr.tabel), m_inr.kopieer());
            db::TableInsert actIn(m_cn, QLatin1String(m_act.tabel), m_act.kopieer());
            const qint32 id = qint32(voegToe(stortIn, m_stort, 0, stortUitBestand, {naam}));
            for (size_t t = 0; t < m_tonnage.rijen->aantal; ++t)
                voegToe(tonnageIn, m_tonnage, t, m_tonnage.uitBestand, {id});
            for (size_t i = 0, a = 0; i < m_inr.rijen->aantal; ++i) {
                const qint32 inrID = qint32(voegToe(inrIn, m_inr, i, m_inr.uitBestand, {id}));
                for (; a < m_act.rijen->aantal && m_act.rijen->ouder[a] == i; ++a)
                    voegToe(actIn, m_act, a, m_act.uitBestand, {id, inrID});
            }
            m_cn.CommitTrans();
            return id;
        } catch (...) {
            m_cn.RollbackTrans();
            throw;
        }
    }

    QString m_bestand;
    Ontvanger m_gelezen;
    db::Connection m_cn;
    Niveau m_stort, m_tonnage, m_inr, m_act;
    QSet<qint64> m_provincies, m_categorieen;
    std::vector<QVariant> m_rij; // the values of the row being added
};

} // namespace

bool ImporteerInrichting(const QString &bestand, qint32 &lngNieuwID, QString &strNaam)
{
    ui::BusyCursor bezig;
    try {
        return Import(bestand).voerUit(lngNieuwID, strNaam);
    } catch (const platform::Error &e) {
        throw e.withSource(QStringLiteral("ImporteerInrichting"));
    }
}

QVariant pfunImportVeld(const adoxml::RowType &type, const QVariant *waarden, const QString &veld)
{
    const int i = type.kolomIndex(veld);
    if (i >= 0)
        return waarden[i];
    for (const records::DatabestandKolom &k : records::kDatabestandKolommen) {
        if (!k.importVult || !gelijk(veld, k.kolom))
            continue;
        if (k.standaard.soort != records::Vulling::EersteJanuariVanJaarNazorg)
            return records::standaardWaarde(k.standaard);
        const int j = type.kolomIndex(QStringLiteral("intJaarNazorg"));
        const QDate d = eersteJanuari(j < 0 ? QVariant() : waarden[j]);
        return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
    }
    const bool wasBezig = ui::isBusyCursor();
    ui::resetCursor();
    ui::MsgBox(QStringLiteral("Het veld '") + veld
                   + QStringLiteral("' bestaat niet in de geïmporteerde dataset. Er zal een waarde 0 worden ingevuld "
                                    "in dit veld."),
               ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Ontbrekend veld in importbestand"));
    if (wasBezig)
        ui::setBusyCursor();
    return 0;
}

} // namespace modMain
