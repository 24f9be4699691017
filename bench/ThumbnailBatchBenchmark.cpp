// Document thumbnails of a batch of camera photos (200 JPEGs of 12 megapixels by default), as a
// drop of many files makes them: the preview decoded at its size, fitted to the thumbnail box
// and written. Beside it, in the same run and over the same files, a bare QImageReader loop
// with setScaledSize, once decoding alone and once also writing each result with QImageWriter.
// The rounds alternate and the median of each pair's ratio is reported. CPU time is the
// process's own (every thread); wall time includes the writes. Goal: at most 1.1 times the
// bare decode loop's CPU.
//
//   stowbook-bench-thumbnails [photos] [rounds]

#include "BenchPhoto.h"
#include "media/DocumentFileHandler.h"
#include "media/DocumentFileScheme.h"
#include "media/ProportionalScaling.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

#include <unistd.h>

namespace {

// A few different pictures, linked under many names: every file is still opened and decoded.
constexpr int kDistinctPhotos = 4;

struct Cost
{
    double cpu = 0;
    double wall = 0;
};

double seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

Cost timed(const std::function<void()> &work)
{
    const double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wall = seconds(CLOCK_MONOTONIC);
    work();
    return {seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu, seconds(CLOCK_MONOTONIC) - wall};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QStringList photos(const QString &folder, int count)
{
    QStringList distinct;
    for (int i = 0; i < kDistinctPhotos; ++i) {
        const QString own = folder + QStringLiteral("/own%1").arg(i);
        QDir().mkpath(own);
        const QString photo = BenchPhoto::write(own, QSize(4000, 3000), unsigned(i + 1));
        if (photo.isEmpty())
            return {};
        distinct << photo;
    }
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0'));
        if (::link(QFile::encodeName(distinct.at(i % kDistinctPhotos)).constData(),
                   QFile::encodeName(path).constData()) != 0)
            return {};
        paths << path;
    }
    return paths;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? qMax(1, atoi(argv[1])) : 200;
    const int rounds = argc > 2 ? qMax(1, atoi(argv[2])) : 3;
    QTemporaryDir folder;
    QTemporaryDir output;
    const QStringList files = photos(folder.path(), count);
    QTextStream out(stdout);
    if (files.isEmpty()) {
        out << "could not write the photos\n";
        return 1;
    }
    out << count << " photos of 4000 x 3000, " << QFileInfo(files.first()).size() / 1024
        << " KiB each\n";
    QImageReader::setAllocationLimit(512);
    const QSize box = DocumentFileHandler::DefaultThumbnailSize.toSize();
    int written = 0;
    const auto nextOutput = [&] {
        return output.filePath(QStringLiteral("%1_t.jpg").arg(++written));
    };

    const auto ours = [&] {
        for (const QString &path : files) {
            const QImage preview = DocumentFileHandler::getThumbnailFromFile2(
                path, DocumentFileHandler::DefaultThumbnailSize, false, FileOrigin::Outside);
            // only the time counts
            (void)ProportionalScaling::writeToFilePath(
                DocumentFileScheme::thumbnailFileImage(preview), nextOutput());
        }
    };
    const auto bareDecode = [&] {
        for (const QString &path : files) {
            QImageReader reader(path);
            reader.setScaledSize(reader.size().scaled(box, Qt::KeepAspectRatio));
            const QImage picture = reader.read();
            if (picture.isNull())
                out << "decode failed\n";
        }
    };
    const auto bareDecodeAndWrite = [&] {
        for (const QString &path : files) {
            QImageReader reader(path);
            reader.setScaledSize(reader.size().scaled(box, Qt::KeepAspectRatio));
            QImageWriter writer(nextOutput(), "jpeg");
            writer.setQuality(50);
            writer.write(reader.read());
        }
    };

    // One pass of each first: the files in the page cache, the plugins loaded.
    ours();
    bareDecode();
    bareDecodeAndWrite();

    std::vector<double> cpuOverDecode, cpuOverWrite, wallOverWrite, oursCpu, decodeCpu, writeCpu,
        oursWall, writeWall;
    for (int round = 0; round < rounds; ++round) {
        const Cost a = timed(ours);
        const Cost b = timed(bareDecode);
        const Cost c = timed(bareDecodeAndWrite);
        oursCpu.push_back(a.cpu);
        decodeCpu.push_back(b.cpu);
        writeCpu.push_back(c.cpu);
        oursWall.push_back(a.wall);
        writeWall.push_back(c.wall);
        cpuOverDecode.push_back(a.cpu / b.cpu);
        cpuOverWrite.push_back(a.cpu / c.cpu);
        wallOverWrite.push_back(a.wall / c.wall);
    }
    out << "medians of " << rounds << " rounds of " << count << " thumbnails\n";
    out << "  thumbnails (ours)            cpu " << median(oursCpu) << " s, wall "
        << median(oursWall) << " s\n";
    out << "  QImageReader scaled decode   cpu " << median(decodeCpu) << " s\n";
    out << "  the same, written            cpu " << median(writeCpu) << " s, wall "
        << median(writeWall) << " s\n";
    out << "  cpu ours / bare decode       " << median(cpuOverDecode) << " (goal <= 1.1)\n";
    out << "  cpu ours / decode and write  " << median(cpuOverWrite) << "\n";
    out << "  wall ours / decode and write " << median(wallOverWrite) << "\n";
    return 0;
}
