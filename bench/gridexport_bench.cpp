#include "bench/actions.h"
#include "bench/baresqlite.h"
#include "bench/bigschool.h"
#include "core/module1.h"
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
    void fill()
    {
        Module1::cursql = everyStudent();
        form.showtitle();
        form.showdata();
    }
    // Made before the browser, which reads it.
    QString school = bench::bigSchoolFile();
    Form3 form;
};

void exported(benchmark::State &state, const gridexport::Written &written)
{
    if (!written.result.ok())
        state.SkipWithError("the export was not written");
    else if (written.rows != bench::students())
        state.SkipWithError("the export does not hold every student");
    state.counters["rows"] = double(written.rows);
}

// From the statement to the file: the browser filled with every student, then exported.
void ListAndExport(benchmark::State &state, Format format)
{
    Browser browser;
    QTemporaryDir folder;
    const QString path = folder.filePath(fileName(format));
    gridexport::Written written;
    for (auto _ : state) {
        browser.fill();
        written = gridexport::writeGrid(browser.form.MSF1, path);
    }
    exported(state, written);
}

// The export alone, of the browser already filled: what the operator waits for once the file is named.
void ExportFromShownGrid(benchmark::State &state, Format format)
{
    Browser browser;
    browser.fill();
    QTemporaryDir folder;
    const QString path = folder.filePath(fileName(format));
    gridexport::Written written;
    for (auto _ : state)
        written = gridexport::writeGrid(browser.form.MSF1, path);
    exported(state, written);
}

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

void BareExport(benchmark::State &state, Format format)
{
    const db::Query statement = everyStudent();
    bench::BareSqlite bare(bench::bigSchoolFile());
    QTemporaryDir folder;
    const QString path = folder.filePath(fileName(format));
    int rows = 0;
    for (auto _ : state)
        rows = format == Format::Xlsx ? bareXlsx(bare, statement, path) : bareCsv(bare, statement, path);
    state.counters["rows"] = rows;
}

const bool registered = [] {
    for (const auto &[format, name] : {std::pair{Format::Xlsx, "xlsx"}, std::pair{Format::Csv, "csv"}}) {
        const std::string prefix = std::string("StudentExport/") + name;
        const Format f = format;
        bench::addPair(
            prefix, [f](benchmark::State &state) { ListAndExport(state, f); },
            [f](benchmark::State &state) { BareExport(state, f); });
        bench::addPair(prefix + "_from_shown_grid",
                       [f](benchmark::State &state) { ExportFromShownGrid(state, f); }, {});
    }
    return true;
}();

} // namespace
