/*
 * Formats a weight with ICU's number formatter and joins it to its unit, falling back to Qt's
 * plain number when ICU fails.
 */
#include "model/WeightText.h"

#include "model/StoreRoot.h"
#include "model/WeightUnit.h"
#include "platform/LocaleProvider.h"

#include <unicode/unum.h>

#include <memory>

namespace {
struct WeightFormatCloser
{
    void operator()(UNumberFormat *format) const { unum_close(format); }
};
} // namespace

namespace WeightText {

QString formatted(double weight, const QString &localeName)
{
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray locale = localeName.toUtf8();
    std::unique_ptr<UNumberFormat, WeightFormatCloser> format(
        unum_open(UNUM_DECIMAL, nullptr, 0, locale.constData(), nullptr, &status));
    // The fallback ignores the locale and shows one decimal even for whole weights: 5 gives "5.0"
    // here, "5" through ICU in English.
    if (U_FAILURE(status) || !format)
        return QString::number(weight, 'f', 1);
    unum_setAttribute(format.get(), UNUM_MIN_FRACTION_DIGITS, 0);
    unum_setAttribute(format.get(), UNUM_MAX_FRACTION_DIGITS, 1);
    // Ties go to the even digit: 2.25 becomes 2.2 and 2.75 becomes 2.8.
    unum_setAttribute(format.get(), UNUM_ROUNDING_MODE, UNUM_ROUND_HALFEVEN);
    UChar buffer[64];
    // A text longer than the buffer sets a failure status, so `length` is used only when it fits.
    const int32_t length = unum_formatDouble(format.get(), weight, buffer, 64, nullptr, &status);
    if (U_FAILURE(status))
        return QString::number(weight, 'f', 1);
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), length);
}

QString withUnit(double weight, const StoreRoot *model)
{
    const LocaleProvider &locale = LocaleProvider::current();
    return QStringLiteral("%1 %2").arg(formatted(weight, locale.icuLocaleName()),
                                       weightUnitText(model, locale.measurementSystem()));
}

} // namespace WeightText
