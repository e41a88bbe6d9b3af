// CSV text in any encoding, quoting and line breaks: refused with a reason or read within the limits,
// alike each time.
#include "fuzz/sheetcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const sheetread::Read read = sheetread::readCsv(bytes);
    checkSheetRead(read);
    checkReadsAlike(read, sheetread::readCsv(bytes));
    return 0;
}
