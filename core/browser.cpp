/*
 * Builds the tree and toolbar that the browsers share. gradetree reads the grades and the grade
 * and class pairs separately, groups the names by grade in memory, then adds each grade with its
 * classes below it.
 */
#include "browser.h"

#include "module1.h"
#include "ui/keyedtoolbar.h"
#include "ui/keyedtree.h"
#include "ui/look.h"

#include <QHash>

namespace browser {

void setTreeImages(ui::KeyedTree *tree)
{
    tree->setImages({{QStringLiteral("class"), ui::folderIcon()}, {QStringLiteral("cla2"), ui::documentIcon()}});
}

void gradetree(ui::KeyedTree *tree)
{
    tree->clear();
    auto grades = Module1::runsql(db::Query("select distinct 年级 from class order by 年级"));
    auto pairs = Module1::runsql(db::Query("select distinct 年级,班级 from class order by 年级,班级"));
    // The tree is already cleared, so a refused grade query leaves it empty.
    if (!grades)
        return;
    QHash<QString, QStringList> classesOf;
    for (; pairs && !pairs->eof(); pairs->moveNext())
        classesOf[pairs->text(0)] << pairs->text(1);
    QString key = QStringLiteral("年级");
    for (; !grades->eof(); grades->moveNext()) {
        const QString grade = grades->text(0);
        tree->addRoot(key, grade, 1, 1);
        // A grade without pairs gives an empty list here and stands as a root without children.
        for (const QString &name : classesOf.value(grade))
            tree->addChild(key, QString(), name, 2, 2);
        // One more 1 each round keeps the root keys distinct; addChild finds its parent by this
        // key.
        key += QLatin1Char('1');
    }
}

ui::KeyedToolbar *toolbar(QWidget *parent)
{
    auto *bar = new ui::KeyedToolbar(parent);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->addButton(QStringLiteral("find"), QStringLiteral("查找"), ui::findIcon());
    bar->addButton(QStringLiteral("modi"), QStringLiteral("修改"), ui::modifyIcon());
    bar->addButton(QStringLiteral("del"), QStringLiteral("删除"), ui::deleteIcon());
    bar->addMenuButton(QStringLiteral("print"), QStringLiteral("打印"), ui::printIcon(),
                       {{QStringLiteral("dang"), QStringLiteral("打印当前记录")},
                        {QStringLiteral("all"), QStringLiteral("打印全部记录")}});
    return bar;
}

} // namespace browser
