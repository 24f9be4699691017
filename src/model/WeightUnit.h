#pragma once

#include <QLocale>
#include <QString>

class KSP_Model;

// The label of item weights: the household's own unit when it names one, else
// lb for the US measurement system and kg for every other one. Weights are never converted.
QString weightUnitText(const KSP_Model *model, QLocale::MeasurementSystem system);
