/*
 * Lays out a title, an optional description, room for extra widgets and the OK and Cancel buttons,
 * and tracks whether a showing ended with OK. Each showing clears the flag, OK sets it before
 * confirm() runs, and a hide that lasts without it emits closedWithoutConfirmation.
 */
#include "widgets/ConfirmationDialog.h"

#include "platform/NotificationCenter.h"
#include "widgets/Popover.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

ConfirmationDialog::ConfirmationDialog(const QString &title, const QString &description,
                                       QWidget *parent)
    : QWidget(parent), m_titleLabel(new QLabel(title, this)),
      m_descriptionLabel(new QLabel(description, this)), m_extraLayout(new QVBoxLayout),
      m_okButton(new QPushButton(tr("OK"), this)),
      m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setWordWrap(true);
    m_descriptionLabel->setWordWrap(true);
    // A hidden label takes no room in the layout, so an empty description leaves no gap.
    m_descriptionLabel->setVisible(!description.isEmpty());
    m_okButton->setDefault(true);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(8);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_descriptionLabel);
    // Still empty here; what addNameLabel adds later appears between the description and the
    // buttons.
    layout->addLayout(m_extraLayout);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    setMinimumWidth(320);
    setMaximumWidth(420);

    connect(m_okButton, &QPushButton::clicked, this, &ConfirmationDialog::okButtonClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &ConfirmationDialog::cancelButtonClick);
}

QLabel *ConfirmationDialog::addNameLabel()
{
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("nameLabel"));
    // Plain text keeps a name that contains markup, such as "<b>", from being interpreted as
    // formatting.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setItalic(true);
    label->setFont(font);
    m_extraLayout->addWidget(label);
    return label;
}

void ConfirmationDialog::okButtonClick()
{
    // Set before confirm(), so that a pending hide check already sees it if confirm() runs an
    // event loop.
    m_confirmedSinceShown = true;
    confirm();
}

void ConfirmationDialog::postConfirmation(NotificationName name, const QVariantMap &userInfo)
{
    NotificationCenter::defaultCenter().post(name, this, userInfo);
}

void ConfirmationDialog::cancelButtonClick()
{
    // The flag stays unset, so the hide that follows from closing the window is reported as a
    // dismissal.
    Popover::closeWindowContaining(this);
}

void ConfirmationDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window, and continues the same showing, so the flag is kept.
    if (!event->spontaneous())
        m_confirmedSinceShown = false;
}

void ConfirmationDialog::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Likewise, minimising the window does not count as dismissing the dialog.
    if (event->spontaneous())
        return;
    // Moving the dialog into a new popover window hides and shows it at once: only a dialog
    // still hidden once the event loop runs again was dismissed.
    QTimer::singleShot(0, this, [this] {
        // After a move between windows the dialog is visible again by now, so nothing is emitted.
        // The timer is bound to the dialog, so destroying it first drops the check and no signal
        // is sent.
        if (!isVisible() && !m_confirmedSinceShown)
            emit closedWithoutConfirmation();
    });
}
