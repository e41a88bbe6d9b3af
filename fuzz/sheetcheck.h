#pragma once

#include "fuzz/fuzzinput.h"
#include "platform/sheetread/sheetreader.h"

#include <QFile>
#include <QStandardPaths>

#include <unistd.h>

// What every read of a spreadsheet holds, whatever the file: it is refused with a reason and gives no
// rows, or every row it gives was read whole within the limits — no empty row, no trailing empty cell,
// no cell past the length limit or holding a control character, a rounded number only of digits.
inline void checkSheetRead(const sheetread::Read &read)
{
    if (!read.ok()) {
        FUZZ_CHECK(read.sheet.rows.isEmpty());
        return;
    }
    FUZZ_CHECK(!read.sheet.sheetNames.isEmpty());
    FUZZ_CHECK(read.sheet.rows.size() <= sheetread::maxRows);
    for (const sheetread::Row &row : read.sheet.rows) {
        FUZZ_CHECK(!row.isEmpty() && !row.constLast().text.isEmpty());
        for (const sheetread::Cell &cell : row) {
            FUZZ_CHECK(cell.text.size() <= sheetread::maxCellLength);
            for (const QChar c : cell.text)
                FUZZ_CHECK(c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
                           c == QLatin1Char('\r'));
            if (cell.digitsLost)
                for (const QChar c : cell.text)
                    FUZZ_CHECK(c.isDigit() || c == QLatin1Char('-') || c.isLetter());
        }
    }
}

// The same read twice gives the same rows and the same reason.
inline void checkReadsAlike(const sheetread::Read &first, const sheetread::Read &second)
{
    FUZZ_CHECK(first.refusal == second.refusal);
    FUZZ_CHECK(first.sheet.sheetNames == second.sheet.sheetNames);
    FUZZ_CHECK(first.sheet.rows.size() == second.sheet.rows.size());
    for (qsizetype row = 0; row < first.sheet.rows.size(); ++row) {
        FUZZ_CHECK(first.sheet.rows[row].size() == second.sheet.rows[row].size());
        for (qsizetype cell = 0; cell < first.sheet.rows[row].size(); ++cell)
            FUZZ_CHECK(first.sheet.rows[row][cell].text == second.sheet.rows[row][cell].text);
    }
}

// Reads the bytes as the file an operator chose: the readers take a path (libfreexl reads only files).
inline sheetread::Read readAsFile(const QByteArray &bytes)
{
    static const QString path = QStandardPaths::writableLocation(QStandardPaths::TempLocation) +
                                QStringLiteral("/quorvane-fuzz-sheet-%1").arg(getpid());
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
    file.close();
    return sheetread::readFile(path);
}
