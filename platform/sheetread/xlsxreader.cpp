/*
 * Turns an .xlsx workbook into rows of text cells: libzip unpacks its parts and a stream reader
 * goes through their XML. readXlsx opens the archive and readBook does the rest in an order that
 * matters. The workbook and its relations settle the sheet and the date system; then shared
 * strings and styles are loaded, because the cells of the sheet, read last, point into both by
 * index. Workbook hands out the parts and counts them against one budget. A failure comes back as
 * a Read whose refusal holds the message for the operator.
 */
#include "platform/sheetread/formats.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>

namespace sheetread {

namespace {

// Discarding closes the archive without writing anything back; it is opened read-only, so there is
// nothing to save.
struct ZipClose
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};

// The parts of a workbook, read out of its zip within one budget of expanded bytes.
class Workbook
{
public:
    explicit Workbook(zip_t *archive) : archive_(archive) {}

    // The part's bytes; none when it is not there; refusal set when it may not be read.
    std::optional<QByteArray> part(const QString &name)
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(archive_, name.toUtf8().constData(), 0, &stat) != 0)
            return std::nullopt;
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            refusal = QString::fromUtf8(detail::passwordProtected);
            return std::nullopt;
        }
        // The size must be stated and fit in what the earlier parts left over: with a budget of
        // 100 and 70 spent, a part of 30 passes and one of 31 is refused. The check stands before
        // the buffer is allocated.
        if (!(stat.valid & ZIP_STAT_SIZE) || qint64(stat.size) > maxExpandedBytes - spent_) {
            refusal = QStringLiteral("工作簿解压后超过 %1 MB，不是一份正常的名单，没有导入。")
                          .arg(maxExpandedBytes / 1024 / 1024);
            return std::nullopt;
        }
        std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> file(zip_fopen_index(archive_, stat.index, 0),
                                                                zip_fclose);
        if (!file) {
            refusal = QString::fromUtf8(detail::damaged);
            return std::nullopt;
        }
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        // A size the zip states falsely cannot make it read more than the budget.
        const zip_int64_t got = zip_fread(file.get(), bytes.data(), stat.size);
        // The buffer starts uninitialized, so a short read (or -1 for an error) must not be handed
        // on as if it were the part.
        if (got != zip_int64_t(stat.size)) {
            refusal = QString::fromUtf8(detail::damaged);
            return std::nullopt;
        }
        spent_ += got;
        return bytes;
    }

    // Still empty when a part is merely absent, which lets the caller tell "not there" from "may
    // not be read".
    QString refusal;

private:
    // Borrowed from readXlsx, which keeps the archive open until readBook has returned.
    zip_t *archive_;
    qint64 spent_ = 0;
};

// A reader that refuses a document type declaration: entities are never declared, so never expanded.
bool refusesDtd(QXmlStreamReader &xml, QString &refusal)
{
    // The reader reports the declaration as a token of its own and would simply read on, so each
    // loop over readNext asks here before it looks at the token.
    if (xml.tokenType() == QXmlStreamReader::DTD) {
        refusal = QStringLiteral("工作簿中含有文档类型声明（DTD），出于安全考虑没有读取。");
        return true;
    }
    return false;
}

// Reads every element's text of the part into strings, element by element, calling take for each
// start element; false (with refusal) on a DTD or malformed XML.
template <class OnStart> bool walk(const QByteArray &bytes, QString &refusal, OnStart onStart)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (refusesDtd(xml, refusal))
            return false;
        // The callback gets the reader standing on the start tag, so it can take the name and
        // attributes; both callers leave the reader where it is.
        if (xml.isStartElement())
            onStart(xml);
    }
    // atEnd() is true after an error too, so without this check a part cut off halfway would pass
    // for a complete one.
    if (xml.hasError()) {
        refusal = QStringLiteral("工作簿已损坏（%1），无法读取。").arg(xml.errorString());
        return false;
    }
    return true;
}

