#pragma once

#include "core/schoolstore.h"

#include <QString>

// The school's information every report and receipt prints, read from the database once at the
// start of a session and kept.
namespace school {

using Info = store::Info;
using ReceiptPaper = store::ReceiptPaper;

// A name or title line of this many characters or more does not fit a receipt's heading.
constexpr int lengthLimit = 40;

// Why the text cannot be the school's name or the receipt's title line (what names it), in the
// operator's words; empty when it can.
QString problemWith(const QString &what, const QString &text);

// At start, once the schema is upgraded: a database whose school table has no row yet gets it from
// the [receipt] school= line of quorvane.ini, where earlier versions kept the name. Once the row is
// there, the line is not read again.
void seed();
// Reads the school's row (at each login).
void load();
// What load() read (loaded first if it has not run). A database without the table (one that could not
// be upgraded), or with a row that is no valid name, gives what the ini line says.
const Info &current();
// Whether the database keeps the school's information, so that the office can set it.
bool isKept();
// The office set new information: stored, then kept for the session. False when it was not stored.
bool change(const Info &info);
// The name as receipts and reports print it: "Quorvane" while the office has set none.
QString name();
// The receipt's title line: as set, or "<学校名称>收费收据".
QString receiptTitle();

// Forgets what was read, so that the next use reads again; for tests.
void forget();

} // namespace school
