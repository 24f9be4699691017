/*
 * Measures peak resident memory by running one JSON read or write in a child copy of the running
 * executable. The parent side starts the child and waits; the child samples memory around the
 * chosen operation and prints two byte counts on standard output, which the parent parses. Errors
 * go to standard error, so they can't mix with the figures.
 */
#include "MemoryProbe.h"

#include "ProcessMemory.h"
#include "model/RecordMapper.h"
#include "model/StoreRoot.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>

#include <cstdio>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file gives the same empty array as an empty one; QJsonDocument turns that into
    // a null document, so the qjson cases end as failures.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

const QStringList &MemoryProbe::operations()
{
    // Each string must match a branch in run(), which exits with 2 on an unknown name.
    static const QStringList names{
        QStringLiteral("read_bytes/mapper"), QStringLiteral("read_bytes/qjson"),
        QStringLiteral("read_file/mapper"),  QStringLiteral("read_file/qjson"),
        QStringLiteral("write/mapper"),      QStringLiteral("write/qjson"),
    };
    return names;
}

int MemoryProbe::run(const QString &operation, const QString &path)
{
    const qint64 start = ProcessMemory::resident();
    qint64 before = -1;
    bool peakReset = false;
    // Called after a case's setup, so that whatever the setup still holds counts in the baseline
    // and not in the operation's figure.
    const auto beginOperation = [&] {
        before = ProcessMemory::resident();
        peakReset = ProcessMemory::resetPeak();
    };

    bool ok = false;
    if (operation == QLatin1String("read_bytes/mapper")) {
        const QByteArray bytes = readFile(path);
        beginOperation();
        ok = RecordMapper::fromJson<StoreRoot>(bytes) != nullptr;
    } else if (operation == QLatin1String("read_bytes/qjson")) {
        const QByteArray bytes = readFile(path);
        beginOperation();
        ok = !QJsonDocument::fromJson(bytes).isNull();
    } else if (operation == QLatin1String("read_file/mapper")) {
        beginOperation();
        ok = RecordMapper::fromFile<StoreRoot>(path) != nullptr;
    } else if (operation == QLatin1String("read_file/qjson")) {
        beginOperation();
        ok = !QJsonDocument::fromJson(readFile(path)).isNull();
    } else if (operation == QLatin1String("write/mapper")) {
        const auto model = RecordMapper::fromFile<StoreRoot>(path);
        beginOperation();
        // A model that failed to load short-circuits to a failure instead of being dereferenced.
        ok = model && !RecordMapper::toJson(*model).isEmpty();
    } else if (operation == QLatin1String("write/qjson")) {
        const QJsonDocument document = QJsonDocument::fromJson(readFile(path));
        beginOperation();
        ok = !document.isNull() && !document.toJson(QJsonDocument::Compact).isEmpty();
    } else {
        std::fprintf(stderr, "unknown operation %s\n", qPrintable(operation));
        return 2;
    }
    if (!ok) {
        std::fprintf(stderr, "%s failed on %s\n", qPrintable(operation), qPrintable(path));
        return 1;
    }

    // The high-water mark still holds the peak after the results have been freed.
    const qint64 peak = ProcessMemory::peak();
    const qint64 total = start < 0 || peak < 0 ? -1 : peak - start;
    // Without a reset the peak could stem from the setup, so only this figure becomes -1. With
    // start 20 MB, before 50 MB and peak 80 MB, total is 60 MB and this is 30 MB.
    const qint64 during = !peakReset || before < 0 || peak < 0 ? -1 : peak - before;
    std::printf("%lld %lld\n", static_cast<long long>(total), static_cast<long long>(during));
    return 0;
}

std::optional<MemoryProbe::Figures> MemoryProbe::measure(const QString &operation,
                                                         const QString &path, QString *error)
{
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(Flag), operation, path});
    // The wait has no time limit. The exit status is checked before the code, which means nothing
    // after a crash.
    if (!probe.waitForFinished(-1) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("memory probe for %1 failed: %2")
                         .arg(operation, probe.errorString());
        return std::nullopt;
    }
    // simplified() drops the trailing newline, so "60 30\n" splits into exactly two fields.
    const QList<QByteArray> fields = probe.readAllStandardOutput().simplified().split(' ');
    if (fields.size() != 2) {
        if (error)
            *error = QStringLiteral("memory probe for %1 printed no figures").arg(operation);
        return std::nullopt;
    }
    return Figures{fields[0].toLongLong(), fields[1].toLongLong()};
}
