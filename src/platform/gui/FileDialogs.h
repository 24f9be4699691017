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

class DesktopFileDialogs final : public FileDialogs
{
public:
    QString getSaveFileName(QWidget *parent, const QString &title, const QString &proposedPath,
                            const QString &filter) override;
    QString getOpenFileName(QWidget *parent, const QString &title, const QString &directory,
                            const QString &filter) override;
    QString getExistingDirectory(QWidget *parent, const QString &title,
                                 const QString &directory) override;
};
