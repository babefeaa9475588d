/*
 * Lists the newer checklist versions and builds the comparison report in four RapTekst boxes.
 * VergelijkChecklists loads both versions into clsCL views and first writes the changed version
 * values into the changed box. It then walks the items of each version to sort them into changed,
 * removed and added, and writes the price-level note and the consequences for each cost item into
 * the action box. A format call on a box (colour, strikethrough, bullet, size, bold) applies to
 * the text added after it, so values are wrapped between switching a format on and off. A box
 * still empty at the end gets a placeholder line.
 */
#include "checklist/version_comparison.h"

#include "checklist/clsCL.h"
#include "records/clsAct.h"
#include "records/clsStort.h"
#include "records/clsVoorz.h"
#include "records/codes.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/text/format.h"

#include <functional>

namespace checklist {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kBedrag = QStringLiteral("€ #,##0");
// A communication maximum of -999 means no upper limit; the report then shows only the minimum.
constexpr float kGeenMaximum = -999.0f;

QString tekstVan(const QVariant &v)
{
    return vb::CStr(v);
}

// Texts differ; an empty value compares as nothing, as a Null in a
// comparison makes it fail.
bool verschilt(const QVariant &a, const QVariant &b)
{
    // Uses QVariant::isNull, so a null or invalid value on either side never counts as a change.
    if (a.isNull() || b.isNull())
        return false;
    return tekstVan(a) != tekstVan(b);
}

// The heading of an item: "\r\n" facility " : " description " (rubriek x)".
void schrijfKop(RapTekst &vak, const clsCL &weergave)
{
    vak.opsomming(false);
    vak.grootte(8);
    // The heading uses OmschrijvingEx and the rubric name in lower case, framed by line breaks.
    vak.voegToe(kCrLf + tekstVan(weergave.Voorziening()) + QStringLiteral(" : ") + tekstVan(weergave.OmschrijvingEx())
                + QStringLiteral(" (rubriek ") + weergave.Rubriek().toLower() + QStringLiteral(")") + kCrLf);
    vak.grootte(7);
}

// An added or removed item: its heading and its four explanation texts.
void schrijfVolledigItem(RapTekst &vak, const clsCL &weergave)
{
    vak.grootte(8);
    schrijfKop(vak, weergave);
    vak.opsomming(true);
    vak.grootte(7);
    // The four explanation texts are written as one bulleted fragment; bullets are switched off
    // again afterwards.
    vak.voegToe(QStringLiteral("Startjaar : ") + weergave.strStartJaarToelichting() + kCrLf
                + QStringLiteral("Eindjaar : ") + weergave.strEindJaarToelichting() + kCrLf
                + QStringLiteral("Periodiciteit : ") + weergave.strFreqXtoelichting() + kCrLf
                + QStringLiteral("Kosten : ") + weergave.strKostenToelichting() + kCrLf);
    vak.opsomming(false);
}

// One version value as the report shows it. A value with its own
// separation replaces the two blanks that otherwise go before a new value.
struct Waarde {
    QString tekst;
    // When set, the text is written as it stands; otherwise two blanks are put before it.
    bool eigenScheiding = false;
};

struct VersieRegel {
    // label goes before the values, verschilt decides whether the row appears, and tekst formats
    // the value of one version.
    const char *label;
    std::function<bool(const clsCL &, const clsCL &)> verschilt;
    std::function<Waarde(const clsCL &)> tekst;
};

Waarde paar(float a, float b)
{
    return {vb::Format(a, kBedrag) + QStringLiteral(" - ") + vb::Format(b, kBedrag)};
}

bool verschiltSingle(float a, float b)
{
    return a != b;
}

// The list order is the order of the rows in the report. Each row compares the raw numbers rather
// than the formatted texts, so a change that the format rounds away still gives a row, with equal
// old and new texts.
QList<VersieRegel> versieRegels()
{
    using V = const clsCL &;
    return {
        {"Jaar prijspeil: ", [](V o, V n) { return o.intJaarPrijspeil() != n.intJaarPrijspeil(); },
         [](V v) { return Waarde{QString::number(v.intJaarPrijspeil())}; }},
        {"Percentage onvoorzien: ", [](V o, V n) { return verschiltSingle(o.sngOnvoorzien(), n.sngOnvoorzien()); },
         [](V v) { return Waarde{vb::Format(v.sngOnvoorzien(), QStringLiteral("0.0%"))}; }},
        {"Percentage ontwerp/directie: ",
         [](V o, V n) { return verschiltSingle(o.sngOntwerpdirectieFixed(), n.sngOntwerpdirectieFixed()); },
         [](V v) {
             // With the differentiated surcharge this text replaces the percentage, but the row
             // still appears only when sngOntwerpdirectieFixed differs.
             if (v.GebruikGedifferentieerdeToeslagB())
                 return Waarde{QStringLiteral(" Geen overall vast percentage van toepassing"), true};
             return Waarde{vb::Format(v.sngOntwerpdirectieFixed(), QStringLiteral("0.0%"))};
         }},
        {"Communicatiekosten: ",
         [](V o, V n) {
             // A change in either bound shows the pair of both bounds.
             return o.sngCommunicatieMIN() != n.sngCommunicatieMIN()
                    || o.sngCommunicatieMAX() != n.sngCommunicatieMAX();
         },
         [](V v) {
             // This text starts with two blanks of its own, which is why it carries its own
             // separation.
             if (v.sngCommunicatieMAX() == kGeenMaximum)
                 return Waarde{QStringLiteral("  ten minste ") + vb::Format(v.sngCommunicatieMIN(), kBedrag), true};
             return paar(v.sngCommunicatieMIN(), v.sngCommunicatieMAX());
         }},
        {"Rapportage- en evaluatiekosten: hectare-prijs: ",
         [](V o, V n) { return verschiltSingle(o.sngRapEvalPerHa(), n.sngRapEvalPerHa()); },
         [](V v) { return Waarde{vb::Format(v.sngRapEvalPerHa(), kBedrag)}; }},
        {"Rapportage- en evaluatiekosten: onder/bovengrens: ",
         [](V o, V n) { return o.sngRapEvalMin() != n.sngRapEvalMin() || o.sngRapEvalMax() != n.sngRapEvalMax(); },
         [](V v) { return paar(v.sngRapEvalMin(), v.sngRapEvalMax()); }},
        {"Algemene apparaatskosten: percentage van NCW (A+B): ",
         [](V o, V n) { return verschiltSingle(o.sngAppKostenPerc(), n.sngAppKostenPerc()); },
         [](V v) { return Waarde{vb::Format(v.sngAppKostenPerc(), QStringLiteral("0.00%"))}; }},
        {"Algemene apparaatskosten: onder/bovengrens: ",
         [](V o, V n) {
             return o.sngAppKostenBasisMIN() != n.sngAppKostenBasisMIN()
                    || o.sngAppKostenBasisMAX() != n.sngAppKostenBasisMAX();
         },
         [](V v) { return paar(v.sngAppKostenBasisMIN(), v.sngAppKostenBasisMAX()); }},
    };
}

void schrijfVersieWaarden(RapTekst &vak, const clsCL &oud, const clsCL &nieuw)
{
    // The rows are built anew on each call; a row is written only when its two versions differ.
    for (const VersieRegel &r : versieRegels()) {
        if (!r.verschilt(oud, nieuw))
            continue;
        vak.voegToe(QString::fromUtf8(r.label));
        // The old value is struck through; the strikethrough ends before the new value, which is
        // blue, and the colour returns to black before the line break.
        vak.doorgehaald(true);
        vak.voegToe(r.tekst(oud).tekst);
        vak.doorgehaald(false);
        vak.kleur(kRapBlauw);
        const Waarde n = r.tekst(nieuw);
        vak.voegToe(n.eigenScheiding ? n.tekst : QStringLiteral("  ") + n.tekst);
        vak.kleur(kRapZwart);
        vak.voegToe(kCrLf);
    }
}

// The changes of one item that both versions have; the heading goes first,
// once, when there is a change.
void schrijfItemWijzigingen(RapTekst &vak, const clsCL &oud, const clsCL &nieuw)
{
    // Makes the heading appear once, before the first changed line, and not at all when nothing
    // changed.
    bool kopGeschreven = false;
    // Each line is a black bulleted label followed by the value part written by rest; the colour
    // is reset to black before the line break.
    auto regel = [&](const QString &label, const std::function<void()> &rest) {
        if (!kopGeschreven) {
            schrijfKop(vak, oud);
            kopGeschreven = true;
        }
        vak.opsomming(true);
        vak.kleur(kRapZwart);
        vak.voegToe(label);
        rest();
        vak.kleur(kRapZwart);
        vak.voegToe(kCrLf);
    };
    auto blauw = [&](const QString &tekst) {
        // The closure holds the box by reference and the text by value; regel calls it at once,
        // while the box is still alive.
        return [&vak, tekst] {
            vak.kleur(kRapBlauw);
            vak.voegToe(tekst);
        };
    };
    auto oudNieuw = [&](const QString &o, const QString &n) {
        return [&vak, o, n] {
            vak.doorgehaald(true);
            vak.voegToe(o);
            vak.doorgehaald(false);
            vak.kleur(kRapBlauw);
            vak.voegToe(QStringLiteral("  ") + n);
        };
    };

    // The facility name and the description go through verschilt, so a Null is no change; the
    // rubric and category codes are compared directly. The description compares Omschrijving but
    // shows OmschrijvingEx.
    if (verschilt(oud.Voorziening(), nieuw.Voorziening()))
        regel(QStringLiteral("Naam voorziening is gewijzigd tot: "), blauw(tekstVan(nieuw.Voorziening())));
    if (verschilt(oud.Omschrijving(), nieuw.Omschrijving()))
        regel(QStringLiteral("Omschrijving kostenpost is gewijzigd tot: "), blauw(tekstVan(nieuw.OmschrijvingEx())));
    if (oud.bytRubriek_REF() != nieuw.bytRubriek_REF())
        regel(QStringLiteral("Rubriek is gewijzigd tot : "), blauw(nieuw.Rubriek()));
    if (oud.bytObjectCat_ID() != nieuw.bytObjectCat_ID())
        regel(QStringLiteral("Voorzieningencategorie is gewijzigd tot : "),
              blauw(records::objectCatNaam(nieuw.bytObjectCat_ID())));
    // The explanation texts are compared as generated strings, so a data change that leaves a text
    // the same gives no line.
    const struct {
        const char *label;
        QString (clsCL::*tekst)() const;
    } toelichtingen[] = {
        {"Startjaar: ", &clsCL::strStartJaarToelichting},
        {"Eindjaar: ", &clsCL::strEindJaarToelichting},
        {"Periodiciteit: ", &clsCL::strFreqXtoelichting},
        {"Kosten: ", &clsCL::strKostenToelichting},
    };
    for (const auto &t : toelichtingen) {
        const QString o = (oud.*t.tekst)();
        const QString n = (nieuw.*t.tekst)();
        if (o != n)
            regel(QString::fromUtf8(t.label), oudNieuw(o, n));
    }
    // This only resets the format, so it is harmless when nothing was written.
    vak.opsomming(false);
}

void schrijfItems(VersieVergelijking &v, clsCL &oud, clsCL &nieuw)
{
    // GaNaarItem moves the new version to the item with the same lngCLitem_ID, so the reads of
    // nieuw in schrijfItemWijzigingen see the matched item.
    for (oud.movefirst_rsCLitem(); !oud.EOF_rsCLitem(); oud.movenext_rsCLitem()) {
        if (nieuw.GaNaarItem(oud.lngCLitem_ID()))
            schrijfItemWijzigingen(v.txtRapGewijzigd, oud, nieuw);
        else
            schrijfVolledigItem(v.txtRapVerwijderd, oud);
    }
    // Items that are only in the new version are found by the reverse lookup; an item found in
    // both is handled only by the first loop.
    for (nieuw.movefirst_rsCLitem(); !nieuw.EOF_rsCLitem(); nieuw.movenext_rsCLitem()) {
        if (!oud.GaNaarItem(nieuw.lngCLitem_ID()))
            schrijfVolledigItem(v.txtRapToegevoegd, nieuw);
    }
}

void schrijfPrijspeil(RapTekst &vak, const records::clsStort &stort, clsCL &nieuw)
{
    const qint16 jaarStort = stort.JaarPrijsPeil();
    const qint16 jaarNieuw = nieuw.intJaarPrijspeil();
    // The site's stored price-level year is compared with the new version's; an equal year writes
    // nothing.
    if (jaarStort == jaarNieuw)
        return;
    const float f = nieuw.sngPrijsPeilCorr(jaarStort, jaarNieuw);
    const QString van = QString::number(jaarStort);
    const QString naar = QString::number(jaarNieuw);
    // A factor of exactly 1, for example when no correction rows lie between the years, gives the
    // manual-check warning instead of the conversion text.
    if (f != 1.0f) {
        vak.voegToe(QStringLiteral("Alle ingevoerde kosten worden omgerekend van prijspeil ") + van
                    + QStringLiteral(" naar ") + naar + QStringLiteral(" (factor ") + vb::CStr(f)
                    + QStringLiteral("). ") + kCrLf);
        vak.voegToe(kCrLf + QStringLiteral("Risicobedrag (prijspeilcorrectie): "));
        const float risico = stort.RisicoBedrag();
        vak.doorgehaald(true);
        vak.voegToe(vb::Format(risico, kBedrag));
        vak.doorgehaald(false);
        vak.kleur(kRapBlauw);
        // The new risk amount is the stored one times the factor, computed in float: 10000 at
        // factor 1.05 gives 10500.
        vak.voegToe(QStringLiteral("  ") + vb::Format(float(risico * f), kBedrag));
        vak.kleur(kRapZwart);
        vak.voegToe(kCrLf);
    } else {
        vak.kleur(kRapBlauw);
        vak.vet(true);
        vak.voegToe(QStringLiteral("Let op: er wordt geen automatische prijspeilcorrectie gedaan van ") + van
                    + QStringLiteral(" naar ") + naar
                    + QStringLiteral(". U dient de door u ingevoerde prijzen na te lopen en zo nodig aan te passen. ")
                    + kCrLf + kCrLf);
        vak.vet(false);
        vak.kleur(kRapZwart);
        vak.voegToe(kCrLf);
    }
    // Both branches end with a blank line.
    vak.voegToe(kCrLf);
}

// The lines of what the move does to the current cost item, in the order
// the report gives them.
QStringList gevolgen(const records::clsAct &act, const records::clsVoorz &voorz, clsCL &nieuw)
{
    QStringList regels;
    // A cost item whose checklist item is gone from the new version becomes user-defined and gets
    // only this line. A found item leaves nieuw positioned for the checks below.
    if (!nieuw.GaNaarItem(act.Clitem_REF().toInt())) {
        regels << QStringLiteral("- wordt een gebruikergedefinieerde post.");
        return regels;
    }
    const QString nieuweVoorziening = tekstVan(nieuw.Voorziening());
    // The facility name is compared with Voorziening, and the description with Omschrijving rather
    // than OmschrijvingEx.
    if (voorz.VoorzieningNaam() != nieuweVoorziening)
        regels << QStringLiteral("- naam voorziening wordt gewijzigd tot '") + nieuweVoorziening + QStringLiteral("'");
    const QString nieuweOmschrijving = tekstVan(nieuw.Omschrijving());
    if (act.strActHuidig() != nieuweOmschrijving)
        regels << QStringLiteral("- omschrijving kostenpost wordt gewijzigd tot '") + nieuweOmschrijving
                      + QStringLiteral("'");
    if (act.bytRubriek_REF() != nieuw.bytRubriek_REF())
        regels << QStringLiteral("- rubriek wordt '") + nieuw.Rubriek() + QStringLiteral("'");
    if (voorz.bytObjectCat_ID() != nieuw.bytObjectCat_ID())
        regels << QStringLiteral("- wordt ingedeeld onder '") + records::objectCatNaam(nieuw.bytObjectCat_ID())
                      + QStringLiteral("'");
    // Code 0 always gets its line; code 1 gets a line only when the test against the new item
    // gives 2; code 2 only when it gives 1 and verify_ansich holds. Other codes add nothing.
    switch (act.IsQOR()) {
    case 0:
        regels << QStringLiteral("- was voorheen een checklistpost, is daarna door wijziging")
                      + QStringLiteral(" van checklistversie een gebruikergedefinieerde post geworden, en wordt nu "
                                       "weer een checklistpost.");
        break;
    case 1:
        if (act.ToetsAanNieuweCL(nieuw) == 2)
            regels << QStringLiteral("- voldoet niet langer aan de criteria uit de QOR-checklist.");
        break;
    case 2:
        if (act.ToetsAanNieuweCL(nieuw) == 1 && act.verify_ansich(nieuw.GebruikGedifferentieerdeToeslagB()))
            regels << QStringLiteral("- voldeed niet, maar voldoet nu wel aan de criteria uit de QOR-checklist.");
        break;
    default:
        break;
    }
    return regels;
}

void schrijfKostenposten(RapTekst &vak, const records::Context &ctx, clsCL &nieuw)
{
    records::clsAct act(ctx);
    records::clsVoorz voorz(ctx);
    for (; !act.EOF_(); act.moveNext()) {
        // A cost item without a checklist reference is already user-defined and is skipped.
        if (act.Clitem_REF().isNull())
            continue;
        // The facility is activated before the heading is built, because the heading uses its
        // name.
        voorz.ActiveerID(act.Voorz_ID());
        const QString kop = voorz.VoorzieningNaam() + QStringLiteral(" : ") + act.strActHuidig()
                            + QStringLiteral(" (rubriek ") + act.Rubriek().toLower() + QStringLiteral(")") + kCrLf;
        const QStringList regels = gevolgen(act, voorz, nieuw);
        // The heading is written only when there is at least one consequence line.
        if (regels.isEmpty())
            continue;
        vak.vet(true);
        vak.voegToe(kop);
        vak.vet(false);
        for (const QString &r : regels)
            vak.voegToe(r + kCrLf);
        vak.voegToe(kCrLf);
    }
}

void leegTekst(RapTekst &vak, const char *tekst)
{
    // The placeholder is added only to a box that is still empty after all writing.
    if (vak.isLeeg())
        vak.voegToe(QString::fromUtf8(tekst));
}

} // namespace

