/*
 * Builds a modal box from a message and a list of names, both put into read-only plain-text fields
 * after their control and direction characters are written as codes. The heights of both fields
 * are worked out once in the constructor and capped, and the layout then fixes the box to the
 * resulting size. open() is the way to show a box that deletes itself.
 */
#include "widgets/FileListMessage.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Beyond this a message's lines are not measured: it fills its part of the box anyway.
constexpr qsizetype MeasuredLength = 4000;
// Multiplied by the font's average character width, it gives both the message's minimum width and
// the width its lines are measured at.
constexpr int WidthInCharacters = 60;

// The marks and overrides of writing direction: in a name they can make "fdp.exe" read "exe.pdf".
bool turnsText(char16_t unit)
{
    return unit == 0x061C || unit == 0x200E || unit == 0x200F ||
           (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069);
}

QString escaped(const QString &text, bool keepLines)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const bool lineBreak = c == QLatin1Char('\n');
        if ((c.category() == QChar::Other_Control && !(keepLines && lineBreak)) ||
            turnsText(c.unicode()))
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QPlainTextEdit *readOnlyText(const QString &text, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setReadOnly(true);
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Without this a text field may keep the Tab key for itself, and the keyboard could not move
    // on to the button.
    edit->setTabChangesFocus(true);
    edit->setPlainText(text);
    return edit;
}

} // namespace

FileListMessage::FileListMessage(const QString &message, const QStringList &names, QWidget *parent)
    : QDialog(parent)
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QCoreApplication::applicationName());

    // Names may hold anything, markup included: plain text throughout.
    m_text = readOnlyText(escaped(message, true), this);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->viewport()->setAutoFillBackground(false);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    QStringList shown;
    shown.reserve(names.size());
    // Each name is escaped before the join, so the only line breaks in the list are those between
    // names.
    for (const QString &name : names)
        shown.append(readableName(name));
    m_names = readOnlyText(shown.join(QLatin1Char('\n')), this);
    m_names->setLineWrapMode(QPlainTextEdit::NoWrap);

    const QFontMetrics metrics = m_text->fontMetrics();
    const int width = metrics.averageCharWidth() * WidthInCharacters;
    // The parent's screen is preferred, since the box itself has not been shown yet.
    const QScreen *screen = parent ? parent->screen() : this->screen();
    const int available = screen ? screen->availableGeometry().height() : 600;
    // One line more than the wrapped text measures, up to a third of the screen. With 900 pixels
    // available and 16 to a line, five lines take 80 + 16 = 96, while a long message stops at 300
    // and scrolls.
    const int textHeight =
        message.size() > MeasuredLength
            ? available / 3
            : std::min(available / 3, metrics.boundingRect(QRect(0, 0, width, available),
                                                           Qt::TextWordWrap, message)
                                              .height() +
                                          metrics.lineSpacing());
    m_text->setFixedHeight(textHeight);
    m_text->setMinimumWidth(width);
    // Three names get the height of four lines, twenty get that of nine, and the rest is reached
    // by scrolling.
    const int rows = int(std::min<qsizetype>(names.size(), 8));
    m_names->setFixedHeight((rows + 1) * metrics.lineSpacing() + 2 * m_names->frameWidth());

    auto *icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()
                        ->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this)
                        .pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);

    auto *texts = new QVBoxLayout;
    texts->addWidget(m_text);
    texts->addWidget(m_names);
    auto *row = new QHBoxLayout;
    row->addWidget(icon);
    row->addLayout(texts, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // The box follows its layout's size hint and cannot be resized, so the sizes set above decide
    // how large it is.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The text fields can take the focus too; with it on OK, the keyboard closes the box at once.
    buttons->button(QDialogButtonBox::Ok)->setFocus();
}

FileListMessage *FileListMessage::open(QWidget *parent, const QString &message,
                                       const QStringList &names)
{
    auto *box = new FileListMessage(message, names, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Qualified because the static open() hides the one of QDialog. It returns without waiting for
    // an answer, and the returned pointer is valid only until the closed box is deleted.
    box->QDialog::open();
    return box;
}

QString FileListMessage::shownNames() const
{
    return m_names->toPlainText();
}

QString FileListMessage::shownText() const
{
    return m_text->toPlainText();
}

QString FileListMessage::readableName(const QString &name)
{
    return escaped(name, false);
}