// A workbook's text writes a character XML cannot hold (a control character) as _xHHHH_, and an
// underscore that would begin such a code as _x005F_.
QString unescaped(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString plain;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // Near the end of the text this view is shorter than four characters; the length test
        // below comes first and keeps such a tail from counting as a code.
        const QStringView digits = QStringView(text).mid(at + 2, 4);
        const bool isCode =
            at + 7 <= text.size() && text.at(at) == QLatin1Char('_') && text.at(at + 1) == QLatin1Char('x') &&
            text.at(at + 6) == QLatin1Char('_') &&
            std::all_of(digits.begin(), digits.end(), [](QChar c) { return isxdigit(c.unicode()); });
        if (isCode) {
            // "_x000D_" becomes character 13: six characters are skipped here and the seventh by
            // the loop. One pass is essential: in "_x005F_x000D_" the first code yields "_", and
            // the remaining "x000D_" is copied as it stands, giving the literal text "_x000D_".
            plain += QChar(digits.toUShort(nullptr, 16));
            at += 6;
        } else {
            plain += text.at(at);
        }
    }
    return plain;
}

// The text of the element the reader stands on, all its <t> pieces joined (rich text has several).
QString piecesOf(QXmlStreamReader &xml, QString &refusal)
{
    QString text;
    const QStringView end = xml.name();
    // A copy, since the view name() returns points into the reader and does not outlast the next
    // readNext.
    const QString endName = end.toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (refusesDtd(xml, refusal))
            return text;
        // readElementText moves on to the closing </t>, so the loop ends at the closing tag of the
        // outer element and leaves the reader there. Two runs "Gra" and "de" come back as "Grade".
        if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            text += unescaped(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        else if (xml.isEndElement() && xml.name() == endName)
            break;
    }
    return text;
}

// Built-in formats are known by their id alone, as the styles part need not spell out their codes;
// code is then empty and the ids decide.
bool isDateFormat(int id, const QString &code)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    // A custom format is a date when, outside quotes and brackets, it has a year, month or day.
    bool inQuote = false;
    // Quoted and bracketed text is skipped because it is no pattern: the d in "[Red]0.00" does not
    // make a date, while "yyyy-mm-dd" is recognised at its first y.
    int bracket = 0;
    for (const QChar c : code) {
        if (c == QLatin1Char('"'))
            inQuote = !inQuote;
        else if (c == QLatin1Char('['))
            ++bracket;
        else if (c == QLatin1Char(']'))
            --bracket;
        else if (!inQuote && bracket == 0 && QStringLiteral("yYdD").contains(c))
            return true;
    }
    return false;
}

// The zero-based column of a cell reference, its letters read as base 26 with A as 1: "C7" gives
// 2, and "AB12" gives 1 * 26 + 2 - 1 = 27. A reference without leading letters gives -1, which
// readBook skips.
int columnOf(const QString &reference)
{
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}

// Gives the day in ISO form: serial 45292 is 2024-01-01 counted from 1899-12-30, and a workbook of
// the 1904 system stores the same day as 43830.
QString dateText(double serial, bool from1904)
{
    // Excel counts 1900 as a leap year: serials from 61 on are one day later than the calendar's.
    const QDate epoch = from1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    // The fraction of a serial is the time of day; 45292.75 is still the day 45292.
    const qint64 days = qint64(std::floor(serial));
    const QDate date = !from1904 && days < 61 ? QDate(1899, 12, 31).addDays(days - 1) : epoch.addDays(days);
    return date.isValid() ? date.toString(Qt::ISODate) : QString::number(serial);
}

// One sheet as the workbook lists it. readBook fills it by position, so the order of the fields
// must stay.
struct Part
{
    QString name;
    // The id of a relationship, not yet a path; readBook looks the path up among the relations.
    QString target;
    // True for every stated state except "visible"; a sheet without a state counts as shown.
    bool hidden = false;
};

