#pragma once

#include "widgets/MQTableView.h"

// A list with fading lines below its last row and a context menu that acts on the clicked row.
class HoverTableView : public MQTableView
{
    Q_OBJECT
public:
    explicit HoverTableView(QWidget *parent = nullptr)
        : MQTableView(KeyPressHandling | GridBelowRows | RowMenu, parent)
    {
    }

protected:
    HoverTableView(Behaviors behaviors, QWidget *parent) : MQTableView(behaviors, parent) {}
};
