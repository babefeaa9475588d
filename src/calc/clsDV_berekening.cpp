// clsDV: the net present value of every cost item, the totals and the
// capitalised general costs.

#include "calc/clsDV.h"

#include "calc/dv_values.h"
#include "calc/verify_ansich.h"

#include "records/field_read.h"

#include "platform/core/error.h"
#include "platform/text/format.h"
#include "platform/ui/dialogs.h"

#include <bit>
#include <cmath>
#include <limits>

namespace calc {

namespace {

// Computes the discounted present value of every cost item of a site, adds the counted ones into
// totals, and capitalises the yearly general costs. BerekenAlles drives a run: it checks the
// rates, sets the discount ratio and price factor, reads the cost items, and hands each one to
// berekenPost. berekenPost turns a row's options into years, a cost per occurrence and a
// frequency, and gets its discount factor from BerekenNCWfactor; telOp then adds the result into
// the totals. BerekenNCWfactor takes its powers from the cache kept by macht and stores finished
// interval walks. zelfdeGrondtal empties both whenever the discount ratio changes. After the
// items, zetRapEvalKosten and kapitaliseer fill in the general costs.
const QString kNvt = QStringLiteral("nvt");

bool isLeeg(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

float heelJaar(double x)
{
    return float(std::floor(x));
}

// A rate is usable only when it is finite and above -1. At exactly -1 (-100 %), 1 + rate is 0, and
// the ratio and price factor in BerekenAlles would divide by it or vanish.
bool geldigTarief(float tarief)
{
    return std::isfinite(tarief) && 1.0f + tarief > 0.0f;
}

// Exponents remembered: the half and whole years from -kMachtBereik to
// kMachtBereik, two slots a year.
constexpr int kMachtBereik = 1100;

} // namespace

// Refills both caches when they are still empty or were filled under another discount ratio: 4 *
// kMachtBereik + 1 NaN slots for the powers and no stored walks. Every cached figure depends on
// the ratio. The method is const because it touches only the caches.
void clsDV::zelfdeGrondtal() const
{
    if (m_machten.empty() || m_machtGrondtal != mdblKortingsfactor) {
        m_machten.assign(size_t(4 * kMachtBereik + 1), std::numeric_limits<double>::quiet_NaN());
        m_reeksen.clear();
        m_machtGrondtal = mdblKortingsfactor;
    }
}

// Returns the discount ratio raised to exponent. Whole and half exponents within ±kMachtBereik are
// kept at index 2*exponent + 2*kMachtBereik, so 2.5 lands in slot 2205 and -1100 in slot 0. Every
// other exponent, including 0.3 (0.6 truncates to 0 and differs) and NaN (the negated range test),
// goes straight to std::pow.
double clsDV::macht(double exponent) const
{
    const double d = mdblKortingsfactor;
    const double twee = exponent * 2.0;
    if (!(twee >= -2.0 * kMachtBereik && twee <= 2.0 * kMachtBereik))
        return std::pow(d, exponent);
    const int slot = int(twee);
    if (double(slot) != twee)
        return std::pow(d, exponent);
    zelfdeGrondtal();
    double &m = m_machten[size_t(slot + 2 * kMachtBereik)];
    if (std::isnan(m))
        m = std::pow(d, exponent);
    return m;
}

// Returns the discount factor for frequency option 1 (once), 2 (every year) or 3 (every intFreqX
// years). It writes the first and last year of outlay, or kNvt when there is none. Outlays are
// discounted to mid-year, hence the exponent t - 0.5. An unknown option returns 0 and leaves the
// years untouched.
float clsDV::BerekenNCWfactor(std::uint8_t bytOptieFreq, qint16 intFreqX, float &tStart, float tEind,
                              QVariant &jaarEerste, QVariant &jaarLaatste) const
{
    const double d = mdblKortingsfactor;
    float factor = 0;
    switch (bytOptieFreq) {
    case 1:
        jaarLaatste = QStringLiteral("-");
        // A start before mid-year 1 has no outlay, so the factor stays 0. With tStart 3, the year
        // is floor(3.5) = 3 and the factor is d^2.5.
        if (tStart < 0.5f) {
            jaarEerste = kNvt;
        } else {
            jaarEerste = heelJaar(double(tStart) + 0.5);
            factor = gecontroleerdeSingle(macht(double(tStart) - 0.5));
        }
        break;
    case 2: {
        // Moves the start forward by whole years until it is at least 0.5, so -1.2 becomes 0.8.
        // The caller sees the moved value through the reference.
        while (tStart < 0.5f)
            tStart = tStart + 1.0f;
        if (tEind < tStart) {
            jaarEerste = kNvt;
            jaarLaatste = kNvt;
            break;
        }
        jaarEerste = heelJaar(double(tStart) + 0.5);
        jaarLaatste = heelJaar(double(tEind) + 0.5);
        // The factor is the geometric sum d^(tStart-0.5) * (1 + d + ... + d^(n-1)) over n whole
        // years. tStart 1 and tEind 3 give n = 3 and d^0.5 * (1 - d^3) / (1 - d). A ratio of
        // exactly 1 would divide by zero, so each year then counts as 1.
        const float span = tEind - tStart + 1.0f;
        const int n = vb::CInt(std::floor(double(span)));
        if (d == 1.0)
            factor = float(n);
        else
            factor = gecontroleerdeSingle(macht(double(tStart) - 0.5) * (1.0 - macht(double(n))) / (1.0 - d));
        break;
    }
    case 3: {
        // An interval of 0 or less has been reported by the caller; it has
        // no outlays (and must not walk).
        if (tEind < 0.5f || intFreqX <= 0) {
            jaarEerste = kNvt;
            jaarLaatste = kNvt;
            break;
        }
        // The walk depends on nothing else: one with the same years and
        // interval, at the same ratio, gives the same figures.
        const bool nieuw = isLeeg(jaarEerste);
        const auto sleutel =
            std::make_tuple(std::bit_cast<std::uint32_t>(tStart), std::bit_cast<std::uint32_t>(tEind), intFreqX);
        if (nieuw) {
            zelfdeGrondtal();
            const auto it = m_reeksen.find(sleutel);
            if (it != m_reeksen.end()) {
                jaarEerste = it->second.jaarEerste;
                jaarLaatste = it->second.jaarLaatste;
                factor = it->second.factor;
                break;
            }
        }
        // Visits t = tStart, tStart + interval, ... up to tEind and adds d^(t - 0.5) for each
        // positive t. tStart 2, tEind 10 and interval 4 visit 2, 6 and 10. That gives first year
        // 2, last year 10 and factor d^1.5 + d^5.5 + d^9.5.
        const float stap = float(intFreqX);
        bool eersteGezet = !nieuw;
        bool gelopen = false;
        float laatsteT = 0;
        for (float t = tStart; t <= tEind; t = t + stap) {
            if (t > 0.0f) {
                if (!eersteGezet) {
                    jaarEerste = heelJaar(double(t));
                    eersteGezet = true;
                }
                factor = gecontroleerdeSingle(double(factor) + macht(double(t) - 0.5));
            }
            laatsteT = t;
            gelopen = true;
        }
        const float laatste = gelopen ? heelJaar(double(laatsteT)) : 0.0f; // no pass: counts as below 1
        // A last step below year 1 leaves no year to show, so both years become kNvt. The factor
        // keeps whatever the walk added.
        if (laatste < 1.0f) {
            jaarEerste = kNvt;
            jaarLaatste = kNvt;
        } else {
            jaarLaatste = laatste;
        }
        if (nieuw)
            m_reeksen.emplace(sleutel, Reeks{factor, jaarEerste, jaarLaatste});
        break;
    }
    default:
        break;
    }
    return factor;
}

// Works out one cost item: its years, its cost per occurrence, its value in r.item, its
// surcharges, and the codes telOp indexes by. r.telt is set only at the very end, after every code
// check. A combined item therefore returns before that point, is never totalled, and its NCW is 0.
// A non-positive frequency sets r.melding, but the item is still worked out.
clsDV::PostResultaat clsDV::berekenPost(const Kostenpost &rij, const QString &strAct) const
{
    PostResultaat r;
    ItemUitkomst &item = r.item;
    item.Act_ID = rij.waarde(Veld::idrAct_ID).toInt();
    if (rij.byte(Veld::bytCombineer) == 1) {
        item.NCW = 0;
        return r;
    }
    // The facility's name is only needed for a message or a surcharge.
    const auto strObject = [&rij] { return rij.tekst(Veld::strObject); };

    // Years.
    float &tStart = r.jaarEerste;
    float &tEind = r.jaarLaatste;
    switch (rij.byte(Veld::bytOptieStart)) {
    case 1:
        // The calendar year kaljaarAN is year 1.
        tStart = gecontroleerdeSingle(float(rij.int16(Veld::intStartabs)) - kaljaarAN + 1.0f);
        break;
    case 2:
        tStart = float(rij.int16(Veld::intStartrel));
        break;
    default:
        gooiOnbekendeCode(QStringLiteral("optie voor het startjaar"), rij.waarde(Veld::bytOptieStart), strObject(),
                          strAct);
    }
    // A duration counts from the start as it stands here, before the intStartBA shift below.
    // intEindBA 5 from start 1 ends in year 5.
    if (rij.byte(Veld::bytEindBA) == 1) {
        tEind = tStart + float(rij.int16(Veld::intEindBA)) - 1.0f;
    } else {
        switch (rij.byte(Veld::bytOptieEind)) {
        case 1:
            tEind = float(rij.int16(Veld::intEindabs)) - kaljaarAN + 1.0f;
            break;
        case 2:
            tEind = float(rij.int16(Veld::intEindrel));
            break;
        case 3:
            tEind = 1000.0f;
            break;
        default:
            gooiOnbekendeCode(QStringLiteral("optie voor het eindjaar"), rij.waarde(Veld::bytOptieEind), strObject(),
                              strAct);
        }
    }
    // Applied after the end is set, so only the start moves: start 1 with intStartBA 4 becomes 4.
    if (rij.byte(Veld::bytStartBA) == 1)
        tStart = tStart + float(rij.int16(Veld::intStartBA)) - 1.0f;

    // Cost per occurrence.
    float kostenPerKeer = 0;
    switch (rij.byte(Veld::bytOptieKosten)) {
    case 1:
        kostenPerKeer =
            gecontroleerdeSingle(rij.single(Veld::sngPercInvest) / 100.0f * rij.single(Veld::sngKostenInvest));
        break;
    case 2:
        kostenPerKeer = rij.single(Veld::sngKostenTotaal);
        break;
    case 3:
        kostenPerKeer = gecontroleerdeSingle(rij.single(Veld::sngAantal) * rij.single(Veld::sngKostenPE));
        break;
    default:
        gooiOnbekendeCode(QStringLiteral("optie voor de kosten"), rij.waarde(Veld::bytOptieKosten), strObject(),
                          strAct);
    }

    // Frequency.
    const std::uint8_t freq = rij.byte(Veld::bytOptieFreq);
    qint16 freqX = 0;
    switch (freq) {
    case 1:
        break;
    case 2:
    case 3: {
        if (rij.isNull(Veld::intfreqX))
            throw platform::Error(kErrInvalidUseOfNull, QStringLiteral("Invalid use of Null"),
                                  QStringLiteral("BerekenAlles"));
        freqX = rij.int16(Veld::intfreqX);
        // A non-positive count is reported, not thrown. Option 3 then yields factor 0 in
        // BerekenNCWfactor, and option 2 is forced to 0 below.
        if (freqX <= 0) {
            ui::MsgBox(QStringLiteral("Ongeldige frequentie (namelijk: ") + vb::CStr(freqX)
                           + QStringLiteral(") aangetroffen bij kostenpost '") + strAct + QStringLiteral("'. "),
                       ui::Buttons::OK, ui::Icon::Critical,
                       QStringLiteral("Berekening doelvermogen inrichting '") + mstrNaamStort + QStringLiteral("'"));
            r.melding = true;
        }
        break;
    }
    default:
        gooiOnbekendeCode(QStringLiteral("optie voor de frequentie"), rij.waarde(Veld::bytOptieFreq), strObject(),
                          strAct);
    }

    // Present value.
    float f = BerekenNCWfactor(freq, freqX, tStart, tEind, item.JaarEerste, item.JaarLaatste);
    // Option 2 multiplies the yearly factor by the times per year: 4 times a year at factor 10
    // gives 40.
    if (freq == 2)
        f = freqX > 0 ? gecontroleerdeSingle(f * float(freqX)) : 0.0f;
    const float X = gecontroleerdeSingle(f * msngPrijsfactor);
    item.NCWfactorX = X;
    item.NCW = gecontroleerdeSingle(kostenPerKeer * X);

    if (m_gediff) {
        const qint32 type = rij.byte(Veld::bytTypeVervangingsToeslag);
        if (type != 0) {
            AppendToeslagen(r.toeslagen, strObject(), strAct, type, kostenPerKeer, rij.waarde(Veld::sngAantal), X,
                            rij.waarde(Veld::sngVervangingsToeslagPerc), rij.byte(Veld::bytRubriek_REF), cl());
            for (const clsToeslag2008 &t : r.toeslagen)
                gecontroleerdeSingle(t.ToeslagWaardeNCW);
        }
    }

    // Where it counts.
    const int rubriek = rij.byte(Veld::bytRubriek_REF);
    const int cat = rij.byte(Veld::bytObjectCat_REF);
    const int isQOR = rij.byte(Veld::bytIsQOR);
    // telOp uses these codes as array indexes: rubriek 1 to 6, category 1 to 7, conformity 0 to 2.
    // Any other value goes to gooiOnbekendeCode before telt is set.
    if (rubriek < 1 || rubriek > 6)
        gooiOnbekendeCode(QStringLiteral("rubriek"), rij.waarde(Veld::bytRubriek_REF), strObject(), strAct);
    if (cat < 1 || cat > 7)
        gooiOnbekendeCode(QStringLiteral("objectcategorie"), rij.waarde(Veld::bytObjectCat_REF), strObject(), strAct);
    if (isQOR > 2)
        gooiOnbekendeCode(QStringLiteral("conformiteit"), rij.waarde(Veld::bytIsQOR), strObject(), strAct);
    r.telt = true;
    r.rubriek = std::uint8_t(rubriek);
    r.objectCat = std::uint8_t(cat);
    r.isQOR = std::uint8_t(isQOR);
    return r;
}

// Adds one counted item into the totals by rubriek, object category and conformity class, all
// indexed from 0. Rubriek 6 is left out of both ZonderOverig totals. The year fields are
// overwritten on every call, so after a run they hold those of the last counted item.
void clsDV::telOp(const PostResultaat &r)
{
    const float ncw = r.item.NCW;
    const size_t rubriek = r.rubriek - 1u, cat = r.objectCat - 1u, isQOR = r.isQOR;
    msngTotaalRubriek[rubriek] = gecontroleerdeSingle(msngTotaalRubriek[rubriek] + ncw);
    msngTotaalObjectCat[cat] = gecontroleerdeSingle(msngTotaalObjectCat[cat] + ncw);
    msngTotaalIsQOR[isQOR] = gecontroleerdeSingle(msngTotaalIsQOR[isQOR] + ncw);
    if (r.rubriek != 6) {
        msngTotaalObjectCatZonderOverig[cat] = msngTotaalObjectCatZonderOverig[cat] + ncw;
        msngTotaalIsQORZonderOverig[isQOR] = msngTotaalIsQORZonderOverig[isQOR] + ncw;
    }
    mcolToeslagen2008.insert(mcolToeslagen2008.end(), r.toeslagen.begin(), r.toeslagen.end());
    NazJaarEersteUitgave = r.jaarEerste;
    NazJaarLaatsteUitgave = r.jaarLaatste;
}

// Sets the yearly reporting/evaluation cost and its explanation from bytOptieRapEval. Option 0
// means not set: the cost is 0, a warning is shown, and ok becomes false while the run goes on.
// Option 2 is the checklist minimum plus the hectares above 10 times the rate per hectare, so 25
// ha adds 15 x rate. An unknown option leaves both fields as they were.
void clsDV::zetRapEvalKosten(bool &ok)
{
    const QString euro = QStringLiteral("€ #,##0");
    switch (bytOptieRapEval) {
    case 0:
        sngRapEvalKostenPerJaar = 0;
        rapRapEvalKostenCalculatie = QStringLiteral("?");
        ui::MsgBox(QStringLiteral("De kosten voor rapportage/evaluatie zijn niet correct ingesteld. Controleer uw "
                                  "invoer via menu 'Invoer' -> 'Toeslagen nazorgfase', tabblad 'Algemene "
                                  "nazorgkosten'."),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Algemene toeslag rapportage/evaluatie"));
        ok = false;
        break;
    case 1:
        sngRapEvalKostenPerJaar = sngRapEvalMin;
        rapRapEvalKostenCalculatie = vb::Format(sngRapEvalKostenPerJaar, euro);
        break;
    case 2: {
        const float clMin = cl().sngRapEvalMin();
        const float ha = sngNazorgOpp - 10.0f;
        sngRapEvalKostenPerJaar = gecontroleerdeSingle(clMin + ha * sngRapEvalPerHa);
        rapRapEvalKostenCalculatie = vb::Format(clMin, euro) + QStringLiteral(" + ") + vb::CStr(ha)
                                     + QStringLiteral(" x ") + vb::Format(sngRapEvalPerHa, euro) + QStringLiteral(" = ")
                                     + vb::Format(sngRapEvalKostenPerJaar, euro);
        break;
    }
    case 3:
        sngRapEvalKostenPerJaar = sngRapEvalMax;
        rapRapEvalKostenCalculatie = vb::Format(sngRapEvalKostenPerJaar, euro);
        break;
    default:
        break;
    }
}

// Capitalises each yearly general cost as one payment every year from year 1 to year 1000, at the
// run's ratio and price factor. The lambda gives each call a fresh tStart, since BerekenNCWfactor
// may move it.
void clsDV::kapitaliseer()
{
    // Once a year from year 1 to year 1000, computed afresh for each product.
    const auto F = [this] {
        float tStart = 1.0f;
        QVariant eerste, laatste;
        return BerekenNCWfactor(2, 0, tStart, 1000.0f, eerste, laatste);
    };
    sngRapEvalKostenKAP = gecontroleerdeSingle(F() * sngRapEvalKostenPerJaar * msngPrijsfactor);
    sngCommunicatieKostenKAP = gecontroleerdeSingle(F() * sngCommunicatieKostenPerJaar * msngPrijsfactor);
    sngAppKostenBasisKAP = gecontroleerdeSingle(F() * sngAppKostenBasisPerJaar * msngPrijsfactor);
    sngAppKostenTotaalKAP = gecontroleerdeSingle(AppKostenVariabelKAP() + sngAppKostenBasisKAP);
}

// Runs the whole calculation and returns false when the run broke off or any item or general cost
// was reported. Totals, results and surcharges are cleared first, so a run never builds on an
// earlier one. Errors thrown while working out items are caught and shown with the name of the
// current item.
bool clsDV::BerekenAlles()
{
    bool ok = true;
    msngTotaalRubriek.fill(0);
    msngTotaalObjectCat.fill(0);
    msngTotaalIsQOR.fill(0);
    msngTotaalObjectCatZonderOverig.fill(0);
    msngTotaalIsQORZonderOverig.fill(0);
    m_items.clear();
    m_itemIndex.clear();
    lngAantalRecords = 0;
    // The surcharge records belong to one run: a second run on the same
    // binding must not count them twice.
    mcolToeslagen2008.clear();
    sngRapEvalKostenKAP = sngCommunicatieKostenKAP = sngAppKostenBasisKAP = sngAppKostenTotaalKAP = 0;

    const QString titelAfgebroken =
        QStringLiteral("Doelvermogenberekening inrichting '") + mstrNaamStort + QStringLiteral("' afgebroken");

    // The rows that VerifyBeforeBerekening2 has just checked, else read
    // below; either way once per run, and never kept for another. The
    // report view may be made of those of a run that went through
    // (rijenBerekening).
    struct Sluit {
        Kostenposten &posten;
        ~Sluit() { posten.sluit(); }
    } sluit{m_kostenposten};
    // Closed up front so that a run that breaks off leaves no rows for
    // rapOpenActRecordsetVanBerekening to reuse.
    m_rijenBerekend.Close();
    QString huidigePost;
    try {
        cl(); // bound to a site
        // A rate of -100 % or less, or one that is no finite number, leaves
        // no discount ratio or price factor.
        if (!geldigTarief(msngRente) || !geldigTarief(msngInflatie)) {
            ui::MsgBox(QStringLiteral("Ongeldige rente (") + vb::Format(msngRente, QStringLiteral("0.00%"))
                           + QStringLiteral(") en/of inflatie (") + vb::Format(msngInflatie, QStringLiteral("0.00%"))
                           + QStringLiteral("): bij -100% of lager kan de contante waarde niet berekend worden.")
                           + QStringLiteral("\r\n") + QStringLiteral("Pas rente- en/of inflatiepercentages aan."),
                       ui::Buttons::OK, ui::Icon::Exclamation, titelAfgebroken);
            return false;
        }

        // Inflation of 2 % and interest of 4 % give a yearly ratio of 1.02 / 1.04, about 0.981.
        mdblKortingsfactor = (1.0 + double(msngInflatie)) / (1.0 + double(msngRente));
        msngPrijsfactor =
            gecontroleerdeSingle(std::pow(double(1.0f + msngInflatie), double(kaljaarAN - float(kaljaarPP))));

        m_gediff = cl().GebruikGedifferentieerdeToeslagB();
        if (!m_kostenposten.isIngelezen())
            m_kostenposten.leesIn(mconData, mlngStort_ID);
        lngAantalRecords = m_kostenposten.size();
        // Sized to the rows, so m_items holds one result per row in row order, counted or not.
        m_items.resize(size_t(lngAantalRecords));
        for (qint32 i = 0; i < lngAantalRecords; ++i) {
            const Kostenpost &post = m_kostenposten[i];
            huidigePost = post.tekst(Veld::strAct); // for the message of an error
            PostResultaat r = berekenPost(post, huidigePost);
            if (r.melding)
                ok = false;
            if (r.telt)
                telOp(r);
            m_items[size_t(i)] = std::move(r.item);
        }
        // Cloned before the rows are closed. This is reached only when every item was worked out
        // without an exception.
        m_rijenBerekend = m_kostenposten.recordset().Clone();
        m_kostenposten.sluit();
        huidigePost = QStringLiteral("algemene kosten");
        zetRapEvalKosten(ok);
        kapitaliseer();
    } catch (const platform::Error &e) {
        if (e.number() == kErrOverflow) {
            ui::MsgBox(QStringLiteral("Overloop bij berekening van de contante waarde voor kostenpost '") + huidigePost
                           + QStringLiteral("'. ") + QStringLiteral("\r\n")
                           + QStringLiteral("Pas rente- en/of inflatiepercentages aan of controleer de gegevens van "
                                            "deze post"),
                       ui::Buttons::OK, ui::Icon::Exclamation, titelAfgebroken);
        } else {
            ui::MsgBox(e.description(), ui::Buttons::OK, ui::Icon::Critical,
                       QStringLiteral("Fout bij berekening: ") + QString::number(e.number()) + QStringLiteral(" '")
                           + mstrNaamStort + QStringLiteral("'"));
        }
        return false;
    }
    return ok;
}

} // namespace calc
