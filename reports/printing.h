#pragma once

#include "platform/db/query.h"
#include "platform/report/document.h"
#include "platform/report/preview.h"

#include <functional>

namespace reports {

// The printed reports a browser can ask for.
enum class Report { Students, Classes, Tuition };

// "打印当前记录": reopens the report's command with printstr (the browser's current selection) and
// shows the report in the modal preview. "没有当前记录！" when printstr is empty or selects no rows.
void printCurrent(Report report, const db::Query &printstr);
// "打印全部记录": the same with the report's fixed all-rows statement.
void printAll(Report report);

// A report worked out before it is printed (a score sheet, a transcript, a receipt), in the modal
// preview under caption, or to the test handler. beforeOutput runs when it is printed or saved.
void showDocument(const report::Document &document, const QString &caption,
                  const report::BeforeOutput &beforeOutput = {});

// The words of a report's preview window: its caption, the PDF command and its failure message.
report::PreviewTexts previewTexts(Report report);

// For tests: while alive, a finished report goes to the handler instead of the modal preview.
class PreviewScope
{
public:
    using Handler = std::function<void(const report::Document &)>;
    explicit PreviewScope(Handler handler);
    ~PreviewScope();
    PreviewScope(const PreviewScope &) = delete;
    PreviewScope &operator=(const PreviewScope &) = delete;

private:
    Handler previous_;
};

} // namespace reports
