#pragma once

class MQTableViewDelegate;
class QAbstractItemView;
class QKeyEvent;

// The keys a list hands to its owner before the view handles them itself.
namespace MQKeyPressTableViewAdditions {

// Left and right arrow go to the delegate's goLeft/goRight, Delete (or Backspace) to its
// deleteSelection; Delete with no selected row beeps instead. Modifiers are not examined.
// Returns true when the key was handled; keys the delegate does not implement are not.
bool MQ_performKeyPressFromKeyDown(QAbstractItemView *tableView, MQTableViewDelegate *delegate,
                                   const QKeyEvent *event);

} // namespace MQKeyPressTableViewAdditions
