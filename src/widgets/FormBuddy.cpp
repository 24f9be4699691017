/*
 * Finds a row's label through its field layout; a row without a QLabel stays unchanged.
 */
#include "widgets/FormBuddy.h"

#include <QFormLayout>
#include <QLabel>

void setRowBuddy(QFormLayout *form, QLayout *row, QWidget *field)
{
    if (auto *label = qobject_cast<QLabel *>(form->labelForField(row)))
        label->setBuddy(field);
}
