#include "widgets/FileListMessage.h"

#include <QLabel>
#include <QTextEdit>

FileListMessage::FileListMessage(const QString &message, const QStringList &names, QWidget *parent)
    : QMessageBox(parent)
{
    setIcon(QMessageBox::Information);
    setWindowModality(Qt::WindowModal);
    // Names may hold anything, markup included: plain text, and selectable.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setText(message);
    setDetailedText(names.join(QLatin1Char('\n')));
    setStandardButtons(QMessageBox::Ok);
    setDefaultButton(QMessageBox::Ok);
}

FileListMessage *FileListMessage::open(QWidget *parent, const QString &message,
                                       const QStringList &names)
{
    auto *box = new FileListMessage(message, names, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->QMessageBox::open();
    return box;
}

QString FileListMessage::shownNames() const
{
    const auto *list = findChild<QTextEdit *>();
    return list ? list->toPlainText() : QString();
}

QString FileListMessage::shownText() const
{
    for (const QLabel *label : findChildren<QLabel *>()) {
        if (label->objectName() == QLatin1String("qt_msgbox_label"))
            return label->text();
    }
    return QString();
}
