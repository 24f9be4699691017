/*
 * Hands out the dialogs in force and puts the desktop's on top of QFileDialog. Each desktop dialog
 * sends its proposal through startingPath on the way in and its answer through chosen on the way
 * out, so one remembered folder serves saving, opening and choosing folders alike. An object given
 * to setCurrent takes precedence until null is given.
 */
#include "platform/gui/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Not owned: whoever installs an object keeps it alive until another, or null, takes its place.
FileDialogs *installedFileDialogs = nullptr;

} // namespace

FileDialogs &FileDialogs::current()
{
    // Created on the first call and kept while a replacement is installed, so its last folder
    // outlasts the replacement.
    static DesktopFileDialogs desktop;
    return installedFileDialogs ? *installedFileDialogs : desktop;
}

void FileDialogs::setCurrent(FileDialogs *dialogs)
{
    installedFileDialogs = dialogs;
}

QString DesktopFileDialogs::startingPath(const QString &proposed, const QString &lastFolder,
                                        const QString &documentsFolder)
{
    if (QDir::isAbsolutePath(proposed))
        return proposed;
    const QString folder = lastFolder.isEmpty() ? documentsFolder : lastFolder;
    if (folder.isEmpty())
        return proposed;
    // "a.pdf" with the folder "/home/u/out" gives "/home/u/out/a.pdf".
    return proposed.isEmpty() ? folder : QDir(folder).filePath(proposed);
}

QString DesktopFileDialogs::startingPath(const QString &proposed) const
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location can be named without existing; the home folder then stands in.
    if (documents.isEmpty() || !QFileInfo(documents).isDir())
        documents = QDir::homePath();
    return startingPath(proposed, m_lastFolder, documents);
}

QString DesktopFileDialogs::chosen(const QString &path, bool isFolder)
{
    // A chosen folder is kept itself, since its absolutePath() would be the folder above it.
    if (!path.isEmpty())
        m_lastFolder = isFolder ? path : QFileInfo(path).absolutePath();
    return path;
}

QString DesktopFileDialogs::getSaveFileName(QWidget *parent, const QString &title,
                                            const QString &proposedPath, const QString &filter)
{
    return chosen(QFileDialog::getSaveFileName(parent, title, startingPath(proposedPath), filter),
                  false);
}

QString FileDialogs::getOpenFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return QString();
}

QString DesktopFileDialogs::getOpenFileName(QWidget *parent, const QString &title,
                                            const QString &directory, const QString &filter)
{
    return chosen(QFileDialog::getOpenFileName(parent, title, startingPath(directory), filter),
                  false);
}

QString FileDialogs::getExistingDirectory(QWidget *, const QString &, const QString &)
{
    return QString();
}

QString DesktopFileDialogs::getExistingDirectory(QWidget *parent, const QString &title,
                                                 const QString &directory)
{
    return chosen(QFileDialog::getExistingDirectory(parent, title, startingPath(directory)), true);
}
