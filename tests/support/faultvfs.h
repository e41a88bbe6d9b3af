#pragma once

#include <QString>

#include <ostream>

// A SQLite file system that fails on purpose: registered as the default one in front of the real one
// (as SQLite's own tests do), it passes everything through until the n-th write of a page or
// journal record, and from then on answers that write and every later one with the fault, as a disk
// that has filled up, a failing drive or a file turned read-only would. Connections opened while it
// is installed use it; the guard closes the program's connection on both ends so the next statement
// opens one on the right file system.
namespace faultvfs {

enum class Fault { DiskFull, IoError, ReadOnly };

class Installed
{
public:
    Installed();
    ~Installed();
    Installed(const Installed &) = delete;
    Installed &operator=(const Installed &) = delete;

    // Fails the n-th write from now (1 is the next one) and every one after it.
    void failAt(int n, Fault fault);
    // Passes every write through again, and counts them from now.
    void disarm();
    // Writes seen since the last failAt or disarm.
    int writes() const;
    // Whether a write has been failed since.
    bool failed() const;
};

const char *name(Fault fault);
// Test names print the fault by its name.
inline void PrintTo(Fault fault, std::ostream *out)
{
    *out << name(fault);
}
// How the program's message names the fault's cause, as the operator reads it.
QString causeText(Fault fault);

} // namespace faultvfs
