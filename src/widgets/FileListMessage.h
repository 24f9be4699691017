#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

// A message that names files or folders: shown whole, never cut, with the names one to a line
// below it, where the user can select and copy them. Both scroll when they are long: a message
// may itself name thousands of files, and the box must still fit on the screen.
class FileListMessage : public QDialog
{
    Q_OBJECT
public:
    FileListMessage(const QString &message, const QStringList &names, QWidget *parent);

    // Opens it over `parent`'s window, which it keeps from input until it is closed, and
    // deletes it once closed.
    static FileListMessage *open(QWidget *parent, const QString &message, const QStringList &names);

    // The names as the list shows them, and the message as shown.
    QString shownNames() const;
    QString shownText() const;

    // A name as the list shows it: characters that would break it over lines or turn its
    // letters around on the screen are written as their code.
    static QString readableName(const QString &name);

private:
    QPlainTextEdit *m_text;
    QPlainTextEdit *m_names;
};
