#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// A bar above the item list that shows the store's notice about the data file (kept aside,
// whole or in part, or not movable) at every start, until the user dismisses it.
class DataFileNoticeBar : public QWidget
{
    Q_OBJECT
public:
    explicit DataFileNoticeBar(QWidget *parent = nullptr);

    // Shows the store's current notice, or hides the bar when there is none.
    void refresh();
    // Opens the folder of the kept file (else of the data file) in the file manager.
    void showInFolder();
    void dismiss();

    QLabel *messageLabel() const { return m_message; }
    QPushButton *showInFolderButton() const { return m_showInFolder; }
    QPushButton *dismissButton() const { return m_dismiss; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_message;
    QPushButton *m_showInFolder;
    QPushButton *m_dismiss;
    QString m_keptPath;
};
