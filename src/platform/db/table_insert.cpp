/*
 * Prepares one INSERT in the constructor and reuses it for each row. The requested columns are
 * matched to the catalog without regard to case, and their declared names and types are kept for
 * checking. insert() converts every value with checkedValue before anything is bound, then
 * insertChecked() binds, steps and returns the new rowid. The statement is finalized in the
 * destructor.
 */
#include "table_insert.h"

#include "catalog.h"
#include "connection.h"
#include "physical_database.h"
#include "platform/core/error.h"
#include "platform/core/error_numbers.h"

#include <sqlite3.h>

namespace db {

using platform::Error;

namespace {

// Inner double quotes are doubled, so a"b becomes "a""b" and cannot end the identifier early.
QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

TableInsert::TableInsert(Connection &connection, const QString &table, const QStringList &columns)
    : m_db(connection.physical()), m_readOnly(connection.isReadOnly()), m_table(table)
{
    const Catalog catalog(connection);
    const std::vector<ColumnInfo> declared = catalog.columns(table);
    // Errors name the table as it is declared, as a recordset's do.
    for (const QString &t : catalog.tables())
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            m_table = t;
    QStringList names, marks;
    for (const QString &name : columns) {
        // If several declared columns match without regard to case, the last one found wins.
        const ColumnInfo *info = nullptr;
        for (const ColumnInfo &c : declared)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                info = &c;
        if (!info)
            throw Error(err::kItemNotFound,
                        QStringLiteral("Het veld '%1' bestaat niet in tabel '%2'.").arg(name, table));
        m_columns.emplace_back(info->name, ColumnType{info->kind, info->width});
        names << quoted(info->name);
        marks << QStringLiteral("?");
    }
    // With no columns, DEFAULT VALUES adds a row of defaults, and insert() then expects an empty
    // list.
    m_stmt =
        m_db->prepare(names.isEmpty() ? QLatin1String("INSERT INTO ") + quoted(table) + QLatin1String(" DEFAULT VALUES")
                                      : QLatin1String("INSERT INTO ") + quoted(table) + QLatin1String(" (")
                                            + names.join(QLatin1String(", ")) + QLatin1String(") VALUES (")
                                            + marks.join(QLatin1String(", ")) + QLatin1Char(')'));
}

TableInsert::~TableInsert()
{
    // Finalizing a null statement does nothing in SQLite.
    sqlite3_finalize(m_stmt);
}

qint64 TableInsert::insert(const QVariantList &values)
{
    if (m_readOnly)
        throw Error(err::kReadOnly, QStringLiteral("De recordset is alleen-lezen geopend; wijzigen is niet mogelijk."));
    if (values.size() != qsizetype(m_columns.size()))
        throw Error(err::kParameterCount,
                    QStringLiteral("De opdracht \"%1\" verwacht %2 parameter(s), er zijn er %3 gegeven.")
                        .arg(QString::fromUtf8(sqlite3_sql(m_stmt)))
                        .arg(m_columns.size())
                        .arg(values.size()));
    // Every value is converted before any binding, so one bad value throws and no row is written.
    std::vector<QVariant> converted;
    converted.reserve(m_columns.size());
    for (size_t i = 0; i < m_columns.size(); ++i)
        converted.push_back(checked(i, values[qsizetype(i)]));
    return insertChecked(converted);
}

QVariant TableInsert::checked(size_t column, const QVariant &value) const
{
    return checkedValue(m_columns[column].second, value, m_table, m_columns[column].first);
}

qint64 TableInsert::insertChecked(std::span<const QVariant> values)
{
    if (m_readOnly)
        throw Error(err::kReadOnly, QStringLiteral("De recordset is alleen-lezen geopend; wijzigen is niet mogelijk."));
    if (values.size() != m_columns.size())
        throw Error(err::kParameterCount,
                    QStringLiteral("De opdracht \"%1\" verwacht %2 parameter(s), er zijn er %3 gegeven.")
                        .arg(QString::fromUtf8(sqlite3_sql(m_stmt)))
                        .arg(m_columns.size())
                        .arg(values.size()));
    // The reset lets a statement left mid-way by an earlier failure be bound again. Parameter
    // numbers start at 1.
    sqlite3_reset(m_stmt);
    for (size_t i = 0; i < values.size(); ++i) {
        const int rc = bindValue(m_stmt, int(i) + 1, values[i]);
        if (rc != SQLITE_OK)
            m_db->raise(rc, QString::fromUtf8(sqlite3_sql(m_stmt)));
    }
    m_db->step(m_stmt);
    sqlite3_reset(m_stmt);
    // The rowid of this connection's last successful insert, which is the row just added.
    return sqlite3_last_insert_rowid(m_db->handle());
}

} // namespace db
