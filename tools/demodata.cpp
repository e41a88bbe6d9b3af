#include "tools/demodata.h"

#include "core/schema.h"
#include "tools/demolists.h"

#include <QDate>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <map>
#include <vector>

namespace demo {

namespace {

using lists::Major;

// The school is shown as it stands in the autumn term of this year, whatever the day of the run,
// so that every run gives the same rows.
constexpr int currentYear = 2026;
constexpr quint32 seed = 20260901;

constexpr int minClasses = 8;
constexpr int minGrades = 3;
constexpr int maxClassesPerCohort = 12;
// A large school has kept its records for years: once each major can have a few classes a grade, the
// grades of ten years are there (those before the last few have left, their payments and scores kept).
// No more: the grade's last digit starts its students' numbers. A larger school has more classes a grade.
constexpr int historyYears = 10;
constexpr int classesPerCohortWithHistory = 4;
constexpr int minClassSize = 30;
constexpr int maxClassSize = 45;
constexpr double averageClassSize = (minClassSize + maxClassSize) / 2.0;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A term of a school year: the autumn term is the first, the spring term the second.
struct Term
{
    int startYear;
    int half;

    auto operator<=>(const Term &) const = default;
    Term next() const { return half == 1 ? Term{startYear, 2} : Term{startYear + 1, 1}; }
};

constexpr Term currentTerm{currentYear, 1};

QString termLabel(Term term, const char *family)
{
    return QStringLiteral("%1---%2%3%4")
        .arg(term.startYear)
        .arg(term.startYear + 1)
        .arg(text(family), term.half == 1 ? QStringLiteral("第一学期") : QStringLiteral("第二学期"));
}

// The terms a grade has had up to now, no more than its length of schooling holds.
std::vector<Term> termsSince(int gradeYear, int years)
{
    std::vector<Term> terms;
    for (Term term{gradeYear, 1}; term <= currentTerm && int(terms.size()) < 2 * years; term = term.next())
        terms.push_back(term);
    return terms;
}

// The plan of a major's term (0 for the first): general courses, fewer of them in later years, and
// three courses of the major in turn.
QStringList planCourses(const Major &major, int term)
{
    const auto &general = lists::generalCourses;
    QStringList courses;
    if (term < 4)
        courses << text(general[0]) << text(general[1]) << text(general[2]);
    courses << text(general[3]);
    if (term % 2 == 0)
        courses << text(general[4]);
    for (size_t i = 0; i < 3; ++i)
        courses << text(major.courses[(2 * size_t(term) + i) % major.courses.size()]);
    return courses;
}

// The classes of one major in one grade.
struct Cohort
{
    int gradeYear;
    const Major *major;
    int classCount;
};

// Classes are dealt out over the grades in turn and, within a grade, over the majors, so that the
// grades are about equally large. More grades are opened only when the majors are full.
std::vector<Cohort> layOut(int students)
{
    const int classCount = std::max(minClasses, int(students / averageClassSize + 0.5));
    const int majorCount = int(lists::majors.size());
    const int perGrade = majorCount * maxClassesPerCohort;
    const int gradeCount = std::max(
        minGrades, std::min(historyYears, std::max((classCount + perGrade - 1) / perGrade,
                                                   classCount / (majorCount * classesPerCohortWithHistory))));

    std::vector<int> classesOf(size_t(gradeCount * majorCount));
    for (int k = 0; k < classCount; ++k)
        ++classesOf[size_t((k % gradeCount) * majorCount + (k / gradeCount) % majorCount)];

    std::vector<Cohort> cohorts;
    for (int grade = gradeCount - 1; grade >= 0; --grade)
        for (int major = 0; major < majorCount; ++major)
            if (const int count = classesOf[size_t(grade * majorCount + major)])
                cohorts.push_back({currentYear - grade, &lists::majors[size_t(major)], count});
    return cohorts;
}

// What the classes of a cohort share: their terms, the tuition and the course plan of each term.
struct CohortPlan
{
    const Cohort &cohort;
    QString grade;
    QString major;
    QString length;
    int tuition;
    std::vector<Term> terms;
    QStringList feeLabels;
    QStringList courseLabels;
    std::vector<QStringList> courses;

