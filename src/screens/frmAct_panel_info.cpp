/*
 * Fills the read-only information box beside the tree with the checklist details of the shown cost
 * item, and reports the checklist item's ID through eCLPostSelected. The report is 0 when there is
 * none. strInfoChecklistpost clears the box and then takes one of three paths. An own item (IsQOR
 * 0) gets a bold notice. An item that gaNaarClItem cannot find gets a red message. A found item
 * gets its underlined sections from m_cl. InfoSchrijver appends each run at the end of the
 * document with its current format. That format carries over from one call to the next, so a
 * caller that turns bold, italic or colour on must turn it off again.
 */
#include "screens/frmAct_panel.h"

// The checklist information of the shown cost item, beside the tree: the
// checklist item's explanation of its periodicity, costs, start and end
// year, combination and replacement surcharge, its notes and references;
// for an own item only that it is none.

#include "screens/frmAct_marking.h"

#include "checklist/clsCL.h"
#include "records/clsAct.h"

#include "platform/text/format.h"
#include "platform/ui/vb_color.h"

#include <QTextCursor>
#include <QTextEdit>

namespace screens {

namespace {
// Written between the runs as the line break; InfoSchrijver::tekst turns each one into a single
// newline before inserting.
const QString CRLF = QStringLiteral("\r\n");
} // namespace

// Writes runs of text with their looks at the end of the information box.
class InfoSchrijver {
public:
    // Moving the cursor to the end makes every run append after what the box already holds. Runs
    // start at 8 points until grootte changes it.
    explicit InfoSchrijver(QTextEdit *vak) : m_cursor(vak->document())
    {
        m_cursor.movePosition(QTextCursor::End);
        m_format.setFontPointSize(8);
    }
    InfoSchrijver &tekst(const QString &t)
    {
        // Each CRLF becomes one "\n", so a break gives exactly one new line in the document.
        m_cursor.insertText(QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), m_format);
        return *this;
    }
    InfoSchrijver &vet(bool aan)
    {
        m_format.setFontWeight(aan ? QFont::Bold : QFont::Normal);
        return *this;
    }
    InfoSchrijver &cursief(bool aan)
    {
        m_format.setFontItalic(aan);
        return *this;
    }
    InfoSchrijver &grootte(int punten)
    {
        m_format.setFontPointSize(punten);
        return *this;
    }
    InfoSchrijver &kleur(qint32 vb)
    {
        m_format.setForeground(ui::fromVbColor(vb));
        return *this;
    }
    // Underlining is switched on for this run alone and switched off again, so the text chained
    // after a caption is plain.
    InfoSchrijver &onderstreept(const QString &t)
    {
        m_format.setFontUnderline(true);
        tekst(t);
        m_format.setFontUnderline(false);
        return *this;
    }

private:
    QTextCursor m_cursor;
    QTextCharFormat m_format;
};

// Writes nothing unless the differentiated surcharge is in use and the item's surcharge type is
// nonzero. Type 1 gets the top-liner explanation; types 2, 3 and 7 get the supervision
// explanation. Each text ends with a blank line.
void ActPaneel::strToelichtingVervangingsToeslag(InfoSchrijver &w)
{
    if (!gebruiktGediffToeslag())
        return;
    const int type = m_insAct->bytTypeVervangingsToeslag();
    if (type == 0)
        return;
    w.onderstreept(QStringLiteral("Toeslag vervanging:"));
    if (type == 1)
        w.tekst(QStringLiteral(" Over deze vervangingspost berekent TAVIR de toeslag 'Bovenafdichting' voor ontwerp, "
                               "directievoering en toezicht o.b.v. het aantal m2, conform bijlage 2 paragraaf 1.8 uit "
                               "de Checklist.")
                + CRLF + CRLF);
    else if (type == 2 || type == 3 || type == 7)
        w.tekst(QStringLiteral(" Op deze vervangingspost is een toeslag voor directievoering en toezicht van "
                               "toepassing. Deze kan liggen tussen 5% voor een klein werk tot 6-6,5% voor een groot "
                               "werk. Zie Checklistbijlage 2, paragraaf 1.8, alinea 'Grote werken'.")
                + CRLF + CRLF);
}

