#include "journal/journal.h"

#include "journal/journalstore.h"
#include "platform/clock.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSet>

#include <openssl/evp.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace journal {

namespace {

const QString tableField = QStringLiteral("表");
const QString keyField = QStringLiteral("主键");
const QString changesField = QStringLiteral("变化");
const QString studentColumn = QStringLiteral("学号");

// The JSON of the changes is written straight into its text, as QJsonDocument's compact form writes
// it: a line is written with every save, and building a document first cost more than the rest of
// the line but its insert.
void addString(QString &json, const QString &text)
{
    const QLatin1String named("\b\f\n\r\t");
    json += u'"';
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            json += u'\\';
            json += c;
        } else if (const qsizetype at = named.indexOf(c); at >= 0) {
            json += u'\\';
            json += QLatin1Char("bfnrt"[at]);
        } else if (c.unicode() < 0x20) {
            json += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            json += c;
        }
    }
    json += u'"';
}

void addValue(QString &json, const Value &value)
{
    if (value)
        addString(json, *value);
    else
        json += QLatin1String("null");
}

// The columns as a JSON object, its keys sorted as every JSON object of the journal keeps them.
void addColumns(QString &json, const RowChange &row)
{
    std::vector<const ColumnChange *> sorted;
    for (const ColumnChange &column : row.columns)
        sorted.push_back(&column);
    std::sort(sorted.begin(), sorted.end(),
              [](const ColumnChange *a, const ColumnChange *b) { return a->column < b->column; });
    json += u'{';
    for (const ColumnChange *column : sorted) {
        if (column != sorted.front())
            json += u',';
        addString(json, column->column);
        json += QLatin1String(":[");
        addValue(json, column->before);
        json += u',';
        addValue(json, column->after);
        json += u']';
    }
    json += u'}';
}

std::optional<Value> valueFrom(const QJsonValue &json)
{
    if (json.isNull())
        return Value();
    if (json.isString())
        return Value(json.toString());
    return std::nullopt;
}

std::optional<std::vector<ColumnChange>> columnsFrom(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    std::vector<ColumnChange> columns;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonArray pair = it.value().toArray();
        if (!it.value().isArray() || pair.size() != 2)
            return std::nullopt;
        const std::optional<Value> before = valueFrom(pair[0]);
        const std::optional<Value> after = valueFrom(pair[1]);
        if (!before || !after)
            return std::nullopt;
        columns.push_back({it.key(), *before, *after});
    }
    return columns;
}

void addField(QByteArray &bytes, const QString &field)
{
    const QByteArray utf8 = field.toUtf8();
    bytes += QByteArray::number(utf8.size());
    bytes += ':';
    bytes += utf8;
}

// The JSON value at `at`, a string or null, and the place after it; none for anything else. A string
// without an escape in it is taken as it stands; one with escapes is read as JSON reads it.
std::optional<std::pair<Value, qsizetype>> valueAt(const QString &text, qsizetype at)
{
    const QStringView rest = QStringView(text).mid(at);
    if (rest.startsWith(u"null"))
        return std::pair{Value(), at + 4};
    if (!rest.startsWith(u'"'))
        return std::nullopt;
    bool escaped = false;
    for (qsizetype end = 1; end < rest.size(); ++end) {
        if (rest[end] == u'\\') {
            escaped = true;
            ++end;
        } else if (rest[end] == u'"') {
            const QStringView string = rest.first(end + 1);
            if (!escaped)
                return std::pair{Value(string.sliced(1, end - 1).toString()), at + end + 1};
            const QJsonArray read =
                QJsonDocument::fromJson(QByteArray("[") + string.toUtf8() + QByteArray("]")).array();
            return std::pair{Value(read.first().toString()), at + end + 1};
        }
    }
    return std::nullopt;
}

// SHA-256 looked up in OpenSSL's providers once: the look-up costs more than hashing a line.
const EVP_MD *sha256()
{
    static const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> digest(
        EVP_MD_fetch(nullptr, "SHA256", nullptr), &EVP_MD_free);
    return digest.get();
}

