#include "model/WeightUnit.h"

#include "model/StoreRoot.h"

QString weightUnitText(const StoreRoot *model, QLocale::MeasurementSystem system)
{
    if (model && !model->weightUnit.isEmpty())
        return model->weightUnit.toString();
    // Qt tells the UK apart, but only the US system weighs in pounds here.
    return system == QLocale::ImperialUSSystem ? QStringLiteral("lb") : QStringLiteral("kg");
}
