/*
 * Checks a cost item's entered values group by group and turns the results into colours for the
 * detail panel's frames and for the item's tree node. Each group is first checked for completeness
 * by the modVerifyAnSich functions; a complete group may then also be checked against the
 * checklist item that cl is moved to. A complete group's frame is black, or orange when the
 * checklist check fails; an incomplete group's frame is red, and then the item counts as neither
 * complete nor according to the checklist.
 */
#include "screens/frmAct_marking.h"

#include "checklist/clsCL.h"
#include "records/act_completeness.h"

namespace screens::act {

QVariant waarde(const QString &tekst)
{
    // An empty field becomes a null QVariant, so the checks see a missing value rather than an
    // empty string.
    return tekst.isEmpty() ? QVariant() : QVariant(tekst);
}

std::uint8_t codeByte(std::optional<int> code)
{
    // A missing option code is passed on as 0.
    return std::uint8_t(code.value_or(0));
}

Markering VerifyEnMarkeer(const ActInvoer &in, const ActRij &rij, checklist::clsCL &cl, bool latereFase,
                          qint32 kleurAct)
{
    using namespace modVerifyAnSich;
    Markering m;
    bool toetsCL = false;
    // For a QOR item the checklist item is looked up by clitemRef: found with combineer set means
    // combined and no group is checked; found otherwise means each group is also checked against
    // the checklist; not found means not according to the checklist.
    if (rij.isQOR != 0) {
        const bool gevonden = !rij.clitemRef.isNull() && cl.GaNaarItem(rij.clitemRef.toInt());
        if (gevonden && in.combineer)
            m.gecombineerd = 1;
        else if (gevonden)
            toetsCL = true;
        else
            m.volgensChecklist = false;
    }

    if (!m.gecombineerd) {
        const auto groep = [&](int kader, bool compleet, const std::function<bool()> &clToets, bool altijdToetsen) {
            if (compleet) {
                m.kaderKleur[kader] = kZwart;
                // The checklist check runs only for complete groups, and for frame 0
                // (altijdToetsen) also when the item is not a checklist match.
                if ((toetsCL || altijdToetsen) && !clToets()) {
                    m.kaderKleur[kader] = kOranje;
                    m.volgensChecklist = false;
                }
            } else {
                m.kaderKleur[kader] = kRood;
                m.compleet = false;
                m.volgensChecklist = false;
            }
        };
        const std::uint8_t optStart = codeByte(in.optieStart), startBA = in.startBA ? 1 : 0;
        groep(
            1, VerifyJaarStart(optStart, startBA, waarde(in.startAbs), waarde(in.startRel), waarde(in.startBAJaar)),
            [&] {
                return cl.VerifyCL_JaarStart(optStart, startBA, waarde(in.startAbs), waarde(in.startRel),
                                             waarde(in.startBAJaar));
            },
            false);
        // The end-year group (frame 2) is skipped when the frequency option is 1; frame 3 is never
        // set here.
        if (in.optieFreq.value_or(0) != 1) {
            const std::uint8_t optEind = codeByte(in.optieEind), eindBA = in.eindBA ? 1 : 0;
            groep(
                2, VerifyJaarEind(optEind, eindBA, waarde(in.eindAbs), waarde(in.eindRel), waarde(in.eindBAJaar)),
                [&] {
                    return cl.VerifyCL_JaarEind(optEind, eindBA, waarde(in.eindAbs), waarde(in.eindRel),
                                                waarde(in.eindBAJaar));
                },
                false);
        }
        const std::uint8_t optFreq = codeByte(in.optieFreq);
        groep(
            4, VerifyFreq(optFreq, waarde(in.freqX)), [&] { return cl.VerifyCL_Freq(optFreq, waarde(in.freqX)); },
            false);
        const std::uint8_t optKosten = codeByte(in.optieKosten);
        groep(
            5,
            VerifyKosten(optKosten, waarde(in.kostenPerc), waarde(in.kostenInvestering), waarde(in.kostenTotaal),
                         waarde(in.kostenPE), waarde(in.eenheid), waarde(in.aantal)),
            [&] {
                return cl.VerifyCL_Kosten(optKosten, waarde(in.kostenPerc), waarde(in.kostenInvestering),
                                          waarde(in.kostenTotaal), waarde(in.kostenPE), waarde(in.eenheid),
                                          waarde(in.aantal));
            },
            false);
        groep(
            0,
            VerifyVervangingsToeslag(cl.GebruikGedifferentieerdeToeslagB(), rij.rubriek,
                                     in.optieToeslag ? QVariant(*in.optieToeslag) : QVariant(), waarde(in.toeslagPerc)),
            [&] {
                return cl.VerifyCL_VervangingsToeslag(rij.rubriek, codeByte(in.optieToeslag), waarde(in.toeslagPerc));
            },
            true);
    }

    // Red when any group is incomplete; otherwise black for a later phase and kleurAct for the
    // item's head.
    m.knoopKleur = m.compleet ? (latereFase ? kZwart : kleurAct) : kRood;
    // 1 when every check agreed with the checklist and 2 otherwise; a non-QOR item keeps the
    // default.
    if (rij.isQOR != 0)
        m.isQOR = m.volgensChecklist ? 1 : 2;
    return m;
}

} // namespace screens::act
