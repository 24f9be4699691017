#pragma once

#include <QWidget>

// Tells the user that a value record needs an item or a liability category first.
class NoCategoriesWarningViewController : public QWidget
{
    Q_OBJECT
public:
    explicit NoCategoriesWarningViewController(QWidget *parent = nullptr);

    // Closes the popover that holds the warning.
    void closeHandler();
};
