/*
 * Reads each field value once into an Invoer (Null, missing, and a usable number if there is one)
 * and runs the group checks on those values. The QVariant overloads at the end only wrap their
 * arguments in Invoer and call the Invoer forms. A number is read through detail::leesGetal, which
 * accepts texts that vb::IsNumeric allows, booleans and the numeric QVariant types.
 * detail::leesBruikbaarGetal then drops values that are not finite or that lie beyond the single
 * range. The checks keep no state, and the surcharge check is the only one with a side effect: a
 * message box for an unknown type.
 */
#include "records/act_completeness.h"

#include "platform/text/conversions.h"
#include "platform/text/number_parse.h"
#include "platform/ui/dialogs.h"

#include <QMetaType>

#include <cfloat>
#include <cmath>

namespace modVerifyAnSich {

namespace detail {

bool isBruikbaarGetal(double nummer)
{
    // FLT_MAX bounds the magnitude, so 3.4e38 passes while 1e39, -1e39, infinity and NaN fail.
    return std::isfinite(nummer) && std::fabs(nummer) <= double(FLT_MAX);
}

bool isOntbrekend(const QVariant &waarde)
{
    if (!waarde.isValid() || waarde.isNull())
        return true;
    // Only the empty text counts as missing here. A text of spaces is present, and whether it
    // reads as a number is left to vb::IsNumeric in leesGetal.
    return waarde.typeId() == QMetaType::QString && waarde.toString().isEmpty();
}

namespace {

// The number a value reads as, whatever its size.
bool leesGetal(const QVariant &waarde, double *nummer)
{
    if (isOntbrekend(waarde))
        return false;
    switch (waarde.typeId()) {
    case QMetaType::QString: {
        const QString tekst = waarde.toString();
        // A text counts only when vb::IsNumeric accepts it, and vb::CDbl then converts it, so a
        // numeric text and a stored number give the same value.
        if (!vb::IsNumeric(tekst))
            return false;
        *nummer = vb::CDbl(tekst);
        return true;
    }
    case QMetaType::Bool:
        // True is -1 when a boolean becomes a number.
        *nummer = waarde.toBool() ? -1.0 : 0.0;
        return true;
    case QMetaType::Float:
        *nummer = static_cast<double>(waarde.toFloat());
        return true;
    // The types the data file delivers, taken as they are.
    case QMetaType::Double:
        *nummer = qvariant_cast<double>(waarde);
        return true;
    case QMetaType::Int:
        *nummer = static_cast<double>(qvariant_cast<int>(waarde));
        return true;
    case QMetaType::LongLong:
        *nummer = static_cast<double>(qvariant_cast<qlonglong>(waarde));
        return true;
    default: {
        bool ok = false;
        const double d = waarde.toDouble(&ok);
        if (!ok)
            return false;
        *nummer = d;
        return true;
    }
    }
}

} // namespace

bool leesBruikbaarGetal(const QVariant &waarde, double *nummer)
{
    double n = 0;
    // Both steps must pass. On failure *nummer is left untouched, so the caller keeps its own
    // default; Invoer keeps getal at 0.
    if (!leesGetal(waarde, &n) || !isBruikbaarGetal(n))
        return false;
    *nummer = n;
    return true;
}

} // namespace detail

Invoer::Invoer(const QVariant &waarde)
{
    // The kinds the data file delivers for numbers and Null, read at once
    // as the general reading below reads them: the completeness of every
    // item of a site is read this way.
    if (!waarde.isValid())
        return; // Null
    // The fast path reads the stored value directly through constData, which is valid because
    // typeId matched. vanGetal then applies the same usability test, so a Double of 1e39 becomes a
    // present value that is not a number.
    if (!waarde.isNull()) {
        switch (waarde.typeId()) {
        case QMetaType::Int:
            *this = vanGetal(double(*static_cast<const int *>(waarde.constData())));
            return;
        case QMetaType::Float:
            *this = vanGetal(double(*static_cast<const float *>(waarde.constData())));
            return;
        case QMetaType::Double:
            *this = vanGetal(*static_cast<const double *>(waarde.constData()));
            return;
        default:
            break;
        }
    }
    // A valid QVariant that reports isNull, such as a null QString, skips the fast path and ends
    // up here as Null and missing.
    null = !waarde.isValid() || waarde.isNull();
    ontbreekt = detail::isOntbrekend(waarde);
    isGetal = detail::leesBruikbaarGetal(waarde, &getal);
}

Invoer Invoer::vanGetal(double getal)
{
    // An unusable number such as NaN still counts as present: null and ontbreekt are false while
    // isGetal stays false. A range check therefore fails on it, but a missing-text test does not.
    if (detail::isBruikbaarGetal(getal))
        return Invoer(getal);
    Invoer i;
    i.null = false;
    i.ontbreekt = false;
    return i;
}

Invoer Invoer::vanTekst(const QString &tekst)
{
    Invoer i;
    i.null = false;
    // Mirrors the QString branch of leesGetal without building a QVariant. getal falls back to 0
    // when CDbl gives an unusable number.
    i.ontbreekt = tekst.isEmpty();
    if (!i.ontbreekt && vb::IsNumeric(tekst)) {
        const double getal = vb::CDbl(tekst);
        i.isGetal = detail::isBruikbaarGetal(getal);
        i.getal = i.isGetal ? getal : 0;
    }
    return i;
}

namespace {

bool binnenBereik(const Invoer &waarde, double laag, double hoog)
{
    // Inclusive at both ends: with 1970..2300, both 1970 and 2300 pass and 1969 fails. A value
    // that is not a number fails whatever the bounds.
    return waarde.isGetal && waarde.getal >= laag && waarde.getal <= hoog;
}

} // namespace

bool VerifyJaarStart(std::uint8_t bytOptieStart, std::uint8_t bytStartBA, const Invoer &intStartabs,
                     const Invoer &intStartrel, const Invoer &intStartBA)
{
    // The start option decides which field is checked, and the flag is looked at only after that
    // check passes. For example, option 2 with intStartrel 0 fails before bytStartBA is read.
    switch (bytOptieStart) {
    case 1:
        if (!binnenBereik(intStartabs, 1970, 2300))
            return false;
        break;
    case 2:
        if (!binnenBereik(intStartrel, 1, 1000))
            return false;
        break;
    default:
        return false;
    }
    switch (bytStartBA) {
    case 0:
        return true;
    case 1:
        return binnenBereik(intStartBA, 1, 1000);
    default:
        return false;
    }
}

bool VerifyJaarEind(std::uint8_t bytOptieEind, std::uint8_t bytEindBA, const Invoer &intEindabs,
                    const Invoer &intEindrel, const Invoer &intEindBA)
{
    // With the flag set, any number passes, including 0 and negative values, and the end option is
    // ignored.
    if (bytEindBA == 1)
        return intEindBA.isGetal;
    if (bytEindBA != 0)
        return false;
    switch (bytOptieEind) {
    case 1:
        return binnenBereik(intEindabs, 1970, 2300);
    case 2:
        return binnenBereik(intEindrel, 1, 1000);
    case 3:
        return true;
    default:
        return false;
    }
}

bool VerifyKosten(std::uint8_t bytOptieKosten, const Invoer &sngPercInvest, const Invoer &sngKostenInvest,
                  const Invoer &sngKostenTotaal, const Invoer &sngKostenPE, const Invoer &strEenheid,
                  const Invoer &sngAantal)
{
    switch (bytOptieKosten) {
    case 1:
        if (!sngPercInvest.isGetal || !sngKostenInvest.isGetal)
            return false;
        // A percentage of 100 passes and 0 fails. An investment of 0 fails, but a negative one
        // passes.
        return sngPercInvest.getal > 0 && sngPercInvest.getal <= 100 && sngKostenInvest.getal != 0;
    case 2:
        return sngKostenTotaal.isGetal;
    case 3:
        if (!sngKostenPE.isGetal || sngKostenPE.getal == 0)
            return false;
        // The unit is only tested for being missing, so any non-empty text passes, numeric or not.
        if (strEenheid.ontbreekt)
            return false;
        return sngAantal.isGetal && sngAantal.getal > 0;
    default:
        return false;
    }
}

bool VerifyFreq(std::uint8_t bytOptieFreq, const Invoer &intfreqX)
{
    switch (bytOptieFreq) {
    case 1:
        return true;
    case 2:
    case 3:
        return binnenBereik(intfreqX, 1, 1000);
    default:
        return false;
    }
}

bool VerifyVervangingsToeslag(bool blnGebruiktGediffToeslag, std::uint8_t bytRubriek_REF,
                              const Invoer &bytTypeVervangingsToeslag, const Invoer &sngVervangingsToeslagPerc)
{
    // Outside rubric 5, or without the differentiated scheme, the surcharge fields are never read.
    if (!blnGebruiktGediffToeslag || bytRubriek_REF != 5)
        return true;
    // Under the differentiated scheme a replacement item must say which
    // surcharge applies; no type chosen is as incomplete as type 0 (none).
    if (!bytTypeVervangingsToeslag.isGetal)
        return false;
    // The type is a byte code; a fractional value rounds as a byte would.
    const double type = vb::Round(bytTypeVervangingsToeslag.getal);
    // For example, a stored 1.4 rounds to 1 and passes, while 7 fails without showing a message.
    if (type == 0 || type == 7)
        return false;
    if (type == 1)
        return true;
    if (type == 2 || type == 3)
        return sngVervangingsToeslagPerc.isGetal && sngVervangingsToeslagPerc.getal > 0
               && sngVervangingsToeslagPerc.getal <= 100;
    // Reached for any other rounded type, such as 4 or -1. The box appears on every call, so a
    // site-wide run over several such items shows it once per item.
    ui::MsgBox(QStringLiteral("Onbekende conditie vervangingstoeslag"), ui::Buttons::OK, ui::Icon::Critical,
               QStringLiteral("Controle invoer vervangingstoeslag"));
    return false;
}

bool VerifyJaarStart(std::uint8_t bytOptieStart, std::uint8_t bytStartBA, const QVariant &intStartabs,
                     const QVariant &intStartrel, const QVariant &intStartBA)
{
    // Each QVariant overload builds Invoer values from its arguments and calls the Invoer form of
    // the same name, so both forms give the same answer.
    return VerifyJaarStart(bytOptieStart, bytStartBA, Invoer(intStartabs), Invoer(intStartrel), Invoer(intStartBA));
}

bool VerifyJaarEind(std::uint8_t bytOptieEind, std::uint8_t bytEindBA, const QVariant &intEindabs,
                    const QVariant &intEindrel, const QVariant &intEindBA)
{
    return VerifyJaarEind(bytOptieEind, bytEindBA, Invoer(intEindabs), Invoer(intEindrel), Invoer(intEindBA));
}

bool VerifyKosten(std::uint8_t bytOptieKosten, const QVariant &sngPercInvest, const QVariant &sngKostenInvest,
                  const QVariant &sngKostenTotaal, const QVariant &sngKostenPE, const QVariant &strEenheid,
                  const QVariant &sngAantal)
{
    return VerifyKosten(bytOptieKosten, Invoer(sngPercInvest), Invoer(sngKostenInvest), Invoer(sngKostenTotaal),
                        Invoer(sngKostenPE), Invoer(strEenheid), Invoer(sngAantal));
}

bool VerifyFreq(std::uint8_t bytOptieFreq, const QVariant &intfreqX)
{
    return VerifyFreq(bytOptieFreq, Invoer(intfreqX));
}

bool VerifyVervangingsToeslag(bool blnGebruiktGediffToeslag, std::uint8_t bytRubriek_REF,
                              const QVariant &bytTypeVervangingsToeslag, const QVariant &sngVervangingsToeslagPerc)
{
    return VerifyVervangingsToeslag(blnGebruiktGediffToeslag, bytRubriek_REF, Invoer(bytTypeVervangingsToeslag),
                                    Invoer(sngVervangingsToeslagPerc));
}

} // namespace modVerifyAnSich
