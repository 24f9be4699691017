#pragma once

#include "groups/ConnectArrowBgView.h"

// The root view of the packing-lists screen and its master-detail arrow.
class PackingBgView : public ConnectArrowBgView
{
    Q_OBJECT
public:
    static constexpr double RowDrop = 35;
    static constexpr double TargetDrop = 35;

    explicit PackingBgView(QWidget *parent = nullptr)
        : ConnectArrowBgView(RowDrop, TargetDrop, true, parent)
    {
    }
};
