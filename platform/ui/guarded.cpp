/*
 * Holds the process-wide reporter pointer; the bare throw passes on the exception being caught,
 * with its dynamic type intact.
 */
#include "platform/ui/guarded.h"

namespace ui {

namespace {

UnavailableReporter installed = nullptr;

} // namespace

UnavailableReporter setUnavailableReporter(UnavailableReporter reporter)
{
    return std::exchange(installed, reporter);
}

void reportUnavailable(const db::DatabaseUnavailable &failure)
{
    if (!installed)
        throw;
    installed(failure);
}

} // namespace ui
