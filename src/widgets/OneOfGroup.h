#pragma once

class QAbstractButton;

// Buttons of which one stands for what is shown (a screen of the sidebar, the chosen report)
// announce themselves to a screen reader as radio buttons, checked when chosen. Tab still
// reaches each of them, and clicks stay the buttons' own.
namespace OneOfGroup {

void mark(QAbstractButton *button);

} // namespace OneOfGroup
