/*
 * Implements the record object of one site: a pessimistic cursor on one tblStort row, on a
 * connection the object opens itself, bound to the screen through koppel. Every reader goes
 * through veld, tekst, single or verplicht, which give defaults for empty columns or fail, and
 * rethrow errors with "clsStort." and the column or operation as source. Every writer goes through
 * schrijf as a pending edit that Move0 or the destructor commits. The start of after-care is
 * screened by leesbareDatum and isDatumAanvangNazorg before it is turned into a fractional year.
 * GetInfoChecklist reads from the separate checklist connection.
 */
#include "records/clsStort.h"

#include "records/codes.h"
#include "records/field_read.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/text/format.h"
#include "platform/ui/dialogs.h"

#include <cmath>

namespace records {

namespace {
// Line break used inside the message box texts.
const QString kCrLf = QStringLiteral("\r\n");
// Error source for a column or operation, e.g. foutBron("rente") gives "clsStort.rente".
QString foutBron(const char *bewerking)
{
    return QStringLiteral("clsStort.") + QLatin1String(bewerking);
}
} // namespace

// Only the connection is opened here; the object has no row until initializeStort.
clsStort::clsStort(const Context &ctx) : m_ctx(ctx)
{
    m_cn.Open(m_ctx.gstrConnData);
}

clsStort::~clsStort()
{
    // A destructor cannot pass an error on, so a failed commit goes to the Context's reporter; an
    // unknown exception is reported as a database error.
    try {
        Move0();
    } catch (const platform::Error &e) {
        meldVrijgaveFout(m_ctx, e.withSource(foutBron("Move0")));
    } catch (...) {
        meldVrijgaveFout(m_ctx, platform::Error(db::err::kDatabaseError,
                                                QStringLiteral("Onbekende fout bij het opslaan."), foutBron("Move0")));
    }
    // Unbinds the controls before the cursor and connection close.
    ontkoppel();
    rsStort.Close();
    m_cn.Close();
}

void clsStort::initializeStort(qint32 stort_ID)
{
    // Detaches the controls from the old cursor before it is reopened, so initializeStort may be
    // called again on the same object; koppel binds them to the new row.
    ontkoppel();
    rsStort.Open(QStringLiteral("SELECT * FROM tblStort WHERE idrStort_ID=?"), m_cn, db::LockType::Pessimistic,
                 {stort_ID});
    koppel(&rsStort);
}

db::Recordset *clsStort::DataMember(const QString &naam)
{
    // Any non-empty name gives the same cursor; no check is made on which name it is.
    return naam.isEmpty() ? nullptr : &rsStort;
}

QVariant clsStort::veld(const char *kolom) const
{
    // A failed read is reported with the column as source, e.g. "clsStort.strVergTel".
    try {
        return rsStort.Fields(QLatin1String(kolom)).Value();
    } catch (const platform::Error &e) {
        throw e.withSource(foutBron(kolom));
    }
}

QString clsStort::tekst(const char *kolom, const QString &standaard) const
{
    const QVariant v = veld(kolom);
    // A Null column gives `standaard`, which is an empty text unless the caller passes one.
    return isNullWaarde(v) ? standaard : alsTekst(v);
}

float clsStort::single(const char *kolom) const
{
    const QVariant v = veld(kolom);
    // A Null column gives 0; another value must convert to a single or alsSingle fails.
    return isNullWaarde(v) ? 0.0f : alsSingle(v, foutBron(kolom));
}

QVariant clsStort::verplicht(const char *kolom, const char *bron) const
{
    try {
        // Unlike veld, the rethrown source is the operation (`bron`), not the column.
        return verplichtVeld(rsStort, QLatin1String(kolom), foutBron(bron));
    } catch (const platform::Error &e) {
        throw e.withSource(foutBron(bron));
    }
}

// Only changes the row in the cursor; nothing reaches the file until the commit.
void clsStort::schrijf(const char *kolom, const QVariant &waarde)
{
    try {
        rsStort.Fields(QLatin1String(kolom)).setValue(waarde);
    } catch (const platform::Error &e) {
        throw e.withSource(foutBron(kolom));
    }
}

bool clsStort::StortnaamBestaatAl(const QString &strNaam)
{
    // Needs a current row; a row-less object fails here before querying. The own id is excluded so
    // that a site's current name does not count as taken.
    const qint32 eigen = stort_ID();
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT strStortNaam FROM tblStort WHERE strStortNaam=? AND idrStort_ID<>?"), m_cn,
            db::LockType::ReadOnly, {strNaam, eigen});
    // Not BOF after opening means at least one other row matched.
    const bool bestaat = !rs.BOF();
    rs.Close();
    return bestaat;
}

