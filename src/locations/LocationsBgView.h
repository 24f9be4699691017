#pragma once

#include "groups/ConnectArrowBgView.h"

// The root view of the locations screen: it keeps the master-detail arrow's values and draws
// no arrow, as the map side has no fixed target for one.
class LocationsBgView : public ConnectArrowBgView
{
    Q_OBJECT
public:
    explicit LocationsBgView(QWidget *parent = nullptr) : ConnectArrowBgView(0, 0, false, parent) {}

    float LiabilityTablePosition() const { return m_liabilityTablePosition; }
    void setLiabilityTablePosition(float position) { m_liabilityTablePosition = position; }

private:
    float m_liabilityTablePosition = 0;
};
