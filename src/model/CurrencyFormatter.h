#pragma once

#include <QString>
#include <QVariant>

// Turns amounts into currency text in the user's locale, or in the locale of a chosen
// currency. Every conversion builds its own number formatter from the three settings, so
// a formatter can be shared and reconfigured freely.
class CurrencyFormatter
{
public:
    // The negative form every screen uses: parentheses around the currency sign and amount.
    static inline const QString parenthesesNegativeFormat = QStringLiteral("(\u00a400.0)");

    CurrencyFormatter() = default;
    CurrencyFormatter(int maxFractionDigits, const QString &negativeFormat);

    // The currency text, or a null string when the value is not a number.
    QString stringForObjectValue(const QVariant &object) const;
    QString stringFromNumber(const QVariant &number) const;

    // An ICU locale identifier whose currency is `code`; a locale built from the code alone
    // when no available locale uses it.
    static QString findLocaleByCurrencyCode(const QString &code);
    // The ICU locale identifier of the user's locale with the user's currency.
    static QString currentLocaleId();
    // The amount in the user's currency; with `shortFormat`, large positive amounts in
    // thousands ("K") or millions ("M").
    static QString currencyFormattedString(double amount, bool shortFormat);

    QString negativeFormat() const { return m_negativeFormat; }
    void setNegativeFormat(const QString &format) { m_negativeFormat = format; }
    int numDigits() const { return m_numDigits; }
    void setNumDigits(int digits) { m_numDigits = digits; }
    QString customCurrency() const { return m_customCurrency; }
    void setCustomCurrency(const QString &code) { m_customCurrency = code; }

private:
    QString format(double value) const;

    // Null keeps the currency style's own negative form.
    QString m_negativeFormat;
    // -1 keeps the currency's own fraction digits.
    int m_numDigits = -1;
    QString m_customCurrency;
};
