/*
 * Builds the Dutch sentence that describes a cost item: when its outlays start and end, how often
 * they happen and what one outlay costs, with calendar years turned into after-care years.
 * leesActZinVelden reads the fields the sentence needs through a lookup by name. BeschrijvingInZin
 * takes that row together with the option codes and flags, which the caller passes separately
 * along with the outcome of the completeness checks. Calendar years are taken at mid-year (July)
 * and measured from the start of after-care by pfunJaarNaAanvangNazorg and pfunNazorgjaar. A Null
 * year or count raises error 94, and a year sum outside 16 bits raises error 6, both with kBron as
 * the source.
 */
#include "records/act_sentence.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/text/conversions.h"
#include "platform/text/number_format.h"
#include "platform/text/number_parse.h"
#include "platform/text/number_text.h"
#include "platform/text/variant_text.h"

#include <QMetaType>
#include <cmath>
#include <limits>
#include <optional>

namespace records {

namespace {

// The source name carried by every error raised in this file.
const QString kBron = QStringLiteral("clsAct.BeschrijvingInZin");

platform::Error ongeldigGebruikVanNull()
{
    return platform::Error(vb::kErrInvalidUseOfNull, QStringLiteral("Invalid use of Null"), kBron);
}

platform::Error overloop()
{
    return platform::Error(vb::kErrOverflow, QStringLiteral("Overflow"), kBron);
}

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// A field as a Single; nullopt for Null (or a text that is no number).
std::optional<float> single(const QVariant &v)
{
    // Null and a non-numeric text both give nullopt, so a cost part prints as nothing instead of
    // raising. A numeric text is converted by vb::CSng.
    if (isNull(v))
        return std::nullopt;
    if (v.typeId() == QMetaType::QString) {
        const QString tekst = v.toString();
        if (!vb::IsNumeric(tekst))
            return std::nullopt;
        return vb::CSng(tekst);
    }
    return v.toFloat();
}

// A year or count that the sentence calculates with: a 16-bit whole number.
qint16 geheel(const QVariant &v)
{
    // Unlike single, this raises error 94 on a Null year or count, which stops the whole sentence.
    if (isNull(v))
        throw ongeldigGebruikVanNull();
    if (v.typeId() == QMetaType::QString)
        return static_cast<qint16>(vb::CInt(v.toString()));
    return static_cast<qint16>(vb::CInt(v.toDouble()));
}

qint16 gecontroleerdeInt16(int waarde)
{
    // The check is done on int so that the sum of two 16-bit values, which promotes to int, is
    // caught. For example, 30000 + 5000 - 1 throws Overflow instead of wrapping.
    if (waarde < std::numeric_limits<qint16>::min() || waarde > std::numeric_limits<qint16>::max())
        throw overloop();
    return static_cast<qint16>(waarde);
}

// A value joined into a text: its default text; Null joins as nothing.
QString tekstVan(const QVariant &v)
{
    return vb::CStr(v);
}

// A whole number held in a Single (Int(x) of a Single), as text.
QString geheelAlsTekst(float waarde)
{
    // Floors rather than rounds: 2021.9 gives 2021, and -0.5 gives -1.
    return vb::CStr(static_cast<float>(std::floor(waarde)));
}

// Format of a value that may be Null: a Null formats as nothing.
QString opgemaakt(std::optional<float> waarde, const QString &opmaak)
{
    // Keeps a Null cost part empty in the sentence instead of printing 0.
    return waarde ? vb::Format(*waarde, opmaak) : QString();
}

// The offset (years from the start of after-care) of the first outlay at or
// after the start, for an outlay at offset t before it.
float eersteUitgaveInNazorg(float t, qint32 bytOptieFreq, float interval)
{
    // Moves the offset forward in whole steps until it is at or after 0. For example, t -2.5
    // becomes 0.5 under option 2; under option 3 with interval 2 it goes to -0.5 and then 1.5.
    // Other options give 0.
    switch (bytOptieFreq) {
    case 2:
        while (t < 0)
            t = t + 1.0f;
        return t;
    case 3:
        // The caller makes sure the interval is at least one year.
        while (t < 0)
            t = t + interval;
        return t;
    default:
        return 0;
    }
}

// Appended directly after the count of years since the top cover was built, so "3" reads "3e jr na
// aanleg bovenafd".
const QString kNaAanleg = QStringLiteral("e jr na aanleg bovenafd");
const QString kNietOpgenomen =
    QStringLiteral("Uitgaven voor datum aanvang nazorg worden niet opgenomen in de doelvermogenberekening. ");

} // namespace

float pfunJaarNaAanvangNazorg(qint16 jaar, float sngJaarAanvangNazorg)
{
    // The outlay is placed in July, the middle of the year: jaar 2020 with sngJaarAanvangNazorg
    // 2019.5 gives 2020.5 - 2019.5 = 1.0. A negative result means the outlay falls before
    // after-care starts.
    const float midden = static_cast<float>(jaar) + 0.5f;
    return midden - sngJaarAanvangNazorg;
}

qint16 pfunNazorgjaar(qint16 jaar, float sngJaarAanvangNazorg)
{
    // After-care year 1 covers offsets from 0 up to 1. Offset 1.0 gives floor(2.0) = 2, and offset
    // -0.1 gives floor(0.9) = 0.
    const float j = pfunJaarNaAanvangNazorg(jaar, sngJaarAanvangNazorg) + 1.0f;
    return gecontroleerdeInt16(static_cast<int>(std::floor(j)));
}

ActZinVelden leesActZinVelden(const std::function<QVariant(const QString &)> &veld)
{
    // Each field is read once by its tblAct name, in this order. What a name that is not found
    // yields depends on the caller's lookup.
    ActZinVelden rij;
    rij.intStartabs = veld(QStringLiteral("intStartabs"));
    rij.intStartrel = veld(QStringLiteral("intStartrel"));
    rij.intStartBA = veld(QStringLiteral("intStartBA"));
    rij.intEindabs = veld(QStringLiteral("intEindabs"));
    rij.intEindrel = veld(QStringLiteral("intEindrel"));
    rij.intEindBA = veld(QStringLiteral("intEindBA"));
    rij.intfreqX = veld(QStringLiteral("intfreqX"));
    rij.strAct = veld(QStringLiteral("strAct"));
    rij.sngPercInvest = veld(QStringLiteral("sngPercInvest"));
    rij.sngKostenInvest = veld(QStringLiteral("sngKostenInvest"));
    rij.sngKostenTotaal = veld(QStringLiteral("sngKostenTotaal"));
    rij.sngKostenPE = veld(QStringLiteral("sngKostenPE"));
    rij.sngAantal = veld(QStringLiteral("sngAantal"));
    return rij;
}

QString BeschrijvingInZin(const ActZinVelden &rij, float sngJaarAanvangNazorg, qint32 bytCombineer,
                          bool blnVerifyAnSichOK, qint32 bytTypeJaarStart, qint32 bytTypeJaarEind,
                          std::uint8_t bytOptieKosten, qint32 bytOptieFreq, qint32 bytStartBA, qint32 bytEindBA)
{
    // The combination text and the incomplete text both return before any field is converted, so
    // an item the caller marks as not verified never raises the Null error.
    if (bytCombineer == 1)
        return QStringLiteral(
            "De kostenpost wordt ondergebracht in de daartoe bestemde combinatiekostenpost uit de QOR-checklist.");
    const QString vulIn = QStringLiteral("Vul de kostenpost volledig in. Controleer de rood gemarkeerde kentallen.");
    if (!blnVerifyAnSichOK)
        return vulIn;

    const float A = sngJaarAanvangNazorg;
    const std::optional<float> freqX = single(rij.intfreqX);
    // Stepping back to the start of after-care by an interval below one
    // year would never end (or never move): such an item is not complete.
    if (bytOptieFreq == 3 && !(freqX && *freqX >= 1.0f))
        return vulIn;

    // A once-only item has no end.
    const qint32 eindOptie = bytOptieFreq == 1 ? 3 : bytTypeJaarEind;
    // Forcing option 3 and flag 0 sends a once-only item down the perpetual end path: laatsteJaar
    // becomes 10000 and the end text stays empty.
    const qint32 eindBA = bytOptieFreq == 1 ? 0 : bytEindBA;

    QString startTekst, voorStartTekst, restTekst, aanloop, eindTekst, freqTekst, kostenTekst;
    // The first outlay in after-care terms. A calendar start at or after the
    // start of after-care leaves the first-year value at 0 (an end before
    // after-care is then reported as over before it begins); its own
    // after-care year tells whether the item ends before its first outlay
    // and how many outlays fit before its end.
    float eersteJaar = 0;
    // Set only for a calendar start at or after after-care. When it is set, it replaces eersteJaar
    // as the first after-care year in the closing checks.
    std::optional<float> kalenderNazorgjaar;
    float laatsteJaar = 0;
    bool startVoor = false;
    bool eindVoor = false;

    // Start.
    auto vroegeStart = [&](float d) {
        // For a start before after-care: the first outlay is moved into after-care and eersteJaar
        // holds its offset. For example, A 2020.5 and year 2018 give d -2; with option 3 and
        // interval 3, t is 1, so the text reads juli 2021 in nazorgjaar 2.
        startVoor = true;
        const float t = eersteUitgaveInNazorg(d, bytOptieFreq, freqX.value_or(0));
        eersteJaar = t;
        startTekst = QStringLiteral("juli ") + geheelAlsTekst(A + t) + QStringLiteral(" (valt in nazorgjaar ")
                     + geheelAlsTekst(t + 1.0f) + QStringLiteral(")");
    };
    // The years before after-care as a positive amount rounded to three decimals, so a d of -2.25
    // is shown as 2.25 years.
    auto jarenVoor = [&](float d) { return vb::CStr(vb::Round(static_cast<double>(-d), 3)); };

    if (bytStartBA == 0) {
        if (bytTypeJaarStart == 1) {
            const qint16 y = geheel(rij.intStartabs);
            const float d = pfunJaarNaAanvangNazorg(y, A);
            if (d >= 0) {
                const qint16 n = pfunNazorgjaar(y, A);
                startTekst = QStringLiteral("juli ") + vb::CStr(y) + QStringLiteral(" (nazorgjaar ") + vb::CStr(n)
                             + QStringLiteral(")");
                kalenderNazorgjaar = n;
            } else {
                vroegeStart(d);
                voorStartTekst = QStringLiteral("De eerste uitgave in juli ") + vb::CStr(y) + QStringLiteral(" ligt ")
                                 + jarenVoor(d) + QStringLiteral(" jr voor de datum aanvang nazorg. ") + kNietOpgenomen;
            }
        } else if (bytTypeJaarStart == 2) {
            eersteJaar = geheel(rij.intStartrel);
            startTekst = QStringLiteral("nazorgjaar ") + vb::CStr(eersteJaar);
        }
    } else if (bytStartBA == 1) {
        if (bytTypeJaarStart == 1) {
            const qint16 aanleg = geheel(rij.intStartabs);
            // The first outlay falls in the build year plus the years after building, counted from
            // 1. For example, built in 2015 with intStartBA 3 gives 2017.
            const qint16 y = gecontroleerdeInt16(aanleg + geheel(rij.intStartBA) - 1);
            const float d = pfunJaarNaAanvangNazorg(y, A);
            if (d >= 0) {
                const qint16 n = pfunNazorgjaar(y, A);
                startTekst = tekstVan(rij.intStartBA) + kNaAanleg + QStringLiteral(" (valt in ") + vb::CStr(y)
                             + QStringLiteral(" = nazorgjaar ") + vb::CStr(n) + QStringLiteral(")");
                kalenderNazorgjaar = n;
            } else {
                vroegeStart(d);
                voorStartTekst = QStringLiteral("De bovenafdichting wordt aangelegd in ") + vb::CStr(aanleg)
                                 + QStringLiteral(". De eerste uitgave in juli ") + vb::CStr(y)
                                 + QStringLiteral(" ligt ") + jarenVoor(d)
                                 + QStringLiteral(" jaar voor de datum aanvang nazorg. ") + kNietOpgenomen;
            }
        } else if (bytTypeJaarStart == 2) {
            // The same counting on a relative start: intStartrel 2 with intStartBA 3 gives
            // nazorgjaar 4.
            eersteJaar = gecontroleerdeInt16(geheel(rij.intStartrel) + geheel(rij.intStartBA) - 1);
            startTekst = tekstVan(rij.intStartBA) + kNaAanleg + QStringLiteral(" (valt in nazorgjaar ")
                         + vb::CStr(eersteJaar) + QStringLiteral(")");
        }
    }

    const float eersteNazorgjaar = kalenderNazorgjaar.value_or(eersteJaar);

    // End.
    if (eindBA == 0) {
        if (eindOptie == 1) {
            const qint16 z = geheel(rij.intEindabs);
            const qint16 n = pfunNazorgjaar(z, A);
            laatsteJaar = n;
            // The after-care year is kept even for an end before after-care, so the closing checks
            // can compare it. Only the text is left empty and eindVoor is set.
            if (pfunJaarNaAanvangNazorg(z, A) >= 0)
                eindTekst = QStringLiteral(" t/m ") + vb::CStr(z) + QStringLiteral(" (nazorgjaar ") + vb::CStr(n)
                            + QStringLiteral(") vindt ");
            else
                eindVoor = true;
        } else if (eindOptie == 2) {
            laatsteJaar = geheel(rij.intEindrel);
            eindTekst = QStringLiteral(" t/m nazorgjaar ") + vb::CStr(laatsteJaar) + QStringLiteral(" vindt ");
        } else if (eindOptie == 3) {
            // A perpetual end uses 10000 as its last year in the closing comparisons. A once-only
            // item gets no end text, because its sentence is carried by freqTekst.
            laatsteJaar = 10000;
            eindTekst = bytOptieFreq == 1 ? QString() : QStringLiteral(" vindt ");
        }
    } else if (eindBA == 1) {
        // With the end flag set, the end is counted from the start year fields, not from the end
        // option. For example, a calendar start in 2015 with intEindBA 10 ends in 2024.
        if (bytTypeJaarStart == 1) {
            const qint16 z = gecontroleerdeInt16(geheel(rij.intStartabs) + geheel(rij.intEindBA) - 1);
            const qint16 n = pfunNazorgjaar(z, A);
            laatsteJaar = n;
            if (pfunJaarNaAanvangNazorg(z, A) >= 0) {
                // When the start was moved into after-care, the sentence states the period that
                // remains and phrases the end as an after-care year first.
                if (startVoor) {
                    restTekst = QStringLiteral("Vanaf aanvang nazorg resteert derhalve nog een periode van ")
                                + vb::CStr(laatsteJaar)
                                + QStringLiteral(" jaar waarin deze kostenpost van toepassing is. ");
                    eindTekst = QStringLiteral(" t/m nazorgjaar ") + vb::CStr(laatsteJaar) + QStringLiteral(" (= ")
                                + tekstVan(rij.intEindBA) + kNaAanleg + QStringLiteral(", valt in ") + vb::CStr(z)
                                + QStringLiteral(") vindt ");
                } else {
                    eindTekst = QStringLiteral(" t/m ") + tekstVan(rij.intEindBA) + kNaAanleg
                                + QStringLiteral(" (valt in ") + vb::CStr(z) + QStringLiteral(" = nazorgjaar ")
                                + vb::CStr(laatsteJaar) + QStringLiteral(") vindt ");
                }
            } else {
                eindVoor = true;
            }
        } else if (bytTypeJaarStart == 2) {
            // Relative start 2 with intEindBA 10 ends in nazorgjaar 11.
            laatsteJaar = gecontroleerdeInt16(geheel(rij.intStartrel) + geheel(rij.intEindBA) - 1);
            eindTekst = QStringLiteral(" t/m ") + tekstVan(rij.intEindBA) + kNaAanleg
                        + QStringLiteral(" (valt in nazorgjaar ") + vb::CStr(laatsteJaar) + QStringLiteral(") vindt ");
        }
    }

    // Frequency.
    const QString naam = tekstVan(rij.strAct);
    const QString uitgave = QStringLiteral("een uitgave aan '") + naam + QStringLiteral("' plaats. ");
    // A frequency of exactly 1 reads as every year, instead of "1 x per jaar" or "iedere 1 jaar".
    const bool eenKeer = freqX && *freqX == 1.0f;
    switch (bytOptieFreq) {
    case 1:
        aanloop = QStringLiteral("In ");
        freqTekst = QStringLiteral(" vindt eenmalig ") + uitgave;
        break;
    case 2:
        aanloop = QStringLiteral("Vanaf ");
        freqTekst = eenKeer ? QStringLiteral("jaarlijks ") + uitgave
                            : tekstVan(rij.intfreqX) + QStringLiteral(" x per jaar ") + uitgave;
        break;
    case 3:
        aanloop = QStringLiteral("Vanaf ");
        freqTekst = eenKeer ? QStringLiteral("ieder jaar ") + uitgave
                            : QStringLiteral("iedere ") + tekstVan(rij.intfreqX) + QStringLiteral(" jaar ") + uitgave;
        break;
    default:
        break;
    }

    // From the first year of after-care on.
    if (bytOptieFreq != 1 && bytStartBA == 0 && bytTypeJaarStart == 2 && eersteJaar == 1.0f) {
        if (bytTypeJaarEind == 3 && eindBA == 0) {
            startTekst = QStringLiteral("Gedurende de gehele nazorgperiode vindt ");
            eindTekst.clear();
        } else {
            startTekst = QStringLiteral("Vanaf aanvang nazorg ");
        }
        aanloop.clear();
    }

    // Cost of one outlay.
    const QString perKeer = QStringLiteral("De kosten per keer bedragen ");
    switch (bytOptieKosten) {
    case 1: {
        const std::optional<float> perc = single(rij.sngPercInvest);
        const std::optional<float> investering = single(rij.sngKostenInvest);
        std::optional<float> kosten;
        // The product needs both parts; if either is Null, the result prints as nothing. For
        // example, 10 percent of 50000 gives 5000.
        if (perc && investering)
            kosten = (*perc / 100.0f) * *investering;
        kostenTekst = perKeer + tekstVan(rij.sngPercInvest) + QStringLiteral("% van de investeringskosten à ")
                      + opgemaakt(investering, QStringLiteral("€ #,##0")) + QStringLiteral(" = ")
                      + opgemaakt(kosten, QStringLiteral("€ 0")) + QStringLiteral(". ");
        break;
    }
    case 2:
        kostenTekst =
            perKeer + opgemaakt(single(rij.sngKostenTotaal), QStringLiteral("€ #,##0")) + QStringLiteral(". ");
        break;
    case 3: {
        const std::optional<float> aantal = single(rij.sngAantal);
        const std::optional<float> pe = single(rij.sngKostenPE);
        std::optional<float> kosten;
        // For example, 12 units at 2.50 give 30.00.
        if (aantal && pe)
            kosten = *aantal * *pe;
        kostenTekst = perKeer + tekstVan(rij.sngAantal) + QStringLiteral(" x ")
                      + opgemaakt(pe, QStringLiteral("€ 0.00")) + QStringLiteral(" = ")
                      + opgemaakt(kosten, QStringLiteral("€ #,##0.00")) + QStringLiteral(". ");
        break;
    }
    default:
        break;
    }

    // Closing.
    if (bytOptieFreq == 1 && startVoor)
        return QStringLiteral("Het jaar waarin deze eenmalige uitgave van toepassing is, valt vóór aanvang nazorg.");
    // An end before the start makes the item not applicable, for example relative start 5 with end
    // 3. The second test uses the calendar after-care year of the start when there is one. This
    // runs before the eindVoor test, so an end before after-care that lies below eersteJaar gets
    // this text instead.
    if (laatsteJaar < eersteJaar || (!eindVoor && laatsteJaar < eersteNazorgjaar))
        return QStringLiteral("Deze kostenpost is niet van toepassing in de nazorgfase.");
    if (eindVoor)
        return QStringLiteral(
            "De periode waarin deze kostenpost van toepassing is, is al afgelopen voordat de nazorg begint.");
    // Only one outlay fits when the first after-care year plus one interval passes the end. For
    // example, start 4, interval 5 and end 8 give 9 > 8.
    if (bytOptieFreq == 3 && freqX && eersteNazorgjaar + *freqX > laatsteJaar) {
        QString start = startTekst;
        // startTekst may begin with "Vanaf aanvang nazorg", which does not read well after "vindt
        // in", so it is turned into "nazorgjaar 1".
        start.replace(QStringLiteral("Vanaf aanvang nazorg"), QStringLiteral("nazorgjaar 1"));
        return voorStartTekst + restTekst
               + QStringLiteral("Slechts eenmalig (als gevolg van de looptijd van de kostenpost in relatie tot de "
                                "aanvang van de nazorgfase) vindt in ")
               + start + QStringLiteral(" ") + uitgave + kostenTekst;
    }

    // The pre-start and remaining-period texts lead the sentence only when the start was moved
    // into after-care.
    QString zin = startVoor ? voorStartTekst + restTekst : QString();
    // Pieces that end and begin with a space meet as a double space, such as "Vanaf aanvang nazorg
    // " followed by " t/m ...". The replace below collapses each pair, though a run of three
    // spaces still leaves two.
    zin += aanloop + startTekst + eindTekst + freqTekst + kostenTekst;
    // One pass over non-overlapping pairs, from the left.
    zin.replace(QStringLiteral("  "), QStringLiteral(" "));
    return zin;
}

} // namespace records
