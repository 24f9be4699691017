#pragma once

#include "platform/NotificationNames.h"

#include <QString>
#include <QVariantMap>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

// A question shown in a popover before a record is deleted, duplicated or an edit abandoned.
// OK posts the dialog's notification with the dialog as object and closes nothing: the screen
// that opened this very dialog acts and closes the popover. Cancel closes the popover window
// directly, so the popover's close blocks do not run.
class ConfirmationDialog : public QWidget
{
    Q_OBJECT
public:
    void okButtonClick();
    void cancelButtonClick();

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *descriptionLabel() const { return m_descriptionLabel; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

signals:
    // The popover holding the dialog went away without OK (Cancel, Escape, a click outside):
    // its opener forgets what it kept for the answer.
    void closedWithoutConfirmation();

protected:
    ConfirmationDialog(const QString &title, const QString &description, QWidget *parent);

    // Posts the notification of OK; called for every click.
    virtual void confirm() = 0;
    void postConfirmation(NotificationName name, const QVariantMap &userInfo = {});
    // The label into which the opener writes the name of the record concerned.
    QLabel *addNameLabel();
    // Room for the dialog's own controls between the texts and the buttons.
    QVBoxLayout *extraLayout() const { return m_extraLayout; }

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QLabel *m_titleLabel;
    QLabel *m_descriptionLabel;
    QVBoxLayout *m_extraLayout;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    bool m_confirmedSinceShown = false;
};
