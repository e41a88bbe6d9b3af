/*
 * Reads the data of a score report, lays it out as a sheet and hands the document to the preview.
 * Both reports follow the same path and stop with a warning before any layout when the data read
 * back is empty.
 */
#include "scores/scoreprinting.h"

#include "platform/msgbox.h"
#include "reports/datareport.h"
#include "reports/printing.h"
#include "scores/scoresheets.h"
#include "scores/scoretable.h"

namespace scores {

namespace {

void tellNothingToPrint(const QString &what)
{
    msg::msgbox(what, msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("警告"));
}

} // namespace

void printClassSheet(const QString &className, const QString &semester, const QString &type)
{
    const ScoreTable table = readScoreTable(className, semester, type);
    if (table.students.empty()) {
        tellNothingToPrint(QStringLiteral("所选的班级、学期和类型没有成绩！"));
        return;
    }
    reports::showDocument(classScoreSheet(table, {reports::schoolName(), className, semester, type}),
                          QStringLiteral("班级成绩单"));
}

void printTranscript(const QString &number)
{
    const Transcript transcript = readTranscript(number);
    // Tested before the blocks: without a number the second message would name no student, and the
    // two cases ask for different actions from the operator.
    if (transcript.number.isEmpty()) {
        tellNothingToPrint(QStringLiteral("你还没有选择学生！"));
        return;
    }
    if (transcript.blocks.empty()) {
        tellNothingToPrint(QStringLiteral("学生 %1 还没有成绩！").arg(transcript.number));
        return;
    }
    reports::showDocument(transcriptSheet(transcript, reports::schoolName()), QStringLiteral("学生成绩单"));
}

} // namespace scores
