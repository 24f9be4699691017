#pragma once

#include "groups/ConnectArrowBgView.h"

// The root view of the rooms screen and its master-detail arrow.
class RoomsBgView : public ConnectArrowBgView
{
    Q_OBJECT
public:
    static constexpr double RowDrop = 0;
    static constexpr double TargetDrop = 30;

    explicit RoomsBgView(QWidget *parent = nullptr)
        : ConnectArrowBgView(RowDrop, TargetDrop, true, parent)
    {
    }
};
