#pragma once

#include <QString>

class QWidget;

// Asks the user for files. Tests install one that answers without a dialog.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    // The chosen path, or a null string when the user cancelled.
    virtual QString getSaveFileName(QWidget *parent, const QString &title,
                                    const QString &proposedPath, const QString &filter) = 0;
    // An existing file the user chose, or a null string when the user cancelled. A test's
    // dialogs that do not expect the question answer it as cancelled.
    virtual QString getOpenFileName(QWidget *parent, const QString &title, const QString &directory,
                                    const QString &filter);
    // An existing folder the user chose, or a null string when the user cancelled; answered
    // as cancelled like getOpenFileName.
    virtual QString getExistingDirectory(QWidget *parent, const QString &title,
                                         const QString &directory);

    static FileDialogs &current();
    static void setCurrent(FileDialogs *dialogs);
};

// The desktop's own dialogs. A dialog asked for a bare name or no folder opens where the user
// last chose a file, or in the documents folder, never in the folder the program was started
// from.
class DesktopFileDialogs final : public FileDialogs
{
public:
    // Where a dialog starts: `proposed` when it names a folder, else `proposed` (a bare name,
    // or nothing) in `lastFolder`, or in `documentsFolder` while there is no last folder.
    static QString startingPath(const QString &proposed, const QString &lastFolder,
                                const QString &documentsFolder);

    QString getSaveFileName(QWidget *parent, const QString &title, const QString &proposedPath,
                            const QString &filter) override;
    QString getOpenFileName(QWidget *parent, const QString &title, const QString &directory,
                            const QString &filter) override;
    QString getExistingDirectory(QWidget *parent, const QString &title,
                                 const QString &directory) override;

private:
    QString startingPath(const QString &proposed) const;
    // Remembers the folder of a chosen path; a cancelled dialog leaves it.
    QString chosen(const QString &path, bool isFolder);

    QString m_lastFolder;
};
