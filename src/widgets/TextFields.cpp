/*
 * Creates line edits without a practical length limit and sizes a multi-line field to a fixed
 * number of text lines.
 */
#include "widgets/TextFields.h"

#include <QLineEdit>

#include <limits>

namespace TextFields {

QLineEdit *lineEdit(QWidget *parent, const QString &objectName)
{
    auto *field = new QLineEdit(parent);
    if (!objectName.isEmpty())
        field->setObjectName(objectName);
    uncap(field);
    return field;
}

void uncap(QLineEdit *field)
{
    field->setMaxLength(std::numeric_limits<int>::max());
}

} // namespace TextFields

MultiLineField::MultiLineField(QWidget *parent, int lines) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const int frame = 2 * (frameWidth() + int(document()->documentMargin()));
    // The frame and the document margin count twice, for top and bottom: 3 lines of 16 with a
    // frame of 1 and a margin of 4 give 48 + 10 + 2 = 60.
    m_height = fontMetrics().lineSpacing() * lines + frame + 2;
    setFixedHeight(m_height);
}

QSize MultiLineField::sizeHint() const
{
    return QSize(QPlainTextEdit::sizeHint().width(), m_height);
}

QSize MultiLineField::minimumSizeHint() const
{
    return QSize(QPlainTextEdit::minimumSizeHint().width(), m_height);
}
