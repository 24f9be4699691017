#pragma once

#include <QString>

#include <optional>

// Reads a number or an amount as a person types it in the user's locale. The one place where
// typed numbers become values: every editor, the monthly value editor and the CSV import read
// through it, so a text means the same everywhere and is never silently taken as 0.
//
// Machine numbers (stored files, settings, fixed-format coordinates) are not read here: they
// are read locale-free.
class TypedNumberReader
{
public:
    // Follows the user's locale and currency as they are at construction.
    TypedNumberReader();
    // An ICU locale identifier, with "@currency=XXX" for a currency other than the locale's.
    explicit TypedNumberReader(const QString &localeId);

    // What a text holds once read.
    enum class Outcome { Value, Empty, Unreadable, NotWhole, OutOfRange };
    struct Result
    {
        Outcome outcome = Outcome::Unreadable;
        double value = 0.0;
        explicit operator bool() const { return outcome == Outcome::Value; }
    };

    // A plain number: "1.234,5" in de_DE, "-3", "+3", "0.25".
    [[nodiscard]] Result readDecimal(const QString &text) const;
    // A whole number between `min` and `max`: a plain number without a fraction ("12",
    // "+12", "-0" as 0). A fraction, an exponent or a number out of range is OutOfRange or
    // Unreadable, never cut to its whole part.
    [[nodiscard]] Result readWhole(const QString &text, double min, double max) const;
    // An amount: a plain number or the locale's money form, with or without the currency's
    // sign or code, in parentheses or with a minus when negative.
    [[nodiscard]] Result readAmount(const QString &text) const;
    // As above, in the locale's own form only, never the C form: whether a text was written
    // in this locale ("447,004" in de_DE) rather than as a plain decimal ("447.004").
    [[nodiscard]] Result readDecimalInLocaleForm(const QString &text) const;
    [[nodiscard]] Result readAmountInLocaleForm(const QString &text) const;

private:
    enum class Forms { LocaleAndC, LocaleOnly };
    [[nodiscard]] Result read(const QString &text, bool amount, Forms forms) const;
    std::optional<double> readNumeral(QStringView numeral, Forms forms) const;
    std::optional<double> readLocaleNumeral(QStringView numeral) const;
    bool stripCurrency(QStringView &text) const;

    QString m_decimalMarks;
    QString m_groupMarks;
    QString m_minusSigns;
    QString m_currencySymbol;
    QString m_currencyCode;
    QString m_narrowSymbol;
    int m_primaryGroup = 3;
    int m_secondaryGroup = 3;
};
