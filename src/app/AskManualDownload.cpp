/*
 * Asks whether to open the user guide and opens it on a yes. Cancelling and a successful opening
 * both end in closeRequested, which leaves the closing to whoever shows the panel. A failed
 * opening keeps the panel up, with the reason in place of the question.
 */
#include "app/AskManualDownload.h"

#include "app/UserManual.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AskManualDownload::AskManualDownload(QWidget *parent)
    : QWidget(parent), m_messageLabel(new QLabel(tr("Open the Stowbook user guide?"), this)),
      m_yesButton(new QPushButton(tr("Open Manual"), this)),
      m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("AskManualDownload"));
    m_messageLabel->setWordWrap(true);
    // The label also shows failure texts from UserManual; as plain text, any markup characters in
    // them appear literally.
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_yesButton->setDefault(true);
    connect(m_yesButton, &QPushButton::clicked, this, &AskManualDownload::yesClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &AskManualDownload::cancelClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_yesButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->addWidget(m_messageLabel);
    layout->addLayout(buttons);
    setMinimumWidth(320);
}

void AskManualDownload::yesClick()
{
    if (const std::optional<QString> failure = UserManual::open()) {
        m_messageLabel->setText(*failure);
        return;
    }
    emit closeRequested();
}

void AskManualDownload::cancelClick()
{
    emit closeRequested();
}
