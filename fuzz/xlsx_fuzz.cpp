// The XML parts of a workbook, in a sound zip: the input is the sheet, the shared strings, the styles
// and the workbook part, in that order, apart at NUL bytes (XML holds none); a part not given is a
// plain one. Refused with a reason or read within the limits, alike each time.
#include "fuzz/sheetcheck.h"

#include <zip.h>

#include <array>

namespace {

const std::array<QByteArray, 4> plainParts = {
    "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>学号</t></is></c></row></sheetData></worksheet>",
    "<sst/>", "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>",
    "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"名单\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"};
const std::array<const char *, 4> partNames = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml",
                                               "xl/styles.xml", "xl/workbook.xml"};

QByteArray zipOf(const std::array<QByteArray, 4> &parts)
{
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    zip_t *archive = zip_open_from_source(target, ZIP_TRUNCATE, nullptr);
    FUZZ_CHECK(archive != nullptr);
    zip_source_keep(target);
    const QByteArray relations =
        "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
    const auto add = [&](const char *name, const QByteArray &bytes) {
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_OVERWRITE);
        FUZZ_CHECK(index >= 0);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    };
    add("xl/_rels/workbook.xml.rels", relations);
    for (size_t part = 0; part < parts.size(); ++part)
        add(partNames[part], parts[part]);
    FUZZ_CHECK(zip_close(archive) == 0);
    QByteArray bytes;
    FUZZ_CHECK(zip_source_open(target) == 0);
    char buffer[65536];
    for (zip_int64_t got; (got = zip_source_read(target, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, qsizetype(got));
    zip_source_close(target);
    zip_source_free(target);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> given =
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0');
    std::array<QByteArray, 4> parts = plainParts;
    for (qsizetype part = 0; part < given.size() && part < qsizetype(parts.size()); ++part)
        parts[size_t(part)] = given[part];
    const QByteArray workbook = zipOf(parts);
    const sheetread::Read read = readAsFile(workbook);
    checkSheetRead(read);
    checkReadsAlike(read, readAsFile(workbook));
    return 0;
}
