#include "scores/frmcj2.h"

#include "classes/classstore.h"
#include "core/semesters.h"
#include "core/tablerows.h"
#include "courses/planstore.h"
#include "platform/msgbox.h"
#include "platform/numbers.h"
#include "platform/ui/choice.h"
#include "platform/ui/entries.h"
#include "platform/ui/entryform.h"
#include "platform/ui/fields.h"
#include "platform/ui/guarded.h"
#include "platform/ui/keys.h"
#include "platform/ui/look.h"
#include "platform/ui/twips.h"
#include "scores/scorestore.h"
#include "shell/studentnumbers.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>

namespace {

// What the window shows at first; a longer plan adds pairs.
constexpr int firstPairs = 14;
constexpr double highestScore = 100;

// Heights in twips: the score frame for no row and each row more, what Frame1 holds above the
// score frame, what the window holds beside Frame1, the band of the buttons at the window's foot.
constexpr int emptyScoreFrame = 410;
constexpr int scoreRow = 360;
constexpr int aboveScores = 2000;
constexpr int besideFrame1 = 1800;
constexpr int buttonBand = 800;
// Widths in twips of a course's caption and of its box.
constexpr int captionWidth = 2000;
constexpr int boxWidth = 1000;
constexpr int boxHeight = 300;
// However little room the main window leaves, this many rows of scores stay in view.
constexpr int fewestRowsInView = 3;

void warn(const QString &text)
{
    msg::msgbox(text, msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("警告"));
}

} // namespace

