/*
 * Holds the sensitivity analysis without its window: the slider range rules, the row rates, the
 * input checks, the calculation and the report text. berekenGevoeligheid reads the site's own rate
 * and inflation, calculates the base target fund with them, then recalculates once per row with
 * the rate, the inflation or both replaced, collecting one line per run. schrijfGevoeligheid
 * writes a heading and the base line, then either one block per line for an alternative pair or a
 * tabbed table for a varied range. In both layouts, percHoger gives each amount's share above the
 * base.
 */
#include "reports/frmGevoelAna_rules.h"

#include "reports/rapport_tekst.h"

#include "calc/clsDV.h"
#include "records/clsStort.h"

#include "platform/text/format.h"

namespace reports {

namespace {
const QString kCRLF = QStringLiteral("\r\n");
// Passed as a rate or inflation to the calculation when that value is not varied. The report line
// then shows the site's own value in its place.
const float kEigen = -9.0f;

QString perc(float fractie)
{
    // Formats a fraction as a percentage: 0.015 gives 1.50 %.
    return vb::Format(fractie, QStringLiteral("0.00 %"));
}

QString bedrag(float v)
{
    return vb::Format(v, QStringLiteral("€ #,#0"));
}
} // namespace

void SchuifSelectie::muisNeer(int waarde, bool alleenShift)
{
    // A press without only Shift held leaves the current range untouched.
    if (!alleenShift)
        return;
    zichtbaar = true;
    start = waarde;
    lengte = 0;
}

void SchuifSelectie::muisOp(int waarde, bool alleenShift)
{
    if (!alleenShift) {
        zichtbaar = false;
        return;
    }
    // A release left of the start keeps the old length, and the range stays visible.
    if (waarde - start >= 0)
        lengte = waarde - start;
}

std::vector<float> rijTarieven(int start, int lengte, int rijen)
{
    std::vector<float> x;
    // No rates for a step count outside kMinRijen to kMaxRijen or for an empty range.
    if (rijen < kMinRijen || rijen > kMaxRijen || lengte <= 0)
        return x;
    // Slider values divided by 200 are fractions, and the range is cut into rijen-1 equal steps.
    // Example: start 3, length 5 and 5 rows give a step of 0.00625 and rates from 0.015 to 0.04.
    const double stap = (double(lengte) / 200.0) / double(rijen - 1);
    for (int i = 0; i < rijen; ++i)
        x.push_back(float(double(start) / 200.0 + i * stap));
    return x;
}

QString titel()
{
    return QStringLiteral("Gevoeligheidsanalyse");
}

std::optional<Melding> controleer(const GevoeligheidInvoer &invoer)
{
    // An empty range matters only when a range is varied. An alternative pair needs both texts
    // instead.
    if (invoer.varieer != Varieer::Alternatief && invoer.selectie.lengte == 0)
        return Melding{QStringLiteral("Stel eerst een range in met de selectieschuif d.m.v. de muis en de "
                                      "SHIFT-toets."),
                       ui::Icon::Information};
    if (invoer.varieer == Varieer::Alternatief
        && (invoer.inflatie.trimmed().isEmpty() || invoer.rente.trimmed().isEmpty()))
        return Melding{QStringLiteral("Voer waarden voor inflatie en rente in."), ui::Icon::Exclamation};
    return std::nullopt;
}

QString tariefFout(const QString &tekst, bool rente)
{
    if (const std::optional<double> v = vb::TypedNumber(tekst); v && *v >= 1 && *v <= 8)
        return QString();
    return QStringLiteral("Ongeldige waarde voor ") + (rente ? QStringLiteral("rente") : QStringLiteral("inflatie"))
           + QStringLiteral(" ingevoerd (voer waarde in tussen 1 en 8).");
}

std::optional<GevoeligheidUitkomst> berekenGevoeligheid(const calc::Context &ctx, const GevoeligheidInvoer &invoer)
{
    std::vector<float> tarieven;
    float r = 0, f = 0;
    if (invoer.varieer == Varieer::Alternatief) {
        // Field text in percent becomes a fraction, so 2.00 gives 0.02.
        r = vb::CSng(invoer.rente) / 100.0f;
        f = vb::CSng(invoer.inflatie) / 100.0f;
    } else {
        tarieven = rijTarieven(invoer.selectie.start, invoer.selectie.lengte, invoer.rijen);
        if (tarieven.empty())
            return std::nullopt;
    }

    GevoeligheidUitkomst u;
    u.varieer = invoer.varieer;
    {
        // The site object lives only long enough to read its own rate and inflation.
        records::clsStort stort(ctx);
        stort.initializeStort(ctx.glngStortID);
        u.rente = stort.rente();
        u.inflatie = stort.inflatie();
    }

    calc::clsDV dv(ctx);
    dv.initializeDV(ctx.glngStortID, kEigen, kEigen);
    // A site that fails the check gives no result and no lines.
    if (!dv.VerifyBeforeBerekening2())
        return std::nullopt;
    dv.BerekenAlles();
    // The base is calculated with the site's own rate and inflation.
    u.basis = dv.DoelvermogenZonderRisicoFonds();

    // Each row reinitialises the same calculation object with its pair and recalculates it.
    const auto rij = [&](float rente, float inflatie) {
        dv.initializeDV(ctx.glngStortID, rente, inflatie);
        dv.BerekenAlles();
        u.regels.push_back({rente == kEigen ? u.rente : rente, inflatie == kEigen ? u.inflatie : inflatie,
                            dv.DoelvermogenZonderRisicoFonds()});
    };
    if (invoer.varieer == Varieer::Alternatief)
        rij(r, f);
    // For an alternative pair the list is empty, so only the single row above is written.
    // Otherwise each rate replaces the rate or the inflation, and the other stays the site's own.
    for (float x : tarieven)
        invoer.varieer == Varieer::Rente ? rij(x, kEigen) : rij(kEigen, x);
    return u;
}

QString percHoger(float doelvermogen, float basis)
{
    // Without a base amount there is no share to show.
    if (basis == 0.0f)
        return QStringLiteral("nvt");
    // Example: an amount of 110 against a base of 100 gives 10.0 %.
    return vb::Format((doelvermogen - basis) / basis, QStringLiteral("0.0 %"));
}

void schrijfGevoeligheid(const GevoeligheidUitkomst &u, RapportTekst &rap)
{
    rap.SelBold(true);
    rap.SelText(QStringLiteral("Rapportage gevoeligheidsanalyse") + kCRLF + kCRLF);
    rap.SelBold(false);
    rap.SelText(QStringLiteral("Uitgangssituatie: totaal A+B+C (reguliere nazorgactiviteiten) bij rente van ")
                + perc(u.rente) + QStringLiteral(" en inflatie van ") + perc(u.inflatie) + QStringLiteral(": ")
                + bedrag(u.basis) + kCRLF + kCRLF);

    if (u.varieer == Varieer::Alternatief) {
        // One tab stop splits each amount from its share.
        rap.SelTabCount(1);
        rap.SelTabs(0, 8);
        for (const GevoeligheidRegel &r : u.regels) {
            rap.SelText(QStringLiteral("Bij rente van ") + perc(r.rente) + QStringLiteral(" en inflatie van ")
                        + perc(r.inflatie) + QStringLiteral(": ") + kCRLF + kCRLF);
            rap.SelText(QStringLiteral("doelvermogen\t% hoger dan uitgangssituatie") + kCRLF);
            rap.SelText(bedrag(r.doelvermogen) + QLatin1Char('\t') + percHoger(r.doelvermogen, u.basis) + kCRLF);
        }
        return;
    }

    const bool rente = u.varieer == Varieer::Rente;
    // Two tab stops make three columns: the varied value, the amount and the share.
    rap.SelTabCount(2);
    rap.SelTabs(0, 2);
    rap.SelTabs(1, 6);
    rap.SelText((rente ? QStringLiteral("rente") : QStringLiteral("inflatie"))
                + QStringLiteral("\tdoelvermogen\t% hoger dan uitgangssituatie") + kCRLF + kCRLF);
    // Each row's first column shows the value that was varied.
    for (const GevoeligheidRegel &r : u.regels)
        rap.SelText(perc(rente ? r.rente : r.inflatie) + QLatin1Char('\t') + bedrag(r.doelvermogen) + QLatin1Char('\t')
                    + percHoger(r.doelvermogen, u.basis) + kCRLF);
}

} // namespace reports
