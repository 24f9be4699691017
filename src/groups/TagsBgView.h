#pragma once

#include "groups/ConnectArrowBgView.h"

// The root view of the tags screen and its master-detail arrow.
class TagsBgView : public ConnectArrowBgView
{
    Q_OBJECT
public:
    static constexpr double RowDrop = 0;
    static constexpr double TargetDrop = 35;

    explicit TagsBgView(QWidget *parent = nullptr)
        : ConnectArrowBgView(RowDrop, TargetDrop, true, parent)
    {
    }
};
