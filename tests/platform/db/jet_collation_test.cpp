// Jet's text comparison: without regard to case for every letter, in the
// order of Unicode case folding, whatever the text holds.

#include "platform/db/jet_collation.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace {

int sign(int c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Every pair of the texts in both orders: the comparison gives what Qt's
// caseless comparison gives, also where plain letters meet others, where
// one text is the start of the other, and where only the case differs.
TEST(CompareJetText, OrdersAsQtsCaselessComparison)
{
    const QStringList texts = {
        QString(),
        QStringLiteral(""),
        QStringLiteral("a"),
        QStringLiteral("A"),
        QStringLiteral("Kostenpost 00123"),
        QStringLiteral("kostenpost 00123"),
        QStringLiteral("KOSTENPOST 00124"),
        QStringLiteral("Kostenpost 0012"),
        QStringLiteral("Kostenpost_00123"),
        QStringLiteral("Kostenpost [2]"),
        QStringLiteral("Kostenpost ~"),
        QStringLiteral("Zaaien"),
        QStringLiteral("@ZAAIEN"),
        QStringLiteral("Ölberg"),
        QStringLiteral("öLBERG"),
        QStringLiteral("Olberg"),
        QStringLiteral("Coördinatie"),
        QStringLiteral("COÖRDINATIE"),
        QStringLiteral("Coordinatie"),
        QStringLiteral("straße"),
        QStringLiteral("STRASSE"),
        QStringLiteral("\u212Aelvin"), // the Kelvin sign folds to k
        QStringLiteral("kelvin"),
        QStringLiteral("Kelvin"),
        QStringLiteral("Σίσυφος"),
        QStringLiteral("ΣΊΣΥΦΟΣ"),
        QStringLiteral("a\U0001D400"), // beyond the first plane
        QStringLiteral("A\U0001D401"),
        QStringLiteral("\u00E9t\u00E9"),
        QStringLiteral("e\u0301te\u0301"), // the same letters, composed otherwise
    };
    for (const QString &a : texts)
        for (const QString &b : texts)
            EXPECT_EQ(sign(db::compareJetText(a, b)), sign(QString::compare(a, b, Qt::CaseInsensitive)))
                << a.toStdString() << " / " << b.toStdString();
}

} // namespace
