#pragma once

// Seams for the reliability tests, which kill a write halfway and check that the file is still
// sound. Nothing in the program sets them: no setting, argument or environment variable reaches
// them, so an operator cannot. Unset, each costs one test of a pointer or a flag per statement.
namespace db::testhooks {

// Called after each statement the connection runs (once its first step is done, whatever its
// outcome), with the number of statements run since the observer was set.
using StatementObserver = void (*)(unsigned long long statementsRun);
void setStatementObserver(StatementObserver observer);

// With this set, Transaction guards open no database transaction and their commit only reports
// what the statements did: each statement stands alone. The kill tests use it to show that their
// checks notice a write that is not all or nothing.
void setTransactionsSkipped(bool skipped);

namespace detail {
inline StatementObserver observer = nullptr;
inline unsigned long long statementsRun = 0;
inline bool transactionsSkipped = false;

inline void statementRan()
{
    if (observer)
        observer(++statementsRun);
}
} // namespace detail

inline void setStatementObserver(StatementObserver observer)
{
    detail::statementsRun = 0;
    detail::observer = observer;
}

inline void setTransactionsSkipped(bool skipped)
{
    detail::transactionsSkipped = skipped;
}

} // namespace db::testhooks
