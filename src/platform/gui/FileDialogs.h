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

    static FileDialogs &current();
    static void setCurrent(FileDialogs *dialogs);
};

class DesktopFileDialogs final : public FileDialogs
{
public:
    QString getSaveFileName(QWidget *parent, const QString &title, const QString &proposedPath,
                            const QString &filter) override;
};
