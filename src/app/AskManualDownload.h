/*
 * A prompt made of a message and two buttons, all three handed out as plain pointers, with a
 * closeRequested signal by which it can ask to be closed.
 */
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// Offers to open the user guide installed with the program.
class AskManualDownload : public QWidget
{
    Q_OBJECT
public:
    explicit AskManualDownload(QWidget *parent = nullptr);

    void yesClick();
    void cancelClick();

    QLabel *messageLabel() const { return m_messageLabel; }
    QPushButton *yesButton() const { return m_yesButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

signals:
    void closeRequested();

private:
    QLabel *m_messageLabel;
    QPushButton *m_yesButton;
    QPushButton *m_cancelButton;
};
