#pragma once

#include "widgets/HoverTableView.h"

// A HoverTableView in which a click on a row starts editing the row's editable field.
class HoverEditTableView : public HoverTableView
{
    Q_OBJECT
public:
    explicit HoverEditTableView(QWidget *parent = nullptr)
        : HoverTableView(KeyPressHandling | GridBelowRows | RowMenu | ClickToEdit, parent)
    {
    }
};
