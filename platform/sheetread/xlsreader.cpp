#include "platform/sheetread/formats.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#define QUORVANE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVANE_SANITIZED 1
#endif
#endif
#ifndef QUORVANE_SANITIZED
#define QUORVANE_SANITIZED 0
#endif
#if QUORVANE_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace sheetread {

using namespace detail;

namespace {

struct BookClose
{
    void operator()(const void *book) const { freexl_close(book); }
};

using Book = std::unique_ptr<const void, BookClose>;

// How long the reading child may take: far more than any sheet of an intake needs.
constexpr std::chrono::milliseconds readerTime{30000};

// Excel keeps a workbook saved under a password as a compound file of two streams, the encryption's
// description and the encrypted zip; their names stand in the file's directory, whose entries are
// 128 bytes long and begin with the name in UTF-16.
bool holdsEncryptedPackage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    static const QByteArray name = [] {
        const QString text = QStringLiteral("EncryptedPackage");
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2) +
               QByteArray(2, '\0');
    }();
    for (qsizetype at = bytes.indexOf(name); at >= 0; at = bytes.indexOf(name, at + 1))
        if (at % 128 == 0)
            return true;
    return false;
}

QString textOf(const FreeXL_CellValue &value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return QString::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return QString::number(value.value.double_value, 'g', 17);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(value.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        // A date as the other formats give it; the time of day of a date cell is no part of an entry.
        return QString::fromUtf8(value.value.text_value).left(10);
    default:
        return {};
    }
}

Cell cellOf(const FreeXL_CellValue &value)
{
    const QString text = textOf(value);
    return value.type == FREEXL_CELL_INT || value.type == FREEXL_CELL_DOUBLE ? numberCell(text)
                                                                             : Cell{text, false};
}

Read readInThisProcess(const QString &path, const QString &sheetName)
{
    const void *opened = nullptr;
    const int status = freexl_open(QFile::encodeName(path).constData(), &opened);
    const Book book(opened);
    if (status != FREEXL_OK) {
        if (holdsEncryptedPackage(path))
            return refused(passwordProtected);
        // A compound file that holds no workbook is another program's document.
        const bool foreign = status == FREEXL_BIFF_WORKBOOK_NOT_FOUND ||
                             status == FREEXL_INVALID_CFBF_HEADER || status == FREEXL_CFBF_INVALID_SIGNATURE;
        return refused(foreign ? notASpreadsheet : damaged);
    }
    unsigned int password = 0;
    if (freexl_get_info(opened, FREEXL_BIFF_PASSWORD, &password) != FREEXL_OK ||
        password != FREEXL_BIFF_PLAIN)
        return refused(passwordProtected);

    Read read;
    unsigned int sheetCount = 0;
    freexl_get_info(opened, FREEXL_BIFF_SHEET_COUNT, &sheetCount);
    int chosen = -1;
    for (unsigned int index = 0; index < sheetCount && index < 0x10000; ++index) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(opened, static_cast<unsigned short>(index), &name) != FREEXL_OK)
            return refused(damaged);
        read.sheet.sheetNames << QString::fromUtf8(name);
        // The library does not tell a hidden sheet from a shown one: the first is taken.
        if (chosen < 0 && (sheetName.isEmpty() || read.sheet.sheetNames.constLast() == sheetName))
            chosen = int(index);
    }
    if (chosen < 0)
        return refused(QStringLiteral("工作簿中没有可以导入的工作表。"));
    unsigned int lastRow = 0;
    unsigned short lastColumn = 0;
    if (freexl_select_active_worksheet(opened, static_cast<unsigned short>(chosen)) != FREEXL_OK ||
        freexl_worksheet_dimensions(opened, &lastRow, &lastColumn) != FREEXL_OK)
        return refused(damaged);
    if (lastRow > unsigned(maxRows))
        return refused(QStringLiteral("工作表超过 %1 行，不能一次导入。").arg(maxRows));
    Rows rows(read.sheet);
    for (unsigned int row = 0; row < lastRow; ++row) {
        Row cells;
        for (unsigned short column = 0; column < lastColumn; ++column) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(opened, row, column, &value) != FREEXL_OK)
                return refused(damaged);
            cells.append(cellOf(value));
            if (const QString fault = cellFault(cells.constLast().text, int(row) + 1); !fault.isEmpty())
                return refused(fault);
        }
        if (!rows.append(cells))
            return refused(tooMuchText());
    }
    return read;
}

