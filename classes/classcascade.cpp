#include "classes/classcascade.h"

#include "classes/classstore.h"
#include "platform/ui/choice.h"
#include "platform/ui/guarded.h"

namespace classes {

namespace {

void refill(ui::ChoiceBox *box, const QStringList &entries)
{
    box->clear();
    box->addItems(entries);
    box->choose(0);
}

QString entry(const ui::ChoiceBox *box)
{
    return box->currentText().trimmed();
}

} // namespace

ClassCascade::ClassCascade(ui::ChoiceBox *grade, ui::ChoiceBox *major, ui::ChoiceBox *length)
    : QObject(grade), grade_(grade), major_(major), length_(length)
{
    connect(grade_, &ui::ChoiceBox::chosen, this, ui::guarded(this, &ClassCascade::gradeChosen));
    connect(grade_, &ui::ChoiceBox::droppingDown, this, ui::guarded(this, &ClassCascade::refillGrades));
    connect(major_, &ui::ChoiceBox::chosen, this, ui::guarded(this, &ClassCascade::majorChosen));
}

void ClassCascade::load()
{
    // The grade's choice has cascaded already; the majors and lengths are read again from the entries
    // as that left them, which differs only when it emptied the grade.
    refillGrades();
    refill(major_, majors());
    refill(length_, lengths());
}

void ClassCascade::refillGrades()
{
    refill(grade_, grades());
}

void ClassCascade::gradeChosen()
{
    const QStringList found = majors();
    if (found.isEmpty()) {
        major_->emptyText();
        length_->emptyText();
        return;
    }
    refill(major_, found);
    if (!refillLengths())
        length_->emptyText();
}

void ClassCascade::majorChosen()
{
    // No class of the grade has this major: the grade no longer fits it, so it goes with the length.
    if (!refillLengths()) {
        grade_->emptyText();
        length_->emptyText();
    }
}

bool ClassCascade::refillLengths()
{
    const QStringList found = lengths();
    if (found.isEmpty())
        return false;
    refill(length_, found);
    return true;
}

QStringList ClassCascade::grades() const
{
    return store::classValues(KeyColumn::Grade);
}

QStringList ClassCascade::majors() const
{
    return store::valuesOfClasses(KeyColumn::Major, {KeyColumn::Grade}, {entry(grade_)});
}

QStringList ClassCascade::lengths() const
{
    return store::valuesOfClasses(KeyColumn::Length, {KeyColumn::Grade, KeyColumn::Major},
                                  {entry(grade_), entry(major_)});
}

} // namespace classes
