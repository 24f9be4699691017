#include "platform/gui/FileDialogs.h"

#include <QFileDialog>

namespace {

FileDialogs *installed = nullptr;

} // namespace

FileDialogs &FileDialogs::current()
{
    static DesktopFileDialogs desktop;
    return installed ? *installed : desktop;
}

void FileDialogs::setCurrent(FileDialogs *dialogs)
{
    installed = dialogs;
}

QString DesktopFileDialogs::getSaveFileName(QWidget *parent, const QString &title,
                                            const QString &proposedPath, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, proposedPath, filter);
}

QString FileDialogs::getOpenFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return QString();
}

QString DesktopFileDialogs::getOpenFileName(QWidget *parent, const QString &title,
                                            const QString &directory, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, directory, filter);
}

QString FileDialogs::getExistingDirectory(QWidget *, const QString &, const QString &)
{
    return QString();
}

QString DesktopFileDialogs::getExistingDirectory(QWidget *parent, const QString &title,
                                                 const QString &directory)
{
    return QFileDialog::getExistingDirectory(parent, title, directory);
}
