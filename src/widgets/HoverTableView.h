#pragma once

#include "widgets/TableView.h"

// A list with fading lines below its last row and a context menu that acts on the clicked row.
class HoverTableView : public TableView
{
    Q_OBJECT
public:
    explicit HoverTableView(QWidget *parent = nullptr)
        : TableView(KeyPressHandling | GridBelowRows | RowMenu, parent)
    {
    }

protected:
    HoverTableView(Behaviors behaviors, QWidget *parent) : TableView(behaviors, parent) {}
};
