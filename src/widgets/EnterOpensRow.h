#pragma once

#include <QObject>

#include <functional>

class QAbstractItemView;

// Enter or Return in a list opens its current row as a double click does, so that a list
// reached with Tab is worked without the mouse.
class EnterOpensRow : public QObject
{
public:
    // Owned by `view`; `open` runs while the view has a current row.
    static void install(QAbstractItemView *view, std::function<void()> open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EnterOpensRow(QAbstractItemView *view, std::function<void()> open);

    QAbstractItemView *m_view;
    std::function<void()> m_open;
};