QByteArray serialized(const Read &read)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << read.refusal << read.sheet.sheetNames << qint32(read.sheet.rows.size());
    for (const Row &row : read.sheet.rows) {
        out << qint32(row.size());
        for (const Cell &cell : row)
            out << cell.text << cell.digitsLost;
    }
    return bytes;
}

std::optional<Read> deserialized(const QByteArray &bytes)
{
    Read read;
    QDataStream in(bytes);
    qint32 rows = 0;
    in >> read.refusal >> read.sheet.sheetNames >> rows;
    for (qint32 row = 0; row < rows && in.status() == QDataStream::Ok; ++row) {
        qint32 cells = 0;
        in >> cells;
        Row cellsOfRow;
        for (qint32 cell = 0; cell < cells && in.status() == QDataStream::Ok; ++cell) {
            Cell got;
            in >> got.text >> got.digitsLost;
            cellsOfRow.append(got);
        }
        read.sheet.rows.append(cellsOfRow);
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return read;
}

// In the child: the read, written whole to the pipe, and nothing else of the program run on exit.
[[noreturn]] void readForParent(const QString &path, const QString &sheetName, int pipe)
{
    // The child's crash is the parent's to report, as a damaged file: no handler of the program's
    // (nor, under the fuzzer, its crash report) runs in the child.
    for (const int deadly : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        signal(deadly, SIG_DFL);
#if QUORVANE_SANITIZED
    __sanitizer_set_death_callback(nullptr);
#else
    // Far more than any sheet of an intake needs; it bounds what a hostile file can make the library
    // allocate. The sanitizers reserve more address space than this by themselves.
    constexpr rlim_t readerMemory = rlim_t(2) * 1024 * 1024 * 1024;
    const rlimit memory{readerMemory, readerMemory};
    setrlimit(RLIMIT_AS, &memory);
#endif
    const QByteArray bytes = serialized(readInThisProcess(path, sheetName));
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t put = write(pipe, bytes.constData() + written, size_t(bytes.size() - written));
        if (put <= 0)
            _exit(1);
        written += put;
    }
    _exit(0);
}

// The child's bytes until it closes the pipe, or none when the time is up.
std::optional<QByteArray> receive(int pipe)
{
    QByteArray bytes;
    QElapsedTimer clock;
    clock.start();
    char buffer[65536];
    while (clock.elapsed() < readerTime.count()) {
        pollfd ready{pipe, POLLIN, 0};
        if (poll(&ready, 1, int(readerTime.count() - clock.elapsed())) <= 0)
            continue;
        const ssize_t got = read(pipe, buffer, sizeof buffer);
        if (got == 0)
            return bytes;
        if (got < 0 && errno != EINTR)
            return std::nullopt;
        if (got > 0)
            bytes.append(buffer, got);
    }
    return std::nullopt;
}

} // namespace

// libfreexl trusts the lengths an .xls states more than it should (the fuzzer had it read past its own
// buffers on a damaged file): the file is read in a child process, which may crash, hang or run out
// of memory on a hostile file without the program; the rows come back through a pipe.
Read detail::readXls(const QString &path, const QString &sheetName)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return refused(damaged);
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        readForParent(path, sheetName, ends[1]);
    }
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return refused(damaged);
    }
    const std::optional<QByteArray> bytes = receive(ends[0]);
    close(ends[0]);
    if (!bytes)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const std::optional<Read> read = finished && bytes ? deserialized(*bytes) : std::nullopt;
    return read ? *read : refused(damaged);
}

} // namespace sheetread
