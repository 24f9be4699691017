/*
 * Builds the prompt for an export folder and reports the choice through a notification. The opener
 * first sets the notification's name; choosing a folder then enables the export button, and that
 * button marks the dialog confirmed and posts the URL. Only cancelling closes the surrounding
 * window from here, so after a confirmation that is left to others.
 */
#include "album/ExportFolderDialog.h"

#include "platform/NotificationCenter.h"
#include "platform/gui/FileDialogs.h"
#include "widgets/Popover.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ExportFolderDialog::ExportFolderDialog(QWidget *parent)
    : QWidget(parent), m_selectedFolderPath(new QLabel(this)),
      m_chooseButton(new QPushButton(tr("Choose Folder..."), this)),
      m_exportBtn(new QPushButton(tr("Export"), this)),
      m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    auto *title = new QLabel(tr("Export the selected files into a folder"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_selectedFolderPath->setMinimumWidth(280);
    m_selectedFolderPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Stays disabled until a folder has been chosen, which keeps the button from posting an empty
    // URL.
    m_exportBtn->setEnabled(false);
    m_exportBtn->setDefault(true);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_selectedFolderPath, 1);
    folderRow->addWidget(m_chooseButton);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_exportBtn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(title);
    layout->addLayout(folderRow);
    layout->addLayout(buttons);

    connect(m_chooseButton, &QPushButton::clicked, this,
            &ExportFolderDialog::selectImportFolderBtnClick);
    connect(m_exportBtn, &QPushButton::clicked, this, &ExportFolderDialog::okButtonClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &ExportFolderDialog::cancelButtonClick);
}

// Clears the confirmation of an earlier use, so that a reused dialog does not report an old
// answer. The folder chosen before is kept.
void ExportFolderDialog::setPropertiesWithNotificationName(NotificationName notificationName,
                                                           const QList<QUrl> &urlList)
{
    Q_UNUSED(urlList)
    m_confirmed = false;
    m_notificationName = notificationName;
}

void ExportFolderDialog::selectImportFolderBtnClick()
{
    const QString folder = FileDialogs::current().getExistingDirectory(
        this, tr("Select the export folder"), QString());
    // An empty result means that the user cancelled the folder dialog; the earlier choice and the
    // button's state stay as they were.
    if (folder.isEmpty())
        return;
    m_selectedURL = QUrl::fromLocalFile(folder);
    m_selectedFolderPath->setText(folder);
    m_exportBtn->setEnabled(true);
}

void ExportFolderDialog::okButtonClick()
{
    // Without a configured name there is nothing to post, and the dialog stays unconfirmed.
    if (m_notificationName.isEmpty())
        return;
    // Set before posting, so that an observer that reads confirmed() from the sender during the
    // post already finds it true.
    m_confirmed = true;
    NotificationCenter::defaultCenter().post(m_notificationName, this,
                                             {{QStringLiteral("url"), m_selectedURL}});
}

void ExportFolderDialog::cancelButtonClick()
{
    Popover::closeWindowContaining(this);
}
