/*
 * Looks up a currency's long name in ICU for a given locale and sorts lists by those names.
 * Sorting uses the same lookup, so the order matches the names shown, fallbacks included.
 */
#include "model/CurrencyNames.h"

#include "model/Currency.h"

#include <QCollator>

#include <unicode/ucurr.h>

#include <algorithm>

QString CurrencyNames::name(const Currency &currency, const QLocale &locale)
{
    const QString &code = currency.ShortName;
    // ICU takes the code without a length and expects three letters, so a code of another size is
    // not handed over.
    if (code.size() != 3)
        return currency.FullName;
    const QByteArray localeId = locale.name().toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    UBool isChoiceFormat = false;
    int32_t length = 0;
    const UChar *text =
        ucurr_getName(reinterpret_cast<const UChar *>(code.utf16()), localeId.constData(),
                      UCURR_LONG_NAME, &isChoiceFormat, &length, &status);
    const QString named = U_SUCCESS(status) && text
                              ? QString::fromUtf16(reinterpret_cast<const char16_t *>(text), length)
                              : QString();
    // Without a name ICU answers the code itself.
    return named.isEmpty() || named == code ? currency.FullName : named;
}

// Each pointer in the list must be set, as it is dereferenced.
void CurrencyNames::sortByName(QList<std::shared_ptr<Currency>> &currencies, const QLocale &locale)
{
    const QCollator collator(locale);
    // Names are looked up once per currency here, not again in each comparison.
    QList<std::pair<QString, std::shared_ptr<Currency>>> named;
    named.reserve(currencies.size());
    for (const auto &currency : std::as_const(currencies))
        named.append({name(*currency, locale), currency});
    // Currencies whose names compare equal keep their earlier order.
    std::stable_sort(named.begin(), named.end(), [&collator](const auto &a, const auto &b) {
        return collator.compare(a.first, b.first) < 0;
    });
    for (qsizetype i = 0; i < named.size(); ++i)
        currencies[i] = named.at(i).second;
}
