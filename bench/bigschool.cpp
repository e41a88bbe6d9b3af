#include "bench/bigschool.h"

#include "core/module1.h"
#include "core/password.h"
#include "tools/firstoperator.h"
#include "tools/newdatabase.h"

#include <QTemporaryDir>

namespace bench {
namespace {

constexpr int students = 10000;

struct BigSchool
{
    QTemporaryDir directory;
    QString file;
    QString grade;
    int gradeStudents = 0;

    BigSchool()
    {
        file = directory.filePath(QStringLiteral("xs.mdb"));
        createDatabaseFile(file,
                           FirstOperator{QStringLiteral("bench"), password::protect(QStringLiteral("bench"))},
                           students);
        Module1::setProgramDir(directory.path());
        auto largest = Module1::runsql(db::Query("select 年级, count(*) from xj inner join class on xj.班级 "
                                                 "= class.班级 group by 年级 order by 2 desc"));
        grade = largest->text(0);
        gradeStudents = largest->value(1).toInt();
    }
};

BigSchool &school()
{
    static BigSchool made;
    return made;
}

} // namespace

QString bigSchoolFile()
{
    return school().file;
}

QString largestGrade()
{
    return school().grade;
}

int studentsOfLargestGrade()
{
    return school().gradeStudents;
}

} // namespace bench