Read readBook(zip_t *archive, const QString &sheetName)
{
    Read read;
    Workbook book(archive);
    // An empty reason means a needed part is missing: the file is a zip but no workbook. The
    // result is a copy of read, with whatever was gathered so far.
    const auto refuse = [&](const QString &reason) {
        read.refusal = reason.isEmpty() ? QStringLiteral("不是 Excel 工作簿（.xlsx），无法读取。") : reason;
        return read;
    };
    const std::optional<QByteArray> workbook = book.part(QStringLiteral("xl/workbook.xml"));
    const std::optional<QByteArray> relations = book.part(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!workbook || !relations)
        return refuse(book.refusal);

    QList<Part> sheets;
    bool from1904 = false;
    QString refusal;
    // The id is asked for by its namespace, because the prefix in front of it is the document's
    // own choice.
    if (!walk(*workbook, refusal, [&](QXmlStreamReader &xml) {
            if (xml.name() == QLatin1String("workbookPr"))
                from1904 = xml.attributes().value(QLatin1String("date1904")) == QLatin1String("1") ||
                           xml.attributes().value(QLatin1String("date1904")) == QLatin1String("true");
            if (xml.name() == QLatin1String("sheet"))
                sheets.append(
                    {xml.attributes().value(QLatin1String("name")).toString(),
                     xml.attributes()
                         .value(QLatin1String(
                                    "http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
                                QLatin1String("id"))
                         .toString(),
                     !xml.attributes().value(QLatin1String("state")).isEmpty() &&
                         xml.attributes().value(QLatin1String("state")) != QLatin1String("visible")});
        }))
        return refuse(refusal);
    QHash<QString, QString> targets;
    if (!walk(*relations, refusal, [&](QXmlStreamReader &xml) {
            if (xml.name() == QLatin1String("Relationship"))
                targets.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                               xml.attributes().value(QLatin1String("Target")).toString());
        }))
        return refuse(refusal);
    const Part *chosen = nullptr;
    // The loop runs on after the choice, so that sheetNames lists all sheets. A hidden sheet is
    // passed over when no name is given but taken when asked for by name. chosen points into
    // sheets, which must not change from here on.
    for (const Part &sheet : sheets) {
        read.sheet.sheetNames << sheet.name;
        if (!chosen && (sheetName.isEmpty() ? !sheet.hidden : sheet.name == sheetName))
            chosen = &sheet;
    }
    if (!chosen)
        return refuse(QStringLiteral("工作簿中没有可以导入的工作表。"));
    QString target = targets.value(chosen->target);
    // A relative target starts from xl/, so "worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml"; an absolute one only loses its slash, as zip names have none in
    // front.
    target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;

    // Cells name a text by its position here, so each <si> must add one entry, even an empty one,
    // or all later texts would shift.
    QStringList shared;
    if (const std::optional<QByteArray> strings = book.part(QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader xml(*strings);
        while (!xml.atEnd()) {
            xml.readNext();
            if (refusesDtd(xml, read.refusal))
                return read;
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                shared << piecesOf(xml, read.refusal);
        }
    }
    // A workbook without shared strings is fine, but a part that was refused must stop the import,
    // or its cells would come out empty unnoticed.
    if (!book.refusal.isEmpty())
        return refuse(book.refusal);

    // One flag per cell format, in file order: a cell with s="3" asks for the fourth.
    QList<bool> dateStyles;
    if (const std::optional<QByteArray> styles = book.part(QStringLiteral("xl/styles.xml"))) {
        QHash<int, QString> codes;
        // The named styles hold <xf> elements as well; counting those would shift the positions
        // the cells refer to.
        bool inCellFormats = false;
        QXmlStreamReader xml(*styles);
        while (!xml.atEnd()) {
            xml.readNext();
            if (refusesDtd(xml, read.refusal))
                return read;
            if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
                codes.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                             xml.attributes().value(QLatin1String("formatCode")).toString());
            else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs"))
                inCellFormats = true;
            else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
                inCellFormats = false;
            else if (inCellFormats && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                dateStyles << isDateFormat(id, codes.value(id));
            }
        }
    }

    const std::optional<QByteArray> sheetXml = book.part(target);
    if (!sheetXml)
        return refuse(book.refusal);
    QXmlStreamReader xml(*sheetXml);
    Row row;
    int rowNumber = 0;
    detail::Rows rows(read.sheet);
    bool withinText = true;
    const auto finishRow = [&] {
        // Once an append has failed, withinText stays false and nothing more is appended; the loop
        // below then refuses the sheet.
        withinText = withinText && rows.append(row);
        row.clear();
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (refusesDtd(xml, read.refusal))
            return read;
        if (xml.isEndElement() && xml.name() == QLatin1String("row"))
            finishRow();
        if (!withinText)
            return refuse(detail::tooMuchText());
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            // Checked at the start tag, before any cell of the row is read; row number maxRows
            // itself is still accepted.
            if (++rowNumber > maxRows)
                return refuse(QStringLiteral("工作表超过 %1 行，不能一次导入。").arg(maxRows));
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString kind = attributes.value(QLatin1String("t")).toString();
        const int style = attributes.value(QLatin1String("s")).toInt();
        // Empty cells may be left out of the file, so the reference places the cell; without one
        // it follows the last cell of the row.
        const int column = attributes.hasAttribute(QLatin1String("r"))
                               ? columnOf(attributes.value(QLatin1String("r")).toString())
                               : int(row.size());
        QString value;
        bool inlineText = false;
        // Runs to the closing </c> and takes only the stored value or the inline text, so a
        // formula is passed over and its saved result used.
        while (!xml.atEnd()) {
            xml.readNext();
            if (refusesDtd(xml, read.refusal))
                return read;
            if (xml.isStartElement() && xml.name() == QLatin1String("v"))
                value = xml.readElementText();
            else if (xml.isStartElement() && xml.name() == QLatin1String("is")) {
                value = piecesOf(xml, read.refusal);
                inlineText = true;
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                break;
        }
        // Text kinds are settled before the date test, so text in a date-formatted column stays
        // text. Only a non-empty number is looked up among the date styles, and a style or string
        // index past the end gives no date and an empty text.
        Cell cell;
        if (kind == QLatin1String("s"))
            cell.text = shared.value(value.toInt());
        else if (inlineText || kind == QLatin1String("str") || kind == QLatin1String("inlineStr") ||
                 kind == QLatin1String("e"))
            cell.text = value;
        else if (kind == QLatin1String("b"))
            cell.text = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        else if (!value.isEmpty() && dateStyles.value(style))
            cell.text = dateText(value.toDouble(), from1904);
        else
            cell = numberCell(value);
        if (const QString fault = detail::cellFault(cell.text, rowNumber); !fault.isEmpty())
            return refuse(fault);
        // The bound also limits the padding below: a lone cell at "ZZZ1" would otherwise put 18277
        // blanks in front of itself.
        if (column < 0 || column > 1000)
            continue;
        // Fills the gap left by omitted cells: with two cells in the row, one at "E5" (column 4)
        // gets two blanks before it. A cell for a column already filled replaces what is there.
        while (row.size() < column)
            row.append(Cell());
        if (row.size() == column)
            row.append(cell);
        else
            row[column] = cell;
    }
    // Without this a sheet cut off in the middle would be imported as a shorter list.
    if (xml.hasError())
        return refuse(QStringLiteral("工作簿已损坏（%1），无法读取。").arg(xml.errorString()));
    return read;
}

} // namespace

Read detail::readXlsx(const QString &path, const QString &sheetName)
{
    int error = 0;
    std::unique_ptr<zip_t, ZipClose> archive(
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!archive)
        return refused(QStringLiteral("不是 Excel 工作簿（.xlsx），无法读取。"));
    // The Read holds its own strings, so the archive may close as this returns.
    return readBook(archive.get(), sheetName);
}

} // namespace sheetread