qint32 clsStort::stort_ID() const
{
    return alsInt32(verplicht("idrStort_ID", "stort_ID"), foutBron("stort_ID"));
}
QString clsStort::RivmNr() const
{
    return tekst("strRIVMnr");
}

QString clsStort::ProvNaam() const
{
    return provincieNaam(alsByte(verplicht("bytProv_REF", "ProvNaam"), foutBron("ProvNaam")));
}

QString clsStort::locatie_adres() const
{
    return tekst("memVestigingsadres");
}
QString clsStort::VergHouderNaam() const
{
    return tekst("strVergNaam");
}
QString clsStort::VergHouderPostadres() const
{
    return tekst("strVergPostAdres");
}
QString clsStort::VergHouderContactPers() const
{
    return tekst("strVergContPers");
}
QString clsStort::VergHouderTelnr() const
{
    return tekst("strVergTel");
}
QString clsStort::VergHouderFaxnr() const
{
    return tekst("strVergFax");
}
QString clsStort::VergHouderEmail() const
{
    return tekst("strVergEmail");
}
QString clsStort::InvullerNaam() const
{
    return tekst("strInvNaam");
}
QString clsStort::InvullerPostadres() const
{
    return tekst("strInvPostAdres");
}
QString clsStort::InvullerContactPers() const
{
    return tekst("strInvContPers");
}
QString clsStort::InvullerTelnr() const
{
    return tekst("strInvTel");
}
QString clsStort::InvullerFaxnr() const
{
    return tekst("strInvFax");
}
QString clsStort::InvullerEmail() const
{
    return tekst("strInvEmail");
}

void clsStort::Move0()
{
    // Without an open cursor or a current row there is nothing to commit, so the destructor of an
    // object never opened, or opened on a missing id, does nothing here.
    if (!rsStort.isOpen() || rsStort.BOF() || rsStort.EOF_())
        return;
    try {
        rsStort.Move(0);
    } catch (const platform::Error &e) {
        throw e.withSource(foutBron("Move0"));
    }
}

void clsStort::CancelUpdate()
{
    // Same guard as Move0.
    if (rsStort.isOpen() && !rsStort.BOF() && !rsStort.EOF_())
        rsStort.CancelUpdate();
}

QString clsStort::Bedrijfs_Objectgebonden() const
{
    // An empty flag counts as "not 1".
    const auto isEen = [this](const char *kolom) {
        const QVariant v = veld(kolom);
        // A stored 1 or 1.0 counts; Null or any other value does not. E.g. bytBedrijfsGebonden 1
        // and bytObjectGebonden 0 give "bedrijfsgebonden en niet-objectgebonden. ".
        return !isNullWaarde(v) && v.toDouble() == 1.0;
    };
    const QString eerste =
        isEen("bytBedrijfsGebonden") ? QStringLiteral("bedrijfsgebonden ") : QStringLiteral("niet-bedrijfsgebonden ");
    const QString tweede =
        isEen("bytObjectGebonden") ? QStringLiteral("en objectgebonden. ") : QStringLiteral("en niet-objectgebonden. ");
    return eerste + tweede;
}

