#pragma once

#include <QCoreApplication>
#include <QString>

#include <exception>

// The one failure the zip layer raises. Its reason is the text a user is shown after
// "Backup failed: ", "Restore failed: " or "Import failed: ".
class ZipFailure : public std::exception
{
    Q_DECLARE_TR_FUNCTIONS(ZipFailure)
public:
    enum class Reason {
        // writing
        CannotOpen,
        OpenEntryForWriting,
        WriteEntry,
        CloseEntry,
        CloseArchive,
        // reading
        GlobalInfo,
        FirstEntry,
        NextEntry,
        EntryInfo,
        OpenEntryForReading,
        ReadEntry,
        // limits and sources
        EntryTooLarge,
        ReadSourceFile,
        NoData,
        // what a user can act on, in plain words
        NotAnArchive,
        Encrypted,
        DamagedEntry,
        Unverified,
    };

    // `subject` is the archive path or the entry name, as the reason's text names it;
    // `detail`, when given, is added after the text.
    ZipFailure(Reason reason, const QString &subject, const QString &detail = QString());

    // Adds a sentence of what the user can do about it; nothing when it is empty.
    void addSentence(const QString &sentence);

    Reason reason() const { return m_reason; }
    [[nodiscard]] const QString &text() const { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    Reason m_reason;
    QString m_text;
    QByteArray m_utf8;
};
