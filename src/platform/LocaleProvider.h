#pragma once

#include <QLocale>
#include <QString>

// The user's locale, currency and measurement system, replaceable in tests.
class LocaleProvider
{
public:
    virtual ~LocaleProvider() = default;

    virtual QLocale locale() const = 0;
    // ISO 4217 code of the user's currency, such as "EUR".
    virtual QString currencyCode() const = 0;
    virtual QLocale::MeasurementSystem measurementSystem() const = 0;
    // The locale's name in ICU's form, such as "de_DE".
    QString icuLocaleName() const { return locale().name(); }

    static const LocaleProvider &current();
    static void setCurrent(const LocaleProvider *provider);

    // The locale a session set to `system` formats with. The C locale names no region, and
    // so no currency: amounts would read "¤ 2566240". It stands for American English, the
    // region a system without a chosen one has.
    static QLocale regionalLocale(const QLocale &system);
};

// The application's default locale (`QLocale()`), which its start sets to the regional
// locale of the system's.
class SystemLocaleProvider final : public LocaleProvider
{
public:
    QLocale locale() const override { return QLocale(); }
    QString currencyCode() const override;
    QLocale::MeasurementSystem measurementSystem() const override
    {
        return QLocale().measurementSystem();
    }
};

class FakeLocaleProvider final : public LocaleProvider
{
public:
    explicit FakeLocaleProvider(const QLocale &locale, QString currencyCode = QString())
        : m_locale(locale), m_currencyCode(std::move(currencyCode))
    {
    }
    QLocale locale() const override { return m_locale; }
    QString currencyCode() const override;
    QLocale::MeasurementSystem measurementSystem() const override
    {
        return m_locale.measurementSystem();
    }
    void setLocale(const QLocale &locale) { m_locale = locale; }
    void setCurrencyCode(const QString &code) { m_currencyCode = code; }

private:
    QLocale m_locale;
    QString m_currencyCode;
};

class ScopedLocaleProvider
{
public:
    explicit ScopedLocaleProvider(const LocaleProvider &provider)
    {
        LocaleProvider::setCurrent(&provider);
    }
    ~ScopedLocaleProvider() { LocaleProvider::setCurrent(nullptr); }
    ScopedLocaleProvider(const ScopedLocaleProvider &) = delete;
    ScopedLocaleProvider &operator=(const ScopedLocaleProvider &) = delete;
};
