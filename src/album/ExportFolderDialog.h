#pragma once

#include "platform/NotificationName.h"

#include <QList>
#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;

// The prompt for the folder into which the album exports files. OK posts the configured
// notification with the chosen folder's URL and leaves `confirmed` for the opener to read.
class ExportFolderDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ExportFolderDialog(QWidget *parent = nullptr);

    // The URL list is accepted for the callers' convenience and not used.
    void setPropertiesWithNotificationName(NotificationName notificationName,
                                           const QList<QUrl> &urlList = {});
    NotificationName notificationName() const { return m_notificationName; }
    QUrl selectedURL() const { return m_selectedURL; }
    bool confirmed() const { return m_confirmed; }

    void selectImportFolderBtnClick();
    void okButtonClick();
    void cancelButtonClick();

    QLabel *selectedFolderPath() const { return m_selectedFolderPath; }
    QPushButton *exportBtn() const { return m_exportBtn; }
    QPushButton *chooseButton() const { return m_chooseButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

private:
    NotificationName m_notificationName;
    QUrl m_selectedURL;
    bool m_confirmed = false;
    QLabel *m_selectedFolderPath;
    QPushButton *m_chooseButton;
    QPushButton *m_exportBtn;
    QPushButton *m_cancelButton;
};
