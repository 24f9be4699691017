#pragma once

#include "platform/NotificationNames.h"
#include "widgets/TableFieldBase.h"

// A table-cell field whose owner takes the text itself: every end of an edit (Return, Tab,
// Shift-Tab or a focus change) posts "TableTextFieldEditFinished" with the table as object and
// the field under "OBJ" in the user info; the edit is not committed to the model.
class NonTabTableTextField : public TableFieldBase
{
    Q_OBJECT
public:
    static constexpr NotificationName TableTextFieldEditFinished =
        Notifications::TableTextFieldEditFinished;
    static inline const QString ObjKey = QStringLiteral("OBJ");

    explicit NonTabTableTextField(QWidget *parent = nullptr);

    bool commitsOnEnd() const override { return false; }
    void reportEndOfEditing(TextMovement movement, const QWidget *replacing) override;
};
