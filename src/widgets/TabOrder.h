#pragma once

class QWidget;

namespace TabOrder {

// Moves the controls inside `container` that take the keyboard, in their order, to follow
// `anchor` on Tab: for a part made before the controls it stands after on the screen.
void placeAfter(QWidget *anchor, QWidget *container);

// Where the keyboard starts in `container`: its first shown list, else its first control that
// takes Tab; null when nothing there can take the keyboard.
QWidget *home(QWidget *container);

} // namespace TabOrder