frmcj2::frmcj2(QWidget *parent)
    : ui::Screen(parent), Combo1(ui::typedChoice(QStringLiteral("Combo1"))),
      Combo2(ui::typedChoice(QStringLiteral("Combo2"))), Combo3(ui::typedChoice(QStringLiteral("Combo3"))),
      Combo4(ui::typedChoice(QStringLiteral("Combo4"))), List1(new ui::ChoiceList(this)),
      Text2(new QLineEdit), Frame1(new QGroupBox), Frame3(new QGroupBox(QStringLiteral("请输入各科成绩"))),
      Command1(ui::namedButton(QStringLiteral("确定"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("取消"), QStringLiteral("Command2"))),
      scroller_(new QScrollArea), pairs_(new QGridLayout), divider_(new QFrame)
{
    setObjectName(QStringLiteral("frmcj2"));
    setWindowTitle(QStringLiteral("成绩添加"));
    List1->setObjectName(QStringLiteral("List1"));
    ui::styleEntry(List1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    ui::styleEntry(Text2);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Combo1->setMinimumWidth(ui::twipsToPixels(3000, this));
    for (QWidget *box : {static_cast<QWidget *>(Combo2), static_cast<QWidget *>(Combo3),
                         static_cast<QWidget *>(Combo4), static_cast<QWidget *>(Text2)})
        box->setMinimumWidth(ui::twipsToPixels(2000, this));

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(6);
    ui::placeField(fields, QStringLiteral("学期："), Combo1, 0, 0);
    ui::placeField(fields, QStringLiteral("班级："), Combo2, 0, 2);
    ui::placeField(fields, QStringLiteral("类型："), Combo3, 1, 0);
    ui::placeField(fields, QStringLiteral("学号："), Combo4, 1, 2);
    ui::placeField(fields, QStringLiteral("姓名："), Text2, 2, 2);
    fields->setColumnMinimumWidth(1, ui::twipsToPixels(3000, this));

    // Two columns of pairs with a line between them. The columns keep their widths while every pair
    // is hidden, so the window is as wide with no plan as with one.
    pairs_->setContentsMargins(0, 0, 0, 0);
    pairs_->setHorizontalSpacing(6);
    pairs_->setVerticalSpacing(ui::twipsToPixels(scoreRow - boxHeight, this, Qt::Vertical));
    for (int col : {0, 3})
        pairs_->setColumnMinimumWidth(col, ui::twipsToPixels(captionWidth, this));
    for (int col : {1, 4})
        pairs_->setColumnMinimumWidth(col, ui::twipsToPixels(boxWidth, this));
    auto *pairsArea = new QWidget;
    pairsArea->setLayout(pairs_);
    scroller_->setWidget(pairsArea);
    scroller_->setWidgetResizable(true);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for both columns and the line between them, with the scroll bar shown or not.
    const int divider = 8;
    pairs_->setColumnMinimumWidth(2, divider);
    pairsArea->setMinimumWidth(2 * ui::twipsToPixels(captionWidth + boxWidth, this) + divider +
                               4 * pairs_->horizontalSpacing());
    scroller_->setMinimumWidth(pairsArea->minimumWidth() +
                               scroller_->verticalScrollBar()->sizeHint().width());
    auto *inFrame3 = new QVBoxLayout(Frame3);
    inFrame3->setContentsMargins(6, 0, 6, 2);
    inFrame3->addWidget(scroller_);
    divider_->setFrameShape(QFrame::VLine);
    divider_->setFrameShadow(QFrame::Sunken);
    for (int k = 0; k < firstPairs; ++k)
        addPair();

    auto *inFrame1 = new QVBoxLayout(Frame1);
    inFrame1->setContentsMargins(10, 10, 10, 8);
    inFrame1->addLayout(fields);
    inFrame1->addStretch();
    inFrame1->addWidget(Frame3);

    auto *Label6 = new QLabel(QStringLiteral("成绩添加"));
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setFont(ui::headingFont());
    Label6->setAlignment(Qt::AlignCenter);

    // The buttons' tops keep their distance from the window's foot, whatever its height.
    auto *band = new QWidget;
    band->setFixedHeight(ui::twipsToPixels(buttonBand, this, Qt::Vertical));
    auto *buttons = new QHBoxLayout(band);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(24);
    buttons->addStretch();
    buttons->addWidget(Command1, 0, Qt::AlignTop);
    buttons->addWidget(Command2, 0, Qt::AlignTop);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 0);
    layout->setSpacing(6);
    layout->addWidget(Label6);
    layout->addWidget(Frame1);
    layout->addStretch();
    layout->addWidget(band);
    resizeFixed(QSize(QWidget::sizeHint().width(), 0));
    fitRows(0);
    chainTabOrder();

    ui::enterClicks(Command1);
    numbers_ = new StudentNumbers({Combo2, Combo4, List1, Text2}, aaa, StudentNumbers::NameWhileTyping::Kept);
    connect(Combo1, &ui::ChoiceBox::chosen, this, ui::guarded(this, &frmcj2::loadWhenBothEntered));
    connect(Combo2, &ui::ChoiceBox::chosen, this, ui::guarded(this, &frmcj2::classChosen));
    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &frmcj2::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, &ui::Screen::closeWindow);
    watchTypedEntries();
}

QSize frmcj2::sizeHint() const
{
    // The window is as large as its rows of scores make it.
    return maximumSize();
}

void frmcj2::addPair()
{
    const int k = int(Text1.size());
    auto *caption = new QLabel;
    caption->setObjectName(QStringLiteral("Label1(%1)").arg(k));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *box = new QLineEdit(QStringLiteral("0"));
    box->setObjectName(QStringLiteral("Text1(%1)").arg(k));
    box->setFixedSize(ui::twipsToPixels(QSize(boxWidth, boxHeight), this));
    ui::styleEntry(box);
    // Enter moves on unless the score filter refuses it, so it sees the key first.
    ui::enterActsAsTab(box);
    ui::acceptOnlyTwoDecimalAmounts(box, ui::DecimalsJudged::OnTextAsItStands, highestScore);
    ui::selectAllOnFocus(box);
    box->installEventFilter(this);
    caption->hide();
    box->hide();
    const int row = k / 2;
    const int col = k % 2 == 0 ? 0 : 3;
    pairs_->addWidget(caption, row, col);
    pairs_->addWidget(box, row, col + 1);
    Label1.push_back(caption);
    Text1.push_back(box);
}

