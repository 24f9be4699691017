#pragma once

#include "model/Currency.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The purchase and value part of the item editor: the two dates with their calendar
// buttons, the price and replacement cost, the foreign-currency choice, the seller, and
// value tracking with depreciation.
class ItemValueControls : public QWidget
{
    Q_OBJECT
public:
    explicit ItemValueControls(QWidget *parent = nullptr);

    // Fills the currency popup, each entry carrying its currency; the three currency
    // controls show only when foreign currencies are supported.
    void setCurrencies(const QList<std::shared_ptr<Currency>> &currencies, bool supported);
    // The currency of the entry chosen in the popup, or null.
    std::shared_ptr<Currency> selectedCurrency() const;
    void showDates(const QDateTime &purchase, const QDateTime &create);
    // The depreciation caption and percentage show only for a depreciable item that tracks
    // values; the depreciable box only while values are tracked.
    void showDepreciationControls(bool trackValues, bool depreciable);

    QLineEdit *purchasePriceCtl() const { return m_purchasePriceCtl; }
    QLineEdit *purchaseCostCtl() const { return m_purchaseCostCtl; }
    QLineEdit *purchasedFrom() const { return m_purchasedFrom; }
    QLineEdit *purchaseDateCtl() const { return m_purchaseDateCtl; }
    QLineEdit *createDateCtl() const { return m_createDateCtl; }
    QToolButton *datButton() const { return m_datButton; }
    QToolButton *createButton() const { return m_createButton; }
    QCheckBox *foreignCurrencyCheck() const { return m_foreignCurrencyCheck; }
    QComboBox *currencyCombo() const { return m_currencyCombo; }
    QLabel *flagImageView() const { return m_flagImageView; }
    QCheckBox *trackValues() const { return m_trackValues; }
    QCheckBox *depreciableCtl() const { return m_depreciableCtl; }
    QLabel *depLabel() const { return m_depLabel; }
    QLineEdit *percentCtl() const { return m_percentCtl; }

private:
    QList<std::shared_ptr<Currency>> m_currencies;
    QWidget *m_currencyRow = nullptr;
    QLineEdit *m_purchasePriceCtl;
    QLineEdit *m_purchaseCostCtl;
    QLineEdit *m_purchasedFrom;
    QLineEdit *m_purchaseDateCtl;
    QLineEdit *m_createDateCtl;
    QToolButton *m_datButton;
    QToolButton *m_createButton;
    QCheckBox *m_foreignCurrencyCheck;
    QComboBox *m_currencyCombo;
    QLabel *m_flagImageView;
    QCheckBox *m_trackValues;
    QCheckBox *m_depreciableCtl;
    QLabel *m_depLabel;
    QLineEdit *m_percentCtl;
};
