/*
 * Fills a test database with five classes of one student each, and builds the semester keys that
 * address the same school. Rows and keys spell grade, major and length separately, so a changed
 * literal in one must be changed in the other. The rows go out through a callback, which SetUp
 * binds to the fixture's own insert once the base fixture is ready.
 */
#include "tests/support/cohortschool.h"

#include "platform/db/database.h"

namespace {

// All four parts are plain strings, so a swapped pair still compiles: the order is grade, major,
// length, semester.
CohortSemester keyOf(const char *grade, const char *major, const char *length, const char *semester)
{
    return {QString::fromUtf8(grade), QString::fromUtf8(major), QString::fromUtf8(length),
            QString::fromUtf8(semester)};
}

} // namespace

void insertCohortSchool(const std::function<void(const QString &table, const QVariantList &row)> &insert)
{
    struct Class
    {
        const char *grade, *name, *major, *length, *student;
    };
    for (const Class &c : {Class{"2007", "计算机1班", "计算机", "3年", "07001"},
                           Class{"2007", "计算机2班", "计算机", "3年", "07002"},
                           Class{"2007", "计算机3班", "计算机", "2年", "07003"},
                           Class{"2008", "计算机4班", "计算机", "3年", "08001"},
                           Class{"2007", "会计1班", "会计", "3年", "07004"}}) {
        // The row is positional and takes length before major, the reverse of their order in
        // Class.
        insert(QStringLiteral("class"),
               {QString::fromUtf8(c.grade), QString::fromUtf8(c.name), QStringLiteral("301"),
                QString::fromUtf8(c.length), QString::fromUtf8(c.major), QStringLiteral("王老师"),
                QStringLiteral("无")});
        // The student is tied to its class by the class name alone; grade, major and length stand
        // only in the class row.
        insert(QStringLiteral("xj"), {QString::fromUtf8(c.student),
                                      QStringLiteral("张三"),
                                      QStringLiteral("男"),
                                      QString::fromUtf8(c.name),
                                      QStringLiteral("1990-01-01"),
                                      {},
                                      {},
                                      {},
                                      QStringLiteral("2007-09-01"),
                                      {}});
    }
}

void CohortSchool::SetUp()
{
    TestDatabase::SetUp();
    insertCohortSchool([this](const QString &table, const QVariantList &row) { insert(table, row); });
}

CohortSemester cohort(const char *semester)
{
    return keyOf("2007", "计算机", "3年", semester);
}

CohortSemester otherLength(const char *semester)
{
    return keyOf("2007", "计算机", "2年", semester);
}

CohortSemester otherGrade(const char *semester)
{
    return keyOf("2008", "计算机", "3年", semester);
}

CohortSemester otherMajor(const char *semester)
{
    return keyOf("2007", "会计", "3年", semester);
}

QVariantList valuesOf(const QStringList &texts)
{
    return QVariantList(texts.begin(), texts.end());
}

void CohortSchool::refuse(const Refusal &refusal)
{
    // Refusal{"delete", "class"} gives "before delete on class when true". One arg call fills all
    // three places at once, so a "%1" inside a condition stays as it is.
    const QString event = QStringLiteral("before %1 on %2 when %3")
                              .arg(QString::fromUtf8(refusal.event), QString::fromUtf8(refusal.table),
                                   QString::fromUtf8(refusal.condition));
    refuseStatements(event.toUtf8().constData());
}