QString timeText(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

Value valueOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    QString text;
    switch (value.typeId()) {
    case QMetaType::QDate:
        text = value.toDate().toString(Qt::ISODate);
        break;
    case QMetaType::QDateTime:
        text = timeText(value.toDateTime());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen digits: what a double keeps of a typed amount, without the binary tail.
        text = QString::number(value.toDouble(), 'g', 15);
        break;
    default:
        text = value.toString();
    }
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

void append(Changes &into, const Changes &more)
{
    into.insert(into.end(), more.begin(), more.end());
}

QString keyText(const QVariantList &keyValues)
{
    QStringList texts;
    for (const QVariant &value : keyValues)
        texts << valueOf(value).value_or(QString());
    return texts.join(QLatin1Char('|'));
}

RowChange added(const QString &table, const QString &key, const QStringList &columns,
                const QVariantList &values)
{
    RowChange row{table, key, {}};
    for (int i = 0; i < columns.size(); ++i)
        row.columns.push_back({columns[i], std::nullopt, valueOf(values.value(i))});
    return row;
}

RowChange removed(const QString &table, const QString &key, const QStringList &columns,
                  const QVariantList &values)
{
    RowChange row{table, key, {}};
    for (int i = 0; i < columns.size(); ++i)
        row.columns.push_back({columns[i], valueOf(values.value(i)), std::nullopt});
    return row;
}

RowChange changed(const QString &table, const QString &key, const QStringList &columns,
                  const QVariantList &before, const QVariantList &after)
{
    RowChange row{table, key, {}};
    for (int i = 0; i < columns.size(); ++i) {
        const Value old = valueOf(before.value(i));
        const Value now = valueOf(after.value(i));
        if (old != now)
            row.columns.push_back({columns[i], old, now});
    }
    return row;
}

QString changesText(const Changes &changes, const QString &table, const QString &key)
{
    QString json;
    if (changes.size() == 1 && changes.front().table == table && changes.front().key == key) {
        addColumns(json, changes.front());
        return json;
    }
    // Each row's keys in their sorted order: 主键, 变化, 表.
    json += u'[';
    for (const RowChange &row : changes) {
        if (&row != &changes.front())
            json += u',';
        json += u'{';
        addString(json, keyField);
        json += u':';
        addString(json, row.key);
        json += u',';
        addString(json, changesField);
        json += u':';
        addColumns(json, row);
        json += u',';
        addString(json, tableField);
        json += u':';
        addString(json, row.table);
        json += u'}';
    }
    json += u']';
    return json;
}

std::optional<Changes> parseChanges(const QString &text, const QString &table, const QString &key)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    if (document.isObject()) {
        const auto columns = columnsFrom(document.object());
        if (!columns)
            return std::nullopt;
        return Changes{{table, key, *columns}};
    }
    Changes changes;
    for (const QJsonValue &entry : document.array()) {
        const QJsonObject row = entry.toObject();
        const auto columns = columnsFrom(row.value(changesField));
        if (!row.value(tableField).isString() || !row.value(keyField).isString() || !columns)
            return std::nullopt;
        changes.push_back({row.value(tableField).toString(), row.value(keyField).toString(), *columns});
    }
    return changes;
}

QStringList studentsOf(const Line &line)
{
    QStringList students;
    QSet<QString> seen;
    const auto add = [&](const QString &number) {
        if (!number.isEmpty() && !seen.contains(number)) {
            seen.insert(number);
            students << number;
        }
    };
    add(line.student);
    // Read from the text without parsing it whole (the check reads every line of ten years): a column
    // named 学号 is the only place the text has these characters with its quotes unescaped, since
    // inside a value every quote is escaped.
    const QString key = u'"' + studentColumn + QStringLiteral("\":[");
    for (qsizetype at = line.changes.indexOf(key); at >= 0; at = line.changes.indexOf(key, at + 1)) {
        qsizetype next = at + key.size();
        for (int side = 0; side < 2; ++side) {
            const auto value = valueAt(line.changes, next);
            if (!value)
                break;
            add(value->first.value_or(QString()));
            next = value->second + 1; // past the comma between old and new
        }
    }
    return students;
}

