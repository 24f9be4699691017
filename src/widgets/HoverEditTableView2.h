#pragma once

#include "widgets/MQTableView.h"

// Click-to-edit as HoverEditTableView, and clicks on a row's thumbnail are reported by
// thumbnailClicked(); its keys, grid and menu are the plain table's.
class HoverEditTableView2 : public MQTableView
{
    Q_OBJECT
public:
    explicit HoverEditTableView2(QWidget *parent = nullptr)
        : MQTableView(ClickToEdit | ThumbnailClicks, parent)
    {
    }
};
