#include "bench/actions.h"
#include "bench/bigschool.h"
#include "core/module1.h"
#include "platform/ui/grid.h"
#include "students/frmdaoru.h"
#include "students/studentstore.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

// "导入正确的行" for an intake of 5,000 students into the big school, as the office imports a year's
// new students: the preview made (untimed), then the import until its message; between runs the
// import is undone (see actions.h).
namespace {

constexpr int intakeRows = 5000;

// The sheet: new students of the largest class, under numbers no demo student has (its are digits).
QString intakeSheet(const QTemporaryDir &folder)
{
    const QString path = folder.filePath(QStringLiteral("新生.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray csv = "学号,姓名,性别,班级,出生年月,家庭住址,邮政编码,联系电话,入学时间,备注\n";
    const QByteArray className = bench::largestClass().toUtf8();
    for (int i = 0; i < intakeRows; ++i)
        csv += "N" + QByteArray::number(i).rightJustified(4, '0') + ",新生" + QByteArray::number(i) + "," +
               (i % 2 ? "男" : "女") + "," + className + ",2009-03-01,杭州市西湖区文三路" +
               QByteArray::number(i) + "号,310012,13905710000,2025-09-01,\n";
    file.write(csv);
    return path;
}

const bool registered = [] {
    bench::addAction("StudentIntake/import_5000_students", [] {
        bench::bigSchoolFile();
        auto folder = std::make_shared<QTemporaryDir>();
        const QString path = intakeSheet(*folder);
        auto window = std::make_shared<Frmdaoru>();
        window->show();
        window->preview(path);
        // The journal keeps its lines; the bare side writes the same line numbers again, so the lines
        // of a run go with its rows.
        const QVariant lastLine =
            Module1::runsql(db::Query("select coalesce(max(序号), 0) from caozuojilu"))->value(0);
        const auto previewAgain = [window, folder, path, lastLine] {
            QStringList blockers;
            if (const std::vector<batches::Batch> kept = batches::listBatches(); !kept.empty())
                students::store::undoImport(kept.front().number, &blockers);
            Module1::runsql(
                db::Query(QStringLiteral("delete from caozuojilu_xuesheng where 序号 > ?"), {lastLine}));
            Module1::runsql(db::Query(QStringLiteral("delete from caozuojilu where 序号 > ?"), {lastLine}));
            window->preview(path);
        };
        return bench::Action{.run = [window] { window->Command2->click(); },
                             .undo = previewAgain,
                             .problem =
                                 [window] {
                                     return window->Command2->isEnabled() ? QStringLiteral("not imported")
                                                                          : QString();
                                 }};
    });
    return true;
}();

} // namespace