bool isPercentageRenteInflatie(double percentage)
{
    // isfinite refuses NaN and infinities; the range is open at -100 and closed at the maximum, so
    // -100 is refused and 100 is taken.
    return std::isfinite(percentage) && percentage > -100.0 && percentage <= kMaxPercentageRenteInflatie;
}

bool isDatumAanvangNazorg(const QDate &datum)
{
    // An invalid date fails before its year is looked at.
    return datum.isValid() && datum.year() >= 1000 && datum.year() <= 9999;
}

namespace {

// The stored start of after-care as a date, or an invalid one when the
// field holds something else (a text, a number, a year outside the field's
// years).
QDateTime leesbareDatum(const QVariant &v)
{
    // Only date and date-time values count; a text, even one that reads as a date, gives an
    // invalid result.
    if (v.typeId() != QMetaType::QDateTime && v.typeId() != QMetaType::QDate)
        return QDateTime();
    const QDateTime dt = v.toDateTime();
    return isDatumAanvangNazorg(dt.date()) ? dt : QDateTime();
}

} // namespace

bool clsStort::DatumAanvangNazorgOnleesbaar() const
{
    const QVariant v = veld("dtmAanvangNazorg");
    // True only for a value that is present yet unusable, so this and DatumAanvangNazorgLeeg are
    // never both true.
    return !isNullWaarde(v) && !leesbareDatum(v).isValid();
}

bool clsStort::DatumAanvangNazorgLeeg() const
{
    return isNullWaarde(veld("dtmAanvangNazorg"));
}

