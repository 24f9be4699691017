#pragma once

class QWidget;

namespace TabOrder {

// Moves the controls inside `container` that take the keyboard, in their order, to follow
// `anchor` on Tab: for a part made before the controls it stands after on the screen.
void placeAfter(QWidget *anchor, QWidget *container);

} // namespace TabOrder
