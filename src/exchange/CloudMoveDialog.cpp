/*
 * Builds a small form from two explanatory labels, a check box and two buttons, and turns the
 * answer into a notification. Both buttons record the choice in m_actionConfirmed and close the
 * window, but only OK posts, so nothing is moved here: the switch is up to whoever observes the
 * notification.
 */
#include "exchange/CloudMoveDialog.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CloudMoveDialog::CloudMoveDialog(QWidget *parent)
    : QWidget(parent), m_okButton(new QPushButton(tr("OK"), this)),
      m_cancelButton(new QPushButton(tr("Cancel"), this)),
      m_migrateDataCheckBox(new QCheckBox(tr("Move the existing data along"), this)),
      m_iCloudLabel(new QLabel(tr("Keep the data in the cloud, shared by your computers."), this)),
      m_localLabel(new QLabel(tr("Keep the data on this computer only."), this))
{
    setObjectName(QStringLiteral("AskCloudViewController"));
    m_iCloudLabel->setWordWrap(true);
    m_localLabel->setWordWrap(true);
    m_okButton->setDefault(true);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_cancelButton, QDialogButtonBox::RejectRole);
    buttons->addButton(m_okButton, QDialogButtonBox::AcceptRole);
    connect(m_okButton, &QPushButton::clicked, this, &CloudMoveDialog::okClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &CloudMoveDialog::cancelClick);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_iCloudLabel);
    layout->addWidget(m_localLabel);
    layout->addWidget(m_migrateDataCheckBox);
    layout->addWidget(buttons);
}

void CloudMoveDialog::okClick()
{
    // Set before the post, so that an observer asking actionConfirmed() from its handler already
    // gets the answer.
    m_actionConfirmed = true;
    // A mixed check box does not ask for the data to move.
    const int migrate = m_migrateDataCheckBox->checkState() == Qt::Checked ? 1 : 0;
    NotificationCenter::defaultCenter().post(Notifications::StoreSwitchConfirmed,
                                             std::make_shared<int>(migrate));
    // This is a plain QWidget that may sit inside another window; closing only itself would leave
    // that window open.
    window()->close();
}

void CloudMoveDialog::cancelClick()
{
    // Clears the answer of an earlier OK, should the same widget be shown again.
    m_actionConfirmed = false;
    window()->close();
}
