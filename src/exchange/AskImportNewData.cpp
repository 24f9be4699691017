/*
 * Asks before a backup's new records are merged in; on OK it posts a notification and closes its
 * popover. It holds no store and touches no record, so declining needs no undoing.
 */
#include "exchange/AskImportNewData.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/Popover.h"

AskImportNewData::AskImportNewData(QWidget *parent)
    : ConfirmationDialog(tr("Merge records from a backup?"),
                         tr("Records in the backup that this inventory does not have yet are "
                            "added. Nothing you already have is changed."),
                         parent)
{
    setObjectName(QStringLiteral("AskImportNewData"));
}

void AskImportNewData::confirm()
{
    NotificationCenter::defaultCenter().post(Notifications::ImportNewROVEDData);
    Popover::closeWindowContaining(this);
}
