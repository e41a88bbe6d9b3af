/*
 * Writes small xlsx files by hand. writeWorkbook() puts the XML parts together in memory, the
 * sheets first and then the two parts that list them, and writeZip() stores the finished bytes
 * through libzip.
 */
#include "tests/support/zipparts.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <zip.h>

void writeZip(const QString &path, const std::vector<std::pair<QString, QByteArray>> &parts)
{
    int error = 0;
    // ZIP_TRUNCATE drops what an existing file holds, so parts of an earlier archive cannot turn
    // up in this one.
    zip_t *archive = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto &[name, bytes] : parts) {
        // Freed by libzip once the archive is written.
        void *copy = std::malloc(size_t(bytes.size()));
        std::memcpy(copy, bytes.constData(), size_t(bytes.size()));
        zip_source_t *source = zip_source_buffer(archive, copy, zip_uint64_t(bytes.size()), 1);
        // A name given twice replaces the earlier part instead of failing.
        ASSERT_GE(zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE), 0);
    }
    // libzip reads the sources and writes the file only now, so a full disk or a bad path shows
    // here.
    ASSERT_EQ(zip_close(archive), 0);
}

void writeWorkbook(const QString &path, const std::vector<std::pair<QString, QList<QStringList>>> &sheets)
{
    QByteArray names;
    QByteArray relations;
    std::vector<std::pair<QString, QByteArray>> parts;
    for (size_t i = 0; i < sheets.size(); ++i) {
        // One number ties a sheet's three places together: the second sheet has sheetId 2 and r:id
        // rId2, which the relations lead to worksheets/sheet2.xml.
        const QByteArray id = QByteArray::number(qulonglong(i + 1));
        names += "<sheet name=\"" + sheets[i].first.toHtmlEscaped().toUtf8() + "\" sheetId=\"" + id +
                 "\" r:id=\"rId" + id + "\"/>";
        relations += "<Relationship Id=\"rId" + id + "\" Target=\"worksheets/sheet" + id + ".xml\"/>";
        QByteArray data;
        for (const QStringList &row : sheets[i].second) {
            data += "<row>";
            // Cells carry no reference of their own, so their order gives the column; an empty
            // text still needs its cell, or the ones after it would move left.
            for (const QString &text : row)
                data += "<c t=\"inlineStr\"><is><t>" + text.toHtmlEscaped().toUtf8() + "</t></is></c>";
            data += "</row>";
        }
        parts.push_back({QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
                         "<worksheet><sheetData>" + data + "</sheetData></worksheet>"});
    }
    parts.push_back(
        {QStringLiteral("xl/workbook.xml"),
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" +
             names + "</sheets></workbook>"});
    parts.push_back(
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
             relations + "</Relationships>"});
    writeZip(path, parts);
}
