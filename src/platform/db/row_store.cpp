/*
 * Runs a SELECT and holds its result as rows in memory. The first run of a query asks SQLite's
 * column metadata for each field's type, base table and key, and the database handle keeps that
 * layout under "key" or "nokey" plus the query text, so a later load of the same text reuses both
 * the layout and a cached statement. A key comes either from a visible INTEGER PRIMARY KEY column
 * or from the table's rowid added as a hidden first column. Every row gets a serial from one
 * counter shared by all stores. Per-field hash indexes are built from all rows on their first
 * lookup, and from then on push, remove and setValue keep them current; addNew and remove also
 * tell every attached cursor.
 */
#include "row_store.h"

#include "criteria.h"
#include "cursor.h"
#include "physical_database.h"
#include "platform/core/error.h"
#include "platform/core/error_numbers.h"

#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <optional>
#include <sqlite3.h>

namespace db {

using platform::Error;

namespace {

// The counter starts at 1, so a serial of 0 never names a row.
std::atomic<quint64> nextSerial{1};

QString quoted(const QString &identifier)
{
    // Embedded double quotes are doubled: a"b becomes "a""b".
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// The table's INTEGER PRIMARY KEY column (the rowid under another name),
// case-folded; empty when it has none.
QString rowidAliasOf(PhysicalDatabase &db, const QString &table)
{
    // pk > 0 lists every primary-key column. An alias exists only when there is exactly one such
    // column and its declared type is exactly INTEGER, ignoring case, so INT or a composite key
    // gives none.
    OwnedStatement stmt(db.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?) WHERE pk > 0")));
    db.bindAll(stmt.get(), {table});
    QString alias;
    int count = 0;
    while (db.step(stmt.get())) {
        ++count;
        const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 1)));
        if (type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            alias = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 0)));
    }
    if (count != 1)
        return QString();
    OwnedStatement schema(
        db.prepare(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE")));
    db.bindAll(schema.get(), {table});
    if (db.step(schema.get())) {
        const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(schema.get(), 0)));
        // A WITHOUT ROWID table has no rowid, so even an INTEGER key column is not an alias there.
        if (sql.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive))
            return QString();
    }
    return alias.toCaseFolded();
}

std::vector<FieldInfo> describe(PhysicalDatabase &db, sqlite3_stmt *stmt, int offset)
{
    std::vector<FieldInfo> fields;
    // Holds each table's alias under its case-folded name, so rowidAliasOf runs once per table
    // however many of its columns appear.
    QHash<QString, QString> aliases; // table -> rowid alias
    const int n = sqlite3_column_count(stmt);
    for (int c = offset; c < n; ++c) {
        FieldInfo f;
        f.name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        const char *table = sqlite3_column_table_name(stmt, c);
        const char *origin = sqlite3_column_origin_name(stmt, c);
        // Only a result column taken straight from a table column has a table and origin;
        // expressions fall back to the declared type, which is often missing and then gives
        // Unknown.
        if (table && origin) {
            f.table = QString::fromUtf8(table);
            f.column = QString::fromUtf8(origin);
            const char *decl = nullptr, *collation = nullptr;
            int notNull = 0, pk = 0, autoinc = 0;
            sqlite3_table_column_metadata(db.handle(), sqlite3_column_database_name(stmt, c), table, origin, &decl,
                                          &collation, &notNull, &pk, &autoinc);
            f.type = columnTypeOf(QString::fromUtf8(decl ? decl : ""), pk && autoinc);
            const QString key = f.table.toCaseFolded();
            if (!aliases.contains(key))
                aliases.insert(key, rowidAliasOf(db, f.table));
            // A field is the key only when it is the table's rowid alias, compared case-folded;
            // other primary-key columns are not.
            f.isKey = pk && !aliases.value(key).isEmpty() && aliases.value(key) == f.column.toCaseFolded();
        } else {
            const char *decl = sqlite3_column_decltype(stmt, c);
            f.type = columnTypeOf(QString::fromUtf8(decl ? decl : ""));
        }
        fields.push_back(f);
    }
    return fields;
}

