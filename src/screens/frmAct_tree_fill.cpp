#include "screens/frmAct_tree_fill.h"

#include "records/act_checks.h"
#include "records/codes.h"
#include "records/site_tree.h"

#include "checklist/clsCL.h"
#include "platform/db/connection.h"
#include "platform/db/jet_collation.h"
#include "platform/db/jet_types.h"
#include "platform/db/recordset.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <vector>

namespace screens {

namespace {
// A name no cost item bears, so that the first row of a facility starts an
// item of its own.
const QString kGeenNaam = QStringLiteral("!#^$^!!@*!|!");

bool gebruiktGediffToeslag(const records::Context &ctx)
{
    if (ctx.glngStortID == 0)
        return false;
    checklist::Context clCtx;
    clCtx.gstrConnCL = ctx.gstrConnCL;
    clCtx.gsngJaarAanvangNazorg = ctx.gsngJaarAanvangNazorg;
    clCtx.MeldFout = ctx.MeldFout;
    checklist::clsCL cl(clCtx);
    cl.initializeCL(ctx.gintCL_ID);
    return cl.GebruikGedifferentieerdeToeslagB();
}

// Every cost item of the site in one walk, with its completeness check,
// grouped by facility in the order of name and id.
struct Post {
    qint32 id;
    QString naam;
    bool zonderNaam; // strAct is Null
    QString tag;
    int rubriek;
    bool compleet;
};
using Posten = QHash<qint32, std::vector<Post>>;

// The order of the data file's "ORDER BY strAct, idrAct_ID": a Null name
// first, names as the data file compares them (case does not count), then
// the id.
bool eerder(const Post &a, const Post &b)
{
    if (a.zonderNaam != b.zonderNaam)
        return a.zonderNaam;
    if (const int c = db::compareJetText(a.naam, b.naam); c != 0)
        return c < 0;
    return a.id < b.id;
}

// The rows in any order: each facility's items are put in order here, which
// costs far less than ordering the rows themselves.
Posten leesPosten(db::Recordset &rijen, bool gediff)
{
    Posten posten;
    const std::vector<int> kolommen = {
        rijen.fieldIndex(QStringLiteral("idrAct_ID")), rijen.fieldIndex(QStringLiteral("lngInrichting_REF")),
        rijen.fieldIndex(QStringLiteral("strAct")), rijen.fieldIndex(QStringLiteral("bytIsQOR")),
        rijen.fieldIndex(QStringLiteral("bytRubriek_REF"))};
    const records::ActKolommen toetsKolommen(rijen);
    const QVariant *waarden[5];
    for (; !rijen.EOF_(); rijen.MoveNext()) {
        // The row's values where they are kept, without a copy of each.
        rijen.fieldValues(kolommen, waarden);
        const QVariant &naam = *waarden[2];
        posten[waarden[1]->toInt()].push_back({waarden[0]->toInt(), naam.toString(), db::isNull(naam),
                                               QString::number(waarden[3]->toInt()), waarden[4]->toInt(),
                                               records::verifyAnSich(rijen, toetsKolommen, gediff)});
    }
    for (std::vector<Post> &v : posten)
        std::sort(v.begin(), v.end(), eerder);
    return posten;
}

// The categories, then the facilities with their items and phases.
void vul(records::SiteTree &boom, const records::Context &ctx, const std::function<Posten(db::Connection &cn)> &lees)
{
    using records::ZetNodeEigenschappen;
    db::Connection cn;
    cn.Open(ctx.gstrConnData);
    db::Recordset cat;
    cat.Open(QStringLiteral("SELECT bytObjectCat_ID FROM tblObjectCat ORDER BY bytObjectCat_ID"), cn);
    for (; !cat.EOF_(); cat.MoveNext()) {
        const int catId = cat.Fields(0).Value().toInt();
        ZetNodeEigenschappen(boom, boom.addChild(QString()), records::objectCatNaam(catId),
                             records::keyObjectCat(catId), QStringLiteral("?"), true, ctx.glngKleurVoorz,
                             records::kImageVoorziening, true);
    }
    if (ctx.glngStortID == 0)
        return;
    const Posten posten = lees(cn);

    db::Recordset inr;
    inr.Open(QStringLiteral("SELECT idrInrichting_ID, bytObjectCat_REF, strObject FROM tblInrichting"
                            " WHERE lngStort_REF=? ORDER BY strObject"),
             cn, db::LockType::ReadOnly, {ctx.glngStortID});
    for (; !inr.EOF_(); inr.MoveNext()) {
        const qint32 inrId = inr.Fields(0).Value().toInt();
        const QString inrSleutel = records::keyInrichting(inrId);
        ZetNodeEigenschappen(boom, boom.addChild(records::keyObjectCat(inr.Fields(1).Value().toInt())),
                             inr.Fields(2).Value().toString(), inrSleutel, QStringLiteral("?"), false,
                             ctx.glngKleurVoorz, records::kImageVoorziening, true);

        QString vorige = kGeenNaam;
        qint32 kopId = 0;
        int fase = 0;
        const auto gevonden = posten.constFind(inrId);
        if (gevonden == posten.constEnd())
            continue;
        for (const Post &p : *gevonden) {
            // A phase bears the item's name; names compare as the data
            // file compares them (case does not count), as the query sorts.
            if (db::compareJetText(p.naam, vorige) != 0) {
                fase = 1;
                vorige = p.naam;
                kopId = p.id;
                ZetNodeEigenschappen(boom, boom.addChild(inrSleutel), p.naam, records::keyAct(p.id), p.tag, false,
                                     p.compleet ? ctx.glngKleurAct : 255, p.rubriek, true);
            } else {
                if (fase == 1) {
                    const auto kop = boom.find(records::keyAct(kopId));
                    boom.setText(kop, vorige + QStringLiteral(" {1e fase}"));
                }
                ++fase;
                ZetNodeEigenschappen(boom, boom.addChild(records::keyAct(kopId)),
                                     QStringLiteral("{") + QString::number(fase) + QStringLiteral("e fase}"),
                                     records::keyAct(p.id), p.tag, false, p.compleet ? 0 : 255, records::kImageFase,
                                     true);
            }
        }
    }
}
} // namespace

void VulTreeviewAct(records::SiteTree &boom, const records::Context &ctx)
{
    const bool gediff = gebruiktGediffToeslag(ctx);
    vul(boom, ctx, [&](db::Connection &cn) {
        db::Recordset rijen;
        // The node's fields and those the completeness check reads.
        rijen.Open(QStringLiteral("SELECT idrAct_ID, lngInrichting_REF, strAct, bytIsQOR, bytRubriek_REF, bytCombineer,"
                                  " bytOptieStart, bytStartBA, intStartabs, intStartrel, intStartBA, bytOptieEind,"
                                  " bytEindBA, intEindabs, intEindrel, intEindBA, bytOptieKosten, sngPercInvest,"
                                  " sngKostenInvest, sngKostenTotaal, sngKostenPE, strEenheid, sngAantal, bytOptieFreq,"
                                  " intfreqX, bytTypeVervangingsToeslag, sngVervangingsToeslagPerc FROM tblAct"
                                  " WHERE lngStort_REF=? ORDER BY lngInrichting_REF, strAct, idrAct_ID"),
                   cn, db::LockType::ReadOnly, {ctx.glngStortID});
        return leesPosten(rijen, gediff);
    });
}

void VulTreeviewAct(records::SiteTree &boom, const records::Context &ctx, const db::Recordset &rijen)
{
    VulTreeviewAct(boom, ctx, rijen, gebruiktGediffToeslag(ctx));
}

void VulTreeviewAct(records::SiteTree &boom, const records::Context &ctx, const db::Recordset &rijen, bool gediff)
{
    vul(boom, ctx, [&](db::Connection &) {
        // A cursor of its own over every row read.
        db::Recordset eigenRijen = rijen.Clone(db::LockType::ReadOnly);
        eigenRijen.setFilter(QString());
        return leesPosten(eigenRijen, gediff);
    });
}

} // namespace screens
