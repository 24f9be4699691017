#pragma once

#include "widgets/LogSheetText.h"

#include <QWidget>

class QPushButton;
class QTextEdit;

// The log sheet: what the last load, save, backup, export and restore wrote into the store's
// log lists, a line that reports a failure in white on red.
class LogSheetPanel : public QWidget
{
    Q_OBJECT
public:
    explicit LogSheetPanel(QWidget *parent = nullptr);

    // Replaces the text by the given runs.
    void showLog(const QList<LogSheetText::Run> &runs);
    // Empties the text; the store's lists stay as they are.
    void clearCommLogSheet();

    QTextEdit *commLogTextView() const { return m_commLogTextView; }
    QPushButton *clearButton() const { return m_clearButton; }
    QPushButton *closeButton() const { return m_closeButton; }

signals:
    void closeRequested();

private:
    QTextEdit *m_commLogTextView;
    QPushButton *m_clearButton;
    QPushButton *m_closeButton;
};
