/*
 * Builds a spread of report fixture sites on top of the demo site, then lists the reports to write
 * of them. The RenderSites constructor does all its inserts inside one transaction on `con`. It
 * adds the Lang, Depot and Groot sites by hand, one sweep site per kVeeg row through veegSite, the
 * amount sites and the two page-end sites. postKosten turns an item's number into its cost fields,
 * and veegPost and the Groot loop add rubric, conformity and name variations on top. renderReports
 * reads the site ids and `veeg` entries the constructor stored, and writeReport hands each entry's
 * parts to the input-data or target-fund writer by its optRapSort.
 */
#include "render_sites.h"

#include "report_render.h"

#include "platform/db/recordset.h"

#include <algorithm>
#include <utility>

namespace reporttest {

namespace {

using calctest::Fields;
using calctest::ownItem;

// The general data with every text as long as its column holds.
Fields longSiteFields(const QString &naam, int type, int cl, int bedrijf)
{
    // Every free text goes through filled() with its column's width, so each is exactly that long
    // and ends in a letter or digit. The numbers are fixed; only the name, the type, the CL
    // reference and the company-bound flag come from the caller.
    return {
        {"strStortNaam", naam},
        {"intStortType", type},
        {"strRIVMnr", filled(QStringLiteral("RIVM-nummer 20-117-B registratie stortplaatsen"), 50)},
        {"bytProv_REF", 70},
        {"memVestigingsadres",
         filled(QStringLiteral("Vestigingslocatie aan de Noorderringweg ter hoogte van kilometerpaal 12, "
                               "ingang via de Westelijke Havenweg, 1234 AB Overstortdam, gemeente "
                               "Westerkwartier,"),
                255)},
        {"strVergNaam", filled(QStringLiteral("Afvalverwerking en Nazorgmaatschappij Noordelijke Provincies"), 100)},
        {"strVergPostAdres", filled(QStringLiteral("Postbus 12345, afdeling Nazorg en Stortbeheer, t.a.v. de "
                                                   "directie, Koningin Wilhelminalaan 100, 9700 AB Groningen,"),
                                    255)},
        {"strVergContPers", filled(QStringLiteral("mevrouw drs. ing. A.B.C. van der Westerhuizen-Oosterbroek"), 100)},
        {"strVergTel", filled(QStringLiteral("+31 (0)50 123 45 67 toestel 1234 of 06 12 34 56 78"), 50)},
        {"strVergFax", filled(QStringLiteral("+31 (0)50 123 45 68 ter attentie van de afdeling"), 50)},
        {"strVergEmail", filled(QStringLiteral("nazorg.stortbeheer.westerkwartier@"
                                               "afvalverwerking-nazorgmaatschappij-noordelijke-provincies.nl"),
                                100)},
        {"strInvNaam",
         filled(QStringLiteral("Ingenieursbureau voor Bodem, Water en Nazorg Noord-Nederland B.V."), 100)},
        {"strInvPostAdres", filled(QStringLiteral("Postbus 67890, afdeling Milieu en Nazorgplanning, t.a.v. "
                                                  "de projectleider, Stationsweg 1, 8000 AA Zwolle,"),
                                   255)},
        {"strInvContPers", filled(QStringLiteral("de heer ir. C.D.E. Lange-van den Berghuizen van Dijk"), 100)},
        {"strInvTel", filled(QStringLiteral("+31 (0)38 765 43 21 toestel 4321 of 06 87 65 43 21"), 50)},
        {"strInvFax", filled(QStringLiteral("+31 (0)38 765 43 22 ter attentie van de afdeling"), 50)},
        {"strInvEmail",
         filled(QStringLiteral("projectleiding.nazorgplanning@ingenieursbureau-bodem-water-nazorg-noord.nl"), 100)},
        {"sngRentePerc", 4.25},
        {"sngInflPerc", 1.95},
        {"dtmAanvangNazorg", QStringLiteral("2031-07-16 00:00:00")},
        {"intJaarPrijsPeil", 2002},
        {"bytBedrijfsGebonden", bedrijf},
        {"bytObjectGebonden", 1},
        {"sngNazorgOpp", 123.45},
        {"sngAlgAppKostenBasis", 17500.0},
        {"sngAppKostenPerc", 3.0},
        {"bytRapEval", 2},
        {"sngRapEvalMin", 3500.0},
        {"sngRapEvalPerHa", 225.0},
        {"sngRapEvalMax", 9000.0},
        {"sngAlgCommunicatieKosten", 4999.0},
        {"sngOnvoorzien", 10.0},
        {"sngOntwerpdirectie", 12.0},
        {"sngAlgRisicoBedrag", 12345678.0},
        {"intCL_REF", cl}};
}

// A cost item with the largest costs of its kind: a quantity of seven
// digits at a price with cents, or a share of a nine-digit investment.
Fields largeItem(const QString &naam, int kind, const Fields &changes = {})
{
    // The kind picks the cost shape by bytOptieKosten: kind 1 a quantity times a unit price
    // (1234567 × 810), kind 2 a share of an investment (1.25% of 987654321), any other kind a
    // fixed total.
    Fields f;
    switch (kind) {
    case 1:
        f = {{"bytOptieKosten", 3},
             {"sngAantal", 1234567.0},
             {"sngKostenPE", 810.0},
             {"strEenheid", QStringLiteral("monster")}};
        break;
    case 2:
        f = {{"bytOptieKosten", 1}, {"sngPercInvest", 1.25}, {"sngKostenInvest", 987654321.0}};
        break;
    default:
        f = {{"bytOptieKosten", 2}, {"sngKostenTotaal", 9876543.21}};
        break;
    }
    // The shape and the caller's `changes` go through testsupport::merged before the item is
    // built; the Peilbuizen item below passes a quantity and a price that the kind-1 shape also
    // sets.
    return calctest::ownItem(naam, testsupport::merged(f, changes));
}

// Fields in VeegSoort's order. veeg-voorzieningen has 150 items under 150 facilities with 1 in the
// first, so veegSite puts one item under each facility.
constexpr VeegSoort kVeeg[] = {
    {"veeg-5", 5, 2, 3, 0, 2, true, false, false, 1},
    {"veeg-24", 24, 4, 12, 3, 1, false, true, false, 1},
    {"veeg-57", 57, 3, 40, 0, 2, true, false, false, 2},
    {"veeg-90", 90, 1, 90, 0, 2, true, true, false, 3},
    {"veeg-133", 133, 9, 60, 7, 3, true, true, false, 1},
    {"veeg-260", 260, 14, 90, 0, 1, false, true, false, 2},
    {"veeg-420", 420, 40, 90, 9, 2, true, true, false, 3},
    {"veeg-depot-70", 70, 6, 30, 4, 2, false, false, true, 1},
    {"veeg-voorzieningen", 150, 150, 1, 0, 2, true, false, false, 1},
};

// The general data of a sweep site: ordinary texts, the address over the
// lines asked for.
Fields veegSiteFields(const QString &naam, const VeegSoort &v)
{
    // A depot gets type 2, CL reference 12 and the company-bound flag; any other sweep site gets
    // type 1, CL 1 and no flag. The long texts set here are shortened below.
    Fields f = longSiteFields(naam, v.depot ? 2 : 1, v.depot ? 12 : 1, v.depot ? 1 : 0);
    // The registration, phone and fax fields get one short ordinary value in place of their filled
    // widths.
    for (const char *veld : {"strRIVMnr", "strVergTel", "strVergFax", "strInvTel", "strInvFax"})
        f[QLatin1String(veld)] = QStringLiteral("050 123 45 67");
    f["strVergNaam"] = QStringLiteral("Afvalzorg Noord B.V.");
    f["strVergPostAdres"] = QStringLiteral("Postbus 12, 9700 AA Groningen");
    f["strVergContPers"] = QStringLiteral("A. de Vries");
    f["strVergEmail"] = QStringLiteral("nazorg@afvalzorg.nl");
    f["strInvNaam"] = QStringLiteral("Ingenieursbureau Bodem B.V.");
    f["strInvPostAdres"] = QStringLiteral("Stationsweg 1, 8000 AA Zwolle");
    f["strInvContPers"] = QStringLiteral("C. Jansen");
    f["strInvEmail"] = QStringLiteral("projecten@bodem.nl");
    // About 70 characters fill a line of the address's column.
    f["memVestigingsadres"] = filled(QStringLiteral("Noorderringweg ter hoogte van kilometerpaal 12, ingang via de "
                                                    "Westelijke Havenweg, 1234 AB Overstortdam,"),
                                     70 * v.adresRegels - 20);
    // The address set above is 20 characters short of its full lines: 50 characters for 1 line,
    // 120 for 2, 190 for 3.
    return f;
}

// The rubric, frequency and costs of generated item k: each kind of cost
// in turn (a quantity growing by `aantalStap` an item, a share of an
// investment, a total), a yearly item ending some years in.
Fields postKosten(int k, int rubriek, int optieFreq, int aantalStap)
{
    // intFreqX cycles from 1 to 9 with k, and k % 3 below picks the kind of cost, so consecutive
    // items rotate between quantity, share and total.
    Fields x = {{"bytRubriek_REF", rubriek}, {"bytOptieFreq", optieFreq}, {"intFreqX", 1 + k % 9}};
    // Quantity kind, e.g. k=6 with step 13: 10 + 78 = 88 units at 2.5 + 6 = 8.5 each, unit "stuk"
    // because 6 is even.
    if (k % 3 == 0) {
        x["bytOptieKosten"] = 3;
        x["sngAantal"] = double(10 + aantalStap * k);
        x["sngKostenPE"] = 2.5 + k % 40;
        x["strEenheid"] = k % 2 ? QStringLiteral("m2") : QStringLiteral("stuk");
    } else if (k % 3 == 1) {
        x["bytOptieKosten"] = 1;
        x["sngPercInvest"] = 1.5;
        x["sngKostenInvest"] = 1000.0 * (k + 1);
    } else {
        x["sngKostenTotaal"] = 10.0 * (k + 3);
    }
    // Only frequency option 1 gets an end option. Its end and start offsets are both 1 + k % 20,
    // e.g. 6 for k=5.
    if (optieFreq == 1) {
        x["bytOptieEind"] = 2;
        x["intEindRel"] = 1 + k % 20;
        x["intStartRel"] = 1 + k % 20;
    }
    return x;
}

// Item k of a sweep site: every rubric (6 only where asked), conformity
// class and kind of cost in turn.
Fields veegPost(const VeegSoort &v, int k, const QString &voorziening)
{
    // The rubric cycles 1 to 5, or 1 to 6 with v.overig. The frequency option moves every five
    // items through 1, 2, 3, e.g. k=7 gives 1 + (7/5) % 3 = 2.
    const int rubriek = 1 + k % (v.overig ? 6 : 5);
    Fields x = postKosten(k, rubriek, 1 + (k / 5) % 3, 13);
    // Only depot items in rubric 5 get the surcharge, its type alternating between 1 and 2 with k.
    if (v.depot && rubriek == 5) {
        // A replacement in a depot bears a surcharge of its own.
        x["bytTypeVervangingsToeslag"] = 1 + k % 2;
        x["sngVervangingsToeslagPerc"] = 15.0;
    }
    // Non-depot items, except every fourth, get bytIsQOR alternating 1 and 2 and lngClitem_REF
    // cycling from 1 to 28; depot items get neither.
    if (!v.depot && k % 4 != 0) {
        x["bytIsQOR"] = 1 + k % 2;
        x["lngClitem_REF"] = 1 + k % 28;
    }
    QString naam = QStringLiteral("Post %1 van %2").arg(k + 1).arg(voorziening);
    // v.lang is tested first, so lang 0 turns the long texts off and k % 0 is never evaluated.
    // Otherwise items 0, lang, 2·lang, … get a 255-character name, reference and remark.
    if (v.lang && k % v.lang == 0) {
        naam = filled(QStringLiteral("Onderhoud en herstel van het hekwerk, de poorten, de slagbomen en de "
                                     "verlichting langs de toegangsweg, post %1")
                          .arg(k + 1),
                      255);
        x["strNazorgplanRef"] = filled(QStringLiteral("Nazorgplan 2019, hoofdstuk 4.2, bijlage C, tabel 7"), 255);
        x["strOpm"] = filled(QStringLiteral("Raming van de beheerder op basis van de aanbesteding van 2018"), 255);
    } else if (k % 10 == 0) {
        naam += QStringLiteral(", inclusief de bijkomende werkzaamheden en het afvoeren van materiaal");
    }
    return ownItem(naam, x);
}

} // namespace

// Repeats `words` and a space until the text reaches `width`, cuts it to exactly `width`, then
// turns any trailing characters that are not letters or digits into 'x'. For example filled("ab",
// 3) builds "ab ab ", cuts it to "ab " and ends as "abx". A width of 0 or less gives an empty
// string.
QString filled(const QString &words, int width)
{
    QString t;
    while (t.size() < width)
        t += words + QLatin1Char(' ');
    t.truncate(width);
    while (!t.isEmpty() && !t.back().isLetterOrNumber())
        t.back() = QLatin1Char('x');
    return t;
}

RenderSites::RenderSites()
{
    // Committed only at the end of the constructor, so every site below is inserted in this one
    // transaction.
    con.BeginTrans();

    // Lang: long texts everywhere, and the largest costs.
    lang = site(longSiteFields(filled(QStringLiteral("Stortplaats De Lange Afvalberg Noordzijde"), 50), 1, 1, 0));
    // Three facilities in categories 1 to 3; the first has a name filled to 100 characters.
    const qint32 lTerrein =
        facility(lang, 1, filled(QStringLiteral("Terrein, omheining, toegangswegen en parkeerterrein"), 100));
    const qint32 lBoven = facility(lang, 2, QStringLiteral("Bovenafdichting compartimenten 1 tot en met 4"));
    const qint32 lPeil = facility(lang, 3, QStringLiteral("Peilbuizen"));
    const QString lange = filled(QStringLiteral("Onderhoud en herstel van het hekwerk, de poorten, de slagbomen en de "
                                                "verlichting langs de toegangsweg en het parkeerterrein"),
                                 255);
    const QString verwijzing = filled(QStringLiteral("Nazorgplan 2019, hoofdstuk 4.2, bijlage C, tabel 7"), 255);
    const QString opmerking =
        filled(QStringLiteral("Raming van de beheerder op basis van de aanbesteding van 2018"), 255);
    // An item with its name, reference and remark at full width and no cost fields of its own.
    item(lang, lTerrein,
         ownItem(lange,
                 {{"strNazorgplanRef", verwijzing}, {"strOpm", opmerking}, {"bytOptieFreq", 3}, {"intFreqX", 4}}));
    item(lang, lTerrein,
         largeItem(QStringLiteral("Vervangen verharding toegangsweg"), 3,
                   {{"bytRubriek_REF", 5}, {"intStartRel", 20}, {"bytOptieFreq", 3}, {"intFreqX", 50}}));
    // The largest quantity item, with an absolute start, the BA start fields, frequency option 3
    // and interval 75, plus the full-width reference and remark.
    item(lang, lBoven,
         largeItem(QStringLiteral("Vervangen afdeklaag"), 1,
                   {{"bytRubriek_REF", 5},
                    {"bytOptieStart", 1},
                    {"intStartAbs", 2035},
                    {"bytStartBA", 1},
                    {"intStartBA", 65},
                    {"bytOptieFreq", 3},
                    {"intFreqX", 75},
                    {"strNazorgplanRef", verwijzing},
                    {"strOpm", opmerking}}));
    item(lang, lBoven,
         largeItem(QStringLiteral("Herstel bovenafdichting"), 2, {{"bytOptieFreq", 3}, {"intFreqX", 25}}));
    item(lang, lBoven,
         ownItem(filled(QStringLiteral("Maaien en afvoeren van het maaisel van de bovenafdichting"), 120),
                 {{"bytRubriek_REF", 1}, {"intFreqX", 2}}));
    // 9999999 × 0.25: a seven-digit quantity at a price with cents.
    item(lang, lPeil,
         largeItem(QStringLiteral("Controlemetingen grondwater"), 1,
                   {{"bytRubriek_REF", 2}, {"sngAantal", 9999999.0}, {"sngKostenPE", 0.25}}));
    // Twelve forecast years, each valued 1234 plus the year modulo 5.
    for (int jaar = 2020; jaar <= 2031; ++jaar)
        forecast(lang, jaar, 1234 + jaar % 5);

    // Depot: the same long general data, company-bound, no forecast.
    depot = site(longSiteFields(filled(QStringLiteral("Baggerdepot De Slufter Oostelijke Uitbreiding"), 50), 2, 12, 1));
    // The depot's ring dike carries a plain item and a rubric-5 item with a replacement surcharge.
    const qint32 dDijk = facility(depot, 1, QStringLiteral("Ringdijk"));
    item(depot, dDijk, ownItem(QStringLiteral("Maaien ringdijk"), {{"bytRubriek_REF", 1}, {"intFreqX", 2}}));
    item(depot, dDijk,
         largeItem(QStringLiteral("Ophogen ringdijk"), 1,
                   {{"bytRubriek_REF", 5},
                    {"sngAantal", 480000.0},
                    {"sngKostenPE", 8.1},
                    {"strEenheid", QStringLiteral("m3")},
                    {"bytOptieFreq", 3},
                    {"intFreqX", 30},
                    {"bytTypeVervangingsToeslag", 2},
                    {"sngVervangingsToeslagPerc", 15.0}}));
    // A third facility is made inline and gets one plain item.
    item(depot, facility(depot, 3, QStringLiteral("Peilbuizen")),
         ownItem(QStringLiteral("Controlemetingen grondwater"), {{"bytRubriek_REF", 2}}));

    // Groot: 343 items under 7 facilities in each of the 7 categories.
    groot = site(longSiteFields(QStringLiteral("Stortplaats Grootschalig"), 1, 1, 0));
    const QString soorten[] = {QStringLiteral("Onderhoud"), QStringLiteral("Controle"),  QStringLiteral("Inspectie"),
                               QStringLiteral("Herstel"),   QStringLiteral("Vervangen"), QStringLiteral("Afvoeren")};
    const QString objecten[] = {QStringLiteral("Terrein"),  QStringLiteral("Afdekking"), QStringLiteral("Peilbuizen"),
                                QStringLiteral("Drainage"), QStringLiteral("Gasputten"), QStringLiteral("Pompen"),
                                QStringLiteral("Diverse")};
    // k numbers the items across the whole site, 0 to 342, so the variations below follow an
    // item's place in the site, not in its facility.
    int k = 0;
    for (int cat = 1; cat <= 7; ++cat) {
        for (int v = 1; v <= 7; ++v) {
            // Facility names are the category's object and v in two digits, e.g. "Peilbuizen 03".
            const qint32 f =
                facility(groot, cat, objecten[cat - 1] + QStringLiteral(" %1").arg(v, 2, 10, QLatin1Char('0')));
            for (int i = 1; i <= 7; ++i, ++k) {
                // The rubric cycles 1 to 6, so rubric 6 is always in use here; the frequency
                // option moves every six items, and the quantity step is 7.
                Fields x = postKosten(k, 1 + k % 6, 1 + (k / 6) % 3, 7);
                if (k % 4 != 0) {
                    x["bytIsQOR"] = 1 + k % 2;
                    x["lngClitem_REF"] = 1 + k % 28;
                }
                // Every eleventh item gets an absolute start year that steps with k % 40.
                if (k % 11 == 0) {
                    x["bytOptieStart"] = 1;
                    x["intStartAbs"] = 2030 + k % 40;
                }
                // The kind of work by k % 6, the object in lower case and the item's number within
                // its facility: k=51 in category 2 gives "Herstel afdekking onderdeel 3".
                QString naam = soorten[size_t(k % 6)] + QLatin1Char(' ') + objecten[cat - 1].toLower()
                               + QStringLiteral(" onderdeel %1").arg(i);
                if (k % 10 == 0)
                    naam += QStringLiteral(", inclusief de bijkomende werkzaamheden en het afvoeren van materiaal");
                item(groot, f, ownItem(naam, x));
            }
        }
    }
    // Thirty forecast years, values stepping by 7 with the year modulo 11.
    for (int jaar = 2015; jaar <= 2044; ++jaar)
        forecast(groot, jaar, 300 + 7 * (jaar % 11));

    // Each kVeeg row becomes a site and a `veeg` entry, which keeps the row's forecast flag and
    // division count for renderReports.
    for (const VeegSoort &v : kVeeg)
        veeg.push_back({QLatin1String(v.naam), veegSite(v), v.prognose, v.divisies});

    // Amounts of ten digits (a target fund above a thousand million), of
    // twelve (the largest the tables are made for: below a thousand
    // billion), a negative one, and beyond: yearly items for ever, which
    // count some 77 times their yearly costs at this site's rates.
    const std::pair<VeegSoort, std::vector<std::pair<int, double>>> bedragen[] = {
        {{"veeg-miljard", 12, 3, 6, 0, 2, true, false, false, 3}, {{1, 8.0e6}, {5, 5.0e6}}},
        {{"veeg-grootst", 12, 3, 6, 0, 2, true, true, false, 3}, {{1, 5.0e9}, {4, 4.0e9}, {5, 1.5e9}, {2, -2.0e9}}},
        {{"veeg-buiten-bereik", 8, 2, 4, 0, 1, false, false, false, 1}, {{1, 1.0e13}}},
    };
    // Each amount site is a plain sweep site plus one facility holding one total-cost item per
    // listed pair of rubric and amount.
    for (const auto &[v, posten] : bedragen) {
        const qint32 s = veegSite(v);
        const qint32 f = facility(s, 2, QStringLiteral("Bovenafdichting en ontwatering"));
        for (const auto &[rubriek, kosten] : posten)
            item(s, f,
                 ownItem(QStringLiteral("Beheer, rubriek %1").arg(rubriek),
                         {{"bytRubriek_REF", rubriek}, {"sngKostenTotaal", kosten}}));
        // Added to `veeg` here, since veegSite does not add its sites there.
        veeg.push_back({QLatin1String(v.naam), s, v.prognose, v.divisies});
    }

    // Tables that end in the last line of a page: the sizes were found by
    // writing the sweep's sites of every size until a table's last row
    // landed there. What closes such a table must take no page of its own.
    voet40 = veegSite({"voet-40", 40, 2, 39, 0, 2, false, false, false, 1});
    voet24 = veegSite({"voet-24", 24, 2, 23, 0, 2, false, false, false, 1});

    con.CommitTrans();
}

qint32 RenderSites::veegSite(const VeegSoort &v)
{
    const QString naam = QLatin1String(v.naam);
    const qint32 s = site(veegSiteFields(naam, v));
    std::vector<std::pair<qint32, QString>> fs;
    for (int f = 0; f < v.voorzieningen; ++f) {
        // Facilities 5, 10, … (index 4, 9, …) get a 100-character name; the rest get their number
        // padded to three digits, e.g. "Voorziening 007".
        const QString fn = f % 5 == 4 ? filled(QStringLiteral("Voorziening %1 met een naam die de hele breedte van "
                                                              "haar veld vult, terrein en omheining")
                                                   .arg(f + 1),
                                               100)
                                      : QStringLiteral("Voorziening %1").arg(f + 1, 3, 10, QLatin1Char('0'));
        // Categories cycle from 1 to 7. Each id is kept with its name so that veegPost can name
        // items after their facility.
        fs.push_back({facility(s, 1 + f % 7, fn), fn});
    }
    for (int k = 0; k < v.posten; ++k) {
        // The first `grootste` items go under facility 0, and the rest cycle over facilities 1 to
        // voorzieningen−1. For veeg-24 (4 facilities, 12 largest), item 12 goes under facility 1,
        // item 14 under 3 and item 15 under 1 again. std::max keeps the modulus at least 1 when
        // there is a single facility.
        const size_t f = k < v.grootste ? 0 : size_t(1 + (k - v.grootste) % std::max(1, v.voorzieningen - 1));
        // std::min keeps the index inside `fs`. With a single facility, f is 1 and falls back to
        // 0; this needs voorzieningen of at least 1.
        const auto &[fid, fn] = fs[std::min(f, fs.size() - 1)];
        item(s, fid, veegPost(v, k, fn));
    }
    // The forecast spans 3 + posten % 17 years: veeg-24 gives 3 + 7 = 10.
    if (v.prognose)
        for (int jaar = 2020; jaar < 2020 + 3 + v.posten % 17; ++jaar)
            forecast(s, jaar, 100 + 3 * (jaar % 13));
    return s;
}

QStringList RenderSites::voorzieningen(qint32 site)
{
    db::Recordset rs;
    // Reads strObject from every tblInrichting row of the site, in the order the query returns
    // them.
    rs.Open(QStringLiteral("SELECT strObject FROM tblInrichting WHERE lngStort_REF = ?"), con, db::LockType::ReadOnly,
            {site});
    QStringList namen;
    for (; !rs.EOF_(); rs.MoveNext())
        namen << rs.Fields(QStringLiteral("strObject")).Value().toString();
    return namen;
}

std::vector<RenderReport> renderReports(const RenderSites &s)
{
    std::vector<RenderReport> r;
    // The demo site is written in each of the three divisions; the other named sites in one each.
    const std::pair<int, const char *> divisions[] = {{1, "voorziening"}, {2, "rubriek"}, {3, "conformiteit"}};
    for (const auto &[optie, naam] : divisions)
        r.push_back({QStringLiteral("doelvermogen-%1").arg(QLatin1String(naam)), s.demo, optie});
    r.push_back({QStringLiteral("groot-doelvermogen"), s.groot, 2});
    r.push_back({QStringLiteral("doelvermogen-eigen-posten"), s.eigen, 3});
    r.push_back({QStringLiteral("lang-doelvermogen"), s.lang, 1});
    // The depot, being company-bound, is written without the levy.
    r.push_back({QStringLiteral("depot-doelvermogen"), s.depot, 2, false});
    r.push_back({QStringLiteral("gamma-doelvermogen"), s.gamma, 3});
    r.push_back({QStringLiteral("invoer"), s.demo, 0});
    r.push_back({QStringLiteral("eigen-posten-invoer"), s.eigen, 0});
    r.push_back({QStringLiteral("lang-invoer"), s.lang, 0});
    r.push_back({QStringLiteral("depot-invoer"), s.depot, 0});
    r.push_back({QStringLiteral("groot-invoer"), s.groot, 0});
    // The tables that end in a page's last line: alone, so that what
    // closes the table closes the document, and followed by the unused
    // checklist items, so that it carries the section break.
    for (const bool vervolg : {false, true}) {
        const QString achter = vervolg ? QStringLiteral("-vervolg") : QString();
        // The trailing flags are heffing, voorblad, nietGeselecteerd and, for c, voorzieningen.
        // nietGeselecteerd equals `vervolg`, so the unused checklist items follow the table only
        // in the -vervolg files.
        RenderReport a{QStringLiteral("voet-40-doelvermogen-1") + achter, s.voet40, 1, false, false, vervolg};
        RenderReport b{QStringLiteral("voet-24-doelvermogen-2") + achter, s.voet24, 2, false, false, vervolg};
        RenderReport c{QStringLiteral("voet-24-invoer") + achter, s.voet24, 0, false, false, vervolg, false};
        r.insert(r.end(), {a, b, c});
    }
    // The sweep: the parts left out in turn.
    int n = 0;
    for (const RenderSites::Veeg &v : s.veeg) {
        for (int d = 0; d < v.divisies; ++d, ++n) {
            // Division 1 + (n + d) % 3. Both counters step together, so veeg-57's two reports (n 2
            // and 3) get divisions 3 and 2.
            RenderReport t{v.naam + QStringLiteral("-doelvermogen-%1").arg(1 + (n + d) % 3), v.site, 1 + (n + d) % 3};
            // The levy is dropped for sites without a forecast and when n % 3 is 1. The cover is
            // dropped when n % 4 is 2, the unused checklist items when n % 5 is 3.
            t.heffing = v.prognose && n % 3 != 1;
            t.voorblad = n % 4 != 2;
            t.nietGeselecteerd = n % 5 != 3;
            r.push_back(t);
        }
        RenderReport i{v.naam + QStringLiteral("-invoer"), v.site, 0};
        // The input-data report reads n after the site's loop, so its parts depend on how many
        // target-fund reports came before.
        i.voorblad = n % 3 != 0;
        i.nietGeselecteerd = n % 2 == 0;
        r.push_back(i);
    }
    return r;
}

bool writeReport(const RenderSites &sites, const RenderReport &r, const QString &file, QString *fouten)
{
    Delen delen;
    delen.voorblad = r.voorblad;
    delen.heffing = r.heffing;
    delen.nietGeselecteerd = r.nietGeselecteerd;
    delen.voorzieningen = r.voorzieningen;
    delen.kostenposten = r.kostenposten;
    // optRapSort 0 chooses the input-data writer; any other value is passed on as the target-fund
    // report's division.
    return r.optRapSort == 0 ? writeInputReport(sites, r.site, file, fouten, delen)
                             : writeTargetFundReport(sites, r.site, r.optRapSort, file, fouten, delen);
}

} // namespace reporttest
