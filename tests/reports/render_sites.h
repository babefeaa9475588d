#pragma once
// A spread of sites for the reports as a reader lays them out, beside the
// demo site and the site of own items only:
//
//  Lang   every text of the general data filled to its column's width (an
//         address of 255 characters), cost items with names, references
//         and remarks of their full width and the largest realistic costs
//         (seven-digit quantities, prices to the cent, nine-digit
//         results); a waste forecast.
//  Depot  a company-bound dredge depot with the same long general data
//         and no waste forecast.
//  Groot  343 cost items under 49 facilities in every category, rubric
//         and conformity class, with a waste forecast; its list of
//         facilities runs onto a second page.
//  Gamma  the calculation's site that shares its levy with Delta.
//
// and a sweep of generated sites of every size (a handful of cost items to
// 420, groups of up to 90 items under one facility, names, references and
// remarks at their fields' full widths on some, a cover whose address runs
// over two or three lines, a long list of facilities, rubric 6 in use or
// not, a dredge depot; amounts of ten and twelve digits, a negative one
// and one beyond what the tables are made for), with the reports a render
// writes of them: the target-fund report in each division for the demo
// site and the largest sweep sites, in one for the others, with and
// without the cover, the levy and the unused checklist items, and the
// input-data report of each; and two sites whose tables end in a page's
// last line, with those tables at the end of the document and before a
// further part.

#include "demo_site.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace reporttest {

// A site of the sweep: `posten` cost items under `voorzieningen`
// facilities, the first holding `grootste` of them and the others the rest
// in turn; every `lang`-th item (0: none) with its name, reference and
// remark at their full widths; an address of `adresRegels` lines; the
// divisions its target-fund report is written in.
struct VeegSoort {
    const char *naam;
    int posten;
    int voorzieningen;
    int grootste;
    int lang;
    int adresRegels;
    bool prognose;
    bool overig;
    bool depot;
    int divisies;
};

class RenderSites : public DemoSite {
public:
    RenderSites();

    qint32 lang = 0;
    qint32 depot = 0;
    qint32 groot = 0;

    // One site of the sweep: its name and how it was made.
    struct Veeg {
        QString naam;
        qint32 site = 0;
        bool prognose = true;
        int divisies = 1; // the divisions its target-fund report is written in
    };
    std::vector<Veeg> veeg;
    // Sites whose target-fund table (voet40 in division 1, voet24 in
    // division 2) and cost-item table (voet24) end in a page's last line.
    qint32 voet40 = 0;
    qint32 voet24 = 0;
    // Makes one site of the sweep's kind (not added to `veeg`).
    qint32 veegSite(const VeegSoort &v);

    // The names of a site's facilities.
    QStringList voorzieningen(qint32 site);
};

// One report of the spread: the file's base name, the site, and the
// division of the target-fund report (1 facility category, 2 rubric,
// 3 conformity), or 0 for the input-data report; whether it has the levy
// (a company-bound site has none).
struct RenderReport {
    QString name;
    qint32 site = 0;
    int optRapSort = 0;
    bool heffing = true;
    // The other parts: the cover, the unused checklist items; in the
    // input-data report also the facilities and the cost items.
    bool voorblad = true;
    bool nietGeselecteerd = true;
    bool voorzieningen = true;
    bool kostenposten = true;
};
std::vector<RenderReport> renderReports(const RenderSites &sites);
// Writes one of them through the report screens' drivers.
bool writeReport(const RenderSites &sites, const RenderReport &r, const QString &file, QString *fouten = nullptr);

// `words` repeated and cut to `width` characters, ending in a letter.
QString filled(const QString &words, int width);

} // namespace reporttest
