// stowbook-generate N OUT [SEED]: writes a realistic data file of N items, the same bytes for
// the same N and seed.

#include "DataGenerator.h"
#include "model/RecordMapper.h"

#include <QSaveFile>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s N OUT [SEED]\n", argc > 0 ? argv[0] : "stowbook-generate");
        return 2;
    }
    bool countOk = false;
    const int items = QString::fromLocal8Bit(argv[1]).toInt(&countOk);
    bool seedOk = true;
    const quint64 seed = argc == 4 ? QString::fromLocal8Bit(argv[3]).toULongLong(&seedOk, 0)
                                   : DataGenerator::DefaultSeed;
    if (!countOk || items < 0 || !seedOk) {
        std::fprintf(stderr, "N must be a whole number of items and SEED a number\n");
        return 2;
    }

    const QByteArray bytes = RecordMapper::toJson(*DataGenerator(seed).generate(items));
    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(file.errorString()));
        return 1;
    }
    std::printf("%d items, %lld bytes\n", items, static_cast<long long>(bytes.size()));
    return 0;
}
