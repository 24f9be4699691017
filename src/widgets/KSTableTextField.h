#pragma once

#include "platform/NotificationNames.h"
#include "widgets/KSTableFieldBase.h"
#include "widgets/MQTableViewTextEditDeleagte.h"
#include "widgets/WeakDelegate.h"

// The value field of a table cell. Return and Tab end an edit with the key "TAB", Shift-Tab
// with "SHIFTTAB", a focus change with no key; the edit is committed first. The end goes to
// the editDelegate when one is set, otherwise "CategoryValueEditFinished" is posted with the
// table as object and user info {key: key} (none for a focus change). A focus change onto a
// HoverEditTableView2 reports nothing: that table moves the edit on itself.
class KSTableTextField : public KSTableFieldBase
{
    Q_OBJECT
public:
    static constexpr NotificationName CategoryValueEditFinished =
        Notifications::CategoryValueEditFinished;
    static inline const QString TabKey = QStringLiteral("TAB");
    static inline const QString ShiftTabKey = QStringLiteral("SHIFTTAB");

    explicit KSTableTextField(QWidget *parent = nullptr);

    template <typename T> void setEditDelegate(T *delegate) { m_editDelegate.reset(delegate); }
    MQTableViewTextEditDeleagte *editDelegate() const { return m_editDelegate.get(); }

    bool commitsOnEnd() const override { return true; }
    void reportEndOfEditing(TextMovement movement, const QWidget *replacing) override;

private:
    WeakDelegate<MQTableViewTextEditDeleagte> m_editDelegate;
};
