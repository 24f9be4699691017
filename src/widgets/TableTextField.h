#pragma once

#include "platform/NotificationNames.h"
#include "widgets/TableFieldBase.h"
#include "widgets/TableTextEditListener.h"
#include "widgets/WeakListener.h"

// The value field of a table cell. Return and Tab end an edit with the key "TAB", Shift-Tab
// with "SHIFTTAB", a focus change with no key; the edit is committed first. The end goes to
// the editListener when one is set, otherwise "CategoryValueEditFinished" is posted with the
// table as object and user info {key: key} (none for a focus change). A focus change onto a
// ThumbnailEditTableView reports nothing: that table moves the edit on itself.
class TableTextField : public TableFieldBase
{
    Q_OBJECT
public:
    static constexpr NotificationName CategoryValueEditFinished =
        Notifications::CategoryValueEditFinished;
    static inline const QString TabKey = QStringLiteral("TAB");
    static inline const QString ShiftTabKey = QStringLiteral("SHIFTTAB");

    explicit TableTextField(QWidget *parent = nullptr);

    template <typename T> void setEditListener(T *delegate) { m_editListener.reset(delegate); }
    TableTextEditListener *editListener() const { return m_editListener.get(); }

    bool commitsOnEnd() const override { return true; }
    void reportEndOfEditing(TextMovement movement, const QWidget *replacing) override;

private:
    WeakListener<TableTextEditListener> m_editListener;
};
