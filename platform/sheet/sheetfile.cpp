#include "platform/sheet/sheetfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace sheet {

namespace {

// A name beside the target, hidden and unlikely to meet another: the rename then stays on one file
// system and replaces the target in one step.
QString temporaryName(const QString &path)
{
    const QFileInfo target(path);
    return target.dir().filePath(QStringLiteral(".%1.%2.part")
                                     .arg(target.fileName())
                                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

// Creates the temporary file, so that a folder that cannot be written is told in the system's words
// before any work is done.
WriteResult reserve(const QString &temporary)
{
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {WriteResult::Failed, file.errorString()};
    return {WriteResult::Written, {}};
}

WriteResult moveIntoPlace(const QString &temporary, const QString &path)
{
    // std::rename replaces an existing target atomically, which QFile::rename refuses to do.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporary);
        return {WriteResult::Failed, reason};
    }
    return {WriteResult::Written, {}};
}

WriteResult cancelled(const QString &temporary)
{
    QFile::remove(temporary);
    return {WriteResult::Cancelled, {}};
}

bool reportProgress(const Progress &progress, qsizetype written, qsizetype total)
{
    if (!progress || (written % progressStep != 0 && written != total))
        return true;
    return progress(written);
}

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

QString numberFormat(int decimals)
{
    return decimals <= 0 ? QString() : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
}

// libxlsxwriter keeps each format for the life of the workbook; one per look is enough.
class Formats
{
public:
    explicit Formats(lxw_workbook *book) : book_(book) {}

    lxw_format *header()
    {
        if (!header_) {
            header_ = workbook_add_format(book_);
            format_set_bold(header_);
        }
        return header_;
    }

    lxw_format *of(const Cell &cell)
    {
        const QString numbers = cell.kind == Kind::Date     ? QStringLiteral("yyyy/m/d")
                                : cell.kind == Kind::Number ? numberFormat(cell.decimals)
                                                            : QString();
        if (numbers.isEmpty() && !cell.rgb)
            return nullptr;
        const QString key = numbers + QLatin1Char('|') + (cell.rgb ? QString::number(*cell.rgb) : QString());
        lxw_format *&format = formats_[key];
        if (!format) {
            format = workbook_add_format(book_);
            if (!numbers.isEmpty())
                format_set_num_format(format, utf8(numbers).constData());
            if (cell.rgb)
                format_set_font_color(format, lxw_color_t(*cell.rgb));
        }
        return format;
    }

private:
    lxw_workbook *book_;
    lxw_format *header_ = nullptr;
    QHash<QString, lxw_format *> formats_;
};

// The first text no Excel cell can hold: libxlsxwriter would write a text that is too long as an
// empty cell, and a NUL ends the C string it is given.
std::optional<Misfit> misfit(const Table &table)
{
    for (size_t r = 0; r < table.rows.size(); ++r)
        for (size_t c = 0; c < table.rows[r].size(); ++c) {
            const QString &text = table.rows[r][c].text;
            const auto found = [&](Misfit::Kind kind) {
                return Misfit{kind, qsizetype(r + 1), table.columns[c].header, text.size()};
            };
            if (text.size() > Misfit::longest)
                return found(Misfit::TooLong);
            if (text.contains(QChar(u'\0')))
                return found(Misfit::Nul);
        }
    return std::nullopt;
}

lxw_datetime datetimeOf(const QDate &date)
{
    return {date.year(), date.month(), date.day(), 0, 0, 0};
}

bool writeRows(lxw_worksheet *sheet, Formats &formats, const Table &table, const Progress &progress)
{
    const qsizetype total = qsizetype(table.rows.size());
    for (qsizetype r = 0; r < total; ++r) {
        const auto &row = table.rows[size_t(r)];
        const lxw_row_t at = lxw_row_t(r + 1);
        for (size_t c = 0; c < row.size(); ++c) {
            const Cell &cell = row[c];
            const lxw_col_t col = lxw_col_t(c);
            lxw_format *format = formats.of(cell);
            if (cell.kind == Kind::Number) {
                worksheet_write_number(sheet, at, col, cell.number, format);
            } else if (cell.kind == Kind::Date) {
                lxw_datetime when = datetimeOf(cell.date);
                worksheet_write_datetime(sheet, at, col, &when, format);
            } else if (!cell.text.isEmpty()) {
                worksheet_write_string(sheet, at, col, utf8(cell.text).constData(), format);
            }
        }
        if (!reportProgress(progress, r + 1, total))
            return false;
    }
    return true;
}

// Excel and WPS may run a field that begins with one of these as a formula, so that a name typed as
// "=HYPERLINK(…)" would become a link; a tab or carriage return in front can hide such a start.
bool readsAsFormula(const QString &text)
{
    static const QString starts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && starts.contains(text.front());
}

// A spreadsheet opening the file reads a text of digits as a number, dropping a telephone number's
// leading zero and rounding an 18-digit number, and other such texts as dates or times.
bool readsAsNumber(const QString &text)
{
    static const QString signs = QStringLiteral("+-.,/:eE% ");
    bool digits = false;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            digits = true;
        else if (!signs.contains(c))
            return false;
    }
    return digits;
}

QByteArray csvField(const Cell &cell)
{
    QString text;
    if (cell.kind == Kind::Number)
        text = QString::number(cell.number, 'f', cell.decimals);
    else if (cell.kind == Kind::Date)
        text = cell.date.toString(Qt::ISODate);
    else if (readsAsNumber(cell.text))
        // A formula of one string: the spreadsheet shows exactly the text, and keeps it as text.
        text = QStringLiteral("=\"%1\"").arg(cell.text);
    else if (readsAsFormula(cell.text))
        // An apostrophe in front: the spreadsheet shows the text, apostrophe and all, instead of
        // running it.
        text = QLatin1Char('\'') + cell.text;
    else
        text = cell.text;
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text.toUtf8();
}

void appendLine(QByteArray &out, const std::vector<QByteArray> &fields)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        out += fields[i];
    }
    out += "\r\n";
}

} // namespace

