#pragma once

#include <QStringList>

#include <functional>
#include <ostream>
#include <vector>

// The write paths the kill test runs, one row each. A row names the path, says which of the
// schema's relations it keeps, and, in the child process, makes the operation: `prepare` reads from
// the demo school what the write needs (a class that has students, a student with payments and
// scores, …), before the kill hook starts counting, and hands back the write itself.
//
// A prepare may write too (an import to undo): the tests take the file as it leaves as the one before
// the write.
//
// To add a path (payment entry, payment correction, score entry, …): write a prepare function below
// that finds its inputs in the demo school and calls the subsystem's store function, and append a
// row to writePaths() in writepaths.cpp; the kill, fault and check machinery needs nothing else.
namespace reliability {

using Write = std::function<bool()>;

struct WritePath
{
    const char *name;
    std::function<Write()> prepare;
    // Relations this write leaves as they were (see schoolcheck.h); all of them unless it breaks one
    // on purpose (an exam type renamed keeps its scores under the old name).
    QStringList keeps;

    friend void PrintTo(const WritePath &path, std::ostream *os) { *os << path.name; }
};

const std::vector<WritePath> &writePaths();
const WritePath *findPath(const QString &name);

} // namespace reliability
