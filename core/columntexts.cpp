/*
 * Runs a query through Module1::runsql and gathers field 0 of each row until eof.
 */
#include "core/columntexts.h"

#include "core/module1.h"

QStringList columnTexts(const db::Query &query)
{
    QStringList texts;
    auto rows = Module1::runsql(query);
    if (!rows)
        return texts;
    for (; !rows->eof(); rows->moveNext())
        texts << rows->text(0);
    return texts;
}
