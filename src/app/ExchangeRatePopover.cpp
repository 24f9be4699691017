/*
 * Lays out the local currency's name, a close button and a table of rates. Everything is built
 * once, from the constructor, which is also when the decimals setting and the local currency are
 * read; a later change to either does not reach this widget. The rows belong to an
 * ExchangerateListModel, and the accessors for codes, decimals and formatting pass straight on to
 * it.
 */
#include "app/ExchangeRatePopover.h"

#include "app/ExchangerateListModel.h"
#include "model/CurrencyNames.h"
#include "model/Store.h"
#include "platform/LocaleProvider.h"
#include "platform/UserDefaults.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

ExchangeRatePopover::ExchangeRatePopover(QWidget *parent) : QWidget(parent)
{
    loadView();
}

void ExchangeRatePopover::loadView()
{
    // The key's presence is asked for first, so a stored 0 means no decimals and just a missing
    // key gives 5. A negative setting is raised to 0 by the model.
    const UserDefaults &defaults = UserDefaults::standard();
    const int decimals =
        defaults.hasObjectForKey(maxDecimalsKey) ? int(defaults.integerForKey(maxDecimalsKey)) : 5;

    m_hostCurrencyLbl = new QLabel(this);
    QFont labelFont = m_hostCurrencyLbl->font();
    labelFont.setBold(true);
    m_hostCurrencyLbl->setFont(labelFont);
    const Store &store = Store::shared();
    // Without a local currency the heading stays empty.
    m_hostCurrencyLbl->setText(
        store.localCurrency
            ? CurrencyNames::name(*store.localCurrency, LocaleProvider::current().locale())
            : QString());

    m_closeButton = new QToolButton(this);
    m_closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_closeButton->setAutoRaise(true);
    // The button shows an icon and no text, so screen readers need this name.
    m_closeButton->setAccessibleName(tr("Close"));
    connect(m_closeButton, &QToolButton::clicked, this, &ExchangeRatePopover::closeAction);

    m_model = new ExchangerateListModel(decimals, this);
    m_tableView = new QTableView(this);
    // The model has to be set before the resize modes below: the header has no sections to apply
    // them to until a model supplies the columns.
    m_tableView->setModel(m_model);
    m_tableView->setAccessibleName(tr("Exchange rates"));
    // Tab moves on to the next control instead of stepping through the cells.
    m_tableView->setTabKeyNavigation(false);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setShowGrid(false);
    m_tableView->setAlternatingRowColors(true);
    m_tableView->setIconSize(QSize(24, 16));
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    // The name column takes whatever width the symbol and rate columns leave.
    m_tableView->horizontalHeader()->setSectionResizeMode(ExchangerateListModel::NameColumn,
                                                          QHeaderView::Stretch);
    m_tableView->horizontalHeader()->setSectionResizeMode(ExchangerateListModel::SymbolColumn,
                                                          QHeaderView::ResizeToContents);
    m_tableView->horizontalHeader()->setSectionResizeMode(ExchangerateListModel::RateColumn,
                                                          QHeaderView::ResizeToContents);

    auto *const top = new QHBoxLayout;
    top->addWidget(m_hostCurrencyLbl, 1);
    top->addWidget(m_closeButton);
    auto *const layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tableView, 1);
    resize(360, 420);
}

QStringList ExchangeRatePopover::sortedCurrency() const
{
    return m_model->sortedCurrency();
}

int ExchangeRatePopover::maxDecimalPlaces() const
{
    return m_model->maxDecimalPlaces();
}

QString ExchangeRatePopover::toDecimalExchRateString(int decimals, double rate)
{
    return ExchangerateListModel::toDecimalExchRateString(decimals, rate);
}

void ExchangeRatePopover::closeAction()
{
    emit closeRequested();
}
