#pragma once

#include <QImage>
#include <QString>

#include <any>

// One choice of a selection list, filled by the list's opener.
class GenericSelectionRecord
{
public:
    // Identifier of the record the choice stands for.
    QString ID;
    // First line of the row; the search looks at this field only.
    QString name;
    // Second line of the row.
    QString subtitle;
    // The row's avatar; a null image shows the list's placeholder.
    QImage image;
    // Ticked (multiple selection) or picked (single selection).
    bool isSelected = false;
    // Whatever the opener wants back, usually the record itself.
    std::any obj;
};