void ActPaneel::strInfoChecklistpost()
{
    // Clearing first means every early return leaves an empty box rather than the previous item's
    // details.
    txtInfoChecklist->clear();
    if (!m_insAct || !m_cl)
        return;
    InfoSchrijver w(txtInfoChecklist);
    // An own item: 0 tells listeners that no checklist item is selected.
    if (m_insAct->IsQOR() == 0) {
        emit eCLPostSelected(0);
        txtInfoChecklist->clear();
        InfoSchrijver eigen(txtInfoChecklist);
        eigen.vet(true).tekst(QStringLiteral("< dit is geen post uit de QOR-checklist >") + CRLF + CRLF).vet(false);
        // Only an own item in rubric 5 gets the surcharge explanation, and only when the
        // differentiated surcharge is in use.
        if (m_insAct->bytRubriek_REF() == 5 && gebruiktGediffToeslag())
            strToelichtingVervangingsToeslag(eigen);
        return;
    }
    const QString ref = vb::CStr(m_insAct->Clitem_REF());
    // When the item is not found, the red message names the reference twice. Only 0 is reported
    // and no sections are written.
    if (!gaNaarClItem()) {
        w.kleur(act::kRood)
            .tekst(QStringLiteral("Checklistpost ") + ref + QStringLiteral(" is niet (meer) aanwezig onder nr ") + ref
                   + QStringLiteral(" in de checklist.")
                   + QStringLiteral("Dit is het gevolg van tussentijds onderhoud van de checklist tijdens de looptijd "
                                    "van het project. Deze melding komt niet voor in de eindversie.")
                   + CRLF + QStringLiteral("Verwijder dit item."))
            .kleur(act::kZwart);
        emit eCLPostSelected(0);
        return;
    }
    const qint32 id = m_cl->lngCLitem_ID();
    w.onderstreept(QStringLiteral("Checklistitem-ID:")).tekst(QStringLiteral(" ") + QString::number(id) + CRLF + CRLF);
    w.onderstreept(QStringLiteral("Periodiciteit:")).tekst(QStringLiteral(" ") + m_cl->strFreqXtoelichting() + CRLF);
    w.onderstreept(QStringLiteral("Kosten:")).tekst(QStringLiteral(" ") + m_cl->strKostenToelichtingEx() + CRLF + CRLF);
    // Frequency option 1 is the once-only outlay, so it shows a single year in place of a start
    // and an end year.
    if (m_cl->bytOptieFreq() != 1) {
        w.onderstreept(QStringLiteral("Startjaar:"))
            .tekst(QStringLiteral(" ") + m_cl->strStartJaarToelichting() + CRLF);
        w.onderstreept(QStringLiteral("Eindjaar:"))
            .tekst(QStringLiteral(" ") + m_cl->strEindJaarToelichting() + CRLF + CRLF);
    } else {
        w.onderstreept(QStringLiteral("Jaar eenmalige uitgave:") + CRLF)
            .tekst(QStringLiteral(" ") + m_cl->strStartJaarToelichting() + CRLF + CRLF);
    }
    // Both combination sections can appear; each test adds its own "Combinatie:" paragraph.
    if (m_cl->blnIsCombinatiePost())
        w.onderstreept(QStringLiteral("Combinatie:"))
            .tekst(QStringLiteral(" Deze post is een combinatiepost.") + CRLF + CRLF);
    if (m_cl->blnCombinatieMogelijk())
        w.onderstreept(QStringLiteral("Combinatie:"))
            .tekst(QStringLiteral(" Deze post mag u combineren met andere posten in een zgn. combinatiepost.") + CRLF
                   + CRLF);
    // Placed after the combination sections and before the notes; it writes nothing when no
    // surcharge applies.
    strToelichtingVervangingsToeslag(w);
    // A Null explanation shows "..", and so does a Null reference below.
    const QVariant toelichting = m_cl->Toelichting();
    w.onderstreept(QStringLiteral("Toelichting:") + CRLF)
        .tekst((toelichting.isNull() ? QStringLiteral("..") : toelichting.toString()) + CRLF + CRLF);
    const QVariant ref2 = m_cl->RefDeelonderz();
    w.cursief(true).tekst(QStringLiteral("Referentie deelonderzoek:") + CRLF).cursief(false);
    w.tekst((ref2.isNull() ? QStringLiteral("..") : ref2.toString()) + CRLF);
    // The footnotes and the phasing note are written at 7 points; the size stays at 7 because
    // nothing follows them.
    w.grootte(7).tekst(m_cl->strVoetnotenToelichting());
    w.grootte(7).tekst(CRLF + m_cl->VoetNootFasering());
    // The ID is reported only once the whole explanation is written.
    emit eCLPostSelected(id);
}

} // namespace screens
