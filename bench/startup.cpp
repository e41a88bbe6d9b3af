#include "app/program.h"
#include "core/module1.h"
#include "platform/report/document.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/screen.h"
#include "reports/printing.h"
#include "shell/application.h"
#include "shell/frmdenlu.h"
#include "shell/mdiform1.h"
#include "students/form3.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidgetItem>

#include <cstdio>

#include <sys/resource.h>

// The program's start as a process the benchmark script times from outside: the steps of the
// program's main up to the login window on screen, then, as asked, the operator's login and the
// student browser listing its largest grade. It ends there and prints its peak resident memory.
//
//   quorvane-startup DIR                      start-up to the login window
//   quorvane-startup DIR USER PASSWORD        and the login, to the main window
//   quorvane-startup DIR USER PASSWORD GRADE  and the student browser on that grade
//   quorvane-startup DIR USER PASSWORD --print-all-students PDF
//                                             and the report of every student written to PDF, as
//                                             the preview's export writes it
namespace {

void finish()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_rss_kb %ld\n", usage.ru_maxrss);
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

QTreeWidgetItem *gradeNode(QTreeWidget *tree, const QString &grade)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == grade)
            return tree->topLevelItem(i);
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    Application app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return 2;
    Module1::setProgramDir(arguments[1]);
    if (!program::prepare(app).usable)
        return 1;
    auto *login = new Frmdenlu;
    login->show();
    QTimer::singleShot(0, [&] {
        if (arguments.size() < 4) {
            finish();
            return;
        }
        login->Text1->setText(arguments[2]);
        login->Text2->setText(arguments[3]);
        login->Command1->click();
        QCoreApplication::processEvents();
        if (arguments.size() < 5) {
            finish();
            return;
        }
        if (arguments[4] == QStringLiteral("--print-all-students")) {
            reports::PreviewScope preview([&](const report::Document &document) {
                if (report::exportPdf(document, arguments.value(5)) != report::Printed::Whole)
                    std::fprintf(stderr, "the PDF was not written\n");
            });
            reports::printAll(reports::Report::Students);
            finish();
            return;
        }
        Form3 *browser = ui::ScreenRegistry::open<Form3>();
        browser->tree();
        browser->TreeView1->setCurrentItem(gradeNode(browser->TreeView1, arguments[4]));
        emit browser->TreeView1->treeDoubleClicked();
        QCoreApplication::processEvents();
        finish();
    });
    return app.exec();
}
