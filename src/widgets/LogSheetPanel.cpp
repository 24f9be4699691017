/*
 * Builds a read-only text view above a Clear and a Close button and fills it from styled runs.
 * showLog() replaces the whole text, turning the style of each run into a character format through
 * formatFor(). Clear empties the view directly, whereas Close only emits closeRequested(), so the
 * owner has to act on it.
 */
#include "widgets/LogSheetPanel.h"

#include "widgets/ColorUtils.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Each style gets the same font and differs only in colours; the Monospace hint steers the choice
// to a fixed-pitch font where Courier New is absent.
QTextCharFormat formatFor(LogSheetText::Style style)
{
    QTextCharFormat format;
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(11);
    format.setFont(font);
    switch (style) {
    case LogSheetText::Style::Header:
        format.setForeground(QColor(255, 149, 0));
        break;
    case LogSheetText::Style::Alert:
        format.setForeground(Qt::white);
        format.setBackground(Qt::red);
        break;
    case LogSheetText::Style::Plain:
        format.setForeground(ColorUtils::colorFromHex(QStringLiteral("E0E0E0FF")));
        break;
    }
    return format;
}

} // namespace

LogSheetPanel::LogSheetPanel(QWidget *parent)
    : QWidget(parent), m_commLogTextView(new QTextEdit(this)),
      m_clearButton(new QPushButton(tr("Clear"), this)),
      m_closeButton(new QPushButton(tr("Close"), this))
{
    setObjectName(QStringLiteral("CommLogWindowController"));
    m_commLogTextView->setObjectName(QStringLiteral("commLogTextView"));
    // Read-only stops the user's edits, not the program's: showLog() still writes through a
    // QTextCursor.
    m_commLogTextView->setReadOnly(true);
    m_commLogTextView->setAccessibleName(tr("Data log"));
    // A line naming a long path wraps, within the path too, rather than running out of sight.
    m_commLogTextView->setLineWrapMode(QTextEdit::WidgetWidth);
    m_commLogTextView->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The light grey lines need a dark page in either appearance.
    QPalette page = m_commLogTextView->palette();
    page.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x20));
    // This colour serves text without a format of its own; the runs bring their colours with them.
    page.setColor(QPalette::Text, ColorUtils::colorFromHex(QStringLiteral("E0E0E0FF")));
    m_commLogTextView->setPalette(page);
    m_commLogTextView->setMinimumSize(600, 360);

    connect(m_clearButton, &QPushButton::clicked, this, &LogSheetPanel::clearCommLogSheet);
    connect(m_closeButton, &QPushButton::clicked, this, &LogSheetPanel::closeRequested);
    m_closeButton->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_clearButton);
    buttons->addStretch(1);
    buttons->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    // The stretch of 1 gives extra height to the text, so the button row keeps its size when the
    // panel grows.
    layout->addWidget(m_commLogTextView, 1);
    layout->addLayout(buttons);
}

void LogSheetPanel::showLog(const QList<LogSheetText::Run> &runs)
{
    m_commLogTextView->clear();
    QTextCursor cursor(m_commLogTextView->document());
    cursor.movePosition(QTextCursor::End);
    for (const LogSheetText::Run &run : runs)
        cursor.insertText(run.text, formatFor(run.style));
    // Puts the view back at the top, so that reading starts with the first header even after a
    // long log.
    m_commLogTextView->moveCursor(QTextCursor::Start);
}

void LogSheetPanel::clearCommLogSheet()
{
    m_commLogTextView->clear();
}