// Copies the three fields the checklist views share with the record context.
checklist::Context checklistContext(const records::Context &ctx)
{
    checklist::Context cl;
    cl.gstrConnCL = ctx.gstrConnCL;
    cl.gsngJaarAanvangNazorg = ctx.gsngJaarAanvangNazorg;
    cl.MeldFout = ctx.MeldFout;
    return cl;
}

QList<NieuwereVersie> NieuwereVersies(const QString &gstrConnCL, qint32 stortType, qint32 clID)
{
    db::Connection cn;
    cn.Open(gstrConnCL);
    db::Recordset rs;
    // An id above clID counts as newer whatever its date; the list itself is sorted by date, the
    // newest first.
    rs.Open(QStringLiteral("SELECT * FROM tblCL WHERE lngStortType_REF = ? AND intCL_ID > ? ORDER BY dtmCL DESC;"), cn,
            db::LockType::ReadOnly, {stortType, clID});
    QList<NieuwereVersie> versies;
    for (; !rs.EOF_(); rs.MoveNext()) {
        NieuwereVersie v;
        v.id = rs.Fields(QStringLiteral("intCL_ID")).Value().toInt();
        // The key is "id" followed by the number, which versieIdUitSleutel reads back.
        v.sleutel = QStringLiteral("id") + QString::number(v.id);
        v.tekst = QString::number(rs.Fields(QStringLiteral("dtmCl")).Value().toDateTime().date().year())
                  + QStringLiteral(" (") + tekstVan(rs.Fields(QStringLiteral("strVersie")).Value())
                  + QStringLiteral(")");
        versies << v;
    }
    return versies;
}

