#include "scores/scoretable.h"

#include "core/module1.h"
#include "platform/numbers.h"

#include <QHash>
#include <QPair>

#include <cmath>

namespace scores {

namespace {

constexpr int failingBelow = 60;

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
    // The student's own scores: a course the student lacks is no zero.
    const qint64 average = averageTenths(student.totalHundredths, int(student.scores.size()));
    line.average = {tenthsText(average), average < failingBelow * 10};
}

} // namespace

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
    auto rows = Module1::runsql(scoreTableQuery(className, semester, type));
    ScoreTable table;
    if (!rows)
        return table;
    Columns columns;
    std::vector<Student> students;
    QHash<QString, int> seen;
    for (; !rows->eof(); rows->moveNext()) {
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
        const QVariant stored = rows->value(5);
        const double score = scoreValue(stored);
        student.scores.push_back(
            {columns.of({course, seen[course]++}), {scoreText(stored), score < failingBelow}});
        student.totalHundredths += toHundredths(score);
    }
    for (Student &student : students) {
        finish(student, int(columns.courses.size()));
        table.students.push_back(std::move(student.line));
    }
    table.courses = columns.courses;
    return table;
}

} // namespace scores
