#pragma once

#include "groups/ConnectArrowBgView.h"

// The root view of the contacts screen: it keeps the selected row's position and draws no
// arrow.
class ContactsBgView : public ConnectArrowBgView
{
    Q_OBJECT
public:
    explicit ContactsBgView(QWidget *parent = nullptr) : ConnectArrowBgView(0, 0, false, parent) {}
};
