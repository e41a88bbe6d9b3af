/*
 * Turns spreadsheet cells into texts by field with their faults, and builds the tables that go
 * back to the office. readHeader finds the column of each field and readRow reads through that
 * map, so both must be given the same Fields. Texts and output columns all run in field order,
 * which is why faultTable can put a checked row under the template's captions without looking
 * anything up. FirstRows alone keeps state from one row to the next.
 */
#include "shell/intakesheet.h"

namespace intake {

namespace {

// A caption as the office may write it: with a colon (either width) or outer blanks.
QString bare(QString text)
{
    // Trimmed on both sides of the loop: " 班级 ： " loses its outer blanks, then the colon, then the
    // blank that stood before it. Colons inside a caption stay.
    text = text.trimmed();
    while (text.endsWith(QChar(0xFF1A)) || text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

double widthOf(const FieldRule &rule)
{
    // A limit of 0 means no limit and so gets the wide column; 16 still gives 12.0, 17 gives 24.0.
    return rule.limit > 16 || rule.limit == 0 ? 24.0 : 12.0;
}

} // namespace

QString caption(const FieldRule &rule)
{
    return QString::fromUtf8(rule.caption);
}

Header readHeader(const sheetread::Row &captions, Fields fields)
{
    Header header;
    header.columnOf.assign(fields.size(), -1);
    QHash<QString, int> fieldOf;
    for (size_t field = 0; field < fields.size(); ++field) {
        fieldOf.insert(caption(fields[field]), int(field));
        for (const char *other : fields[field].otherNames)
            fieldOf.insert(QString::fromUtf8(other), int(field));
    }
    // The sheet of faults carries its reasons; read again, that column is no unknown one.
    fieldOf.insert(faultCaption, -1);
    for (int column = 0; column < captions.size(); ++column) {
        const QString name = bare(captions[column].text);
        const auto found = fieldOf.constFind(name);
        if (found == fieldOf.constEnd()) {
            if (!name.isEmpty())
                header.unknown << name;
        } else if (*found >= 0) {
            // The first column naming a field keeps it. If columns 0 and 3 both name field 1,
            // columnOf[1] stays 0 and the second caption is listed as unknown.
            int &columnOfField = header.columnOf[size_t(*found)];
            if (columnOfField < 0)
                columnOfField = column;
            else
                header.unknown << name;
        }
    }
    for (size_t field = 0; field < fields.size(); ++field)
        if (fields[field].required && header.columnOf[field] < 0)
            header.missing << caption(fields[field]);
    return header;
}

CheckedRow readRow(const sheetread::Row &cells, int sheetRow, const Header &header, Fields fields)
{
    CheckedRow row;
    row.sheetRow = sheetRow;
    for (size_t field = 0; field < fields.size(); ++field) {
        const FieldRule &rule = fields[field];
        const int column = header.columnOf[field];
        const sheetread::Cell cell = column >= 0 ? cells.value(column) : sheetread::Cell();
        const QString text = rule.trimmed ? cell.text.trimmed() : cell.text;
        row.texts << text;
        // One fault per field at most. Lost digits come first, since the text is no longer what
        // was typed and its length proves nothing. A limit of 10 accepts 10 UTF-16 units and
        // refuses 11.
        if (cell.digitsLost)
            row.faults << QStringLiteral("%1超过 15 位数字，已被电子表格改动").arg(caption(rule));
        else if (rule.required && text.trimmed().isEmpty())
            row.faults << QStringLiteral("%1为空").arg(caption(rule));
        else if (rule.limit > 0 && text.size() > rule.limit)
            row.faults << QStringLiteral("%1超过 %2 个字").arg(caption(rule)).arg(rule.limit);
    }
    return row;
}

// A repeated key never replaces the stored row: given at rows 2, 5 and 9, it returns 0, 2 and 2.
// The 0 cannot be mistaken for a row, as the header is already row 1.
int FirstRows::earlier(const QString &key, int sheetRow)
{
    const auto found = firstRowOf_.constFind(key);
    if (found != firstRowOf_.constEnd())
        return *found;
    firstRowOf_.insert(key, sheetRow);
    return 0;
}

sheet::Table templateTable(const QString &name, Fields fields, const QStringList &example)
{
    sheet::Table table;
    table.name = name;
    std::vector<sheet::Cell> row;
    for (size_t field = 0; field < fields.size(); ++field) {
        table.columns.push_back({caption(fields[field]), widthOf(fields[field])});
        row.push_back(sheet::textCell(example.value(int(field))));
    }
    table.rows.push_back(row);
    return table;
}

sheet::Table faultTable(const QString &name, Fields fields, const std::vector<CheckedRow> &rows)
{
    // Borrows the template's columns and drops its blank example row; the empty example is allowed
    // because value() gives an empty text past the end.
    sheet::Table table = templateTable(name, fields, {});
    table.rows.clear();
    table.columns.push_back({faultCaption, 40.0});
    for (const CheckedRow &row : rows) {
        if (row.correct())
            continue;
        std::vector<sheet::Cell> cells;
        for (const QString &text : row.texts)
            cells.push_back(sheet::textCell(text));
        cells.push_back(sheet::textCell(faultText(row)));
        table.rows.push_back(std::move(cells));
    }
    return table;
}

QString faultText(const CheckedRow &row)
{
    return row.faults.join(QStringLiteral("；"));
}

} // namespace intake
