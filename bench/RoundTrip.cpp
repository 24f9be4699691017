// stowbook-roundtrip IN OUT: reads a data file through the record mapper, writes it back to
// OUT and prints how long each half took.

#include "model/RecordMapper.h"
#include "model/StoreRoot.h"

#include <QElapsedTimer>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN OUT\n", argc > 0 ? argv[0] : "stowbook-roundtrip");
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);

    QElapsedTimer timer;
    timer.start();
    QString error;
    QStringList log;
    const auto model = RecordMapper::fromFile<StoreRoot>(in, &error, &log);
    const qint64 readNs = timer.nsecsElapsed();
    if (!model) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(in), qPrintable(error));
        return 1;
    }
    for (const QString &line : std::as_const(log))
        std::fprintf(stderr, "%s: %s\n", qPrintable(in), qPrintable(line));

    timer.restart();
    const QByteArray bytes = RecordMapper::toJson(*model);
    QSaveFile file(out);
    // Written beside OUT and moved over it at the end, so a failed write leaves OUT as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(out), qPrintable(file.errorString()));
        return 1;
    }
    const qint64 writeNs = timer.nsecsElapsed();

    std::printf("read:  %10.1f ms\nwrite: %10.1f ms\n", double(readNs) / 1e6,
                double(writeNs) / 1e6);
    return 0;
}
