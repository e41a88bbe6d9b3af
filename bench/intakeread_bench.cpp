#include "bench/bigschool.h"
#include "bench/rounds.h"
#include "platform/sheet/sheetfile.h"
#include "platform/sheetread/sheetreader.h"
#include "students/studentintake.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>
#include <zip.h>

#include <memory>
#include <stdexcept>

// "选择文件…" of 导入学生 on an intake sheet of 5,000 students: the program's reader (the workbook's
// parts found through its relations, shared strings, styles, dates by their number format, every
// limit and check) beside the bare libraries reading the same file (libzip inflating the sheet and
// its shared strings, one plain QXmlStreamReader pass over each gathering the cells' texts); and the
// preview's checks of those rows against the stored school, as the window runs them after the read.
namespace {

constexpr int intakeRows = 5000;

sheet::Cell dateCell(const QDate &date)
{
    sheet::Cell cell;
    cell.kind = sheet::Kind::Date;
    cell.date = date;
    cell.text = date.toString(QStringLiteral("yyyy/M/d"));
    return cell;
}

sheet::Cell numberCell(double number)
{
    sheet::Cell cell;
    cell.kind = sheet::Kind::Number;
    cell.number = number;
    cell.text = QString::number(number, 'f', 0);
    return cell;
}

// The template as an office fills it in: numbers with their leading zeros as text, dates as dates,
// the postal code typed as a number, every student in the school's largest class.
const students::intake::StudentIntake &studentIntake()
{
    static const students::intake::StudentIntake kind;
    return kind;
}

QString writeIntake(const QString &path)
{
    using namespace students::intake;
    sheet::Table table;
    table.name = QStringLiteral("新生名单");
    for (const ::intake::FieldRule &rule : studentIntake().fields())
        table.columns.push_back({::intake::caption(rule), 12.0});
    const QString className = bench::largestClass();
    for (int row = 0; row < intakeRows; ++row) {
        std::vector<sheet::Cell> cells(fieldCount);
        cells[Number] = sheet::textCell(QStringLiteral("%1").arg(row, 5, 10, QLatin1Char('0')));
        cells[Name] = sheet::textCell(QStringLiteral("新生%1").arg(row));
        cells[Sex] = sheet::textCell(row % 2 ? QStringLiteral("女") : QStringLiteral("男"));
        cells[ClassName] = sheet::textCell(className);
        cells[Born] = dateCell(QDate(2008, 1, 1).addDays(row % 700));
        cells[Address] = sheet::textCell(QStringLiteral("江苏省常州市新北区太湖东路%1号").arg(row));
        cells[Postcode] = numberCell(213000 + row % 100);
        cells[Phone] = sheet::textCell(QStringLiteral("0519%1").arg(86130000 + row));
        cells[Enrolled] = dateCell(QDate(2024, 9, 1));
        cells[Remark] = sheet::textCell(QStringLiteral("无"));
        table.rows.push_back(cells);
    }
    if (!sheet::writeXlsx(table, path).ok())
        throw std::runtime_error("the intake sheet was not written");
    return path;
}

struct ZipDiscard
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};

QByteArray bareEntry(zip_t *archive, const char *name)
{
    zip_stat_t stat;
    if (zip_stat(archive, name, 0, &stat) != 0)
        return {};
    std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> file(zip_fopen(archive, name, 0), zip_fclose);
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    if (!file || zip_fread(file.get(), bytes.data(), stat.size) != zip_int64_t(stat.size))
        throw std::runtime_error("the bare read failed");
    return bytes;
}

// Every row's cell texts, shared strings looked up, nothing checked: what any reader must do at least.
QList<QStringList> bareRead(const QString &path)
{
    int error = 0;
    const std::unique_ptr<zip_t, ZipDiscard> archive(
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!archive)
        throw std::runtime_error("the bare read cannot open the sheet");
    QStringList shared;
    QXmlStreamReader strings(bareEntry(archive.get(), "xl/sharedStrings.xml"));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("t"))
            shared << strings.readElementText();
    QList<QStringList> rows;
    QXmlStreamReader xml(bareEntry(archive.get(), "xl/worksheets/sheet1.xml"));
    bool sharedCell = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row"))
            rows.append(QStringList());
        else if (xml.name() == QLatin1String("c"))
            sharedCell = xml.attributes().value(QLatin1String("t")) == QLatin1String("s");
        else if (xml.name() == QLatin1String("v") && !rows.isEmpty()) {
            const QString value = xml.readElementText();
            rows.last() << (sharedCell ? shared.value(value.toInt()) : value);
        }
    }
    return rows;
}

void timeIntakeRead(benchmark::State &state)
{
    bench::bigSchoolFile();
    QTemporaryDir folder;
    const QString path = writeIntake(folder.filePath(QStringLiteral("新生.xlsx")));
    bench::Rounds rounds;
    sheetread::Read read;
    std::vector<intake::CheckedRow> checked;
    QList<QStringList> bare;
    for (int round = 0; round < bench::rounds(); ++round) {
        rounds.time("program", [&] { read = sheetread::readFile(path); });
        rounds.time("program_and_checks", [&] {
            read = sheetread::readFile(path);
            checked = studentIntake().checkRows(
                read.sheet, intake::readHeader(read.sheet.rows.value(0), studentIntake().fields()));
        });
        rounds.time("bare", [&] { bare = bareRead(path); });
    }
    if (!read.ok())
        return bench::fail(state, read.refusal);
    if (read.sheet.rows.size() != intakeRows + 1 || bare.size() != intakeRows + 1 ||
        int(checked.size()) != intakeRows)
        return bench::fail(state,
                           QStringLiteral("the program read %1 rows and checked %2, the bare read %3, of %4")
                               .arg(read.sheet.rows.size())
                               .arg(checked.size())
                               .arg(bare.size())
                               .arg(intakeRows + 1));
    rounds.report(state);
    state.counters["rows"] = double(intakeRows);
}

const bool registered = [] {
    benchmark::RegisterBenchmark("IntakeRead/xlsx",
                                 [](benchmark::State &state) {
                                     for (auto _ : state)
                                         timeIntakeRead(state);
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
