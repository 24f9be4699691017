#pragma once

#include <QFile>
#include <QString>

#include <memory>

// A file opened for reading after a check of what it is. Only the checks make one (see
// CheckedDocumentFile and CheckedSourceFile), so a reader that takes a CheckedFile cannot be
// handed a path that skipped them. Readers get the open file, never the path: the file checked
// is the file read, whatever happens to the path meanwhile. One thread at a time.
class CheckedFile
{
public:
    CheckedFile(CheckedFile &&) noexcept;
    CheckedFile &operator=(CheckedFile &&) noexcept;
    ~CheckedFile();

    // The open file, read-only. Readers that share it call rewind() before they start.
    QFile &file() const { return *m_file; }
    // Puts the read position back at the start; false when the file cannot seek.
    [[nodiscard]] bool rewind() const;
    // The file's own path, links resolved: the one that was opened.
    const QString &resolvedPath() const { return m_resolvedPath; }
    // The name the caller gave, whose extension tells the file's type as the user named it.
    QString fileName() const;
    // The open descriptor, for readers that want one (it stays owned by file()).
    int handle() const { return m_file->handle(); }

protected:
    CheckedFile(std::unique_ptr<QFile> file, QString resolvedPath, QString givenPath);

    // Opens the regular file at `resolvedPath` (absolute, links already resolved) for
    // reading. Refuses anything else before a byte is read: a link put there meanwhile, a
    // FIFO or a device (their open neither waits nor reads), a folder. Null when refused.
    static std::unique_ptr<QFile> openRegular(const QString &resolvedPath);

private:
    std::unique_ptr<QFile> m_file;
    QString m_resolvedPath;
    QString m_givenPath;
};
