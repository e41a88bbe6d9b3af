#include "reports/dataenv1.h"

#include "classes/classstore.h"
#include "core/module1.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "students/studentstore.h"
#include "tuition/tuitionstore.h"

namespace reports {

// The kept database is made before the data source, so that it is also the later one to go: the
// result sets left open at the end still have their connection while they close.
Connection::Connection()
{
    db::Database::shared();
}

db::Database &Connection::database() const
{
    db::Database &shared = db::Database::shared();
    shared.setLocation(Module1::location());
    return shared;
}

Command::Command(const Connection &connection, db::Query designStatement)
    : connection_(connection), design_(std::move(designStatement))
{
}

void Command::open(const db::Query &query)
{
    rs_.reset();
    std::optional<db::Statement> statement = connection_.database().prepare(query.text);
    if (statement && statement->run(query.values))
        rs_ = std::make_shared<const report::Rows>(report::Rows::read(*statement));
}

DataEnv1 &DataEnv1::shared()
{
    static DataEnv1 environment;
    return environment;
}

void DataEnv1::closeAll()
{
    for (Command *command : {&Command1, &Command2, &Command3})
        command->close();
}

DataEnv1::DataEnv1()
    : Command1(Connection1, students::studentsWithMajors()),
      Command2(Connection1, classes::store::classesMatching({})),
      Command3(Connection1, tuition::settingsMatching({}, tuition::Order::AsStored))
{
}

} // namespace reports
