// Any file handed to the import, whatever its kind (a workbook, an .xls, a CSV, or none): refused with
// a reason or read within the limits, and alike each time.
#include "fuzz/sheetcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const sheetread::Read read = readAsFile(bytes);
    checkSheetRead(read);
    checkReadsAlike(read, readAsFile(bytes));
    return 0;
}
