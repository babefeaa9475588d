/*
 * Checks and writes the forecast grid's cells against the open site's clsTonnage recordset. The
 * constructor reads the site's rows once into m_rijen as a bookmark, year and kilotons. schrijfCel
 * checks the text with ToetsCel, then schrijf writes through the recordset and copies the stored
 * values back into m_rijen for the grid. The total, the series check and the final save are left
 * to clsTonnage.
 */
#include "screens/frmTonnage_rules.h"

#include "platform/core/error.h"
#include "platform/text/format.h"
#include "platform/ui/dialogs.h"

#include <cmath>
#include <limits>

namespace screens {

namespace {
const QString kJaar = QStringLiteral("intKalJaar");
const QString kKiloton = QStringLiteral("lngTonnage");

const QString &veld(int kolom)
{
    // Any column other than KolomJaar maps to the kiloton field.
    return kolom == TonnageInvoer::KolomJaar ? kJaar : kKiloton;
}

CelWeigering ongeldig()
{
    return {QStringLiteral("Ongeldige invoer"), int(ui::Icon::Exclamation),
            QStringLiteral("Invoer prognose afvalaanbod")};
}
} // namespace

std::optional<CelWeigering> ToetsCel(int kolom, const QString &v)
{
    // An empty cell is refused before any number is parsed, and gets its own title.
    if (v.isEmpty())
        return CelWeigering{QStringLiteral("Invoer is niet volledig"), int(ui::Icon::Exclamation),
                            QStringLiteral("Onvolledige invoer")};
    // A text that is no number cannot go into the column at all.
    const std::optional<double> getal = vb::TypedNumber(v);
    if (!getal)
        return ongeldig();
    const double x = *getal;
    // Both columns hold whole numbers: a fraction is refused, not cut.
    const bool heel = x == std::trunc(x);
    // Both bounds are inclusive: 1900 and 3000 pass, 1899 and 2024,5 are refused.
    if (kolom == TonnageInvoer::KolomJaar && (x < 1900 || x > 3000 || !heel))
        return CelWeigering{QStringLiteral("Jaartal ") + v + QStringLiteral(" wordt niet geaccepteerd."),
                            int(ui::Icon::None), QString()};
    // Kilotons run from 0 to the qint32 maximum; -1 or a fraction is refused.
    if (kolom == TonnageInvoer::KolomKiloton && (x < 0 || x > double(std::numeric_limits<qint32>::max()) || !heel))
        return CelWeigering{v + QStringLiteral(" wordt niet geaccepteerd."), int(ui::Icon::None), QString()};
    return std::nullopt;
}

TonnageInvoer::TonnageInvoer(const records::Context &ctx, qint32 lngStortID)
    : m_tonnage(std::make_unique<records::clsTonnage>(ctx)), m_lngStortID(lngStortID)
{
    m_rs = m_tonnage->DataMember(QString::number(lngStortID));
    for (m_rs->MoveFirst(); !m_rs->EOF_(); m_rs->MoveNext())
        m_rijen.append(Rij{m_rs->Bookmark(), m_rs->Fields(kJaar).Value(), m_rs->Fields(kKiloton).Value()});
    // Once the rows are read, the cursor is put back on the first row when there is one.
    if (!m_rijen.isEmpty())
        m_rs->MoveFirst();
}

TonnageInvoer::~TonnageInvoer() = default;

QVariant TonnageInvoer::waarde(int rij, int kolom) const
{
    // The new line and any row outside the list give an empty value, which shows as an empty cell.
    if (rij < 0 || rij >= rijen())
        return {};
    return kolom == KolomJaar ? m_rijen[rij].jaar : m_rijen[rij].kiloton;
}

bool TonnageInvoer::schrijfCel(int rij, int kolom, const QString &tekst)
{
    if (const auto weigering = ToetsCel(kolom, tekst)) {
        ui::MsgBox(weigering->tekst, ui::Buttons::OK, ui::Icon(weigering->icon), weigering->titel);
        return false;
    }
    // ToetsCel has already refused text that TypedNumber cannot read, so the value is present
    // here.
    return schrijf(rij, kolom, *vb::TypedNumber(tekst));
}

bool TonnageInvoer::schrijf(int rij, int kolom, const QVariant &waarde)
{
    // An index at or past the row count is the new line, so it adds a record instead of moving to
    // a bookmark.
    const bool nieuw = rij >= rijen();
    try {
        if (nieuw) {
            m_rs->AddNew();
            // A new row belongs to the open site.
            m_tonnage->lngStort_REF(m_lngStortID);
        } else {
            m_rs->setBookmark(m_rijen[rij].bladwijzer);
        }
        m_rs->Fields(veld(kolom)).setValue(waarde);
        m_rs->Update();
    } catch (const platform::Error &e) {
        try {
            // Cancels the pending edit after a failed write; a failure of the cancel itself is
            // ignored so that the message box below still shows.
            m_rs->CancelUpdate();
        } catch (...) {
        }
        if (e.number() == 13)
            ui::MsgBox(ongeldig().tekst, ui::Buttons::OK, ui::Icon::Exclamation, ongeldig().titel);
        else
            ui::MsgBox(e.description(), ui::Buttons::OK, ui::Icon::Critical,
                       QStringLiteral("Fout ") + QString::number(e.number()));
        return false;
    }
    if (nieuw)
        m_rijen.append(Rij{m_rs->Bookmark(), {}, {}});
    // With 3 rows and the new line at index 3, the append makes 4 rows and qMin(3, 3) picks the
    // new one. A larger index such as 5 also maps to 3.
    Rij &r = m_rijen[qMin(rij, rijen() - 1)];
    // Both fields are read back from the record, not from the typed text, so the grid shows what
    // was actually stored.
    r.jaar = m_rs->Fields(kJaar).Value();
    r.kiloton = m_rs->Fields(kKiloton).Value();
    return true;
}

QString TonnageInvoer::totaalTekst()
{
    // The total comes from clsTonnage, not from a sum over m_rijen.
    return QStringLiteral("Totaal (kTon): ") + QString::number(m_tonnage->TotaalTonnage());
}

bool TonnageInvoer::valideer()
{
    return m_tonnage->pfunValideerIngevoerdeData();
}

void TonnageInvoer::bewaar()
{
    m_tonnage->Move0();
}

} // namespace screens
