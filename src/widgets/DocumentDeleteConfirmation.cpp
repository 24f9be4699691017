/*
 * Builds a delete question whose title and description follow from the subject, and keeps the
 * notification and item name it is given for each showing. The properties have to be set before OK
 * can do anything: with an empty notification name, confirm() neither records an answer nor posts.
 */
#include "widgets/DocumentDeleteConfirmation.h"

#include <QLabel>

namespace {

QString titleFor(DocumentDeleteConfirmation::Subject subject)
{
    return subject == DocumentDeleteConfirmation::Subject::File
               ? DocumentDeleteConfirmation::tr("Delete the file?")
               : DocumentDeleteConfirmation::tr("Delete the selected document?");
}

QString descriptionFor(DocumentDeleteConfirmation::Subject subject)
{
    return subject == DocumentDeleteConfirmation::Subject::File
               ? DocumentDeleteConfirmation::tr("The file will be removed from the disk. "
                                                "This cannot be undone.")
               : DocumentDeleteConfirmation::tr("The document record will be removed. "
                                                "This cannot be undone.");
}

} // namespace

DocumentDeleteConfirmation::DocumentDeleteConfirmation(Subject subject, QWidget *parent)
    : ConfirmationDialog(titleFor(subject), descriptionFor(subject), parent),
      m_itemNameCtl(addNameLabel())
{
}

void DocumentDeleteConfirmation::setPropertiesWithNotificationName(
    NotificationName notificationName, const QString &fileDisplayName, const QList<QUrl> &)
{
    // A dialog set up again would otherwise still report the OK of its previous use.
    m_confirmed = false;
    m_notificationName = notificationName;
    m_itemNameCtl->setText(fileDisplayName.isNull() ? QString() : fileDisplayName);
}

void DocumentDeleteConfirmation::confirm()
{
    if (m_notificationName.isEmpty())
        return;
    // Set before posting, so that whatever runs during the post already reads confirmed() as true.
    m_confirmed = true;
    postConfirmation(m_notificationName);
}
