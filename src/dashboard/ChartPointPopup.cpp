/*
 * Shows an amount with a caption below it and, if asked for, an info button. Widgets are built
 * lazily: both value setters go through setAmount, which calls loadView before touching the
 * labels, and showEvent does the same for a popup shown unfilled. The button posts the year and
 * month last stored by setValuesWithIntAmount.
 */
#include "dashboard/ChartPointPopup.h"

#include "dashboard/ChartPointMonth.h"
#include "model/DateUtilities.h"
#include "platform/LocaleProvider.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/ImageCatalog.h"
#include "widgets/TitleBarButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>

ChartPointPopup::ChartPointPopup(QWidget *parent) : QWidget(parent) {}

void ChartPointPopup::loadView()
{
    if (m_viewLoaded)
        return;
    // Set before building, so a nested call returns at once and the layout is created only once.
    m_viewLoaded = true;
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(12, 8, 8, 8);
    m_amountCtl = new QLabel(this);
    QFont amountFont = m_amountCtl->font();
    amountFont.setPointSizeF(amountFont.pointSizeF() * 1.25);
    amountFont.setBold(true);
    m_amountCtl->setFont(amountFont);
    m_monthCtl = new QLabel(this);
    m_monthCtl->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_amountCtl, 0, 0, 1, 2);
    layout->addWidget(m_monthCtl, 1, 0);
    layout->setColumnStretch(0, 1);
    setMinimumWidth(160);
    // Without the flag the button stays null, so callers of infoABoutButton() must expect that.
    // Setting the flag after this point adds no button.
    if (!m_infoFlag)
        return;
    m_infoABoutButton = new TitleBarButton(this);
    m_infoABoutButton->setButtonType(5);
    m_infoABoutButton->setActiveImage(ImageCatalog::icon(QStringLiteral("InfoNSmall")));
    m_infoABoutButton->setInactiveImage(ImageCatalog::icon(QStringLiteral("InfoNSmall")));
    m_infoABoutButton->setActiveNotKeyImage(ImageCatalog::icon(QStringLiteral("InfoNSmall")));
    m_infoABoutButton->setRolloverImage(ImageCatalog::icon(QStringLiteral("InfoRSmall")));
    m_infoABoutButton->setPressedImage(ImageCatalog::icon(QStringLiteral("InfoHSmall")));
    m_infoABoutButton->setFixedSize(14, 14);
    m_infoABoutButton->setFlexibleLeftMargin(true);
    m_infoABoutButton->setToolTip(tr("Show record details"));
    m_infoABoutButton->setFocusPolicy(Qt::NoFocus);
    connect(m_infoABoutButton, &TitleBarButton::clicked, this,
            &ChartPointPopup::infoABoutButtonHandler);
    layout->addWidget(m_infoABoutButton, 1, 1, Qt::AlignRight | Qt::AlignBottom);
}

void ChartPointPopup::showEvent(QShowEvent *event)
{
    loadView();
    QWidget::showEvent(event);
}

void ChartPointPopup::setAmount(const QString &amount, const QColor &color)
{
    loadView();
    m_amountCtl->setText(amount);
    // Only the amount label's own palette changes. WindowText is the role a QLabel draws with by
    // default, while the month label was given PlaceholderText.
    QPalette palette = m_amountCtl->palette();
    palette.setColor(QPalette::WindowText, color);
    m_amountCtl->setPalette(palette);
}

void ChartPointPopup::setValuesWithIntAmount(const QString &amount, int year, int month,
                                             const QColor &color)
{
    setAmount(amount, color);
    m_year = year;
    m_month = month;
    const QString monthName = LocaleProvider::current().locale().toString(
        DateUtilities::dateWithYear(year, month).date(), "MMM");
    m_monthCtl->setText(QStringLiteral("%1 %2").arg(monthName).arg(year));
}

void ChartPointPopup::setValuesWithAmount(const QString &amount, const QString &year,
                                          const QString &month, const QColor &color)
{
    // Leaves m_year and m_month alone, as the caption here is free text. Both parts go in with one
    // arg call, so a "%2" inside the first is not taken for a placeholder.
    setAmount(amount, color);
    m_monthCtl->setText(QStringLiteral("%1 %2").arg(month, year));
}

void ChartPointPopup::infoABoutButtonHandler()
{
    NotificationCenter::defaultCenter().post(
        Notifications::KS_SHOW_DETAILS,
        std::make_shared<ChartPointMonth>(ChartPointMonth{m_year, m_month}));
}
