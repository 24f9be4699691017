#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// What covers the window of a household with a password while the keyring cannot be asked
// for it: why, and the two ways on, to ask again or to quit. Nothing of the data shows.
class KeyringLockView : public QWidget
{
    Q_OBJECT
public:
    explicit KeyringLockView(QWidget *parent = nullptr);

    // The keyring's own words for why it did not answer.
    void setReason(const QString &reason);
    [[nodiscard]] QString reason() const;
    // While the keyring is asked again, the button waits.
    void setAsking(bool asking);

    QPushButton *tryAgainButton() const { return m_tryAgain; }
    QPushButton *quitButton() const { return m_quit; }

signals:
    void tryAgainClicked();
    void quitClicked();

private:
    QLabel *m_reason = nullptr;
    QPushButton *m_tryAgain = nullptr;
    QPushButton *m_quit = nullptr;
};
