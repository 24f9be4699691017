// stowbook-bench-writefailure [ITEMS]: a backup and a restore of the generated household
// (1,000 items with their document files unless told), each run again and again in a process
// of its own with one write, sync, rename or close failing (the first, the last and a spread
// of each kind, with a full disk and with an I/O error). Prints the file calls of one run, the
// failures injected and what each run left; any wrong outcome is listed and ends it with 1.

#include "DataGenerator.h"
#include "GeneratedDocumentFiles.h"
#include "exchange/ArchiveExchange.h"
#include "model/Store.h"
#include "probe/WriteFailureLoop.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void print(const char *what, const WriteFailureLoop::Tally &tally, double seconds)
{
    std::printf("\n%s: calls in one run:", what);
    for (const char *kind : WriteFailureLoop::kinds)
        std::printf(" %s %ld", kind, tally.steps.value(QString::fromLatin1(kind)));
    std::printf("\n  failures injected %d (%.0f s)\n", tally.injected, seconds);
    for (int outcome = 0; outcome < 4; ++outcome)
        std::printf("  %-20s %d\n", WriteFailureLoop::outcomeNames[outcome],
                    tally.outcomes[outcome]);
    for (const QString &line : tally.wrong)
        std::printf("  WRONG: %s\n", qPrintable(line));
}

void changeEveryFile(const QString &folder)
{
    const WriteFailureLoop::Digests files = WriteFailureLoop::folderDigests(folder);
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (it.key() == Store::dataFileName())
            continue;
        QFile file(QDir(folder).filePath(it.key()));
        file.open(QIODevice::WriteOnly);
        file.write("changed since the backup: " + it.key().toUtf8());
    }
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir root;
    const QString documents = QDir(root.path()).filePath(QStringLiteral("Documents"));
    qputenv("STOWBOOK_DOCUMENTS", documents.toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int items = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;

    Store &store = Store::shared();
    store.appData = DataGenerator().generate(items);
    GeneratedDocumentFiles files(1, GeneratedDocumentFiles::Options());
    if (const auto error = files.write(*store.appData))
        qFatal("files failed: %s", qPrintable(*error));
    if (const auto error = store.saveData())
        qFatal("save failed: %s", qPrintable(*error));
    store.finishSaves();
    std::printf("%d items, %lld files in the documents folder\n", items,
                qlonglong(WriteFailureLoop::folderDigests(documents).size()));

    const WriteFailureLoop::Probe probe{QStringLiteral(STOWBOOK_ARCHIVE_PROBE),
                                        QStringLiteral(STOWBOOK_FAILING_IO), documents};
    const QString out = QDir(root.path()).filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    const QString older = QDir(root.path()).filePath(QStringLiteral("older.zip"));
    ArchiveExchange(store).backupToFilePath(older);
    // The new archive holds one file more than the old one.
    {
        QFile added(QDir(documents).filePath(QStringLiteral("added since.txt")));
        added.open(QIODevice::WriteOnly);
        added.write("new");
    }
    QElapsedTimer timer;
    timer.start();
    const auto backup =
        WriteFailureLoop::backupLoop(probe, QDir(out).filePath(QStringLiteral("b.zip")), older);
    print("backup", backup, double(timer.restart()) / 1000);

    const QString archive = QDir(root.path()).filePath(QStringLiteral("restore.zip"));
    ArchiveExchange(store).backupToFilePath(archive);
    changeEveryFile(documents);
    store.appData->customA = QStringLiteral("changed since the backup");
    if (const auto error = store.saveData())
        qFatal("save failed: %s", qPrintable(*error));
    store.finishSaves();
    const QString before = QDir(root.path()).filePath(QStringLiteral("before"));
    WriteFailureLoop::copyFolder(documents, before);
    timer.restart();
    const auto restore = WriteFailureLoop::restoreLoop(probe, archive, before);
    print("restore", restore, double(timer.elapsed()) / 1000);
    return backup.wrong.isEmpty() && restore.wrong.isEmpty() ? 0 : 1;
}
