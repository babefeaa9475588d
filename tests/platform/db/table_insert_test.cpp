// Rows added through one prepared INSERT are stored exactly as a recordset's
// AddNew and Update store them, and are refused where the recordset refuses.

#include "platform/core/error_numbers.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/table_insert.h"
#include "test_db.h"

#include <QDateTime>

using namespace db;
using dbtest::expectError;
using dbtest::makeDatabase;

namespace {

// Each test gets a fresh database in its own temporary directory, with a connection opened on it
// before the test body runs. dir is declared before path so that it exists when makeDatabase runs
// in path's initializer.
struct TableInsertTest : ::testing::Test {
    QTemporaryDir dir;
    QString path = makeDatabase(dir);
    Connection conn;
    void SetUp() override { conn.Open(path); }

    // Each column of a row as SQLite keeps it: its storage class and value.
    QString stored(qint64 id)
    {
        Recordset rs;
        // typeof gives the storage class and quote gives the literal, so two rows compare equal
        // only when both match. For example, an integer 3 reads "integer3" and a real 3.0 reads
        // "real3.0".
        rs.Open("SELECT typeof(lngStort_REF) || quote(lngStort_REF), typeof(intStartAbs) || quote(intStartAbs), "
                "typeof(strAct) || quote(strAct), typeof(sngKostenPE) || quote(sngKostenPE), "
                "typeof(dblFactor) || quote(dblFactor), typeof(curBedrag) || quote(curBedrag), "
                "typeof(dtmMut) || quote(dtmMut), typeof(blnActief) || quote(blnActief), "
                "typeof(bytCombineer) || quote(bytCombineer) FROM tblAct WHERE idrAct_ID = ?",
                conn, LockType::ReadOnly, {id});
        QStringList out;
        for (int i = 0; i < rs.FieldCount(); ++i)
            out << rs.Fields(i).Value().toString();
        // The columns are joined into one string so that a failed comparison prints the whole row.
        return out.join(QLatin1Char(' '));
    }
    // Counts every row of tblAct, so the refusal test can show that nothing was written.
    qint64 rows()
    {
        Recordset rs;
        rs.Open("SELECT count(*) FROM tblAct", conn);
        return rs.Fields(0).Value().toLongLong();
    }
};

// The values in each case follow this column order. idrAct_ID is left out, so the database assigns
// it.
const QStringList kColumns{"lngStort_REF", "intStartAbs", "strAct", "sngKostenPE",
                           "dblFactor",    "curBedrag",   "dtmMut", "blnActief"};

} // namespace

TEST_F(TableInsertTest, RowsAreStoredAsTheRecordsetStoresThem)
{
    // Values that the write rules convert: a text number, halves rounded to
    // even, a double narrowed to a single, a fifth decimal of currency.
    const QList<QVariantList> cases{
        {QString(" 12 "), 2.5, QString("Maaien"), 1.1, 1.1, 1.23456, QDateTime(QDate(2026, 3, 1), QTime(10, 5)), true},
        {7, 3.5, QString(), 0.3f, -2.0, 99.99995, QVariant(), false},
        {QVariant(), -32768, QString(50, 'x'), 1e30, 1e300, -0.00005, QDate(1899, 12, 30), QVariant()},
    };
    // The table is named in upper case although it is tblAct, and the test expects the lookup to
    // find it all the same.
    TableInsert insert(conn, "TBLACT", kColumns);
    for (const QVariantList &values : cases) {
        Recordset rs;
        // No row has a NULL id, so the recordset opens empty and serves only for AddNew.
        // Pessimistic locking lets it write.
        rs.Open("SELECT * FROM tblAct WHERE idrAct_ID IS NULL", conn, LockType::Pessimistic);
        rs.AddNew();
        for (qsizetype i = 0; i < kColumns.size(); ++i)
            rs.Fields(kColumns[i]) = values[i];
        rs.Update();
        // After Update, the recordset's current row carries the id the database assigned.
        const qint64 viaRecordset = rs.Fields("idrAct_ID").Value().toLongLong();
        rs.Close();

        const qint64 id = insert.insert(values);
        // The insert follows the recordset's row directly, so a recordset row 5 means the insert
        // gets row 6.
        EXPECT_EQ(id, viaRecordset + 1) << "the AutoNumber goes on";
        EXPECT_EQ(stored(id), stored(viaRecordset)) << values[0].toString().toStdString();

        // Converted first, then added as they are: the same row.
        std::vector<QVariant> converted;
        // checked converts one value for the column at that index, and insertChecked stores values
        // already converted. The row built this way must match too.
        for (qsizetype i = 0; i < values.size(); ++i)
            converted.push_back(insert.checked(size_t(i), values[i]));
        EXPECT_EQ(stored(insert.insertChecked(converted)), stored(viaRecordset)) << values[0].toString().toStdString();
    }
}

TEST_F(TableInsertTest, WhatTheRecordsetRefusesIsRefusedWithItsErrorAndNothingIsWritten)
{
    struct Case {
        const char *column;
        QVariant value;
        long error;
    };
    // Each case hits one rule: 51 characters where 50 pass, 32768 just past the largest 16-bit
    // integer, a decimal comma for a single, and a write to the AutoNumber column.
    const Case cases[] = {
        {"strAct", QString(51, 'x'), err::kFieldTooSmall},
        {"intStartAbs", 32768, err::kNumericOverflow},
        {"sngKostenPE", QString("4,5"), err::kTypeConversion},
        {"idrAct_ID", 9, err::kFieldNotUpdatable},
    };
    for (const Case &c : cases) {
        Recordset rs;
        rs.Open("SELECT * FROM tblAct WHERE idrAct_ID IS NULL", conn, LockType::Pessimistic);
        rs.AddNew();
        // The recordset's error is caught first, and its description is the text both TableInsert
        // paths must give.
        const platform::Error expected = expectError(c.error, [&] { rs.Fields(c.column) = c.value; });
        rs.CancelUpdate();
        rs.Close();

        // strEenheid gets a valid value so that only the second column can cause the refusal.
        // Index 1 in checked is that same column.
        TableInsert insert(conn, "tblAct", {"strEenheid", c.column});
        const platform::Error e = expectError(c.error, [&] { insert.insert({QString("m2"), c.value}); });
        EXPECT_EQ(e.description(), expected.description()) << c.column;
        const platform::Error alone = expectError(c.error, [&] { insert.checked(1, c.value); });
        EXPECT_EQ(alone.description(), expected.description()) << c.column;
    }
    // Neither the cancelled AddNew calls nor the refused inserts left a row.
    EXPECT_EQ(rows(), 0);

    // The constructor itself rejects an unknown column or table, before any insert.
    expectError(err::kItemNotFound, [&] { TableInsert(conn, "tblAct", {"strGeen"}); });
    expectError(err::kTableNotFound, [&] { TableInsert(conn, "tblGeen", {"strAct"}); });
    Connection readOnly;
    // Mode=Read opens the same file read-only. Building the TableInsert still succeeds, and only
    // the inserts are refused.
    readOnly.Open("Data Source=" + path + ";Mode=Read");
    TableInsert refused(readOnly, "tblAct", {"strAct"});
    expectError(err::kReadOnly, [&] { refused.insert({QString("nee")}); });
    const std::vector<QVariant> nee{QString("nee")};
    expectError(err::kReadOnly, [&] { refused.insertChecked(nee); });
    EXPECT_EQ(rows(), 0);
}
