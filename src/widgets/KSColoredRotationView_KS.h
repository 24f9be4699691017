#pragma once

#include "platform/NotificationNames.h"
#include "widgets/KSColoredRotationView.h"

// A rotation view whose gestures post "PieRotation_KS".
class KSColoredRotationView_KS : public KSColoredRotationView
{
    Q_OBJECT
public:
    explicit KSColoredRotationView_KS(QWidget *parent = nullptr)
        : KSColoredRotationView(Notifications::PieRotation_KS, parent)
    {
    }
};
