#pragma once

#include <QMessageBox>
#include <QStringList>

// A message that names files or folders: shown whole, never cut, with the names one to a line
// in the details, where the user can select and copy them.
class FileListMessage : public QMessageBox
{
    Q_OBJECT
public:
    FileListMessage(const QString &message, const QStringList &names, QWidget *parent);

    // Opens it over `parent`'s window, which it keeps from input until it is closed, and
    // deletes it once closed.
    static FileListMessage *open(QWidget *parent, const QString &message,
                                 const QStringList &names);

    // The names as the list shows them.
    QString shownNames() const;
    QString shownText() const;
};