void frmcj2::chainTabOrder()
{
    // Tab, and Enter in a score box, go from the number to the scores in course order, then to "确定".
    std::vector<QWidget *> order{Combo1, Combo2, Combo3, Combo4};
    order.insert(order.end(), Text1.begin(), Text1.end());
    order.insert(order.end(), {Command1, Command2});
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmcj2::activated()
{
    numbers_->hidePopup();
    {
        // The plan is looked up once, below, for the choices the lists end on: a look-up at each
        // choice would warn of a missing plan up to three times, the first for the semester left
        // from before.
        const QScopedValueRollback refilling(refillingLists_, true);
        Combo2->clear();
        Combo2->addItems(classes::store::classNames());
        Combo2->choose(0);
        const semesters::SemesterList terms = semesters::semesterList(semesters::Family::Course);
        Combo1->clear();
        Combo1->addItems(terms.labels);
        Combo1->choose(terms.preselected);
        Combo3->clear();
        Combo3->addItems(scores::examTypes());
        Combo3->choose(0);
    }
    kechengload();
}

void frmcj2::kechengload()
{
    for (size_t k = 0; k < Text1.size(); ++k) {
        Label1[k]->hide();
        Text1[k]->hide();
    }
    loadedClass_ = Combo2->currentText().trimmed();
    loadedSemester_ = Combo1->currentText().trimmed();
    loadedCourses_ = courses::plannedCourses(loadedClass_, loadedSemester_);
    if (loadedCourses_.isEmpty()) {
        kechengnum = 0;
        warn(QStringLiteral("请先设置班级课程！"));
        Command1->setEnabled(false);
        Command2->setEnabled(false);
        return;
    }
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    kechengnum = int(loadedCourses_.size());
    if (int(Text1.size()) < kechengnum) {
        while (int(Text1.size()) < kechengnum)
            addPair();
        chainTabOrder();
    }
    for (int k = 0; k < kechengnum; ++k) {
        Label1[size_t(k)]->setText(loadedCourses_[k]);
        ui::labelFor(Label1[size_t(k)], Text1[size_t(k)]);
        Label1[size_t(k)]->show();
        Text1[size_t(k)]->setText(QStringLiteral("0"));
        Text1[size_t(k)]->show();
    }
    const int rows = (kechengnum + 1) / 2;
    // One line between the columns, down the rows in use.
    pairs_->removeWidget(divider_);
    pairs_->addWidget(divider_, 0, 2, rows, 1);
    Text1[0]->setFocus();
    fitRows(rows);
}

void frmcj2::fitRows(int rows)
{
    const int wanted = emptyScoreFrame + scoreRow * rows;
    const int fewest = emptyScoreFrame + scoreRow * std::min(rows, fewestRowsInView);
    const int frame3 = std::max(fewest, std::min(wanted, roomTwips() - aboveScores - besideFrame1));
    const auto pixels = [this](int twips) { return ui::twipsToPixels(twips, this, Qt::Vertical); };
    Frame3->setFixedHeight(pixels(frame3));
    Frame1->setFixedHeight(pixels(frame3 + aboveScores));
    resizeFixed(QSize(width(), pixels(frame3 + aboveScores + besideFrame1)));
    scroller_->verticalScrollBar()->setValue(0);
}

int frmcj2::roomTwips() const
{
    int pixels = 0;
    if (const QMdiSubWindow *window = subWindow(); window && window->mdiArea())
        pixels =
            window->mdiArea()->viewport()->height() - (window->sizeHint().height() - sizeHint().height());
    else if (const QScreen *shown = screen())
        pixels = shown->availableGeometry().height();
    else
        return INT_MAX;
    return ui::pixelsToTwips(pixels, this, Qt::Vertical);
}

void frmcj2::loadWhenBothEntered()
{
    if (!refillingLists_ && !Combo1->currentText().trimmed().isEmpty() &&
        !Combo2->currentText().trimmed().isEmpty())
        kechengload();
}

void frmcj2::classChosen()
{
    numbers_->classChosen();
    loadWhenBothEntered();
}

bool frmcj2::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        numbers_->hidePopup();
    return false;
}

