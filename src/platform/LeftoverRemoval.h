#pragma once

#include "platform/RecoveryGate.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <thread>

struct StartReport;

// What the start handed over (DataFolder::removalPrefix() folders): the list of files the
// program made for records an ended copy never saved, each removed when the data file does
// not name it and it is still what was listed; then the folder, with the folders an ended
// restore or merge left, moved there whole. On a thread of its own once the window shows, so
// that thousands of such files do not hold the window back. Live it where the folder's
// instance lock lives, and end it first.
class LeftoverRemoval
{
public:
    // `folders`: names directly in `documentsFolder`, which is opened here: each is reached
    // from it alone. Make it at the start, before the data file is read and the program makes
    // anything: what each list is then is the only list it settles, and what the data file
    // then names stays, also once the load moved an unreadable one aside.
    LeftoverRemoval(const QString &documentsFolder, const QString &dataFile,
                    QList<QByteArray> folders);
    // Waits for the thread: a quit right after the start leaves no half-settled list to the
    // next one (a kill does, which that start takes up again).
    ~LeftoverRemoval();
    LeftoverRemoval(const LeftoverRemoval &) = delete;
    LeftoverRemoval &operator=(const LeftoverRemoval &) = delete;

    // Once; what it did goes to the log.
    void start();
    // The same here and now, to the end; returns the log lines.
    QStringList runNow();

    // Moves each folder among `names` (directly in `documentsFolder`; a link is no folder) by
    // one rename into one new removal folder, which is emptied once the window shows: a folder
    // of a household's every document goes in one step, beside it, without a copy. Returns
    // that folder's name, empty when nothing moved; what did not move stays in `names`. Not
    // synced: a power cut may undo a move, which leaves the folder where a start finds it.
    static QByteArray handOver(const QString &documentsFolder, QList<QByteArray> &names,
                               StartReport &report);

    // Blocks until no removal of this process runs: for what walks the documents folder or
    // puts files into it under names it did not make (a backup, a restore, a merge).
    static void waitUntilDone();

private:
    QStringList removeAll();

    int m_documents = -1;
    QString m_documentsPath;
    // Made with the data file as it was.
    std::optional<RecoveryGate> m_gate;
    QList<QByteArray> m_folders;
    // What each folder's list was when this was made; nothing when it held none.
    QList<std::optional<FileIdentity>> m_lists;
    std::thread m_thread;
};