qint32 versieIdUitSleutel(const QString &sleutel)
{
    // mid(2) drops the "id" prefix: "id17" gives 17.
    return vb::CLng(sleutel.mid(2));
}

VersieVergelijking VergelijkChecklists(const records::Context &ctx, qint32 nieuwCL_ID, const QString &versieTekst)
{
    VersieVergelijking v;
    const QString voor = QStringLiteral("Checklistposten die in checklistversie ") + versieTekst;
    v.lblGewijzigd = voor + QStringLiteral(" zijn gewijzigd:");
    v.lblToegevoegd = voor + QStringLiteral(" zijn toegevoegd:");
    v.lblVerwijderd = voor + QStringLiteral(" niet meer voorkomen:");

    const checklist::Context clCtx = checklistContext(ctx);
    clsCL nieuw(clCtx);
    nieuw.initializeCL(nieuwCL_ID);
    clsCL oud(clCtx);
    // The old view is the site's current version, ctx.gintCL_ID; both views share one context.
    oud.initializeCL(ctx.gintCL_ID);

    // The version values go first in the changed box, before the changes of the items.
    schrijfVersieWaarden(v.txtRapGewijzigd, oud, nieuw);
    schrijfItems(v, oud, nieuw);
    {
        // Scoped so that the site record object is destroyed before the cost items are read.
        records::clsStort stort(ctx);
        stort.initializeStort(ctx.glngStortID);
        schrijfPrijspeil(v.txtRapAct, stort, nieuw);
    }
    schrijfKostenposten(v.txtRapAct, ctx, nieuw);

    // The placeholders come last, so they are added only to boxes that all the writers above left
    // empty.
    leegTekst(v.txtRapAct, "<er hoeven geen aanpassingen worden doorgevoerd>");
    leegTekst(v.txtRapGewijzigd, "<er zijn geen posten gewijzigd in de checklist>");
    leegTekst(v.txtRapToegevoegd, "<er zijn geen posten toegevoegd in de checklist>");
    leegTekst(v.txtRapVerwijderd, "<er zijn geen posten verwijderd uit de checklist>");
    return v;
}

} // namespace checklist
