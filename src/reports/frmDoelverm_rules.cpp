// The choices of the target-fund and levy report and their rules.

#include "reports/frmDoelverm_rules.h"

#include "reports/word_report.h"

#include "platform/text/format.h"

namespace reports {

void DoelvermKeuzes::ActualiseerKeuzes()
{
    // Only screen output clears these. Switching back to Word leaves them unticked until the user
    // ticks them again.
    if (!alleenWord()) {
        chkVoorblad = false;
        chkRapUnselectedCLitems = false;
    }
}

void DoelvermKeuzes::kiesSortering(int optie)
{
    optRapSort = optie;
    // Ticks the table even when it was already ticked, because the division applies only to that
    // table.
    chkRapDV = true;
}

bool DoelvermKeuzes::okMogelijk() const
{
    return chkVoorblad || chkRapDV || chkRapHef || chkRapUnselectedCLitems;
}

QString sorteerVeld(int optRapSort)
{
    switch (optRapSort) {
    case 1:
        return QStringLiteral("bytObjectCat_REF");
    case 2:
        return QStringLiteral("bytRubriek_REF");
    case 3:
        return QStringLiteral("bytIsQOR");
    default:
        // 0, or any number outside 1 to 3, gives the empty key, meaning no division.
        return QString();
    }
}

BTWInvoer controleerBTW(const QString &tekst)
{
    const QString t = tekst.trimmed();
    // Blanks alone count as empty.
    if (t.isEmpty())
        return {true, std::nullopt};
    const std::optional<double> v = vb::TypedNumber(t);
    // A default BTWInvoer has ok false, so "abc" and "31" are refused while "0" and "30" are
    // accepted.
    if (!v || *v < 0 || *v > 30)
        return {};
    return {true, vb::CSng(t)};
}

QString voorgesteldeNaam(const QString &naamStort, const QDate &datum)
{
    return QStringLiteral("Rapportage ") + bestandsveilig(naamStort) + QLatin1Char(' ')
           + vb::Format(datum, QStringLiteral("dd-mm-yyyy"));
}

} // namespace reports