    explicit CohortPlan(const Cohort &of)
        : cohort(of), grade(QStringLiteral("%1级").arg(of.gradeYear)), major(text(of.major->name)),
          length(QStringLiteral("%1年").arg(of.major->years)),
          tuition(of.major->tuition - 100 * (currentYear - of.gradeYear)),
          terms(termsSince(of.gradeYear, of.major->years))
    {
        for (size_t i = 0; i < terms.size(); ++i) {
            feeLabels << termLabel(terms[i], "年度");
            courseLabels << termLabel(terms[i], "年级");
            courses.push_back(planCourses(*of.major, int(i)));
        }
    }
};

struct Student
{
    QString number;
    int ability; // added to every score of the student
};

// The digits after the grade's: four while the largest grade fits them.
int numberDigits(const std::vector<Cohort> &cohorts)
{
    std::map<int, int> classesOf;
    for (const Cohort &cohort : cohorts)
        classesOf[cohort.gradeYear] += cohort.classCount;
    int most = 0;
    for (const auto &[grade, classes] : classesOf)
        most = std::max(most, classes);
    return most * maxClassSize <= 9999 ? 4 : 5;
}

class SchoolWriter
{
public:
    SchoolWriter(QString operatorName, RowSink &sink) : operator_(std::move(operatorName)), sink_(sink)
    {
        for (const char *type : lists::examTypes)
            examTypes_ << text(type);
    }

    void write(const std::vector<Cohort> &cohorts)
    {
        numberDigits_ = numberDigits(cohorts);
        writeExamTypes();
        writeCatalogue();
        for (const Cohort &cohort : cohorts)
            writeCohort(CohortPlan(cohort));
    }

private:
    void writeExamTypes()
    {
        for (const QString &type : std::as_const(examTypes_))
            sink_.add(schema::table::kaoshileixing, {type});
    }

    void writeCatalogue()
    {
        // Majors share a few courses; the catalogue names each once.
        QSet<QString> listed;
        const auto addCourse = [&](const char *name) {
            const QString course = text(name);
            if (listed.contains(course))
                return;
            listed.insert(course);
            const QString publisher =
                text(lists::publishers[size_t(listed.size()) % lists::publishers.size()]);
            sink_.add(schema::table::allkecheng,
                      {course, QStringLiteral("《%1》，%2").arg(course, publisher)});
        };
        for (const char *course : lists::generalCourses)
            addCourse(course);
        for (const Major &major : lists::majors)
            for (const char *course : major.courses)
                addCourse(course);
    }

    void writeCohort(const CohortPlan &plan)
    {
        for (const QString &term : plan.feeLabels)
            sink_.add(schema::table::xuefei,
                      {plan.grade, plan.major, plan.length, term, double(plan.tuition)});
        for (qsizetype i = 0; i < plan.courseLabels.size(); ++i)
            for (const QString &course : plan.courses[size_t(i)])
                sink_.add(schema::table::classkecheng,
                          {plan.grade, plan.major, plan.length, plan.courseLabels[i], course});
        for (int ordinal = 1; ordinal <= plan.cohort.classCount; ++ordinal)
            writeClass(plan, ordinal);
    }

    void writeClass(const CohortPlan &plan, int ordinal)
    {
        const QString name =
            QStringLiteral("%1%2%3班").arg(plan.grade, text(plan.cohort.major->shortName)).arg(ordinal);
        sink_.add(schema::table::classes, {plan.grade, name, nextRoom(), plan.length, plan.major,
                                           personName(chance(50)), pick(lists::classRemarks)});
        const int size = minClassSize + random_.bounded(maxClassSize - minClassSize + 1);
        for (int i = 0; i < size; ++i) {
            const Student student = writeStudent(plan, name);
            writePayments(student, plan);
            writeScores(student, plan);
        }
    }

    Student writeStudent(const CohortPlan &plan, const QString &className)
    {
        const int gradeYear = plan.cohort.gradeYear;
        const bool female = chance(plan.cohort.major->femalePercent);
        const lists::District &district =
            lists::districts[size_t(random_.bounded(int(lists::districts.size())))];
        const Student student{nextStudentNumber(gradeYear), random_.bounded(25) - 12};
        sink_.add(schema::table::xj,
                  {student.number, personName(female), female ? QStringLiteral("女") : QStringLiteral("男"),
                   className, birthday(gradeYear), address(district), text(district.postcode), phone(),
                   QDate(gradeYear, 9, 1), chance(20) ? pick(lists::studentRemarks) : QStringLiteral("")});
        return student;
    }