// The query with the base table's rowid as an extra first column, or empty
// when the text is not a plain single-table SELECT.
QString withHiddenRowid(const QString &sql, const QString &table, bool qualified)
{
    const QString t = sql.trimmed();
    // The text must start with SELECT followed by whitespace, so the prefix can be cut at position
    // 7.
    if (!t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) || t.size() < 7 || !t.at(6).isSpace())
        return QString();
    // DISTINCT, set operations and GROUP BY are refused, since an extra rowid column would change
    // or break what they produce.
    static const QRegularExpression grouped(QStringLiteral("\\b(DISTINCT|UNION|INTERSECT|EXCEPT|GROUP\\s+BY)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (grouped.match(t).hasMatch())
        return QString();
    const QString rowid = qualified ? quoted(table) + QLatin1String("._rowid_") : QStringLiteral("_rowid_");
    // Example: "SELECT a FROM T" becomes "SELECT _rowid_, a FROM T", or "SELECT "T"._rowid_, a
    // FROM T" when qualified.
    return QLatin1String("SELECT ") + rowid + QLatin1String(", ") + t.mid(7);
}

// Asks the schema what `sql` shows: prepares it (the statement is left in
// stmt, ready to bind) and describes its fields, base table and key.
std::shared_ptr<RecordLayout> describeQuery(PhysicalDatabase &db, const QString &sql, bool wantKey,
                                            std::unique_ptr<OwnedStatement> &stmt)
{
    auto layout = std::make_shared<RecordLayout>();
    stmt = std::make_unique<OwnedStatement>(db.prepare(sql));
    // This refuses empty text (no statement), statements without result columns, and any statement
    // that writes.
    if (!stmt->get() || sqlite3_column_count(stmt->get()) == 0 || !sqlite3_stmt_readonly(stmt->get()))
        throw Error(
            err::kInvalidArgument,
            QStringLiteral("Een recordset kan alleen op een SELECT-opdracht worden geopend, niet op \"%1\".").arg(sql));
    layout->runSql = sql;
    layout->fields = describe(db, stmt->get(), 0);

    // One base table for every column that has one?
    QString base;
    // Columns without a table are ignored. When no column has one, base stays empty and single
    // stays true.
    bool single = true;
    for (const FieldInfo &f : layout->fields) {
        if (f.table.isEmpty())
            continue;
        if (base.isEmpty())
            base = f.table;
        else if (base.compare(f.table, Qt::CaseInsensitive) != 0)
            single = false;
    }
    if (single)
        layout->baseTable = base;
    if (single)
        for (size_t i = 0; i < layout->fields.size(); ++i)
            if (layout->fields[i].isKey)
                layout->keyField = int(i);

    // When no key column is visible, the unqualified rowid is tried first and then the qualified
    // one. A prepare failure moves on to the next form; a text that cannot take a rowid stops the
    // search.
    if (wantKey && !layout->baseTable.isEmpty() && layout->keyField < 0) {
        for (bool qualified : {false, true}) {
            const QString alt = withHiddenRowid(sql, layout->baseTable, qualified);
            if (alt.isEmpty())
                break;
            sqlite3_stmt *raw = nullptr;
            const QByteArray utf8 = alt.toUtf8();
            if (sqlite3_prepare_v2(db.handle(), utf8.constData(), int(utf8.size()), &raw, nullptr) != SQLITE_OK) {
                sqlite3_finalize(raw);
                continue;
            }
            auto candidate = std::make_unique<OwnedStatement>(raw);
            const char *t = sqlite3_column_table_name(raw, 0);
            // The candidate is accepted only when it adds exactly one column and that column comes
            // from the base table.
            if (sqlite3_column_count(raw) == int(layout->fields.size()) + 1 && t
                && layout->baseTable.compare(QString::fromUtf8(t), Qt::CaseInsensitive) == 0) {
                // The candidate replaces the described statement, which is finalized here; the
                // query that then runs is alt, with every field shifted by one column.
                stmt = std::move(candidate);
                layout->runSql = alt;
                layout->offset = 1;
                break;
            }
        }
    }
    if (layout->baseTable.isEmpty())
        layout->notKeyedReason = single ? QStringLiteral("de velden komen niet uit een tabel")
                                        : QStringLiteral("de velden komen uit meer dan één tabel");
    else if (layout->keyField < 0 && layout->offset == 0)
        layout->notKeyedReason =
            QStringLiteral("de rijen van tabel '%1' zijn in deze opdracht niet te herkennen").arg(layout->baseTable);
    // A store is keyed only when a key was asked for and the rows can be found again, either by a
    // key field or by the hidden rowid.
    layout->keyed = wantKey && (layout->keyField >= 0 || layout->offset == 1);

    // Each field is reachable by its bare name and, when it has a table, also as table.name.
    std::vector<std::pair<QString, int>> names;
    for (size_t i = 0; i < layout->fields.size(); ++i) {
        const FieldInfo &f = layout->fields[i];
        names.emplace_back(f.name, int(i));
        if (!f.table.isEmpty())
            names.emplace_back(f.table + QLatin1Char('.') + f.name, int(i));
    }
    layout->names = std::make_shared<const FieldNames>(names);
    return layout;
}

} // namespace