float clsStort::AanvangNazorgGebrokenJaar() const
{
    const QVariant v = veld("dtmAanvangNazorg");
    if (isNullWaarde(v)) {
        ui::MsgBox(QStringLiteral("Datum aanvang nazorg is niet ingevuld. U dient deze datum eerst in te vullen."),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Datum nazorg onbekend"));
        // The box is informative only; the caller still gets a year to count from.
        return float(kJaarZonderAanvangNazorg);
    }
    const QDateTime opgeslagen = leesbareDatum(v);
    if (!opgeslagen.isValid()) {
        // Not a date the general-data screen would take: another tool wrote
        // it. Nothing can be worked out from it; it counts as no date.
        ui::MsgBox(QStringLiteral("De datum aanvang nazorg in het databestand (") + alsTekst(v)
                       + QStringLiteral(") is geen geldige datum. Zonder geldige datum aanvang nazorg kan niet "
                                        "worden gerekend.")
                       + kCrLf
                       + QStringLiteral(
                           "Past u de datum aanvang nazorg aan via de menu-optie 'Invoer -> Gegevens inrichting'."),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Ongeldige datum aanvang nazorg"));
        return float(kJaarZonderAanvangNazorg);
    }
    const QDate datum = opgeslagen.date();
    // The 16th adds half a month, 1/24 of a year, on top of the month fraction.
    int helft = 0;
    if (datum.day() == 16) {
        helft = 1;
    } else if (datum.day() != 1) {
        ui::MsgBox(QStringLiteral("Ongeldige datum aanvang nazorg (")
                       + vb::Format(opgeslagen, QStringLiteral("Short Date")) + QStringLiteral(") ingevoerd. ")
                       + QStringLiteral("De dag van aanvang nazorg dient de 1e of de 16e te zijn. ") + kCrLf
                       + QStringLiteral("Er zal nu worden gerekend met 1-") + QString::number(datum.month())
                       + QStringLiteral("-") + QString::number(datum.year()) + QStringLiteral(".") + kCrLf
                       + QStringLiteral(
                           "Past u de datum aanvang nazorg aan via de menu-optie 'Invoer -> Gegevens inrichting'."),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Ongeldige datum aanvang nazorg"));
    }
    // E.g. 16 July 2025 gives 2025 + 6/12 + 1/24 = 2025.5417; 1 January gives the whole year 2025.
    const double jaar = double(datum.year()) + double(datum.month() - 1) / 12.0 + double(helft) / 24.0;
    return float(jaar);
}

QString aanvangNazorgTekst(const QDateTime &datum, bool gerekend)
{
    // A valid date is shown as such; `gerekend` is only looked at for an invalid one.
    if (datum.isValid())
        return vb::CStr(datum.date());
    if (!gerekend)
        return QStringLiteral("niet ingevuld");
    return QStringLiteral("niet ingevuld (gerekend met ") + vb::CStr(QDate(kJaarZonderAanvangNazorg, 1, 1))
           + QStringLiteral(")");
}

QDateTime clsStort::DatumAanvangNazorg() const
{
    // verplicht makes an empty column fail; unlike AanvangNazorgGebrokenJaar, this does not screen
    // the value through leesbareDatum.
    return verplicht("dtmAanvangNazorg", "DatumAanvangNazorg").toDateTime();
}

void clsStort::DatumAanvangNazorg(const QDateTime &dtm)
{
    schrijf("dtmAanvangNazorg", dtm);
}

qint16 clsStort::JaarPrijsPeil() const
{
    const QVariant v = veld("intJaarPrijsPeil");
    // Null gives 0; another value must fit a 16-bit integer.
    return isNullWaarde(v) ? qint16(0) : alsInt16(v, foutBron("JaarPrijsPeil"));
}

float clsStort::rente() const
{
    // Stored in per cent and divided in double before narrowing: 4.5 gives 0.045.
    return float(double(alsSingle(verplicht("sngRentePerc", "rente"), foutBron("rente"))) / 100.0);
}

float clsStort::inflatie() const
{
    return float(double(alsSingle(verplicht("sngInflPerc", "inflatie"), foutBron("inflatie"))) / 100.0);
}

std::uint8_t clsStort::Optie_heffing() const
{
    return alsByte(verplicht("bytheffing", "Optie_heffing"), foutBron("Optie_heffing"));
}

qint16 clsStort::startjaarHeffing() const
{
    return alsInt16(verplicht("intStartjaarHeffing", "startjaarHeffing"), foutBron("startjaarHeffing"));
}

qint16 clsStort::eindjaarHeffing() const
{
    return alsInt16(verplicht("intEindjaarHeffing", "eindjaarHeffing"), foutBron("eindjaarHeffing"));
}

std::uint8_t clsStort::bytBedrijfsGebonden() const
{
    return alsByte(verplicht("bytBedrijfsGebonden", "bytBedrijfsGebonden"), foutBron("bytBedrijfsGebonden"));
}

std::uint8_t clsStort::bytObjectGebonden() const
{
    return alsByte(verplicht("bytObjectGebonden", "bytObjectGebonden"), foutBron("bytObjectGebonden"));
}

std::uint8_t clsStort::prov_id() const
{
    return alsByte(verplicht("bytProv_REF", "prov_id"), foutBron("prov_id"));
}

float clsStort::NazorgOpp() const
{
    return single("sngNazorgOpp");
}

float clsStort::AppKostenBasis() const
{
    return single("sngAlgAppKostenBasis");
}
void clsStort::AppKostenBasis(float sng)
{
    schrijf("sngAlgAppKostenBasis", sng);
}
float clsStort::AppKostenBasisPerc() const
{
    return single("sngAppKostenPerc");
}
void clsStort::AppKostenBasisPerc(float sng)
{
    schrijf("sngAppKostenPerc", sng);
}

qint32 clsStort::OptieRapEval() const
{
    const QVariant v = veld("bytRapEval");
    // Null gives 0, the same as a stored 0.
    return isNullWaarde(v) ? 0 : alsInt32(v, foutBron("OptieRapEval"));
}

float clsStort::RapEvalMin() const
{
    return single("sngRapEvalMin");
}
void clsStort::RapEvalMin(float sng)
{
    schrijf("sngRapEvalMin", sng);
}
float clsStort::RapEvalPerHa() const
{
    return single("sngRapEvalPerHa");
}
void clsStort::RapEvalPerHa(float sng)
{
    schrijf("sngRapEvalPerHa", sng);
}
float clsStort::RapEvalMax() const
{
    return single("sngRapEvalMax");
}
void clsStort::RapEvalMax(float sng)
{
    schrijf("sngRapEvalMax", sng);
}
float clsStort::CommunicatieKosten() const
{
    return single("sngAlgCommunicatieKosten");
}
void clsStort::CommunicatieKosten(float sng)
{
    schrijf("sngAlgCommunicatieKosten", sng);
}
float clsStort::Onvoorzien() const
{
    return single("sngOnvoorzien");
}
void clsStort::Onvoorzien(float sng)
{
    schrijf("sngOnvoorzien", sng);
}
float clsStort::OntwerpdirectieFixed() const
{
    return single("sngOntwerpdirectie");
}
void clsStort::OntwerpdirectieFixed(float sng)
{
    schrijf("sngOntwerpdirectie", sng);
}
float clsStort::RisicoBedrag() const
{
    return single("sngAlgRisicoBedrag");
}
void clsStort::RisicoBedrag(float sng)
{
    schrijf("sngAlgRisicoBedrag", sng);
}

QString clsStort::StandaardExportDir() const
{
    // A Null column gives the default; a stored empty text is returned as it is.
    return tekst("memStandaardExportDir", QStringLiteral("c:\\"));
}
void clsStort::StandaardExportDir(const QString &tekst)
{
    schrijf("memStandaardExportDir", tekst);
}

QString clsStort::NaamStort() const
{
    return tekst("strStortNaam", QStringLiteral("?"));
}

qint16 clsStort::intStortType() const
{
    return alsInt16(verplicht("intStortType", "intStortType"), foutBron("intStortType"));
}

float clsStort::checklist_ID() const
{
    // Read as a single, so Null gives 0.
    return single("intCL_REF");
}

void clsStort::GetInfoChecklist()
{
    // Read before the checklist connection opens, so a row-less object fails without connecting.
    const QVariant id = verplicht("intCL_REF", "GetInfoChecklist");
    db::Connection cn;
    cn.Open(m_ctx.gstrConnCL);
    db::Recordset rs;
    try {
        rs.Open(QStringLiteral(
                    "SELECT tblCL.*, tblStortType.strStortType"
                    " FROM tblStortType INNER JOIN tblCL ON tblStortType.intStortType_ID = tblCL.lngStortType_REF"
                    " WHERE intCL_ID = ?"),
                cn, db::LockType::ReadOnly, {id});
        // All three fields are read into locals before any ClInfo member is set, so a failure
        // leaves the earlier ClInfo texts unchanged.
        const QString bron = foutBron("GetInfoChecklist");
        const QString stortType = alsTekst(verplichtVeld(rs, QStringLiteral("strStortType"), bron));
        const QDateTime dtmCl = verplichtVeld(rs, QStringLiteral("dtmCl"), bron).toDateTime();
        const QString opmerking = alsTekst(verplichtVeld(rs, QStringLiteral("strOpmerking"), bron));
        ClInfo_StortType = stortType;
        // Only the year of dtmCl is kept, e.g. a date in 2019 gives "2019".
        ClInfo_Versie = QString::number(dtmCl.date().year());
        ClInfo_Opmerking = opmerking;
    } catch (const platform::Error &e) {
        throw e.withSource(foutBron("GetInfoChecklist"));
    }
}

void clsStort::LetChecklist_REF(qint32 id)
{
    // A pending edit like the other setters; it is committed by Move0 or by releasing the object.
    schrijf("intCL_REF", id);
}

} // namespace records
