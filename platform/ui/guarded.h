#pragma once

#include "platform/db/databaseunavailable.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace ui {

// Tells the operator that the database cannot be reached. The application installs the one
// function that does; it returns the one it replaced. Without one, the failure goes on up.
using UnavailableReporter = void (*)(const db::DatabaseUnavailable &failure);
UnavailableReporter setUnavailableReporter(UnavailableReporter reporter);
// Hands the failure being caught to the installed reporter; without one it is thrown on. Called
// from a catch block only.
void reportUnavailable(const db::DatabaseUnavailable &failure);

// Runs the step. A database that becomes unreachable in it stops the step there and is reported.
// Handlers run through this so that the exception never unwinds through Qt's signal delivery, which
// Qt does not promise to survive (it calls that undefined behaviour).
template <typename Step> void runGuarded(Step &&step)
{
    try {
        std::forward<Step>(step)();
    } catch (const db::DatabaseUnavailable &failure) {
        reportUnavailable(failure);
    }
}

// The handler as a slot that runs it guarded: connect(button, &QPushButton::clicked, this,
// ui::guarded(this, &Form::Command1_Click)). The signal's arguments are passed on when the handler
// takes them, and left out when it takes none.
template <typename Handler> auto guarded(Handler handler)
{
    return [handler = std::move(handler)](auto &&...arguments) {
        runGuarded([&] {
            if constexpr (std::is_invocable_v<const Handler &, decltype(arguments)...>)
                std::invoke(handler, std::forward<decltype(arguments)>(arguments)...);
            else
                std::invoke(handler);
        });
    };
}

template <typename Receiver, typename Result, typename... Parameters>
auto guarded(Receiver *receiver, Result (Receiver::*handler)(Parameters...))
{
    return guarded([receiver, handler](Parameters... parameters) { (receiver->*handler)(parameters...); });
}

} // namespace ui
