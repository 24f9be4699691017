#pragma once

#include <QLocale>
#include <QString>

class StoreRoot;

// Weights as the packing lists and their report show them: a number in the user's locale and
// the data's unit. Weights are never converted; the unit is only a word.
namespace WeightText {

// `weight` in the decimal style of the ICU locale `localeName`: its separators, no fraction
// digits required, at most one, rounded half to even.
QString formatted(double weight, const QString &localeName);

// "%@ %@": the weight formatted in the current locale and the unit of `model`
// (weightUnitText).
QString withUnit(double weight, const StoreRoot *model);

} // namespace WeightText
