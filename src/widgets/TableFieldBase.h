#pragma once

#include <QLineEdit>

#include <optional>

class QKeyEvent;
class QTableView;

// An edit field that lives in a table cell and reports the end of each edit, with the key that
// ended it, to the table's owner. As the editor of an item view the row delegate
// (RowDelegate) ends the edit, commits and closes the editor, then lets the field report; a
// field placed in a table by other means reports by itself and keeps its place.
class TableFieldBase : public QLineEdit
{
    Q_OBJECT
public:
    enum class TextMovement { Other, Return, Tab, Backtab };

    explicit TableFieldBase(QWidget *parent = nullptr);

    // Whether the end of an edit hands the text on as a normal edit does (commit).
    virtual bool commitsOnEnd() const = 0;
    // Reports the end of the current edit; `replacing` is the widget that takes the focus
    // when the edit ended by a focus change.
    virtual void reportEndOfEditing(TextMovement movement, const QWidget *replacing) = 0;

    // The key that ends an edit, if `event` is one.
    static std::optional<TextMovement> movementForKey(const QKeyEvent *event);
    // The table whose cell holds the field: the field sits in the table's viewport.
    QTableView *tableView() const;

    // Set once an edit has been reported, so the focus change that follows does not report it
    // again; a new focus starts a new edit.
    bool isEditEnded() const { return m_editEnded; }
    void setEditEnded(bool ended) { m_editEnded = ended; }

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_editEnded = false;
};
