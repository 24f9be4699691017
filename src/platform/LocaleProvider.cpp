/*
 * Hands out the installed provider, or one shared system provider while none is installed, and
 * takes currency codes from a locale unless the fake was given its own.
 */
#include "platform/LocaleProvider.h"

#include <atomic>

namespace {
std::atomic<const LocaleProvider *> installedLocaleProvider{nullptr};

QString isoCodeOf(const QLocale &locale)
{
    return locale.currencySymbol(QLocale::CurrencyIsoCode);
}
} // namespace

const LocaleProvider &LocaleProvider::current()
{
    static const SystemLocaleProvider system;
    const LocaleProvider *provider = installedLocaleProvider.load();
    return provider ? *provider : system;
}

// Only the pointer is kept, without ownership, so the provider must outlive its installation; null
// brings the system provider back.
void LocaleProvider::setCurrent(const LocaleProvider *provider)
{
    installedLocaleProvider.store(provider);
}

QString SystemLocaleProvider::currencyCode() const
{
    return isoCodeOf(QLocale());
}

QLocale LocaleProvider::regionalLocale(const QLocale &system)
{
    if (system.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return system;
}

QString FakeLocaleProvider::currencyCode() const
{
    return m_currencyCode.isEmpty() ? isoCodeOf(m_locale) : m_currencyCode;
}
