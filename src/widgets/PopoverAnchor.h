#pragma once

class QWidget;

// The view the popover window holding `content` was shown at; null when `content` is in no
// popover, or the view is gone.
QWidget *popoverAnchorOf(const QWidget *content);