    // Nearly everybody has paid for past terms, most for the current one; a few owe part of the
    // tuition and a very few paid too much.
    void writePayments(const Student &student, const CohortPlan &plan)
    {
        for (size_t i = 0; i < plan.terms.size(); ++i) {
            if (!chance(plan.terms[i] == currentTerm ? 85 : 97))
                continue;
            const int paid = amountPaid(plan.tuition);
            sink_.add(schema::table::jf,
                      {student.number, plan.feeLabels[qsizetype(i)], double(paid),
                       double(plan.tuition - paid), paymentDate(plan.terms[i]), operator_});
        }
    }

    // Every planned course of every term, for each exam held: the current term has had its
    // mid-term exams only.
    void writeScores(const Student &student, const CohortPlan &plan)
    {
        for (size_t i = 0; i < plan.terms.size(); ++i) {
            const qsizetype examsHeld = plan.terms[i] == currentTerm ? 1 : examTypes_.size();
            for (qsizetype exam = 0; exam < examsHeld; ++exam)
                for (const QString &course : plan.courses[i])
                    sink_.add(schema::table::cj, {student.number, plan.courseLabels[qsizetype(i)],
                                                  examTypes_[exam], course, double(score(student))});
        }
    }

    int amountPaid(int tuition)
    {
        const int draw = random_.bounded(100);
        if (draw < 2)
            return tuition + 100 * (1 + random_.bounded(3));
        if (draw < 16)
            return tuition - 100 * (1 + random_.bounded(tuition / 200));
        return tuition;
    }

    QDate paymentDate(Term term)
    {
        const QDate termStart =
            term.half == 1 ? QDate(term.startYear, 9, 1) : QDate(term.startYear + 1, 2, 20);
        return termStart.addDays(random_.bounded(21));
    }

    int score(const Student &student)
    {
        const int spread = random_.bounded(21) + random_.bounded(21) - 20;
        return std::clamp(72 + student.ability + spread, 0, 100);
    }

    QString nextStudentNumber(int gradeYear)
    {
        const int number = ++studentsInGrade_[gradeYear];
        return QStringLiteral("%1%2").arg(gradeYear % 10).arg(number, numberDigits_, 10, QLatin1Char('0'));
    }

    // Eight rooms a floor, five floors a building: "A101".
    QString nextRoom()
    {
        const int index = roomsTaken_++;
        return QStringLiteral("%1%2%3")
            .arg(text(lists::roomBuildings[size_t(index / 40) % lists::roomBuildings.size()]))
            .arg(1 + index / 8 % 5)
            .arg(1 + index % 8, 2, 10, QLatin1Char('0'));
    }

    QString personName(bool female)
    {
        const QString own = female ? pick(lists::femaleGivenNames) : pick(lists::maleGivenNames);
        if (chance(30))
            return pick(lists::surnames) + own;
        const QString first = chance(50)
                                  ? pick(lists::sharedGivenNames)
                                  : (female ? pick(lists::femaleGivenNames) : pick(lists::maleGivenNames));
        return pick(lists::surnames) + first + own;
    }

    // Each draw has a statement of its own: the order of function arguments is the compiler's
    // choice, and the same seed must give the same school with every compiler.
    QDate birthday(int gradeYear)
    {
        const int year = gradeYear - 15 - random_.bounded(2);
        const int month = 1 + random_.bounded(12);
        return QDate(year, month, 1 + random_.bounded(28));
    }

    QString address(const lists::District &district)
    {
        QString result = text(district.name) + pick(lists::streets);
        result += QStringLiteral("%1号").arg(1 + random_.bounded(300));
        if (chance(50)) {
            const int building = 1 + random_.bounded(20);
            const int floor = 1 + random_.bounded(6);
            const int room = 100 * floor + 1 + random_.bounded(4);
            result += QStringLiteral("%1幢%2室").arg(building).arg(room);
        }
        return result;
    }

    QString phone()
    {
        const QString prefix = chance(90) ? pick(lists::mobilePrefixes) : text(lists::landlineAreaCode);
        return prefix + QStringLiteral("%1").arg(random_.bounded(100000000), 8, 10, QLatin1Char('0'));
    }

    bool chance(int percent) { return random_.bounded(100) < percent; }

    template <size_t N> QString pick(const std::array<const char *, N> &words)
    {
        return text(words[size_t(random_.bounded(int(N)))]);
    }

    QRandomGenerator random_{seed};
    QStringList examTypes_;
    QString operator_;
    RowSink &sink_;
    std::map<int, int> studentsInGrade_;
    int numberDigits_ = 4;
    int roomsTaken_ = 0;
};

} // namespace

void generateSchool(int students, const QString &operatorName, RowSink &sink)
{
    SchoolWriter(operatorName, sink).write(layOut(students));
}

} // namespace demo
