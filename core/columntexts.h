#pragma once

#include "platform/db/query.h"

#include <QStringList>

// The first field of every row of a query, as text (null as empty text), in the order the rows come:
// what a list box shows. A refused statement gives no texts.
QStringList columnTexts(const db::Query &query);
