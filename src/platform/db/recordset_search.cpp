// Second cursors, bookmarks, Find, Filter, Sort and Requery.

#include "recordset.h"

#include "cursor.h"
#include "platform/core/error.h"
#include "platform/core/error_numbers.h"

namespace db {

using platform::Error;

// An Unspecified lock keeps the source cursor's lock. The clone is read-only when the source is
// read-only or the lock asks for it, so a clone is never more writable than its source.
Recordset Recordset::Clone(LockType lockType) const
{
    const Cursor &c = cursor("Clone");
    const LockType lock = lockType == LockType::Unspecified ? c.lock : lockType;
    const bool readOnly = c.readOnly || lock == LockType::ReadOnly;
    return Recordset(std::make_unique<Cursor>(c.store, lock, readOnly));
}

QVariant Recordset::Bookmark() const
{
    // The bookmark is the row's serial, which RowStore::push takes from a counter shared by all
    // stores, so a bookmark from another recordset names no row here.
    return QVariant::fromValue<qulonglong>(cursor("Bookmark").requireCurrent()->serial);
}

void Recordset::setBookmark(const QVariant &bookmark)
{
    Cursor &c = cursor("Bookmark");
    bool ok = false;
    const qulonglong serial = bookmark.toULongLong(&ok);
    // A value that does not convert, a serial no longer in the store, or a row this cursor's view
    // leaves out all end with p below 0 and throw.
    Row *row = ok ? c.store->rowBySerial(serial) : nullptr;
    const int p = row ? c.positionOf(row) : -1;
    if (p < 0)
        throw Error(err::kInvalidBookmark,
                    QStringLiteral("De bladwijzer hoort niet bij een record van deze recordset."));
    c.savePending();
    c.setPosition(p);
}

void Recordset::Find(const QString &criteria, int skipRows, bool forward)
{
    Cursor &c = cursor("Find");
    const Criterion crit = parseCriteria(criteria, c.resolver(), false).front();
    c.savePending();
    const int size = int(c.view.size());
    // The start position depends on where the cursor is. Before the first row or in an empty view,
    // a forward search starts at 0 and a backward one at -1, which finds nothing. Past the last
    // row, forward starts at size and finds nothing, while backward starts at the last row.
    // Otherwise the current row itself is searched first. skipRows then shifts the start: pos 3
    // with skip 1 forward starts at 4.
    int start;
    if (c.onDeleted)
        start = forward ? c.pos : c.pos - 1;
    else if (c.pos < 0 || size == 0)
        start = forward ? 0 : -1;
    else if (c.pos >= size)
        start = forward ? size : size - 1;
    else
        start = c.pos;
    start += forward ? skipRows : -skipRows;

    int found = -1;
    // The index is used only for equality with a non-Null literal on a typed field; every other
    // criterion scans the view in order.
    const bool indexed = c.store->hasIndex(crit.field) && crit.op == CompareOp::Eq
                         && crit.literal != Criterion::Literal::Null
                         && c.store->fields[size_t(crit.field)].type.kind != JetKind::Unknown;
    if (indexed) {
        for (const Row *row : c.store->indexLookup(crit.field, indexKey(crit))) {
            const int p = c.positionOf(row);
            if (p < 0)
                continue;
            // The lookup gives rows in no position order. Forward keeps the smallest position at
            // or after start, and backward keeps the largest at or before it.
            if (forward ? (p >= start && (found < 0 || p < found)) : (p <= start && p > found))
                found = p;
        }
    } else if (forward) {
        // A negative start, such as -1 from a backward skip, is clamped to the first row.
        for (int i = std::max(start, 0); i < size; ++i)
            if (matches(crit, c.view[size_t(i)]->value(size_t(crit.field)))) {
                found = i;
                break;
            }
    } else {
        for (int i = std::min(start, size - 1); i >= 0; --i)
            if (matches(crit, c.view[size_t(i)]->value(size_t(crit.field)))) {
                found = i;
                break;
            }
    }
    // When nothing matches, the cursor lands past the end for a forward search and before the
    // first row for a backward one.
    c.setPosition(found >= 0 ? found : (forward ? size : -1));
}

QString Recordset::Filter() const
{
    return cursor("Filter").filterText;
}
QString Recordset::Sort() const
{
    return cursor("Sort").sortText;
}

void Recordset::setFilter(const QString &criteria)
{
    Cursor &c = cursor("Filter");
    std::vector<Criterion> parsed;
    // Blank criteria leave parsed empty, which clears the filter, and the text is then stored as
    // empty.
    if (!criteria.trimmed().isEmpty())
        parsed = parseCriteria(criteria, c.resolver(), true);
    c.savePending();
    c.filter = std::move(parsed);
    c.filterText = c.filter.empty() ? QString() : criteria;
    c.rebuildView();
}

void Recordset::setSort(const QString &sortFields)
{
    Cursor &c = cursor("Sort");
    // Parsing runs before savePending, so a bad sort text throws with the cursor and its pending
    // edit untouched.
    std::vector<SortKey> keys = parseSort(sortFields, c.resolver());
    c.savePending();
    c.sort = std::move(keys);
    c.sortText = c.sort.empty() ? QString() : sortFields;
    c.rebuildView();
}

void Recordset::Requery()
{
    Cursor &c = cursor("Requery");
    c.savePending();
    // The same text and parameters are run again. A writable cursor asks for a key, and a
    // read-only one does not.
    auto fresh = RowStore::load(c.store->db, c.store->sql, c.store->params, !c.readOnly);
    // Indexes are carried over only for fields the new result still has; each one is rebuilt from
    // the new rows on its first lookup.
    for (int field : c.store->indexedFields())
        if (field < int(fresh->fields.size()))
            fresh->setIndexed(field, true);
    // The new rows replace the old ones for this cursor only; clones made
    // before keep the old rows. The cursor object stays, so Field proxies
    // and listeners stay valid.
    c.store->detach(&c);
    c.store = std::move(fresh);
    c.store->attach(&c);
    c.beforeAdd = nullptr;
    try {
        // Filter and sort are parsed again against the new fields. When a field is gone, both are
        // dropped and the view is rebuilt unfiltered before the error goes on, so the cursor is
        // still usable.
        c.filter = c.filterText.isEmpty() ? std::vector<Criterion>() : parseCriteria(c.filterText, c.resolver(), true);
        c.sort = c.sortText.isEmpty() ? std::vector<SortKey>() : parseSort(c.sortText, c.resolver());
    } catch (...) {
        c.filter.clear();
        c.filterText.clear();
        c.sort.clear();
        c.sortText.clear();
        c.rebuildView();
        throw;
    }
    c.rebuildView();
}

} // namespace db
