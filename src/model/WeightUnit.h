#pragma once

#include <QLocale>
#include <QString>

class KSP_Model;

// The label of item weights: the household's own unit when it names one, else kg for a
// metric locale and lb otherwise. Weights are never converted.
QString weightUnitText(const KSP_Model *model, QLocale::MeasurementSystem system);
