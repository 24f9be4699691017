#pragma once

#include "platform/NotificationNames.h"
#include "widgets/KSColoredRotationView.h"

// A rotation view whose gestures post "PieRotation_L".
class KSColoredRotationView_L : public KSColoredRotationView
{
    Q_OBJECT
public:
    explicit KSColoredRotationView_L(QWidget *parent = nullptr)
        : KSColoredRotationView(Notifications::PieRotation_L, parent)
    {
    }
};
