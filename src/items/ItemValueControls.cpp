/*
 * Builds the form for an item's purchase and value data and switches parts of it on and off,
 * without reading or writing an item itself. The constructor creates the widgets first, then
 * groups them into rows; callers reach them through the accessors, and no signals are connected
 * here. setCurrencies() stores the list and fills the popup with indexes into it, which
 * selectedCurrency() turns back into a currency, so list and popup have to change together.
 */
#include "items/ItemValueControls.h"

#include "items/ItemEditorChoices.h"
#include "platform/LocaleProvider.h"
#include "widgets/TextFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The button shows only an ellipsis, so the tooltip says what it does. A free function has no
// translation context of its own, hence the class's tr().
QToolButton *calendarButton(const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("\u2026"));
    button->setToolTip(ItemValueControls::tr("Choose a date"));
    return button;
}

QLineEdit *dateField(const QString &name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    // The date is chosen in the calendar; the field only shows it.
    field->setReadOnly(true);
    // Keeps Tab and clicks from stopping at a field that takes no typing.
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

// Adding a widget to the layout moves it from the panel to the holder, so hiding the holder hides
// its widgets too. The stretch takes the spare width on the right; the date rows go without it, so
// that their fields can grow.
QWidget *row(QWidget *parent, std::initializer_list<QWidget *> widgets, bool stretch = true)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    if (stretch)
        layout->addStretch();
    return holder;
}

} // namespace

ItemValueControls::ItemValueControls(QWidget *parent)
    : QWidget(parent), m_purchasePriceCtl(new QLineEdit(this)),
      m_purchaseCostCtl(new QLineEdit(this)), m_purchasedFrom(new QLineEdit(this)),
      m_purchaseDateCtl(dateField(QStringLiteral("purchaseDateCtl"), this)),
      m_createDateCtl(dateField(QStringLiteral("createDateCtl"), this)),
      m_datButton(calendarButton(QStringLiteral("datButton"), this)),
      m_createButton(calendarButton(QStringLiteral("createButton"), this)),
      m_foreignCurrencyCheck(new QCheckBox(tr("Foreign currency"), this)),
      m_currencyCombo(new QComboBox(this)), m_flagImageView(new QLabel(this)),
      m_trackValues(new QCheckBox(tr("Track value"), this)),
      m_depreciableCtl(new QCheckBox(tr("Depreciable"), this)),
      m_depLabel(new QLabel(tr("Depreciation per year:"), this)),
      m_percentCtl(TextFields::lineEdit(this, QStringLiteral("percentCtl")))
{
    m_purchasePriceCtl->setObjectName(QStringLiteral("purchasePriceCtl"));
    m_purchaseCostCtl->setObjectName(QStringLiteral("purchaseCostCtl"));
    m_purchasedFrom->setObjectName(QStringLiteral("purchasedFrom"));
    m_foreignCurrencyCheck->setObjectName(QStringLiteral("foreignCurrencyCheck"));
    m_currencyCombo->setObjectName(QStringLiteral("currencyCombo"));
    // Nothing in this class enables it again: setCurrencies() changes only its entries and
    // visibility.
    m_currencyCombo->setEnabled(false);
    // Sized for about 18 characters plus the icon, so a long currency title doesn't widen the
    // whole form.
    m_currencyCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_currencyCombo->setMinimumContentsLength(18);
    m_flagImageView->setObjectName(QStringLiteral("flagImageView"));
    m_flagImageView->setFixedSize(24, 16);
    m_trackValues->setObjectName(QStringLiteral("trackValues"));
    m_depreciableCtl->setObjectName(QStringLiteral("depreciableCtl"));
    m_depLabel->setObjectName(QStringLiteral("depLabel"));
    for (QLineEdit *field : {m_purchasePriceCtl, m_purchaseCostCtl, m_purchasedFrom})
        TextFields::uncap(field);
    m_percentCtl->setPlaceholderText(QStringLiteral("%"));

    // The dates sit beside their buttons, out of reach of the rows' labels.
    m_purchaseDateCtl->setAccessibleName(tr("Purchase date"));
    m_createDateCtl->setAccessibleName(tr("Created"));
    auto *form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(tr("Purchase date:"), row(this, {m_purchaseDateCtl, m_datButton}, false));
    form->addRow(tr("Purchase price:"), m_purchasePriceCtl);
    form->addRow(tr("Replacement cost:"), m_purchaseCostCtl);
    // Kept as a member because setCurrencies() finds the form row by this widget.
    m_currencyRow = row(this, {m_foreignCurrencyCheck, m_currencyCombo, m_flagImageView});
    form->addRow(QString(), m_currencyRow);
    form->addRow(tr("Purchased from:"), m_purchasedFrom);
    form->addRow(tr("Created:"), row(this, {m_createDateCtl, m_createButton}, false));
    form->addRow(QString(), row(this, {m_trackValues, m_depreciableCtl}));
    form->addRow(QString(), row(this, {m_depLabel, m_percentCtl}));
    // The starting state: no depreciation controls until the caller reports tracked values.
    showDepreciationControls(false, false);
}

void ItemValueControls::setCurrencies(const QList<std::shared_ptr<Currency>> &currencies,
                                      bool supported)
{
    // Replaced before the popup is refilled, since the entries hold positions in this list.
    // Refilling drops the former choice; the first entry added becomes the current one.
    m_currencies = currencies;
    m_currencyCombo->clear();
    // The title is made from the dereferenced pointer, so the list must hold no null entries.
    for (int i = 0; i < currencies.size(); ++i)
        m_currencyCombo->addItem(ItemEditorChoices::currencyTitle(*currencies.at(i)), i);
    m_foreignCurrencyCheck->setVisible(supported);
    m_currencyCombo->setVisible(supported);
    m_flagImageView->setVisible(supported);
    // The row goes too, so that no gap is left in the form.
    if (auto *form = qobject_cast<QFormLayout *>(layout()))
        form->setRowVisible(m_currencyRow, supported);
    // Otherwise the old flag would reappear when the row is next shown.
    if (!supported)
        m_flagImageView->clear();
}

std::shared_ptr<Currency> ItemValueControls::selectedCurrency() const
{
    // Invalid when no entry is chosen, as in an empty popup. The third entry carries 2 and so
    // yields m_currencies[2]; an index out of range yields null.
    const QVariant tag = m_currencyCombo->currentData();
    if (!tag.isValid())
        return nullptr;
    return m_currencies.value(tag.toInt());
}

void ItemValueControls::showDates(const QDateTime &purchase, const QDateTime &create)
{
    // Both dates use one locale and its short format; the time of day is dropped.
    const QLocale locale = LocaleProvider::current().locale();
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    m_purchaseDateCtl->setText(locale.toString(purchase.date(), format));
    m_createDateCtl->setText(locale.toString(create.date(), format));
}

void ItemValueControls::showDepreciationControls(bool trackValues, bool depreciable)
{
    // Only visibility changes: ticks and the percentage survive being hidden.
    m_depreciableCtl->setVisible(trackValues);
    m_depLabel->setVisible(trackValues && depreciable);
    m_percentCtl->setVisible(trackValues && depreciable);
}