QByteArray contentBytes(const Line &line)
{
    QByteArray bytes;
    for (const QString &field : {QString::number(line.sequence), line.time, line.operatorName, line.action,
                                 line.table, line.key, line.student, line.changes, line.previousHash})
        addField(bytes, field);
    return bytes;
}

QString hashOf(const Line &line)
{
    const QByteArray content = contentBytes(line);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(content.constData(), size_t(content.size()), digest, &length, sha256(), nullptr) != 1)
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
}

bool record(db::Database &database, const QString &operatorName, const Action &action)
{
    if (std::all_of(action.changes.begin(), action.changes.end(),
                    [](const RowChange &row) { return row.columns.empty(); }))
        return true;
    // A database the program could not upgrade when it started (another program held the file's lock)
    // has no journal yet: its writes go as they went before the journal, until the next start makes it.
    if (!store::isKept(database))
        return true;
    const std::optional<store::ChainEnd> end = store::chainEnd(database);
    Line line{end ? end->sequence + 1 : 1,
              timeText(Clock::now()),
              operatorName,
              action.name,
              action.table,
              action.key,
              action.student,
              changesText(action.changes, action.table, action.key),
              end ? end->hash : QString(),
              {}};
    line.hash = hashOf(line);
    return store::append(database, line) && store::appendStudents(database, line.sequence, studentsOf(line));
}

bool ChainCheck::take(const Line &line)
{
    if (!verdict_.sound())
        return false;
    ++verdict_.linesChecked;
    if (line.sequence != sequence_ + 1)
        verdict_.problem = QStringLiteral("序号应为 %1：其前有行被删除或此行为插入").arg(sequence_ + 1);
    else if (line.previousHash != previousHash_)
        verdict_.problem = QStringLiteral("前哈希与上一行的哈希不符：其前有行被删除、插入或改动");
    else if (line.hash != hashOf(line))
        verdict_.problem = QStringLiteral("哈希与此行的内容不符：此行被改动");
    if (!verdict_.problem.isEmpty()) {
        verdict_.firstBadLine = line.sequence;
        return false;
    }
    sequence_ = line.sequence;
    previousHash_ = line.hash;
    return true;
}

namespace {

// Pages large enough that the statements cost little beside the hashing.
constexpr int pageSize = 20000;

// The (line, student) pairs of the journal's list of students, or those the lines name, summed per
// block of sequence numbers: how many, and a sum of their hashes keyed for this check alone. The list
// is read in the order its rows are stored, the lines in theirs; only a block where the two differ
// is read again, line by line.
class StudentTally
{
public:
    static constexpr qint64 blockSize = 1000;

    explicit StudentTally(size_t seed) : seed_(seed) {}
    void add(qint64 sequence, const QString &student)
    {
        Sum &sum = blocks_[blockOf(sequence)];
        ++sum.pairs;
        sum.hashes += qHashMulti(seed_, sequence, student);
    }
    // The lowest block in which the two differ.
    std::optional<qint64> firstDifference(const StudentTally &other) const
    {
        std::optional<qint64> first;
        const auto differ = [&first](const auto &some, const auto &others) {
            for (const auto &[block, sum] : some)
                if (const auto there = others.find(block); there == others.end() || !(there->second == sum)) {
                    first = first ? std::min(*first, block) : block;
                    return;
                }
        };
        differ(blocks_, other.blocks_);
        differ(other.blocks_, blocks_);
        return first;
    }
    // The sequences of a block, first and last.
    static std::pair<qint64, qint64> range(qint64 block)
    {
        return {block * blockSize + 1, (block + 1) * blockSize};
    }

private:
    struct Sum
    {
        qint64 pairs = 0;
        size_t hashes = 0;
        bool operator==(const Sum &) const = default;
    };
    // Blocks of the sequences 1 to 1000, 1001 to 2000, …; a sequence of 0 or below falls in one before.
    static qint64 blockOf(qint64 sequence)
    {
        const qint64 from = sequence - 1;
        return from >= 0 ? from / blockSize : -((-from - 1) / blockSize) - 1;
    }