std::shared_ptr<RowStore> RowStore::load(std::shared_ptr<PhysicalDatabase> db, const QString &sql,
                                         const QVariantList &params, bool wantKey)
{
    // The key records whether a key was asked for, since that changes runSql and offset for the
    // same text.
    const QString key = (wantKey ? QLatin1String("key\n") : QLatin1String("nokey\n")) + sql;
    for (int attempt = 0;; ++attempt) {
        // A known layout runs from the statement cache; a new one is
        // described from a freshly prepared statement, since a cached one
        // may still show the columns of an older schema.
        std::unique_ptr<OwnedStatement> owned;
        std::optional<StatementLease> lease;
        std::shared_ptr<const RecordLayout> layout = db->cachedLayout(key);
        if (layout) {
            lease.emplace(*db, layout->runSql);
        } else {
            layout = describeQuery(*db, sql, wantKey, owned);
            db->keepLayout(key, layout);
        }
        sqlite3_stmt *s = lease ? lease->get() : owned->get();
        // Passing 1 returns the count and sets it to zero, so the check after the read counts only
        // the re-prepares that happened during this read.
        sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 1);

        auto store = std::make_shared<RowStore>();
        store->db = db;
        store->sql = sql;
        store->params = params;
        store->fields = layout->fields;
        store->names = layout->names;
        store->baseTable = layout->baseTable;
        store->keyed = layout->keyed;
        store->notKeyedReason = layout->notKeyedReason;

        db->bindAll(s, params);
        // bindAll throws only when too few parameters are given; this check catches extra ones.
        if (sqlite3_bind_parameter_count(s) != params.size())
            throw Error(err::kParameterCount,
                        QStringLiteral("De opdracht \"%1\" verwacht %2 parameter(s), er zijn er %3 gegeven.")
                            .arg(sql)
                            .arg(sqlite3_bind_parameter_count(s))
                            .arg(params.size()));
        const size_t n = store->fields.size();
        const int offset = layout->offset;
        const int keyField = layout->keyField;
        std::vector<JetKind> kinds(n);
        for (size_t i = 0; i < n; ++i)
            kinds[i] = store->fields[i].type.kind;
        while (db->step(s)) {
            auto row = std::make_unique<Row>();
            row->reserve(n);
            for (size_t i = 0; i < n; ++i)
                row->append(readColumnDeferred(s, int(i) + offset, kinds[i]));
            // The rowid comes from the hidden column or from the key field's value; an unkeyed row
            // keeps its default.
            if (offset == 1)
                row->rowid = sqlite3_column_int64(s, 0);
            else if (keyField >= 0)
                row->rowid = row->value(size_t(keyField)).toLongLong();
            store->push(std::move(row));
        }
        // SQLite prepares a statement again when it finds the schema changed
        // under it (another process): the layout may then be stale, so read
        // once more with a fresh one.
        if (attempt == 0 && sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0) != 0) {
            db->schemaChanged();
            continue;
        }
        return store;
    }
}

