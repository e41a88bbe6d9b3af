#include "platform/db/pinyinorder.h"

#include <QCollator>
#include <QLocale>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace db::pinyin {

namespace {

// The order of one connection. A sort compares the same few texts over and over (the classes of a
// grade's students), so each text's collation key is made once and kept for the next comparisons.
class Order
{
public:
    Order() : collator_(QLocale(QLocale::Chinese, QLocale::China)) { collator_.setNumericMode(true); }

    int compare(std::string_view left, std::string_view right)
    {
        // The same text is the most frequent pair (the class of every student of a class).
        if (left == right)
            return 0;
        // The texts of one sort are few; a long run of different ones starts the keys afresh, before
        // either is looked up, so that the first key stays while the second is made.
        if (keys_.size() >= maxKeys)
            keys_.clear();
        const int order = keyOf(left).compare(keyOf(right));
        // Texts the collator holds equal but that differ (an ignorable character) go in code point
        // order, which is their UTF-8 bytes' order, as on the server: every sort has one answer.
        return order != 0 ? order : left.compare(right);
    }

private:
    struct TextHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    const QCollatorSortKey &keyOf(std::string_view text)
    {
        if (const auto kept = keys_.find(text); kept != keys_.end())
            return kept->second;
        const QString decoded = QString::fromUtf8(text.data(), qsizetype(text.size()));
        return keys_.emplace(text, collator_.sortKey(decoded)).first->second;
    }

    static constexpr size_t maxKeys = 4096;
    QCollator collator_;
    std::unordered_map<std::string, QCollatorSortKey, TextHash, std::equal_to<>> keys_;
};

int compare(void *context, int leftBytes, const void *left, int rightBytes, const void *right)
{
    return static_cast<Order *>(context)->compare(
        std::string_view(static_cast<const char *>(left), size_t(leftBytes)),
        std::string_view(static_cast<const char *>(right), size_t(rightBytes)));
}

void destroy(void *context)
{
    delete static_cast<Order *>(context);
}

} // namespace

int registerOn(sqlite3 *connection)
{
    // UTF-8, as the file stores its texts, so that SQLite hands them over without converting each one
    // for every comparison.
    auto order = std::make_unique<Order>();
    const int result =
        sqlite3_create_collation_v2(connection, "pinyin", SQLITE_UTF8, order.get(), compare, destroy);
    // SQLite owns the order only once the collation is registered.
    if (result == SQLITE_OK)
        order.release();
    return result;
}

} // namespace db::pinyin
