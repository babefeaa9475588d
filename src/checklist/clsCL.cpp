// The checklist view: loading, cursor, version and item values, averages.

#include "checklist/clsCL.h"

#include "checklist/entered_values.h"
#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/db/jet_types.h"
#include "platform/text/number_text.h"
#include "platform/ui/dialogs.h"

namespace checklist {

namespace {

// The average of a pair of bounds in single precision; Null when both are
// empty.
QVariant gemiddelde(const QVariant &ondergrens, const QVariant &bovengrens)
{
    // A bound for which grensVan gives no number counts as absent. Bounds 2 and 5 give 3.5; only
    // an upper bound of 5 gives 5; neither gives Null.
    const std::optional<float> l = grensVan(ondergrens);
    const std::optional<float> u = grensVan(bovengrens);
    if (l && u)
        return QVariant((*l + *u) / 2.0f);
    if (l)
        return QVariant(*l);
    if (u)
        return QVariant(*u);
    return QVariant();
}

} // namespace

clsCL::clsCL(const Context &ctx) : m_ctx(ctx)
{
    // The connection opens on construction, but the recordsets open only in initializeCL, which
    // must run before any item or version value is read.
    cnCL.Open(m_ctx.gstrConnCL);
}

clsCL::clsCL(const QString &gstrConnCL) : clsCL(Context{gstrConnCL, 2030.0f, {}}) {}

clsCL::~clsCL()
{
    // Recordsets close before their connection. Any exception is swallowed, so the destructor
    // never throws.
    try {
        rsCLitem.Close();
        rsVoetnoot.Close();
        rsCL.Close();
        cnCL.Close();
    } catch (...) {
        // Closing a read-only view has nothing to lose.
    }
}

// ---- Loading and cursor ----------------------------------------------------

void clsCL::initializeCL(qint32 SelectCL_ID)
{
    // The previous version's recordsets are closed first, so calling this again switches the view
    // to another version.
    rsCLitem.Close();
    rsCL.Close();
    rsVoetnoot.Close();
    // One parameter list serves all three queries, each filtered on the same version id.
    const QVariantList id{SelectCL_ID};
    // A Yes/No column is True for any non-zero value.
    rsCLitem.Open(QStringLiteral("SELECT tblCLitem.* FROM tblCLitem  WHERE blnActief<>0 AND intCL_REF=?"), cnCL,
                  db::LockType::ReadOnly, id);
    // GaNaarItem looks items up by this column with Find.
    rsCLitem.Fields(QStringLiteral("lngCLitem_ID")).setOptimize(true);
    rsCL.Open(QStringLiteral("Select * from tblCL WHERE intCL_ID=?"), cnCL, db::LockType::ReadOnly, id);
    rsVoetnoot.Open(QStringLiteral("Select * from tblVoetnoot WHERE intCL_REF=?"), cnCL, db::LockType::ReadOnly, id);
}

bool clsCL::checklistBestaat()
{
    // A version with no active items gets a box and false.
    if (rsCLitem.RecordCount() > 0)
        return true;
    ui::MsgBox(QStringLiteral("Deze inrichting is gerelateerd aan een nieuwere versie van de QOR-checklist.\r\n"
                              "Download eerst de benodigde update."),
               ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Verificatie beschikbaarheid checklist"));
    return false;
}

bool clsCL::EOF_rsCLitem() const
{
    return rsCLitem.EOF_();
}

void clsCL::movenext_rsCLitem()
{
    rsCLitem.MoveNext();
}

void clsCL::movefirst_rsCLitem()
{
    // An empty recordset is left unmoved.
    if (rsCLitem.RecordCount() > 0)
        rsCLitem.MoveFirst();
}

qint32 clsCL::lngCLitem_ID() const
{
    const QVariant v = item("lngCLitem_ID");
    // A Null id raises the invalid-use-of-null error rather than giving 0.
    if (db::isNull(v))
        throw ongeldigGebruikVanNull();
    return v.toInt();
}

bool clsCL::GaNaarItem(qint32 id)
{
    // Find searches from the first row; an item that is not found leaves the cursor at EOF and
    // returns false. With no rows, the cursor is not moved at all.
    if (rsCLitem.RecordCount() == 0)
        return false;
    rsCLitem.MoveFirst();
    rsCLitem.Find(QStringLiteral("lngCLitem_ID=") + QString::number(id));
    return !rsCLitem.EOF_();
}

QString clsCL::GetCombinatiePosten()
{
    // Collects the ids of combination items as a list, e.g. ",12,40", and mid(1) drops the leading
    // comma to give "12,40"; with no such items the result is empty. The walk leaves the cursor at
    // EOF, so callers must reposition before reading an item.
    QString ids;
    movefirst_rsCLitem();
    while (!rsCLitem.EOF_()) {
        if (blnIsCombinatiePost())
            ids += QLatin1Char(',') + QString::number(lngCLitem_ID());
        rsCLitem.MoveNext();
    }
    return ids.mid(1);
}

db::Recordset *clsCL::DataMember(const QString &naam)
{
    // Any non-empty name gives the item recordset; an empty name gives nullptr.
    return naam.isEmpty() ? nullptr : &rsCLitem;
}

// ---- Reading columns -------------------------------------------------------

QVariant clsCL::item(const char *kolom) const
{
    return rsCLitem.Fields(QString::fromLatin1(kolom)).Value();
}

QVariant clsCL::versie(const char *kolom) const
{
    return rsCL.Fields(QString::fromLatin1(kolom)).Value();
}

float clsCL::versieSingle(const char *kolom) const
{
    const QVariant v = versie(kolom);
    // Null raises the invalid-use-of-null error; any other value goes to getalVan for its single.
    if (db::isNull(v))
        throw ongeldigGebruikVanNull();
    return getalVan(v);
}

std::uint8_t clsCL::itemByte(const char *kolom) const
{
    const QVariant v = item(kolom);
    // Null raises the invalid-use-of-null error, and a value outside 0..255, e.g. 256 or -1,
    // raises error Overflow.
    if (db::isNull(v))
        throw ongeldigGebruikVanNull();
    const int n = v.toInt();
    if (n < 0 || n > 255)
        throw platform::Error(vb::kErrOverflow, QStringLiteral("Overflow"));
    return static_cast<std::uint8_t>(n);
}

bool clsCL::itemBool(const char *kolom) const
{
    const QVariant v = item(kolom);
    if (db::isNull(v))
        throw ongeldigGebruikVanNull();
    // Following the Yes/No rule, any non-zero value counts as true.
    return v.toBool() || v.toInt() != 0;
}

// ---- Version values --------------------------------------------------------

QString clsCL::strVersie() const
{
    const QVariant v = versie("strVersie");
    if (db::isNull(v))
        throw ongeldigGebruikVanNull();
    return v.toString();
}

QDateTime clsCL::dtmCl() const
{
    const QVariant v = versie("dtmCl");
    if (db::isNull(v))
        throw ongeldigGebruikVanNull();
    return v.toDateTime();
}

qint16 clsCL::intCl_ID() const
{
    const QVariant v = versie("intCL_ID");
    if (db::isNull(v))
        throw ongeldigGebruikVanNull();
    return static_cast<qint16>(v.toInt());
}

qint16 clsCL::intJaarPrijspeil() const
{
    const QVariant v = versie("intJaarPrijspeil");
    if (db::isNull(v))
        throw ongeldigGebruikVanNull();
    return static_cast<qint16>(v.toInt());
}

float clsCL::sngCommunicatieMIN() const
{
    return versieSingle("sngCommunicatieMIN");
}
float clsCL::sngCommunicatieMAX() const
{
    return versieSingle("sngCommunicatieMAX");
}
float clsCL::sngRapEvalPerHa() const
{
    return versieSingle("sngRapEvalPerHa");
}
float clsCL::sngRapEvalMin() const
{
    return versieSingle("sngRapEvalMin");
}
float clsCL::sngRapEvalMax() const
{
    return versieSingle("sngRapEvalMax");
}
float clsCL::sngAppKostenBasisMIN() const
{
    return versieSingle("sngAppKostenBasisMIN");
}
float clsCL::sngAppKostenBasisMAX() const
{
    return versieSingle("sngAppKostenBasisMAX");
}
float clsCL::sngAppKostenPerc() const
{
    return versieSingle("sngAppKostenPerc");
}
float clsCL::sngOnvoorzien() const
{
    return versieSingle("sngOnvoorzien");
}
float clsCL::sngOntwerpdirectieFixed() const
{
    return versieSingle("sngOntwerpdirectie");
}
float clsCL::sngVervangingstoeslagKleineWerken() const
{
    return versieSingle("sngVervangingstoeslagKleineWerken");
}
float clsCL::sngVervangingstoeslagGroteWerkenMin() const
{
    return versieSingle("sngVervangingstoeslagGroteWerkenMin");
}
float clsCL::sngVervangingstoeslagGroteWerkenMax() const
{
    return versieSingle("sngVervangingstoeslagGroteWerkenMax");
}

bool clsCL::GebruikGedifferentieerdeToeslagB() const
{
    // True exactly when the version's sngOntwerpdirectie holds -999. It is read through
    // versieSingle, so a Null there raises an error rather than giving false.
    return sngOntwerpdirectieFixed() == -999.0f;
}

// ---- Item values -----------------------------------------------------------

QVariant clsCL::Voorziening() const
{
    return item("strVoorz");
}
QVariant clsCL::Omschrijving() const
{
    return item("strOmschrijving");
}

QVariant clsCL::OmschrijvingEx() const
{
    // A Null description becomes empty text, giving e.g. " (ID: 7)". The id is read through
    // lngCLitem_ID, so a Null id raises an error.
    const QVariant omschrijving = item("strOmschrijving");
    const QString tekst = db::isNull(omschrijving) ? QString() : omschrijving.toString();
    return QVariant(tekst + QStringLiteral(" (ID: ") + vb::CStr(lngCLitem_ID()) + QLatin1Char(')'));
}

QVariant clsCL::Startjaar() const
{
    return item("intStartJaar");
}
bool clsCL::StartjaarEerderMag() const
{
    return itemBool("blnStartjaarEerderMag");
}
QVariant clsCL::Eindjaar() const
{
    return item("intEINDJAAR");
}
QVariant clsCL::FreqXmin() const
{
    return item("sngFreqXMin");
}
QVariant clsCL::FreqXmax() const
{
    return item("sngFreqXMax");
}
QVariant clsCL::PrijsPEmin() const
{
    return item("sngPrijsPEmin");
}
QVariant clsCL::PrijsPEmax() const
{
    return item("sngPrijsPEmax");
}
QVariant clsCL::PercInvestMIN() const
{
    return item("sngPercInvestMIN");
}
QVariant clsCL::PercInvestMAX() const
{
    return item("sngPercInvestMAX");
}
QVariant clsCL::KostenInvestMIN() const
{
    return item("sngKostenInvestMIN");
}
QVariant clsCL::KostenInvestMAX() const
{
    return item("sngKostenInvestMAX");
}
QVariant clsCL::KostenTotaalMIN() const
{
    return item("sngKostenTotaalMIN");
}
QVariant clsCL::KostenTotaalMAX() const
{
    return item("sngKostenTotaalMAX");
}
QVariant clsCL::Eenheid() const
{
    return item("strEenheid");
}
QVariant clsCL::AantalMIN() const
{
    return item("sngAantalMIN");
}
QVariant clsCL::AantalMAX() const
{
    return item("sngAantalMAX");
}
QVariant clsCL::Toelichting() const
{
    return item("strToelichting");
}
QVariant clsCL::RefDeelonderz() const
{
    return item("strRefDeelonderz");
}
QVariant clsCL::VtNtStartjaar() const
{
    return item("strVtNtStartjaar");
}
QVariant clsCL::VtNtEindjaar() const
{
    return item("strVtNtEindjaar");
}
QVariant clsCL::strVtntPeriodMin() const
{
    return item("strVtntPeriodMin");
}
QVariant clsCL::VtNtPeriodMax() const
{
    return item("strVtNtPeriodMax");
}
QVariant clsCL::VtNtPrijsPEmin() const
{
    return item("strVtNtPrijsPEmin");
}
QVariant clsCL::VtNtPrijsPEmax() const
{
    return item("strVtNtPrijsPEmax");
}

std::uint8_t clsCL::bytObjectCat_ID() const
{
    return itemByte("bytObjectCat_REF");
}
std::uint8_t clsCL::bytOptieKosten() const
{
    return itemByte("bytOptieKosten");
}
std::uint8_t clsCL::bytOptieFreq() const
{
    return itemByte("bytOptieFreq");
}
std::uint8_t clsCL::bytOptieEind() const
{
    return itemByte("bytOptieEind");
}
std::uint8_t clsCL::bytRubriek_REF() const
{
    return itemByte("bytRubriek_REF");
}
std::uint8_t clsCL::bytStartBA() const
{
    return itemByte("bytStartBA");
}
std::uint8_t clsCL::bytEindBA() const
{
    return itemByte("bytEindBA");
}
std::uint8_t clsCL::bytTypeVervangingsToeslag() const
{
    return itemByte("bytTypeVervangingsToeslag");
}
bool clsCL::blnCombinatieMogelijk() const
{
    return itemBool("blnCombinatieMogelijk");
}
bool clsCL::blnIsCombinatiePost() const
{
    return itemBool("blnIsCombinatiePost");
}

QString clsCL::Rubriek() const
{
    static const char *const namen[] = {"Instandhouden", "Controlemetingen", "Inspecties",
                                        "Onderhoud",     "Vervanging",       "Overig"};
    // itemByte raises an error on Null first. Codes 1 to 6 map to the names in order, e.g. 5 gives
    // "Vervanging", and any other code raises the invalid-use-of-null error.
    const std::uint8_t code = bytRubriek_REF();
    if (code < 1 || code > 6)
        throw ongeldigGebruikVanNull();
    return QString::fromLatin1(namen[code - 1]);
}

// ---- Averages --------------------------------------------------------------

QVariant clsCL::freqXGEM() const
{
    const std::optional<float> ondergrens = grensVan(FreqXmin());
    // A lower bound of exactly 0 makes the average Null, even when an upper bound is present:
    // bounds 0 and 4 give Null, while 2 and 4 give 3.
    if (ondergrens && *ondergrens == 0.0f)
        return QVariant();
    return gemiddelde(FreqXmin(), FreqXmax());
}

QVariant clsCL::AantalGEM() const
{
    return gemiddelde(AantalMIN(), AantalMAX());
}
QVariant clsCL::PrijsPEgem() const
{
    return gemiddelde(PrijsPEmin(), PrijsPEmax());
}
QVariant clsCL::InvKostenGEM() const
{
    return gemiddelde(KostenInvestMIN(), KostenInvestMAX());
}
QVariant clsCL::KostenTotaalGEM() const
{
    return gemiddelde(KostenTotaalMIN(), KostenTotaalMAX());
}

float clsCL::InvPercGEM() const
{
    const QVariant v = gemiddelde(PercInvestMIN(), PercInvestMAX());
    // Only when both bounds are empty is the average Null, and then the result is 0.
    return db::isNull(v) ? 0.0f : v.toFloat();
}

} // namespace checklist
