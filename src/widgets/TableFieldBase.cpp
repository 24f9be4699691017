#include "widgets/TableFieldBase.h"

#include "widgets/TextFields.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTableView>

TableFieldBase::TableFieldBase(QWidget *parent) : QLineEdit(parent)
{
    TextFields::uncap(this);
}

std::optional<TableFieldBase::TextMovement> TableFieldBase::movementForKey(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TextMovement::Return;
    case Qt::Key_Tab:
        return event->modifiers() & Qt::ShiftModifier ? TextMovement::Backtab : TextMovement::Tab;
    case Qt::Key_Backtab:
        return TextMovement::Backtab;
    default:
        return std::nullopt;
    }
}

QTableView *TableFieldBase::tableView() const
{
    // Field, cell (the viewport, or a cell widget in it), table: at most three steps up.
    QWidget *w = parentWidget();
    for (int level = 0; w && level < 3; ++level, w = w->parentWidget()) {
        auto *table = qobject_cast<QTableView *>(w);
        if (table && table->viewport()->isAncestorOf(this))
            return table;
    }
    return nullptr;
}

bool TableFieldBase::event(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QLineEdit::event(event);
    const auto movement = movementForKey(static_cast<QKeyEvent *>(event));
    if (!movement)
        return QLineEdit::event(event);
    if (*movement == TextMovement::Return) {
        // The field keeps the focus: a field that commits sends its own Return signals first.
        if (commitsOnEnd())
            QLineEdit::event(event);
        reportEndOfEditing(*movement, nullptr);
        return true;
    }
    // Tab and Shift-Tab move the focus on once the end is reported.
    m_editEnded = true;
    reportEndOfEditing(*movement, nullptr);
    return QLineEdit::event(event);
}

void TableFieldBase::focusInEvent(QFocusEvent *event)
{
    m_editEnded = false;
    QLineEdit::focusInEvent(event);
}

void TableFieldBase::focusOutEvent(QFocusEvent *event)
{
    // A menu or another window taking the focus does not end the edit.
    const bool endsEdit =
        event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
    if (endsEdit && !m_editEnded) {
        m_editEnded = true;
        reportEndOfEditing(TextMovement::Other, QApplication::focusWidget());
    }
    QLineEdit::focusOutEvent(event);
}
