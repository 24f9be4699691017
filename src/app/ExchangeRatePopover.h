#pragma once

#include <QWidget>

class ExchangerateListModel;
class QLabel;
class QTableView;
class QToolButton;

// The exchange-rate list: the user's local currency and what one unit of every other
// supported currency is worth in it. Shown in a popover; it changes nothing.
class ExchangeRatePopover : public QWidget
{
    Q_OBJECT
public:
    static inline const QString maxDecimalsKey = QStringLiteral("MaxExchangeRateDecimals");

    explicit ExchangeRatePopover(QWidget *parent = nullptr);

    QTableView *tableView() const { return m_tableView; }
    QLabel *hostCurrencyLbl() const { return m_hostCurrencyLbl; }
    QToolButton *closeButton() const { return m_closeButton; }
    ExchangerateListModel *model() const { return m_model; }
    QStringList sortedCurrency() const;
    int maxDecimalPlaces() const;

    static QString toDecimalExchRateString(int decimals, double rate);

signals:
    // The list lives in its opener's popover, which the opener closes.
    void closeRequested();

public slots:
    void closeAction();

private:
    void loadView();

    QLabel *m_hostCurrencyLbl = nullptr;
    QToolButton *m_closeButton = nullptr;
    QTableView *m_tableView = nullptr;
    ExchangerateListModel *m_model = nullptr;
};
