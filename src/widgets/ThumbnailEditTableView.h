#pragma once

#include "widgets/TableView.h"

// Click-to-edit as HoverEditTableView, and clicks on a row's thumbnail are reported by
// thumbnailClicked(); its keys, grid and menu are the plain table's.
class ThumbnailEditTableView : public TableView
{
    Q_OBJECT
public:
    explicit ThumbnailEditTableView(QWidget *parent = nullptr)
        : TableView(ClickToEdit | ThumbnailClicks, parent)
    {
    }
};
