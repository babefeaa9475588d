#include "records/act_checks.h"

#include "records/act_completeness.h"

#include "checklist/clsCL.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/db/recordset.h"
#include "platform/text/conversions.h"

#include <cmath>

namespace records {

namespace {

// The values the checks see: Null as the empty text.
QVariant nz(const QVariant &waarde)
{
    return (!waarde.isValid() || waarde.isNull()) ? QVariant(QString()) : waarde;
}

QVariant nzVeld(const ActVeldLezer &veld, const char *naam)
{
    return nz(veld(QString::fromLatin1(naam)));
}

// An option code or flag that must be there, converted as a byte: error 94
// when it is missing, 13 for a text that is no number, 6 outside 0..255.
std::uint8_t verplichteByte(const ActVeldLezer &veld, const char *naam)
{
    const QString bron = QStringLiteral("clsAct.ToetsAanNieuweCL");
    const QVariant v = veld(QString::fromLatin1(naam));
    if (!v.isValid() || v.isNull())
        throw platform::Error(vb::kErrInvalidUseOfNull, QStringLiteral("Invalid use of Null"), bron);
    double n = 0;
    if (!modVerifyAnSich::detail::leesBruikbaarGetal(v, &n))
        throw platform::Error(vb::kErrTypeMismatch, QStringLiteral("Type mismatch"), bron);
    const auto code = byteCode(v);
    if (!code)
        throw platform::Error(vb::kErrOverflow, QStringLiteral("Overflow"), bron);
    return *code;
}

} // namespace

std::optional<std::uint8_t> byteCode(const QVariant &waarde)
{
    // Whole numbers, as the data file holds codes, need no rounding.
    qint64 i = 0;
    switch (waarde.typeId()) {
    case QMetaType::Int:
        i = qvariant_cast<int>(waarde);
        return i < 0 || i > 255 ? std::nullopt : std::optional<std::uint8_t>(std::uint8_t(i));
    case QMetaType::LongLong:
        i = qvariant_cast<qlonglong>(waarde);
        return i < 0 || i > 255 ? std::nullopt : std::optional<std::uint8_t>(std::uint8_t(i));
    default:
        break;
    }
    double n = 0;
    if (!modVerifyAnSich::detail::leesBruikbaarGetal(waarde, &n))
        return std::nullopt;
    n = vb::Round(n);
    if (n < 0 || n > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(n);
}

namespace {

using Veld = ActVeld;
using enum ActVeld;

// `lees(veld)` gives a field's value; the fields are asked for in the order
// of the checks, and only as far as they run. A field that the chosen
// option or flag does not use (see the checks) is not read: it is handed
// over as missing, which its check never looks at.
// The byte code of a value read already: nullopt when it is missing or
// not a whole number from 0 to 255 (see byteCode).
std::optional<std::uint8_t> byteCode(const modVerifyAnSich::Invoer &waarde)
{
    if (!waarde.isGetal)
        return std::nullopt;
    // A code as the data file holds it is a whole number in range already.
    const double g = waarde.getal;
    if (g >= 0 && g <= 255 && g == double(int(g)))
        return static_cast<std::uint8_t>(g);
    const double n = vb::Round(g);
    if (n < 0 || n > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(n);
}

// `lees(veld)` gives a field's value as the checks read it; the fields are
// asked for in the order of the checks, and only as far as they run. A
// field that the chosen option or flag does not use (see the checks) is
// not read: it is handed over as missing, which its check never looks at.
template <typename Lees> bool volledig(const Lees &lees, bool blnGebruiktGediffToeslag)
{
    using modVerifyAnSich::Invoer;
    const auto indien = [&lees](bool gebruikt, Veld v) { return gebruikt ? Invoer(lees(v)) : Invoer(); };
    const auto vlag = [&lees](Veld v) -> std::uint8_t {
        const Invoer w = lees(v);
        if (w.null)
            return 0;
        // A flag that is no byte is no known flag; 255 makes its check fail.
        return byteCode(w).value_or(255);
    };

    if (byteCode(lees(bytCombineer)) == std::uint8_t(1))
        return true;

    using namespace modVerifyAnSich;

    const auto optieStart = byteCode(lees(bytOptieStart));
    if (!optieStart)
        return false;
    const std::uint8_t startBA = vlag(bytStartBA);
    if (!VerifyJaarStart(*optieStart, startBA, indien(*optieStart == 1, intStartabs),
                         indien(*optieStart == 2, intStartrel), indien(startBA == 1, intStartBA)))
        return false;

    const auto optieEind = byteCode(lees(bytOptieEind));
    const std::uint8_t eindBA = vlag(bytEindBA);
    // With the end counted from the top liner the end option is not used.
    if (!optieEind && eindBA == 0)
        return false;
    const bool eindOptie = eindBA == 0;
    if (!VerifyJaarEind(optieEind.value_or(0), eindBA, indien(eindOptie && optieEind == 1, intEindabs),
                        indien(eindOptie && optieEind == 2, intEindrel), indien(eindBA == 1, intEindBA)))
        return false;

    const auto optieKosten = byteCode(lees(bytOptieKosten));
    if (!optieKosten)
        return false;
    const bool k1 = *optieKosten == 1, k2 = *optieKosten == 2, k3 = *optieKosten == 3;
    if (!VerifyKosten(*optieKosten, indien(k1, sngPercInvest), indien(k1, sngKostenInvest), indien(k2, sngKostenTotaal),
                      indien(k3, sngKostenPE), indien(k3, strEenheid), indien(k3, sngAantal)))
        return false;

    const auto optieFreq = byteCode(lees(bytOptieFreq));
    if (!optieFreq || !VerifyFreq(*optieFreq, indien(*optieFreq == 2 || *optieFreq == 3, intfreqX)))
        return false;

    const auto rubriek = byteCode(lees(bytRubriek_REF));
    if (!rubriek)
        return false;
    if (!blnGebruiktGediffToeslag || *rubriek != 5)
        return true;
    return VerifyVervangingsToeslag(blnGebruiktGediffToeslag, *rubriek, Invoer(lees(bytTypeVervangingsToeslag)),
                                    Invoer(lees(sngVervangingsToeslagPerc)));
}

} // namespace

bool verifyAnSich(const ActVeldLezer &veld, bool blnGebruiktGediffToeslag)
{
    return volledig(
        [&veld](Veld v) { return modVerifyAnSich::Invoer(veld(QString::fromLatin1(kActVeldNamen[int(v)]))); },
        blnGebruiktGediffToeslag);
}

bool verifyAnSich(const ActWaardePerVeld &waarde, bool blnGebruiktGediffToeslag)
{
    return volledig(waarde, blnGebruiktGediffToeslag);
}

ActKolommen::ActKolommen(const db::Recordset &rs)
{
    m_kolommen.reserve(kAantalActVelden);
    for (const char *naam : kActVeldNamen) {
        const QLatin1String veld(naam);
        const int kolom = rs.fieldIndex(veld);
        if (kolom < 0)
            rs.Fields(veld); // raises the unknown-field error
        m_kolommen.push_back(kolom);
    }
}

bool verifyAnSich(const db::Recordset &rs, const ActKolommen &kolommen, bool blnGebruiktGediffToeslag)
{
    // The row's values where they are kept, found at once: no copy of a
    // value the check does not reach.
    const QVariant *waarden[kAantalActVelden];
    rs.fieldValues(kolommen.m_kolommen, waarden);
    return volledig([&waarden](Veld v) { return modVerifyAnSich::Invoer(*waarden[size_t(v)]); },
                    blnGebruiktGediffToeslag);
}

std::uint8_t toetsAanNieuweCL(const ActVeldLezer &veld, checklist::clsCL &insCl_new)
{
    const std::uint8_t optieStart = verplichteByte(veld, "bytOptieStart");
    const std::uint8_t startBA = verplichteByte(veld, "bytStartBA");
    const std::uint8_t optieEind = verplichteByte(veld, "bytOptieEind");
    const std::uint8_t eindBA = verplichteByte(veld, "bytEindBA");
    const std::uint8_t optieKosten = verplichteByte(veld, "bytOptieKosten");
    const std::uint8_t optieFreq = verplichteByte(veld, "bytOptieFreq");

    // Every check runs, also after one has failed.
    const bool start = insCl_new.VerifyCL_JaarStart(optieStart, startBA, nzVeld(veld, "intStartabs"),
                                                    nzVeld(veld, "intStartrel"), nzVeld(veld, "intStartBA"));
    const bool eind = insCl_new.VerifyCL_JaarEind(optieEind, eindBA, nzVeld(veld, "intEindabs"),
                                                  nzVeld(veld, "intEindrel"), nzVeld(veld, "intEindBA"));
    const bool kosten = insCl_new.VerifyCL_Kosten(
        optieKosten, nzVeld(veld, "sngPercInvest"), nzVeld(veld, "sngKostenInvest"), nzVeld(veld, "sngKostenTotaal"),
        nzVeld(veld, "sngKostenPE"), nzVeld(veld, "strEenheid"), nzVeld(veld, "sngAantal"));
    const bool freq = insCl_new.VerifyCL_Freq(optieFreq, nzVeld(veld, "intfreqX"));
    return (start && eind && kosten && freq) ? 1 : 2;
}

std::optional<GeschaaldBedrag> kostenVermenigvuldigdMet(const ActVeldLezer &veld, float sngFactor)
{
    const auto optie = byteCode(veld(QStringLiteral("bytOptieKosten")));
    if (!optie)
        return std::nullopt;
    QString naam;
    switch (*optie) {
    case 1:
        naam = QStringLiteral("sngKostenInvest");
        break;
    case 2:
        naam = QStringLiteral("sngKostenTotaal");
        break;
    case 3:
        naam = QStringLiteral("sngKostenPE");
        break;
    default:
        return std::nullopt;
    }
    double bedrag = 0;
    if (!modVerifyAnSich::detail::leesBruikbaarGetal(veld(naam), &bedrag))
        return std::nullopt;
    return GeschaaldBedrag{naam, static_cast<float>(bedrag) * sngFactor};
}

} // namespace records
