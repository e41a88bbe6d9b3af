/*
 * Puts a thin file system between SQLite and the default one, forwarding each call to the real one
 * and counting page and journal writes on the way. Installed registers the wrapper; from then on
 * open pairs each file SQLite asks for with a real file, and the file methods reach that file
 * through inner. failAt and disarm set the shared counters that fileWrite consults. Those counters
 * and the real pointer are global to this namespace, so one Installed may exist at a time: a
 * second would take the wrapper itself for the real file system.
 */
#include "tests/support/faultvfs.h"

#include "platform/db/database.h"

#include <sqlite3.h>

#include <cstring>

namespace faultvfs {

namespace {

sqlite3_vfs *real = nullptr;
sqlite3_vfs wrapper;
int writesSeen = 0;
int failFrom = 0; // 0: never
int failCode = SQLITE_OK;
bool anyFailed = false;

struct File
{
    // Must stay the first member: SQLite hands back a pointer to it, which inner casts to the
    // whole File.
    sqlite3_file base;
    sqlite3_file *inner;
};

sqlite3_file *inner(sqlite3_file *file)
{
    return reinterpret_cast<File *>(file)->inner;
}

// Closes the real file and frees the memory that open allocated for it. The outer File belongs to
// SQLite, which allocated it.
int fileClose(sqlite3_file *file)
{
    const int result = inner(file)->pMethods ? inner(file)->pMethods->xClose(inner(file)) : SQLITE_OK;
    sqlite3_free(inner(file));
    return result;
}
int fileRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    return inner(file)->pMethods->xRead(inner(file), buffer, amount, offset);
}
int fileWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    // Counted before the comparison, so after failAt(3, ...) writes 1 and 2 pass and the third
    // fails. A failed write counts too, but none of its bytes reach the real file.
    ++writesSeen;
    if (failFrom > 0 && writesSeen >= failFrom) {
        anyFailed = true;
        return failCode;
    }
    return inner(file)->pMethods->xWrite(inner(file), buffer, amount, offset);
}
// Truncating, syncing and deleting go through even after the fault has set in, since only
// fileWrite looks at failFrom.
int fileTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    return inner(file)->pMethods->xTruncate(inner(file), size);
}
int fileSync(sqlite3_file *file, int flags)
{
    return inner(file)->pMethods->xSync(inner(file), flags);
}
int fileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return inner(file)->pMethods->xFileSize(inner(file), size);
}
int fileLock(sqlite3_file *file, int level)
{
    return inner(file)->pMethods->xLock(inner(file), level);
}
int fileUnlock(sqlite3_file *file, int level)
{
    return inner(file)->pMethods->xUnlock(inner(file), level);
}
int fileCheckReservedLock(sqlite3_file *file, int *out)
{
    return inner(file)->pMethods->xCheckReservedLock(inner(file), out);
}
int fileControl(sqlite3_file *file, int op, void *argument)
{
    return inner(file)->pMethods->xFileControl(inner(file), op, argument);
}
int fileSectorSize(sqlite3_file *file)
{
    return inner(file)->pMethods->xSectorSize(inner(file));
}
int fileDeviceCharacteristics(sqlite3_file *file)
{
    return inner(file)->pMethods->xDeviceCharacteristics(inner(file));
}

// Version 1 methods only: no shared memory (the program keeps the rollback journal) and no
// memory-mapped pages, so every write goes through fileWrite.
const sqlite3_io_methods methods = {1,
                                    fileClose,
                                    fileRead,
                                    fileWrite,
                                    fileTruncate,
                                    fileSync,
                                    fileSize,
                                    fileLock,
                                    fileUnlock,
                                    fileCheckReservedLock,
                                    fileControl,
                                    fileSectorSize,
                                    fileDeviceCharacteristics,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr};

int open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *wrapped = reinterpret_cast<File *>(file);
    // SQLite calls xClose on any file whose pMethods is set, even after a failed open. Null until
    // the end keeps fileClose away from a File without an inner file.
    wrapped->base.pMethods = nullptr;
    wrapped->inner = static_cast<sqlite3_file *>(sqlite3_malloc(real->szOsFile));
    if (!wrapped->inner)
        return SQLITE_NOMEM;
    std::memset(wrapped->inner, 0, size_t(real->szOsFile));
    // The real file system gets its own structure and its own file, as its code casts both to its
    // private types.
    const int result = real->xOpen(real, name, wrapped->inner, flags, outFlags);
    if (result != SQLITE_OK) {
        sqlite3_free(wrapped->inner);
        wrapped->inner = nullptr;
        return result;
    }
    wrapped->base.pMethods = &methods;
    return SQLITE_OK;
}

