#include "shell/maintenancescreen.h"

#include "core/journaled.h"
#include "core/module1.h"
#include "core/tablerows.h"
#include "platform/db/transaction.h"
#include "platform/msgbox.h"
#include "platform/ui/entries.h"
#include "platform/ui/entryform.h"
#include "platform/ui/guarded.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace maintenance {

namespace {

const QString confirming = QStringLiteral("确定");
const QString addCaption = QStringLiteral("增加");
const QString modifyCaption = QStringLiteral("修改");

// The journal's names of adding, changing and deleting a row of the table.
struct Actions
{
    QString add;
    QString change;
    QString remove;
};

Actions actionsOf(const QString &table)
{
    if (table == QLatin1String("allkecheng"))
        return {journal::action::addCourse, journal::action::changeCourse, journal::action::deleteCourse};
    return {journal::action::addExamType, journal::action::changeExamType, journal::action::deleteExamType};
}

QVariantList storedValues(db::RecordSet &row)
{
    QVariantList values;
    for (int field = 0; field < row.fieldCount(); ++field)
        values << row.value(field);
    return values;
}

} // namespace

StoredRows::StoredRows(QString table, QString key) : table_(std::move(table)), key_(std::move(key)) {}

bool StoredRows::record(const QString &action, const journal::RowChange &row) const
{
    return journaled::record({action, table_, row.key, {}, {row}});
}

void StoredRows::reload()
{
    ids_.clear();
    rows_.clear();
    auto stored = Module1::runsql(
        db::Query(QStringLiteral("select rowid, * from %1 order by %2 collate pinyin").arg(table_, key_)));
    if (!stored)
        return;
    for (; !stored->eof(); stored->moveNext()) {
        ids_ << stored->value(0);
        QStringList texts;
        for (int field = 1; field < stored->fieldCount(); ++field)
            texts << stored->text(field);
        rows_ << texts;
    }
}

bool StoredRows::keyIsTaken(const QString &key) const
{
    return holdsRow(db::Query(QStringLiteral("select * from %1 where %2 = ?").arg(table_, key_), {key}));
}

Saved StoredRows::addNew(const QStringList &values) const
{
    db::Transaction transaction;
    if (keyIsTaken(values.value(0).trimmed()))
        return Saved::Taken;
    const QVariantList row(values.cbegin(), values.cend());
    return appendRows(table_, {row}) && record(actionsOf(table_).add, journaled::rowAdded(table_, row)) &&
                   transaction.commit()
               ? Saved::Written
               : Saved::Refused;
}

bool StoredRows::change(int i, const QStringList &values) const
{
    db::Transaction transaction;
    auto row = stored(i);
    if (!row)
        return false;
    const QVariantList before = storedValues(*row);
    QVariantList after = before;
    for (int field = 0; field < values.size(); ++field) {
        row->setValue(field, values[field]);
        if (field < after.size())
            after[field] = values[field];
    }
    return row->write() && record(actionsOf(table_).change, journaled::rowReplaced(table_, before, after)) &&
           transaction.commit();
}

bool StoredRows::remove(int i) const
{
    db::Transaction transaction;
    auto row = stored(i);
    if (!row)
        return false;
    const QVariantList before = storedValues(*row);
    return row->deleteCurrent() && record(actionsOf(table_).remove, journaled::rowRemoved(table_, before)) &&
           transaction.commit();
}

std::optional<db::RecordSet> StoredRows::stored(int i) const
{
    if (i < 0 || i >= ids_.size())
        return std::nullopt;
    auto row =
        Module1::runsql(db::Query(QStringLiteral("select * from %1 where rowid = ?").arg(table_), {ids_[i]}));
    if (!row || row->eof())
        return std::nullopt;
    return row;
}

} // namespace maintenance

using maintenance::Mode;

MaintenanceScreen::MaintenanceScreen(const Texts &texts, QWidget *parent)
    : ui::Screen(parent), Command4(ui::namedButton(maintenance::modifyCaption, QStringLiteral("Command4"))),
      Command2(ui::namedButton(maintenance::addCaption, QStringLiteral("Command2"))),
      Command3(ui::namedButton(QStringLiteral("删除"), QStringLiteral("Command3"))),
      Command1(ui::namedButton(QStringLiteral("退出"), QStringLiteral("Command1"))),
      Label1(new QLabel(texts.hint)),
      Label2(new QLabel(QStringLiteral("    选中列表框中条目点击删除钮即可删除选中条目。  "))),
      Adodc1(texts.table, texts.key), caption_(texts.caption), keyName_(texts.keyName)
{
    setWindowTitle(caption_);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1->setAlignment(Qt::AlignCenter);
    for (QLabel *label : {Label1, Label2})
        label->setWordWrap(true);
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { Command2_Click(); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { Command4_Click(); }));
    connect(Command3, &QPushButton::clicked, this, ui::guarded([this] { Command3_Click(); }));
    connect(Command1, &QPushButton::clicked, this, &ui::Screen::closeWindow);
}

void MaintenanceScreen::arrange(QWidget *rowsView, QLayout *entries)
{
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {Command4, Command2, Command3, Command1})
        buttons->addWidget(button);

    auto *hints = new QGroupBox(QStringLiteral("提示"));
    auto *hintLines = new QVBoxLayout(hints);
    hintLines->addWidget(Label1);
    hintLines->addWidget(Label2);

    auto *side = new QVBoxLayout;
    side->addLayout(entries);
    side->addLayout(buttons);
    side->addWidget(hints);
    side->addStretch();

    QGroupBox *frame = ui::headingFrame(caption_);
    auto *body = new QHBoxLayout(frame);
    body->setSpacing(16);
    body->addWidget(rowsView, 1);
    body->addLayout(side);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(frame);
}

Mode MaintenanceScreen::mode() const
{
    if (Command2->text() == maintenance::confirming)
        return Mode::Adding;
    if (Command4->text() == maintenance::confirming)
        return Mode::Modifying;
    return Mode::Idle;
}

void MaintenanceScreen::enterMode(Mode mode)
{
    Command2->setText(mode == Mode::Adding ? maintenance::confirming : maintenance::addCaption);
    Command4->setText(mode == Mode::Modifying ? maintenance::confirming : maintenance::modifyCaption);
    Command2->setEnabled(mode != Mode::Modifying);
    Command4->setEnabled(mode != Mode::Adding);
    Command3->setEnabled(mode == Mode::Idle);
}

bool MaintenanceScreen::mayChange(rights::Change change) const
{
    return rights::passesReadonlyCheck(4, change);
}

void MaintenanceScreen::tellNoRecord() const
{
    msg::msgbox(QStringLiteral("你还没有选择记录！"), msg::Icon::Warning, msg::Buttons::Ok,
                QStringLiteral("警告"));
}

bool MaintenanceScreen::addTyped(const QStringList &values, const QString &taken, QLineEdit *keyBox)
{
    // One check, under the write lock: it is the last before the write, so the operator sees the
    // same order of messages as with a check of its own before it.
    return written(Adodc1.addNew(values),
                   [&] { ui::refuse(taken, msg::Icon::Warning, QStringLiteral("警告"), keyBox); });
}

bool MaintenanceScreen::confirmDelete(const QString &name) const
{
    return msg::msgbox(QStringLiteral("确定要删除 ") + keyName_ + QStringLiteral(" 为 ") + name +
                           QStringLiteral(" 的记录吗？"),
                       msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告")) == msg::Answer::Ok;
}
