#pragma once

class QFormLayout;
class QLayout;
class QWidget;

// A form row whose field is a layout (a field with a button beside it) gets no buddy from
// QFormLayout: this makes `field` its label's buddy, which names the field to screen readers
// and lets the label's mnemonic reach it.
void setRowBuddy(QFormLayout *form, QLayout *row, QWidget *field);
