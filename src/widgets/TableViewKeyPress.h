#pragma once

class TableViewListener;
class QAbstractItemView;
class QKeyEvent;

// The keys a list hands to its owner before the view handles them itself.
namespace TableViewKeyPress {

// Left and right arrow go to the delegate's goLeft/goRight, Delete (or Backspace) to its
// deleteSelection; Delete with no selected row beeps instead. Modifiers are not examined.
// Returns true when the key was handled; keys the delegate does not implement are not.
bool performKeyPressFromKeyDown(QAbstractItemView *tableView, TableViewListener *delegate,
                                const QKeyEvent *event);

} // namespace TableViewKeyPress
