/*
 * Filters the key presses of one view and runs the given action when Enter comes without modifiers
 * on a valid current row; other events go on to the view.
 */
#include "widgets/EnterOpensRow.h"

#include <QAbstractItemView>
#include <QKeyEvent>

EnterOpensRow::EnterOpensRow(QAbstractItemView *view, std::function<void()> open)
    : QObject(view), m_view(view), m_open(std::move(open))
{
}

void EnterOpensRow::install(QAbstractItemView *view, std::function<void()> open)
{
    view->installEventFilter(new EnterOpensRow(view, std::move(open)));
}

bool EnterOpensRow::eventFilter(QObject *watched, QEvent *event)
{
    // An open cell editor takes its keys itself: they never reach the view.
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && key->modifiers() == Qt::NoModifier && m_view->currentIndex().isValid()) {
            m_open();
            // Ends the event here, so that the view does not act on the same key press as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
