#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

// Asks whether the data should move between the cloud and this computer; posts
// "StoreSwitchConfirmed" with 1 when the existing data should move along, else 0.
class CloudMoveDialog : public QWidget
{
    Q_OBJECT
public:
    explicit CloudMoveDialog(QWidget *parent = nullptr);

    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QCheckBox *migrateDataCheckBox() const { return m_migrateDataCheckBox; }
    QLabel *iCloudLabel() const { return m_iCloudLabel; }
    QLabel *localLabel() const { return m_localLabel; }
    bool actionConfirmed() const { return m_actionConfirmed; }

    void okClick();
    void cancelClick();

private:
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    QCheckBox *m_migrateDataCheckBox;
    QLabel *m_iCloudLabel;
    QLabel *m_localLabel;
    bool m_actionConfirmed = false;
};
