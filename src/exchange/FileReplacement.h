#pragma once

#include "platform/ReplacementJournal.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Moves a restore's staged files into the documents folder, each under its relative path,
// keeping every file it replaces aside until the whole restore has succeeded: a failure at
// any step, up to the data file's save, puts every replaced file back. A journal on the disk
// before the first move lets the next start do the same after a kill.
class FileReplacement
{
    Q_DECLARE_TR_FUNCTIONS(FileReplacement)
public:
    // Staged files are in `stagingFolder`; replaced ones go into `asideFolder`.
    FileReplacement(QString stagingFolder, QString asideFolder, QString targetFolder);

    // Keeps the data file at `path` (or its absence) so that a roll-back puts it back, for a
    // step after replace() that writes it anew; its identity tells the next start which way
    // an interrupted replacement went.
    void keepDataFile(const QString &path);
    // Checks that nothing is in the way, writes the journal, then moves every file in and
    // waits for the disk. On failure every file is back as it was before the error is
    // returned, or keepsAside() tells where those that could not be put back are.
    [[nodiscard]] std::optional<QString> replace(const QStringList &relativeNames);
    // Puts every replaced file back and removes the folders made for new ones; false when one
    // could not be put back (it then stays in the aside folder). The store notes the data file
    // it leaves at the path, so that the next save takes it for this copy's own.
    [[nodiscard]] bool rollBack();
    // Whether a roll-back left files in the aside folder, which must then stay.
    bool keepsAside() const { return m_keepsAside; }
    // Before the data file's save: the SHA-256 (hex) of the data file it writes, which the
    // next start must find to take the replacement for finished.
    [[nodiscard]] std::optional<QString> expectDataFile(const QByteArray &digest) const;
    // Once the data file's save has succeeded, before the aside folder goes: the journal says
    // the replacement is finished, so that a start that finds it (its removal failed) finishes
    // it without asking the data file, which later saves replace. A roll-back that puts every
    // file back notes that it is undone the same way.
    [[nodiscard]] std::optional<QString> noteFinished() { return noteDecision(Way::Finish); }
    // Removes the journal, once the aside folder is gone or kept for good.
    [[nodiscard]] bool forgetJournal() const;
    // Whether a start would carry out the journal as it stands, the aside folder with it: its
    // decision is on the disk and, for a finish, the data file's second name is gone or a name
    // of the very file the journal recorded, not a copy of its bytes.
    [[nodiscard]] bool startSettlesAlone() const;

    // The error of a failed step followed by what the roll-back left: nothing changed, or
    // where the files are that could not be put back.
    [[nodiscard]] QString afterRollBack(const QString &error, bool rolledBack) const;
    // `error` with the words that nothing was changed.
    [[nodiscard]] static QString nothingChanged(const QString &error);

private:
    using Way = ReplacementJournal::Way;

    struct Replaced
    {
        QString target;
        // Where the file it replaced waits; empty when there was none.
        QString aside;
        // The kept data file: what is at its path after a roll-back is noted.
        bool dataFile = false;
    };

    [[nodiscard]] std::optional<QString> inTheWay(const QStringList &relativeNames) const;
    [[nodiscard]] std::optional<QString> writeJournal(const QStringList &relativeNames);
    [[nodiscard]] std::optional<QString> linkDataFile();
    [[nodiscard]] std::optional<QString> makeFoldersFor(const QString &relativeName);
    [[nodiscard]] std::optional<QString> replaceOne(const QString &relativeName);
    // A journal holds one decision at most.
    [[nodiscard]] std::optional<QString> noteDecision(Way way);

    QString m_staging;
    QString m_aside;
    QString m_target;
    std::vector<Replaced> m_replaced;
    QStringList m_madeFolders;
    QString m_dataFile;
    ReplacementJournal m_journal;
    bool m_journalWritten = false;
    bool m_decided = false;
    std::optional<Way> m_noted;
    // The data file's second name where no link could be made: a copy.
    QString m_copiedDataFile;
    bool m_keepsAside = false;
};
