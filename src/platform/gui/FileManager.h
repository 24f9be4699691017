#pragma once

#include <QString>

// Shows files in the desktop's file manager. Tests install one that only records.
class FileManager
{
public:
    virtual ~FileManager() = default;

    // Opens the folder of the file with the file selected; whether the desktop took it.
    [[nodiscard]] virtual bool showItem(const QString &path) = 0;

    static FileManager &current();
    static void setCurrent(FileManager *manager);
};

// Asks the file manager over the session bus (org.freedesktop.FileManager1.ShowItems); without
// one, opens the file's folder.
class DesktopFileManager final : public FileManager
{
public:
    bool showItem(const QString &path) override;
};
