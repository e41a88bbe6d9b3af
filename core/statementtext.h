#pragma once

#include "core/names.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <string_view>

// A statement's text names its tables and columns by their constants (core/names.h), so that it reads
// as SQL and a rename stays one line:
//
//     schema::sql<"select {className} from {classes} where {className} = ?">()
//
// gives "select 班级 from class where 班级 = ?". Each placeholder is the name of a constant of
// schema::table or schema::column. A placeholder that names none, or a brace without its partner,
// does not compile. The text is filled once, at the statement's first use, and kept: a statement run
// for every row costs nothing more than its literal did.
namespace schema {

namespace statement {

struct Name
{
    std::string_view placeholder;
    const QString *text;
};

// Every name a statement may take, under the name of its constant.
inline constexpr Name names[] = {
    {"xj", &table::xj},
    {"classes", &table::classes},
    {"xuefei", &table::xuefei},
    {"jf", &table::jf},
    {"cj", &table::cj},
    {"allkecheng", &table::allkecheng},
    {"classkecheng", &table::classkecheng},
    {"kaoshileixing", &table::kaoshileixing},
    {"users", &table::users},
    {"shouju", &table::shouju},
    {"xuexiao", &table::xuexiao},
    {"caozuojilu", &table::caozuojilu},
    {"caozuojiluXuesheng", &table::caozuojiluXuesheng},
    {"daoru", &table::daoru},
    {"daoruhang", &table::daoruhang},
    {"studentNumber", &column::studentNumber},
    {"name", &column::name},
    {"sex", &column::sex},
    {"className", &column::className},
    {"birth", &column::birth},
    {"address", &column::address},
    {"postcode", &column::postcode},
    {"phone", &column::phone},
    {"enrolment", &column::enrolment},
    {"remark", &column::remark},
    {"grade", &column::grade},
    {"classroom", &column::classroom},
    {"length", &column::length},
    {"major", &column::major},
    {"headTeacher", &column::headTeacher},
    {"semester", &column::semester},
    {"fee", &column::fee},
    {"paid", &column::paid},
    {"debt", &column::debt},
    {"date", &column::date},
    {"operatorName", &column::operatorName},
    {"examType", &column::examType},
    {"course", &column::course},
    {"score", &column::score},
    {"textbook", &column::textbook},
    {"username", &column::username},
    {"password", &column::password},
    {"admin", &column::admin},
    {"readonly", &column::readonly},
    {"right1", &column::right1},
    {"right2", &column::right2},
    {"right3", &column::right3},
    {"right4", &column::right4},
    {"receiptNumber", &column::receiptNumber},
    {"voided", &column::voided},
    {"schoolName", &column::schoolName},
    {"receiptTitle", &column::receiptTitle},
    {"receiptPaper", &column::receiptPaper},
    {"sequence", &column::sequence},
    {"time", &column::time},
    {"action", &column::action},
    {"tableName", &column::tableName},
    {"rowKey", &column::rowKey},
    {"changes", &column::changes},
    {"previousHash", &column::previousHash},
    {"hash", &column::hash},
    {"batch", &column::batch},
    {"file", &column::file},
    {"batchKind", &column::batchKind},
    {"rowCount", &column::rowCount},
    {"importedKey", &column::importedKey},
    {"importedValues", &column::importedValues},
};

constexpr const Name *find(std::string_view placeholder)
{
    const auto found = std::find_if(std::begin(names), std::end(names),
                                    [&](const Name &name) { return name.placeholder == placeholder; });
    return found == std::end(names) ? nullptr : found;
}

constexpr bool placeholdersUnique()
{
    for (const Name &name : names)
        if (find(name.placeholder) != &name)
            return false;
    return true;
}
static_assert(placeholdersUnique(), "two names of the schema share a placeholder");

// Whether every placeholder of the text names a table or column, and every brace has its partner.
constexpr bool fillable(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '}')
            return false;
        if (text[at] != '{')
            continue;
        const std::size_t end = text.find_first_of("{}", at + 1);
        if (end == std::string_view::npos || text[end] != '}' || !find(text.substr(at + 1, end - at - 1)))
            return false;
        at = end;
    }
    return true;
}

// The text with each placeholder replaced by its name; for a fillable text only.
inline QString fill(std::string_view text)
{
    QString filled;
    std::size_t from = 0;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', from)) {
        const std::size_t close = text.find('}', open);
        filled += QString::fromUtf8(text.data() + from, qsizetype(open - from));
        filled += *find(text.substr(open + 1, close - open - 1))->text;
        from = close + 1;
    }
    return filled + QString::fromUtf8(text.data() + from, qsizetype(text.size() - from));
}

// A string literal as a template argument: each statement is its own instance, with its own text kept.
template <std::size_t N> struct Literal
{
    char chars[N];

    consteval Literal(const char (&text)[N]) { std::copy_n(text, N, chars); }
    constexpr std::string_view view() const { return {chars, N - 1}; }
};

} // namespace statement

template <statement::Literal text> const QString &sql()
{
    static_assert(statement::fillable(text.view()),
                  "a placeholder of the statement names no table or column of core/names.h");
    static const QString filled = statement::fill(text.view());
    return filled;
}

} // namespace schema
