#include "bench/baresqlite.h"
#include "bench/bigschool.h"
#include "bench/rounds.h"
#include "shell/gridexport.h"
#include "students/form3.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

// "导出到 Excel…" of the student browser showing every student of the school, once the file is
// named: through the program (the browser's grid read, cells typed, the file written by the same
// step the menu command takes, with its progress dialog) beside the bare path (the same statement
// on the SQLite C API, its rows written straight with libxlsxwriter, or as plain CSV).
namespace {

enum class Format { Xlsx, Csv };

QString fileName(Format format)
{
    return format == Format::Xlsx ? QStringLiteral("学生.xlsx") : QStringLiteral("学生.csv");
}

// The list without conditions: every student, in the order the browser lists a node's.
db::Query everyStudent()
{
    return students::listQuery({}, students::Order::Ascending);
}

// The browser as the operator has it on screen.
struct Browser
{
    Browser()
    {
        form.resize(1000, 600);
        form.show();
    }
    void fill() { form.showQuery(everyStudent(), form.windowTitle()); }
    // Made before the browser, which reads it.
    QString school = bench::bigSchoolFile();
    Form3 form;
};

const char *fieldOf(sqlite3_stmt *row, int column)
{
    return reinterpret_cast<const char *>(sqlite3_column_text(row, column));
}

// Every field as a string under a header of the statement's column names, as libxlsxwriter takes them.
int bareXlsx(bench::BareSqlite &bare, const db::Query &statement, const QString &path)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        throw std::runtime_error("the bare workbook cannot be made");
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    const int rows = bare.eachRow(statement.text, {}, [sheet](sqlite3_stmt *row, int index) {
        const int columns = sqlite3_column_count(row);
        for (int column = 0; column < columns; ++column) {
            if (index == 0)
                worksheet_write_string(sheet, 0, lxw_col_t(column), sqlite3_column_name(row, column),
                                       nullptr);
            if (const char *field = fieldOf(row, column))
                worksheet_write_string(sheet, lxw_row_t(index + 1), lxw_col_t(column), field, nullptr);
        }
    });
    if (workbook_close(book) != LXW_NO_ERROR)
        throw std::runtime_error("the bare workbook was not written");
    return rows;
}

// A field quoted where it holds a comma, quote or line break, its quotes doubled.
void appendField(std::string &out, const char *field)
{
    const std::string_view text = field ? field : "";
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// One line of the row's fields, or of the statement's column names.
void appendLine(std::string &out, sqlite3_stmt *row, const char *(*text)(sqlite3_stmt *, int))
{
    const int columns = sqlite3_column_count(row);
    for (int column = 0; column < columns; ++column) {
        if (column > 0)
            out += ',';
        appendField(out, text(row, column));
    }
    out += "\r\n";
}

// UTF-8 with a byte-order mark, lines ended by CR LF, the header of the statement's column names.
int bareCsv(bench::BareSqlite &bare, const db::Query &statement, const QString &path)
{
    std::string out = "\xEF\xBB\xBF";
    const int rows = bare.eachRow(statement.text, {}, [&out](sqlite3_stmt *row, int index) {
        if (index == 0)
            appendLine(out, row, sqlite3_column_name);
        appendLine(out, row, fieldOf);
    });
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        throw std::runtime_error("the bare CSV file cannot be made");
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    if (std::fclose(file) != 0 || !written)
        throw std::runtime_error("the bare CSV file was not written");
    return rows;
}

// Each round: the browser filled and exported ("program"), the export alone of the filled browser,
// what the operator waits for once the file is named ("from_shown_grid"), and the bare path.
void timeExport(benchmark::State &state, Format format)
{
    Browser browser;
    const db::Query statement = everyStudent();
    bench::BareSqlite bare(bench::bigSchoolFile());
    QTemporaryDir folder;
    const QString path = folder.filePath(fileName(format));
    bench::Rounds rounds;
    gridexport::Written written;
    int bareRows = 0;
    for (int round = 0; round < bench::rounds(); ++round) {
        rounds.time("program", [&] {
            browser.fill();
            written = gridexport::writeGrid(browser.form.MSF1, path);
        });
        rounds.time("from_shown_grid", [&] { written = gridexport::writeGrid(browser.form.MSF1, path); });
        rounds.time("bare", [&] {
            bareRows =
                format == Format::Xlsx ? bareXlsx(bare, statement, path) : bareCsv(bare, statement, path);
        });
    }
    if (!written.result.ok())
        return bench::fail(state, QStringLiteral("the export was not written"));
    if (written.rows != bench::students() || bareRows != bench::students())
        return bench::fail(state, QStringLiteral("the export holds %1 students, the bare file %2, of %3")
                                      .arg(written.rows)
                                      .arg(bareRows)
                                      .arg(bench::students()));
    rounds.report(state);
    state.counters["rows"] = double(written.rows);
}

const bool registered = [] {
    for (const auto &[format, name] : {std::pair{Format::Xlsx, "xlsx"}, std::pair{Format::Csv, "csv"}}) {
        const Format f = format;
        benchmark::RegisterBenchmark((std::string("StudentExport/") + name).c_str(),
                                     [f](benchmark::State &state) {
                                         for (auto _ : state)
                                             timeExport(state, f);
                                     })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
