#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace TabOrder {

// Moves the controls inside `container` that take the keyboard, in their order, to follow
// `anchor` on Tab: for a part made before the controls it stands after on the screen.
void placeAfter(QWidget *anchor, QWidget *container);

// Where the keyboard starts in `container`: its first shown list, else its first control that
// takes Tab; null when nothing there can take the keyboard.
QWidget *home(QWidget *container);

// The controls of `window` that take the keyboard, in their Tab order: to be given back by
// restore() after a part of the window left it for a while.
QList<QPointer<QWidget>> controls(QWidget *window);

// Puts the controls of `order` still in one window back into that order. A part that left
// its window comes back as one run at the end of the chain: only where the order differs is
// a control moved.
void restore(const QList<QPointer<QWidget>> &order);

} // namespace TabOrder
