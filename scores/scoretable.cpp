#include "scores/scoretable.h"

#include "core/module1.h"
#include "platform/dates.h"
#include "platform/db/statement.h"
#include "platform/numbers.h"

#include <QHash>
#include <QPair>

#include <cmath>

namespace scores {

namespace {

// Rounds towards minus infinity, for a divisor above zero.
qint64 floorDiv(qint64 dividend, qint64 divisor)
{
    const qint64 quotient = dividend / divisor;
    return (dividend % divisor != 0 && dividend < 0) ? quotient - 1 : quotient;
}

QString fixedText(qint64 value, int decimals)
{
    qint64 unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    const qint64 magnitude = value < 0 ? -value : value;
    QString text = QString::number(magnitude / unit);
    QString fraction = QStringLiteral("%1").arg(magnitude % unit, decimals, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return value < 0 ? QLatin1Char('-') + text : text;
}

// A course can stand twice in one student's rows; its second score then has a column of its own.
using CourseKey = QPair<QString, int>;

struct Columns
{
    QStringList courses;
    QHash<CourseKey, int> byCourse;

    int of(const CourseKey &key)
    {
        const auto found = byCourse.constFind(key);
        if (found != byCourse.constEnd())
            return *found;
        courses << key.first;
        byCourse.insert(key, int(courses.size()) - 1);
        return int(courses.size()) - 1;
    }
};

struct Score
{
    int column;
    ScoreCell cell;
};

struct Student
{
    StudentLine line;
    std::vector<Score> scores;
    qint64 totalHundredths = 0;
};

bool isNumber(const QVariant &stored)
{
    const int kind = stored.typeId();
    return kind == QMetaType::Double || kind == QMetaType::LongLong || kind == QMetaType::Int;
}

// A score stored as text (a row written by hand) reads as the number it starts with.
double scoreValue(const QVariant &stored)
{
    return isNumber(stored) ? stored.toDouble() : numbers::val(stored.toString());
}

QString scoreText(const QVariant &stored)
{
    return isNumber(stored) ? numbers::text(stored.toDouble()) : stored.toString();
}

void finish(Student &student, int columns)
{
    StudentLine &line = student.line;
    line.scores.resize(size_t(columns));
    for (Score &score : student.scores)
        line.scores[size_t(score.column)] = std::move(score.cell);
    line.total = hundredthsText(student.totalHundredths);
    line.totalHundredths = student.totalHundredths;
    // The student's own scores: a course the student lacks is no zero.
    line.average = averageCell(student.totalHundredths, int(student.scores.size()));
}

} // namespace

namespace {

ScoreCell cellOf(double score, QString text)
{
    return {std::move(text), score < passingScore, toHundredths(score), true};
}

// The cells of one table's scores: a class's scores are a few dozen distinct numbers, and writing a
// number costs more than reading its row, so each is written once per table.
class ScoreCells
{
public:
    ScoreCell of(const QVariant &stored)
    {
        if (!isNumber(stored))
            return scoreCell(stored);
        const double score = stored.toDouble();
        auto known = texts_.constFind(score);
        if (known == texts_.cend())
            known = texts_.insert(score, numbers::text(score));
        return cellOf(score, *known);
    }

private:
    QHash<double, QString> texts_;
};

} // namespace

ScoreCell scoreCell(const QVariant &stored)
{
    return cellOf(scoreValue(stored), scoreText(stored));
}

ScoreCell averageCell(qint64 totalHundredths, int count)
{
    const qint64 average = averageTenths(totalHundredths, count);
    return {tenthsText(average), average < passingScore * 10, average * 10, true};
}

qint64 toHundredths(double score)
{
    return std::llround(score * 100);
}

QString hundredthsText(qint64 hundredths)
{
    return fixedText(hundredths, 2);
}

qint64 averageTenths(qint64 totalHundredths, int count)
{
    // floor(total / (10 count) + 1/2), kept in whole numbers.
    return floorDiv(2 * totalHundredths + 10 * qint64(count), 20 * qint64(count));
}

QString tenthsText(qint64 tenths)
{
    return fixedText(tenths, 1);
}

db::Query scoreTableQuery(const QString &className, const QString &semester, const QString &type)
{
    // Students are picked by their present class; each one's rows come in the order they were stored,
    // which is the course order of the plan they were entered under.
    return db::Query(
        QStringLiteral(
            "select cj.学号, xj.姓名, cj.学期, cj.类型, cj.课程名称, cj.分数 from cj inner join xj "
            "on xj.学号 = cj.学号 where xj.班级 = ? and cj.学期 = ? and cj.类型 = ? "
            "order by cj.学号, cj.rowid"),
        {className, semester, type});
}

ScoreTable readScoreTable(const QString &className, const QString &semester, const QString &type)
{
    // Read straight from the statement: a class's table is hundreds of score rows, whose repeated
    // student fields are read only where a student's rows begin.
    std::optional<db::Statement> rows = Module1::readOnce(scoreTableQuery(className, semester, type));
    ScoreTable table;
    if (!rows)
        return table;
    Columns columns;
    std::vector<Student> students;
    QHash<QString, int> seen;
    ScoreCells cells;
    for (bool more = rows->onRow(); more; more = rows->next()) {
        const QString number = rows->text(0);
        if (students.empty() || students.back().line.number != number) {
            Student started;
            started.line.number = number;
            started.line.name = rows->text(1);
            started.line.semester = rows->text(2);
            started.line.type = rows->text(3);
            students.push_back(std::move(started));
            seen.clear();
        }
        Student &student = students.back();
        const QString course = rows->text(4);
        ScoreCell cell = cells.of(rows->value(5));
        student.totalHundredths += cell.hundredths;
        student.scores.push_back({columns.of({course, seen[course]++}), std::move(cell)});
    }
    for (Student &student : students) {
        finish(student, int(columns.courses.size()));
        table.students.push_back(std::move(student.line));
    }
    table.courses = columns.courses;
    return table;
}

Transcript readTranscript(const QString &number)
{
    Transcript transcript;
    auto student = Module1::runsql(db::Query(
        QStringLiteral(
            "select xj.学号, xj.姓名, xj.班级, class.专业, xj.出生年月, xj.入学时间 from xj left join "
            "class on class.班级 = xj.班级 where xj.学号 = ? limit 1"),
        {number}));
    if (!student || student->isEmpty())
        return transcript;
    transcript.number = student->text(0);
    transcript.name = student->text(1);
    transcript.className = student->text(2);
    transcript.major = student->text(3);
    transcript.born = dates::storedAsShortText(student->value(4));
    transcript.enrolled = dates::storedAsShortText(student->value(5));

    // Each semester's exam types in the order they were first entered, each one's courses as stored.
    auto rows = Module1::runsql(db::Query(
        QStringLiteral("select 学期, 类型, 课程名称, 分数 from cj where 学号 = ? order by 学期, rowid"),
        {number}));
    if (!rows)
        return transcript;
    QHash<QPair<QString, QString>, size_t> blockOf;
    std::vector<qint64> totals;
    for (; !rows->eof(); rows->moveNext()) {
        const QPair<QString, QString> key{rows->text(0), rows->text(1)};
        auto found = blockOf.constFind(key);
        if (found == blockOf.constEnd()) {
            found = blockOf.insert(key, transcript.blocks.size());
            transcript.blocks.push_back({key.first, key.second, {}, {}, {}});
            totals.push_back(0);
        }
        ScoreCell cell = scoreCell(rows->value(3));
        totals[*found] += cell.hundredths;
        transcript.blocks[*found].courses.push_back({rows->text(2), std::move(cell)});
    }
    for (size_t i = 0; i < transcript.blocks.size(); ++i) {
        TranscriptBlock &block = transcript.blocks[i];
        block.total = hundredthsText(totals[i]);
        block.average = averageCell(totals[i], int(block.courses.size()));
    }
    return transcript;
}

} // namespace scores