int remove(sqlite3_vfs *, const char *name, int syncDirectory)
{
    return real->xDelete(real, name, syncDirectory);
}
int access(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return real->xAccess(real, name, flags, out);
}
int fullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return real->xFullPathname(real, name, size, out);
}
void *dlOpen(sqlite3_vfs *, const char *name)
{
    return real->xDlOpen(real, name);
}
void dlError(sqlite3_vfs *, int size, char *out)
{
    real->xDlError(real, size, out);
}
void (*dlSym(sqlite3_vfs *, void *handle, const char *symbol))(void)
{
    return real->xDlSym(real, handle, symbol);
}
void dlClose(sqlite3_vfs *, void *handle)
{
    real->xDlClose(real, handle);
}
int randomness(sqlite3_vfs *, int size, char *out)
{
    return real->xRandomness(real, size, out);
}
int sleep(sqlite3_vfs *, int micros)
{
    return real->xSleep(real, micros);
}
int currentTime(sqlite3_vfs *, double *now)
{
    return real->xCurrentTime(real, now);
}
int lastError(sqlite3_vfs *, int size, char *out)
{
    // This method may be missing from the real file system; 0 then says there is no error to
    // report.
    return real->xGetLastError ? real->xGetLastError(real, size, out) : 0;
}
int currentTimeInt64(sqlite3_vfs *, sqlite3_int64 *now)
{
    return real->xCurrentTimeInt64(real, now);
}

int codeOf(Fault fault)
{
    switch (fault) {
    case Fault::DiskFull:
        return SQLITE_FULL;
    case Fault::IoError:
        // An extended code: its low byte is SQLITE_IOERR (778 & 255 = 10), so callers that look
        // only at the primary code still see an I/O error.
        return SQLITE_IOERR_WRITE;
    case Fault::ReadOnly:
        return SQLITE_READONLY;
    }
    return SQLITE_IOERR;
}

} // namespace

Installed::Installed()
{
    db::Database::shared().close();
    // A null name asks for the current default, so this must come before the wrapper is registered
    // as default.
    real = sqlite3_vfs_find(nullptr);
    // Clears what an earlier installation left in the global structure, SQLite's list link
    // included.
    wrapper = sqlite3_vfs{};
    // Version 2 is what makes SQLite look at xCurrentTimeInt64; version 3 would promise system
    // call methods that are not set here.
    wrapper.iVersion = 2;
    // SQLite allocates this many bytes per file. The real file's size does not count, because open
    // allocates that part separately.
    wrapper.szOsFile = int(sizeof(File));
    // The real fullPathname writes into a buffer of this size, so it must not be smaller than the
    // real limit.
    wrapper.mxPathname = real->mxPathname;
    wrapper.zName = "quorvane-fault";
    wrapper.xOpen = open;
    wrapper.xDelete = remove;
    wrapper.xAccess = access;
    wrapper.xFullPathname = fullPathname;
    wrapper.xDlOpen = dlOpen;
    wrapper.xDlError = dlError;
    wrapper.xDlSym = dlSym;
    wrapper.xDlClose = dlClose;
    wrapper.xRandomness = randomness;
    wrapper.xSleep = sleep;
    wrapper.xCurrentTime = currentTime;
    wrapper.xGetLastError = lastError;
    wrapper.xCurrentTimeInt64 = currentTimeInt64;
    sqlite3_vfs_register(&wrapper, 1);
    disarm();
}

Installed::~Installed()
{
    // Closing comes first, while the wrapper is still registered, so that the shared connection
    // holds no file of it afterwards.
    db::Database::shared().close();
    sqlite3_vfs_unregister(&wrapper);
    // Registering a known file system again is allowed and makes it the default, rather than
    // leaving SQLite to pick one.
    sqlite3_vfs_register(real, 1);
}

void Installed::failAt(int n, Fault fault)
{
    writesSeen = 0;
    anyFailed = false;
    // With n at 0 or below no write fails, because fileWrite requires failFrom to be positive.
    failFrom = n;
    failCode = codeOf(fault);
}

void Installed::disarm()
{
    writesSeen = 0;
    anyFailed = false;
    // failCode may keep its old value: it is read only while failFrom is positive.
    failFrom = 0;
}

int Installed::writes() const
{
    return writesSeen;
}

bool Installed::failed() const
{
    return anyFailed;
}

const char *name(Fault fault)
{
    switch (fault) {
    case Fault::DiskFull:
        return "DiskFull";
    case Fault::IoError:
        return "IoError";
    case Fault::ReadOnly:
        return "ReadOnly";
    }
    return "";
}

QString causeText(Fault fault)
{
    switch (fault) {
    case Fault::DiskFull:
        return QStringLiteral("磁盘已满。");
    case Fault::IoError:
        return QStringLiteral("读写文件时出错。");
    case Fault::ReadOnly:
        return QStringLiteral("文件是只读的，无法写入。");
    }
    return {};
}

} // namespace faultvfs
