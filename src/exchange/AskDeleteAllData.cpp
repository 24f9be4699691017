/*
 * Puts one yes-or-no question to the user for two jobs, deleting everything or restoring over
 * everything. The constructor words it as a deletion; changeWarningType(true) rewords it and sets
 * the flag that confirm() reads to pick the notification, so that call has to come before OK is
 * pressed.
 */
#include "exchange/AskDeleteAllData.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/Popover.h"

#include <QLabel>

AskDeleteAllData::AskDeleteAllData(QWidget *parent)
    : ConfirmationDialog(tr("Delete all data?"),
                         tr("Every record and every document file of this inventory will be "
                            "deleted. This cannot be undone."),
                         parent)
{
    setObjectName(QStringLiteral("AskDeleteAllData"));
}

void AskDeleteAllData::changeWarningType(bool restore)
{
    if (!restore)
        return;
    m_showRestoreWarning = true;
    titleCtl()->setText(tr("Confirm restoring of all application data"));
    messageCtl()->setText(tr("This action will delete all of your current records and replace "
                             "them with records saved in a previously saved backup file."));
    messageCtl()->setVisible(true);
}

void AskDeleteAllData::confirm()
{
    // Nothing is deleted or restored by the dialog itself; the name posted here is its whole
    // answer.
    NotificationCenter::defaultCenter().post(m_showRestoreWarning
                                                 ? Notifications::RestoreAllROVEDData
                                                 : Notifications::DeleteAllROVEDData);
    Popover::closeWindowContaining(this);
}
