#pragma once

#include <QString>
#include <QTemporaryDir>

// What a benchmark of screens sets up before its application: the time zone pinned as the
// application pins it, the offscreen platform unless another is named, and settings and
// documents in a scratch folder of its own (never the user's), removed at the end. Child
// processes started from the benchmark inherit all of it.
class BenchScratch
{
public:
    // Make it first thing in main(), before the application and any thread.
    BenchScratch();
    // Writes the settings before the folder goes, so that their write at exit finds nothing
    // left to write and makes no folder again.
    ~BenchScratch();

    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};
