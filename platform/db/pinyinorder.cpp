#include "platform/db/pinyinorder.h"

#include <QCollator>
#include <QLocale>
#include <QStringView>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace db::pinyin {

namespace {

QCollator makeCollator()
{
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setNumericMode(true);
    return collator;
}

// Texts the collator holds equal but that differ (an ignorable character) are put in code point
// order, as the server does, so that the order is total and the same on both.
int byCodePoint(QStringView left, QStringView right)
{
    const QList<uint> a = left.toUcs4();
    const QList<uint> b = right.toUcs4();
    const auto [l, r] = std::mismatch(a.cbegin(), a.cend(), b.cbegin(), b.cend());
    if (l == a.cend())
        return r == b.cend() ? 0 : -1;
    if (r == b.cend())
        return 1;
    return *l < *r ? -1 : 1;
}

int compare(void *context, int leftBytes, const void *left, int rightBytes, const void *right)
{
    // The same text is the most frequent pair (the class of every student of a class).
    if (leftBytes == rightBytes && std::memcmp(left, right, size_t(leftBytes)) == 0)
        return 0;
    const QStringView a(static_cast<const char16_t *>(left), leftBytes / 2);
    const QStringView b(static_cast<const char16_t *>(right), rightBytes / 2);
    const int order = static_cast<const QCollator *>(context)->compare(a, b);
    return order != 0 ? order : byCodePoint(a, b);
}

void destroy(void *context)
{
    delete static_cast<QCollator *>(context);
}

} // namespace

int registerOn(sqlite3 *connection)
{
    // UTF-16 in the machine's byte order and aligned is what QStringView holds, so SQLite hands the
    // texts over without a conversion of ours.
    auto collator = std::make_unique<QCollator>(makeCollator());
    const int result = sqlite3_create_collation_v2(connection, "pinyin", SQLITE_UTF16_ALIGNED, collator.get(),
                                                   compare, destroy);
    // SQLite owns the collator only once the collation is registered.
    if (result == SQLITE_OK)
        collator.release();
    return result;
}

} // namespace db::pinyin
