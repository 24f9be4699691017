#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <thread>

// Removes the start's removal folders (DataFolder::removalPrefix()) with all they hold, on a
// thread of its own once the window shows: the start only renamed into them what it found to
// remove, which costs a fraction of removing it. Nothing else writes into such a folder, and
// every other walk of the documents folder leaves working folders alone, so no other work
// waits for this one. Live it where the folder's instance lock lives, and end it first.
class LeftoverRemoval
{
public:
    // `folders`: names directly in `documentsFolder`. The folder is opened here, and each of
    // them is reached from it alone.
    LeftoverRemoval(const QString &documentsFolder, QList<QByteArray> folders);
    // Waits for the thread: a quit right after the start leaves no half-removed folder to the
    // next one (a kill does, which that start removes).
    ~LeftoverRemoval();
    LeftoverRemoval(const LeftoverRemoval &) = delete;
    LeftoverRemoval &operator=(const LeftoverRemoval &) = delete;

    bool isEmpty() const { return m_folders.isEmpty(); }
    // Once; what it did goes to the log.
    void start();
    // The same here and now, to the end; returns the log lines.
    QStringList runNow();

private:
    QStringList removeAll();

    int m_documents = -1;
    QString m_documentsPath;
    QList<QByteArray> m_folders;
    std::thread m_thread;
};
