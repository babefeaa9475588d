#include "jet_collation.h"

#include <QString>
#include <algorithm>
#include <sqlite3.h>

namespace db {

int compareJetText(const QString &a, const QString &b)
{
    // Case folding, not upper- or lower-casing: it is what Unicode defines
    // for caseless matching, and it is what Qt's case-insensitive compare
    // uses. ASCII, most of what is compared, folds A-Z to a-z and nothing
    // else: that part is compared here at once, character by character as
    // Qt compares; from the first other character on, Qt compares the rest.
    const QChar *pa = a.constData();
    const QChar *pb = b.constData();
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t ca = pa[i].unicode();
        char16_t cb = pb[i].unicode();
        if ((ca | cb) >= 0x80)
            return QStringView(pa + i, a.size() - i).compare(QStringView(pb + i, b.size() - i), Qt::CaseInsensitive);
        if (ca >= u'A' && ca <= u'Z')
            ca += u'a' - u'A';
        if (cb >= u'A' && cb <= u'Z')
            cb += u'a' - u'A';
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {
int collate(void *, int lenA, const void *a, int lenB, const void *b)
{
    const QString sa = QString::fromUtf8(static_cast<const char *>(a), lenA);
    const QString sb = QString::fromUtf8(static_cast<const char *>(b), lenB);
    const int c = compareJetText(sa, sb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
} // namespace

int registerJetCollation(sqlite3 *handle)
{
    const int rc = sqlite3_create_collation(handle, kJetCollation, SQLITE_UTF8, nullptr, &collate);
    if (rc != SQLITE_OK)
        return rc;
    return sqlite3_create_collation(handle, kOldJetCollation, SQLITE_UTF8, nullptr, &collate);
}

} // namespace db