    size_t seed_;
    std::map<qint64, Sum> blocks_;
};

QString numbersText(QStringList numbers)
{
    numbers.sort();
    return numbers.isEmpty() ? QStringLiteral("无") : numbers.join(QStringLiteral("、"));
}

// The first line of the block whose students are not those the list names for it (or a listed line
// the journal does not have), up to the last line the chain took when it broke after it.
std::optional<Verdict> firstUnlisted(db::Database &database, qint64 block, std::optional<qint64> upTo)
{
    const auto [first, last] = StudentTally::range(block);
    std::map<qint64, std::pair<QStringList, QStringList>> named; // sequence: the line's, the list's
    std::set<qint64> lines;
    for (const Line &line : store::linesAfter(database, first - 1, int(StudentTally::blockSize)))
        if (line.sequence <= last && (!upTo || line.sequence <= *upTo)) {
            lines.insert(line.sequence);
            named[line.sequence].first = studentsOf(line);
        }
    for (const store::StudentLink &link : store::studentLinksBetween(database, first, last))
        if (!upTo || link.sequence <= *upTo)
            named[link.sequence].second << link.student;
    for (auto &[sequence, students] : named) {
        auto &[ofLine, listed] = students;
        ofLine.sort();
        listed.sort();
        if (ofLine == listed)
            continue;
        Verdict verdict{sequence, sequence, {}};
        verdict.problem =
            lines.count(sequence)
                ? QStringLiteral("学生名单与此行不符：此行涉及的学生是 %1，名单列的是 %2")
                      .arg(numbersText(ofLine), numbersText(listed))
                : QStringLiteral("学生名单列有此行的学生 %1，但操作记录中没有此行").arg(numbersText(listed));
        return verdict;
    }
    return std::nullopt;
}

} // namespace

Verdict verify(db::Database &database)
{
    const size_t seed = size_t(QRandomGenerator::system()->generate64());
    StudentTally ofLines(seed);
    ChainCheck check;
    for (qint64 after = 0;;) {
        const std::vector<Line> page = store::linesAfter(database, after, pageSize);
        const auto bad = std::find_if(page.begin(), page.end(), [&](const Line &line) {
            if (!check.take(line))
                return true;
            for (const QString &student : studentsOf(line))
                ofLines.add(line.sequence, student);
            return false;
        });
        if (bad != page.end() || int(page.size()) < pageSize)
            break;
        after = page.back().sequence;
    }
    // The lines the chain took are numbered 1 on; past the last of them the chain's verdict tells.
    const Verdict chain = check.verdict();
    const std::optional<qint64> upTo =
        chain.sound() ? std::nullopt : std::optional<qint64>(chain.linesChecked - 1);
    StudentTally listed(seed);
    for (qint64 afterRow = 0;;) {
        const std::vector<store::StudentLink> page = store::studentLinksAfter(database, afterRow, pageSize);
        for (const store::StudentLink &link : page)
            if (!upTo || link.sequence <= *upTo)
                listed.add(link.sequence, link.student);
        if (int(page.size()) < pageSize)
            break;
        afterRow = page.back().row;
    }
    const std::optional<qint64> block = ofLines.firstDifference(listed);
    std::optional<Verdict> unlisted = block ? firstUnlisted(database, *block, upTo) : std::nullopt;
    if (!unlisted)
        return chain;
    unlisted->linesChecked = std::clamp<qint64>(*unlisted->firstBadLine, 0, chain.linesChecked);
    return *unlisted;
}

QString describe(const Verdict &verdict)
{
    if (verdict.sound())
        return QStringLiteral("操作记录完整：%1 行，哈希链无误。").arg(verdict.linesChecked);
    return QStringLiteral("操作记录第 %1 行不符：%2。").arg(*verdict.firstBadLine).arg(verdict.problem);
}

} // namespace journal
