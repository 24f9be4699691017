/*
 * Presents the store's currencies and rates as a flat table of three columns. reload takes a
 * snapshot of the codes, their order and their names, while data looks up the currency and its
 * rate in the shared store by code at each call. A changed rate is therefore read the next time a
 * cell is asked for, but a currency added or a new locale needs a reload.
 */
#include "app/ExchangerateListModel.h"

#include "model/CurrencyNames.h"
#include "model/Store.h"
#include "platform/LocaleProvider.h"
#include "widgets/ImageCatalog.h"

#include <QIcon>

#include <unicode/unum.h>

#include <algorithm>
#include <memory>

namespace {
// Lets unique_ptr close the ICU formatter on each return path.
struct FormatCloser
{
    void operator()(UNumberFormat *format) const { unum_close(format); }
};
} // namespace

ExchangerateListModel::ExchangerateListModel(int maxDecimalPlaces, QObject *parent)
    : QAbstractTableModel(parent), m_maxDecimalPlaces(std::max(0, maxDecimalPlaces))
{
    reload();
}

void ExchangerateListModel::reload()
{
    // Rows and names change together between the begin and end calls, so that attached views drop
    // their old indexes and never read a half-built list.
    beginResetModel();
    const Store &store = Store::shared();
    const QLocale locale = LocaleProvider::current().locale();
    QList<std::shared_ptr<Currency>> currencies = store.supportedCurrencies.values();
    CurrencyNames::sortByName(currencies, locale);
    m_sortedCurrency.clear();
    m_names.clear();
    for (const auto &currency : std::as_const(currencies)) {
        m_sortedCurrency.append(currency->ShortName);
        m_names.insert(currency->ShortName, CurrencyNames::name(*currency, locale));
    }
    // The local currency has no derived rate, so it never gets a row.
    m_rowCodes.clear();
    // Filtering keeps the name order: of EUR, CHF and USD, with rates for CHF and USD alone, the
    // rows are CHF, then USD.
    for (const QString &code : std::as_const(m_sortedCurrency)) {
        if (store.exchangeRates.contains(code))
            m_rowCodes.append(code);
    }
    endResetModel();
}

int ExchangerateListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : int(m_rowCodes.size());
}

int ExchangerateListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ExchangerateListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rowCodes.size())
        return QVariant();
    const Store &store = Store::shared();
    const QString code = m_rowCodes.at(index.row());
    const std::shared_ptr<Currency> currency = store.supportedCurrencies.value(code);
    // The store may have dropped this currency since the last reload; its row then shows empty
    // cells.
    if (!currency)
        return QVariant();

    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NameColumn:
            return m_names.value(code, currency->FullName);
        case SymbolColumn:
            return currency->Symbol;
        case RateColumn: {
            const std::shared_ptr<ExchangeRate> rate = store.exchangeRates.value(code);
            // Either can be absent by now, as both are read from the store at this moment; the
            // cell is then blank.
            if (!rate || !store.localCurrency)
                return QVariant();
            return store.localCurrency->Symbol +
                   toDecimalExchRateString(m_maxDecimalPlaces, rate->exchangeRate);
        }
        default:
            return QVariant();
        }
    case Qt::DecorationRole:
        return index.column() == NameColumn ? ImageCatalog::icon(currency->ImageName) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == RateColumn ? int(Qt::AlignRight | Qt::AlignVCenter)
                                            : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QString ExchangerateListModel::toDecimalExchRateString(int decimals, double rate)
{
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray locale = LocaleProvider::current().icuLocaleName().toLatin1();
    const std::unique_ptr<UNumberFormat, FormatCloser> format(
        unum_open(UNUM_DECIMAL, nullptr, 0, locale.constData(), nullptr, &status));
    // The fallback differs in form: it uses a point and pads with zeros, so 1.5 with 5 decimals
    // gives "1.50000", where ICU in an English locale gives "1.5".
    if (U_FAILURE(status))
        return QString::number(rate, 'f', std::max(0, decimals));
    unum_setAttribute(format.get(), UNUM_GROUPING_USED, 0);
    unum_setAttribute(format.get(), UNUM_MIN_FRACTION_DIGITS, 0);
    // A maximum, not a fixed width: with 5 decimals 1.234567 becomes 1.23457, while 0.000001
    // rounds to 0.
    unum_setAttribute(format.get(), UNUM_MAX_FRACTION_DIGITS, std::max(0, decimals));
    UChar buffer[128];
    const int32_t length = unum_formatDouble(format.get(), rate, buffer, 128, nullptr, &status);
    // A longer result sets a failure status, but one of exactly 128 units only raises a warning
    // about the missing terminator, so the length is checked as well.
    if (U_FAILURE(status) || length >= 128)
        return QString::number(rate, 'f', std::max(0, decimals));
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), length);
}