void frmcj2::Command1_Click()
{
    for (QLineEdit *box : Text1)
        if (box->text().trimmed().isEmpty())
            box->setText(QStringLiteral("0"));
    if (!entriesAreValid() || !planIsCurrent() || !scoresAreValid())
        return;
    scores::StudentScores entry{.number = numbers_->number(),
                                .semester = Combo1->currentText().trimmed(),
                                .type = Combo3->currentText().trimmed(),
                                .courses = {}};
    for (int k = 0; k < kechengnum; ++k)
        entry.courses.push_back({.course = Label1[size_t(k)]->text().trimmed(),
                                 .score = *numbers::parseAmount(Text1[size_t(k)]->text())});
    // A refused write keeps every score for another try; so does one that another desk beat to it.
    if (!written(scores::saveScores(entry), [this] { refuseTakenEntry(); }))
        return;
    for (QLineEdit *box : Text1)
        box->setText(QStringLiteral("0"));
    numbers_->setNumberText(QString());
    Text2->clear();
    entriesSaved();
    // The next student of the class.
    Combo4->setFocus();
}

bool frmcj2::entriesAreValid()
{
    // Blanks are characters here: a number of blanks goes on to the class check, which refuses it.
    if (Combo4->currentText().isEmpty()) {
        warn(QStringLiteral("学号不能为空！"));
        Combo4->setFocus();
        return false;
    }
    if (!numbers_->checkInClass())
        return false;
    // The score browser offers only the listed types: scores under any other could never be shown.
    if (!scores::isExamType(Combo3->currentText().trimmed())) {
        ui::refuse(QStringLiteral("考试类型不存在！"), msg::Icon::Warning, QStringLiteral("警告"),
                   Combo3->lineEdit());
        return false;
    }
    if (scores::hasScores(numbers_->number(), Combo1->currentText().trimmed(),
                          Combo3->currentText().trimmed())) {
        refuseTakenEntry();
        return false;
    }
    return true;
}

void frmcj2::refuseTakenEntry()
{
    warn(QStringLiteral("已存在该学号本学期的成绩记录！"));
    Combo4->setFocus();
    Combo4->lineEdit()->selectAll();
}

bool frmcj2::planIsCurrent()
{
    const QString className = Combo2->currentText().trimmed();
    const QString semester = Combo1->currentText().trimmed();
    if (className == loadedClass_ && semester == loadedSemester_ &&
        courses::plannedCourses(className, semester) == loadedCourses_)
        return true;
    // The scores typed stay under their courses where the new plan has them too; its other boxes
    // start at 0. Nothing is saved until the operator has seen the boxes of this plan.
    std::map<QString, QString> typed;
    for (int k = 0; k < kechengnum; ++k)
        typed.emplace(Label1[size_t(k)]->text(), Text1[size_t(k)]->text());
    kechengload();
    for (int k = 0; k < kechengnum; ++k)
        if (const auto kept = typed.find(Label1[size_t(k)]->text()); kept != typed.end())
            Text1[size_t(k)]->setText(kept->second);
    return false;
}

bool frmcj2::scoresAreValid()
{
    for (int k = 0; k < kechengnum; ++k) {
        QLineEdit *box = Text1[size_t(k)];
        const std::optional<double> score = numbers::parseAmount(box->text());
        if (!score || *score > highestScore) {
            ui::refuse(QStringLiteral("成绩必须是0到100之间的数字！"), msg::Icon::Warning,
                       QStringLiteral("警告"), box);
            return false;
        }
    }
    return true;
}
