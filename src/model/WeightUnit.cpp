#include "model/WeightUnit.h"

#include "model/KSP_Model.h"

QString weightUnitText(const KSP_Model *model, QLocale::MeasurementSystem system)
{
    if (model && !model->weightUnit.isEmpty())
        return model->weightUnit;
    return system == QLocale::MetricSystem ? QStringLiteral("kg") : QStringLiteral("lb");
}
