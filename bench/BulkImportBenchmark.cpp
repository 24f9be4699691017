// The bulk image import of 100 and 1,000 12-megapixel JPEGs (or the counts given as
// arguments): time per image and peak memory of the copy-and-thumbnail pass and the records
// made after it.
#include "BenchPhoto.h"
#include "ProcessMemory.h"
#include "exchange/BulkImportEngine.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "platform/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    QTemporaryDir documents;
    // Never the user's own documents folder.
    qputenv("STOWBOOK_DOCUMENTS", documents.path().toLocal8Bit());
    const QString photo = BenchPhoto::write(folder.path(), QSize(4000, 3000), 1);
    QTextStream out(stdout);
    out << "photo: " << QFileInfo(photo).size() / 1024 << " KiB\n";
    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        counts << qMax(1, atoi(argv[i]));
    if (counts.isEmpty())
        counts = {100, 1000};
    for (const int count : counts) {
        QTemporaryDir images;
        // Hard links: one file's bytes on disk, each still read and copied whole.
        for (int i = 0; i < count; ++i)
            ::link(photo.toLocal8Bit().constData(),
                   images.filePath(QStringLiteral("p%1.jpg").arg(i)).toLocal8Bit().constData());
        QDir(DataFolder::documentsPath()).removeRecursively();
        Store::shared().appData = std::make_shared<StoreRoot>();
        ProcessMemory::resetPeak();
        QElapsedTimer clock;
        clock.start();
        QList<BulkImportItem> rows = BulkImportEngine::scanFolder(images.path());
        // Named after their files: every row makes an item (segment 1 would skip unnamed rows).
        const BulkNaming naming{true, false};
        const auto planned = BulkImportEngine::plan(rows, naming);
        const std::atomic_bool cancel = false;
        const auto prepared = BulkImportEngine::prepare(planned, rows, cancel);
        const auto outcome = BulkImportEngine::commit(Store::shared(), rows, prepared, naming);
        const double ms = clock.nsecsElapsed() / 1e6;
        out << count << " images: " << ms / 1000 << " s wall, " << ms / count
            << " ms per image, peak " << ProcessMemory::peak() / (1024 * 1024) << " MiB, imported "
            << outcome.imported << "\n";
        out.flush();
        QDir(DataFolder::documentsPath()).removeRecursively();
    }
    return 0;
}
