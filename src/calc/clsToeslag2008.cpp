/*
 * Turns one replacement cost item into surcharge records. The surcharge type chooses between
 * area-based design and supervision amounts for a top liner and a percentage of the cost for large
 * or small works. Each record's discounted value is the item's NCW factor times its surcharge
 * value. Only types 2 and 3 ask the checklist whether the record falls within its criteria.
 */
#include "calc/clsToeslag2008.h"

#include "checklist/clsCL.h"
#include "records/field_read.h"

#include "platform/core/error.h"
#include "platform/text/format.h"

namespace calc {

namespace {

float singleOfNul(const QVariant &v)
{
    return records::isNullWaarde(v) ? 0.0f : records::alsSingle(v, QStringLiteral("AppendToeslagen"));
}

clsToeslag2008 maakToeslag(float NCWfactorX, float waarde, const QString &tekst, std::uint8_t isQOR)
{
    clsToeslag2008 t;
    t.ToeslagWaardeNCWfactor = NCWfactorX;
    t.ToeslagWaarde = waarde;
    // The discounted value is the product of the two floats, computed in float.
    t.ToeslagWaardeNCW = NCWfactorX * waarde;
    t.ToeslagTekst = tekst;
    t.IsQOR = isQOR;
    return t;
}

} // namespace

float OntwerpBedragBovenafdichting(float oppervlak)
{
    struct Trede {
        float onder;
        float bedrag;
    };
    // Bands are checked in ascending order and the first upper bound above the area applies.
    // 180,000 m2 falls below 200,000 and gets 120,000, while 500,000 m2 or more gets 160,000. Zero
    // or negative areas get the lowest amount.
    static const Trede treden[] = {{150000, 110000}, {200000, 120000}, {250000, 130000}, {300000, 135000},
                                   {350000, 140000}, {400000, 145000}, {450000, 150000}, {500000, 155000}};
    for (const Trede &s : treden)
        if (oppervlak < s.onder)
            return s.bedrag;
    return 160000;
}

// Bounds are exclusive: exactly 200,000 m2 already gets 6.3.
float PercDirectieBovenafdichting(float oppervlak)
{
    if (oppervlak < 200000)
        return 6.5f;
    if (oppervlak < 300000)
        return 6.3f;
    if (oppervlak < 400000)
        return 6.2f;
    return 6.0f;
}

void AppendToeslagen(ToeslagenLijst &lijst, const QString &strObject, const QString &strAct, qint32 type, float kosten,
                     const QVariant &aantal, float NCWfactorX, const QVariant &perc, std::uint8_t bytRubriek,
                     const checklist::clsCL &cl)
{
    const QString kop = QStringLiteral("'") + strObject + QStringLiteral(": ") + strAct + QStringLiteral("'");
    switch (type) {
    case 0:
        return;
    case 1: {
        // A null area becomes 0, which gives the lowest design amount and 6.5 %.
        const float oppervlak = singleOfNul(aantal);
        const QString opp = vb::Format(oppervlak, QStringLiteral("#,#")) + QStringLiteral(" m2");
        lijst.push_back(maakToeslag(NCWfactorX, OntwerpBedragBovenafdichting(oppervlak),
                                    kop + QStringLiteral(" (bovenafd. (ontwerp), ") + opp + QStringLiteral(")"), 1));
        const float p = PercDirectieBovenafdichting(oppervlak);
        // Supervision is a percentage of the item's cost: 6.3 % of 1,000,000 gives 63,000. Both
        // top-liner records are marked 1 without a checklist check.
        lijst.push_back(maakToeslag(NCWfactorX, p / 100.0f * kosten,
                                    kop + QStringLiteral(" (bovenafd. (directievoering/toezicht), ") + opp
                                        + QStringLiteral("; ") + vb::Format(p, QStringLiteral("0.0"))
                                        + QStringLiteral("%)"),
                                    1));
        return;
    }
    case 2:
    case 3: {
        const float p = singleOfNul(perc);
        const QString soort = type == 2 ? QStringLiteral(" (groot werk, ") : QStringLiteral(" (klein werk, ");
        // The checklist receives the raw perc, null included, while the value uses p with null as
        // zero. A failed check marks the record 2 instead of leaving it out.
        const bool voldoet = cl.VerifyCL_VervangingsToeslag(bytRubriek, std::uint8_t(type), perc);
        lijst.push_back(maakToeslag(NCWfactorX, p / 100.0f * kosten,
                                    kop + soort + vb::Format(p, QStringLiteral("0.0#")) + QStringLiteral("%)"),
                                    voldoet ? 1 : 2));
        return;
    }
    default:
        throw platform::Error(kErrOnbekendeToeslag,
                              QStringLiteral("Onbekende soort vervangingstoeslag (") + QString::number(type)
                                  + QStringLiteral(") bij kostenpost ") + kop + QStringLiteral("."),
                              QStringLiteral("Onbekende conditie in AppendToeslagen"));
    }
}

} // namespace calc
