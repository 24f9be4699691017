#pragma once

#include "platform/NotificationNames.h"
#include "widgets/KSColoredRotationView.h"

// A rotation view whose gestures post "PieRotation_A".
class KSColoredRotationView_A : public KSColoredRotationView
{
    Q_OBJECT
public:
    explicit KSColoredRotationView_A(QWidget *parent = nullptr)
        : KSColoredRotationView(Notifications::PieRotation_A, parent)
    {
    }
};