WriteResult writeXlsx(const Table &table, const QString &path, const Progress &progress)
{
    if (std::optional<Misfit> refused = misfit(table))
        return {WriteResult::Failed, {}, std::move(refused)};
    const QString temporary = temporaryName(path);
    if (WriteResult reserved = reserve(temporary); !reserved.ok())
        return reserved;
    lxw_workbook *book = workbook_new(QFile::encodeName(temporary).constData());
    if (!book) {
        QFile::remove(temporary);
        return {WriteResult::Failed, QString::fromUtf8(lxw_strerror(LXW_ERROR_CREATING_TMPFILE))};
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, utf8(sheetName(table.name)).constData());
    // A name Excel still refuses gets the default one rather than no sheet at all.
    if (!sheet)
        sheet = workbook_add_worksheet(book, nullptr);
    Formats formats(book);
    for (size_t c = 0; c < table.columns.size(); ++c) {
        const Column &column = table.columns[c];
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), column.width, nullptr);
        worksheet_write_string(sheet, 0, lxw_col_t(c), utf8(column.header).constData(), formats.header());
    }
    worksheet_freeze_panes(sheet, 1, 0);
    const bool complete = writeRows(sheet, formats, table, progress);
    const lxw_error closed = workbook_close(book);
    if (!complete)
        return cancelled(temporary);
    if (closed != LXW_NO_ERROR) {
        QFile::remove(temporary);
        return {WriteResult::Failed, QString::fromUtf8(lxw_strerror(closed))};
    }
    return moveIntoPlace(temporary, path);
}

WriteResult writeCsv(const Table &table, const QString &path, const Progress &progress)
{
    const QString temporary = temporaryName(path);
    if (WriteResult reserved = reserve(temporary); !reserved.ok())
        return reserved;
    QByteArray out("\xEF\xBB\xBF");
    std::vector<QByteArray> fields;
    for (const Column &column : table.columns)
        fields.push_back(csvField(textCell(column.header)));
    appendLine(out, fields);
    const qsizetype total = qsizetype(table.rows.size());
    for (qsizetype r = 0; r < total; ++r) {
        fields.clear();
        for (const Cell &cell : table.rows[size_t(r)])
            fields.push_back(csvField(cell));
        appendLine(out, fields);
        if (!reportProgress(progress, r + 1, total))
            return cancelled(temporary);
    }
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size() ||
        !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        QFile::remove(temporary);
        return {WriteResult::Failed, reason};
    }
    file.close();
    return moveIntoPlace(temporary, path);
}

} // namespace sheet
