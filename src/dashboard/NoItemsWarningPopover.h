#pragma once

#include <QWidget>

// Tells the user that a value record needs an item or a liability category first.
class NoItemsWarningPopover : public QWidget
{
    Q_OBJECT
public:
    explicit NoItemsWarningPopover(QWidget *parent = nullptr);

    // Closes the popover that holds the warning.
    void closeHandler();
};
