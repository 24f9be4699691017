#pragma once

#include <QLocale>
#include <QString>

class StoreRoot;

// The label of item weights: the household's own unit when it names one, else
// lb for the US measurement system and kg for every other one. Weights are never converted.
QString weightUnitText(const StoreRoot *model, QLocale::MeasurementSystem system);