RowStore::~RowStore() = default;

Row *RowStore::push(std::unique_ptr<Row> row)
{
    row->serial = nextSerial.fetch_add(1);
    Row *r = row.get();
    m_bySerial.insert(r->serial, r);
    // Only built indexes are updated; an unbuilt one takes in every row when it is first looked
    // up. Values whose key is empty are never indexed.
    for (auto &[field, index] : m_indexes) {
        if (!index.made)
            continue;
        const QString key = indexKey(r->value(size_t(field)));
        if (!key.isEmpty())
            index.rows.insert(key, r);
    }
    rows.push_back(std::move(row));
    return r;
}

Row *RowStore::addNew()
{
    auto row = std::make_unique<Row>();
    row->resize(fields.size());
    row->isNew = true;
    Row *r = push(std::move(row));
    // The loop runs over a copy of the list, so a cursor that attaches or detaches in its callback
    // does not upset it.
    const std::vector<Cursor *> cursors = m_cursors;
    for (Cursor *c : cursors)
        c->rowAdded(r);
    return r;
}

void RowStore::remove(Row *row)
{
    // Cursors are told before the row is taken out, so the row is still valid while they react;
    // the erase at the end destroys it.
    const std::vector<Cursor *> cursors = m_cursors;
    for (Cursor *c : cursors)
        c->rowRemoved(row);
    for (auto &[field, index] : m_indexes) {
        if (!index.made)
            continue;
        const QString key = indexKey(row->value(size_t(field)));
        if (!key.isEmpty())
            index.rows.remove(key, row);
    }
    m_bySerial.remove(row->serial);
    auto it = std::find_if(rows.begin(), rows.end(), [row](const auto &p) { return p.get() == row; });
    if (it != rows.end())
        rows.erase(it);
}

void RowStore::setValue(Row *row, int field, const QVariant &value)
{
    auto it = m_indexes.find(field);
    if (it != m_indexes.end() && it->second.made) {
        // The old key is computed before the value changes, so the row moves from its old bucket
        // to its new one.
        const QString oldKey = indexKey(row->value(size_t(field)));
        if (!oldKey.isEmpty())
            it->second.rows.remove(oldKey, row);
        const QString newKey = indexKey(value);
        if (!newKey.isEmpty())
            it->second.rows.insert(newKey, row);
    }
    row->set(size_t(field), value);
}

void RowStore::attach(Cursor *cursor)
{
    m_cursors.push_back(cursor);
}

void RowStore::detach(Cursor *cursor)
{
    m_cursors.erase(std::remove(m_cursors.begin(), m_cursors.end(), cursor), m_cursors.end());
}

void RowStore::setIndexed(int field, bool on)
{
    // try_emplace keeps an index that already exists. A new index starts unbuilt, and turning it
    // off discards its contents.
    if (on)
        m_indexes.try_emplace(field);
    else
        m_indexes.erase(field);
}

std::vector<int> RowStore::indexedFields() const
{
    std::vector<int> out;
    for (const auto &entry : m_indexes)
        out.push_back(entry.first);
    return out;
}

QList<Row *> RowStore::indexLookup(int field, const QString &key) const
{
    auto it = m_indexes.find(field);
    if (it == m_indexes.end())
        return {};
    Index &index = it->second;
    // The index is built on the first lookup of its field, which means a field marked indexed but
    // never searched costs nothing.
    if (!index.made) {
        index.rows.reserve(qsizetype(rows.size()));
        for (const auto &row : rows) {
            const QString k = indexKey(row->value(size_t(field)));
            if (!k.isEmpty())
                index.rows.insert(k, row.get());
        }
        index.made = true;
    }
    // An unindexed field returns nothing here. The rows returned come in no position order, so
    // callers pick among them by position.
    return index.rows.values(key);
}

} // namespace db
