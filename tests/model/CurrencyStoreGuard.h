/*
 * Copies each currency's euro rate, the local code and the up-to-date flag on construction and
 * writes them back on destruction, so a test declares it before changing the store.
 */
#pragma once

#include "model/Store.h"

#include <QHash>
#include <QString>

// Every test of a process shares the one store: this puts its currency tables back as they
// were, euro rates included.
class CurrencyStoreGuard
{
public:
    CurrencyStoreGuard()
        : m_localCode(Store::shared().localCurrencyCode),
          m_upToDate(Store::shared().exchangeRateIsUpToDate)
    {
        const Store &store = Store::shared();
        for (auto it = store.supportedCurrencies.cbegin(); it != store.supportedCurrencies.cend();
             ++it) {
            m_ratesPerEuro.insert(it.key(), it.value()->exchangeRate);
        }
    }
    ~CurrencyStoreGuard()
    {
        Store &store = Store::shared();
        for (auto it = m_ratesPerEuro.cbegin(); it != m_ratesPerEuro.cend(); ++it)
            store.supportedCurrencies.value(it.key())->exchangeRate = it.value();
        // Runs after the euro rates are back, since it derives exchangeRates from them, and before
        // the flag is restored, since it clears that flag.
        store.setUpCurrencies(m_localCode);
        store.exchangeRateIsUpToDate = m_upToDate;
    }
    CurrencyStoreGuard(const CurrencyStoreGuard &) = delete;
    CurrencyStoreGuard &operator=(const CurrencyStoreGuard &) = delete;

private:
    QHash<QString, double> m_ratesPerEuro;
    QString m_localCode;
    bool m_upToDate;
};
