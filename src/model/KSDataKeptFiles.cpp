#include "model/KSData.h"

#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QObject>

namespace {

// A name beside `path` that is free: "<path>.<kind>-yyyyMMdd-HHmmss", numbered when taken.
QString freeNameBeside(const QString &path, const QString &kind)
{
    const QString stamp = Clock::current().now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = QStringLiteral("%1.%2-%3").arg(path, kind, stamp);
    for (int n = 2; QFile::exists(name); ++n)
        name = QStringLiteral("%1.%2-%3-%4").arg(path, kind, stamp).arg(n);
    return name;
}

QString count(int n, const char *one, const char *many)
{
    return n == 1 ? QCoreApplication::translate("KSData", one)
                  : QCoreApplication::translate("KSData", many).arg(n);
}

// Plain words for what a read did not take over as it stands.
QString describe(const RecordMapper::ReadIssues &issues)
{
    QStringList parts;
    if (issues.leftOut) {
        parts << count(
            issues.leftOut,
            QT_TRANSLATE_NOOP("KSData",
                              "one entry of a kind that does not belong there was left out"),
            QT_TRANSLATE_NOOP("KSData",
                              "%1 entries of a kind that does not belong there were left out"));
    }
    if (issues.changed) {
        parts << count(issues.changed,
                       QT_TRANSLATE_NOOP("KSData", "one value was converted to fit its field"),
                       QT_TRANSLATE_NOOP("KSData", "%1 values were converted to fit their fields"));
    }
    if (issues.duplicated) {
        parts << count(
            issues.duplicated,
            QT_TRANSLATE_NOOP("KSData", "one entry stood twice and only the later one was read"),
            QT_TRANSLATE_NOOP("KSData",
                              "%1 entries stood twice and only the later ones were read"));
    }
    if (issues.damagedText) {
        parts << count(
            issues.damagedText,
            QT_TRANSLATE_NOOP("KSData", "one text held damaged characters, which were replaced"),
            QT_TRANSLATE_NOOP("KSData", "%1 texts held damaged characters, which were replaced"));
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace

void KSData::keepUnreadableDataFile(const QString &path, const QString &readError)
{
    const QString kept = freeNameBeside(path, QStringLiteral("unreadable"));
    if (QFile::rename(path, kept)) {
        m_keptUnreadableFile = kept;
        appendOpenLog(
            QStringLiteral("The data file could not be read; it was kept as %1\n").arg(kept));
        setDataFileNotice({QObject::tr("Stowbook could not read its data file and started "
                                       "without data. The original file was kept as %1.")
                               .arg(QDir::toNativeSeparators(kept)),
                           kept});
    } else {
        m_dataFileProtected = true;
        const QString line = QStringLiteral("The data file could not be read (%1) nor moved "
                                            "aside; nothing will be saved over it")
                                 .arg(readError);
        appendOpenLog(line + QLatin1Char('\n'));
        qWarning().noquote() << line;
        setDataFileNotice({QObject::tr("Stowbook could not read its data file %1 and could not "
                                       "move it aside. Changes are not saved until the file is "
                                       "moved away and Stowbook is restarted.")
                               .arg(QDir::toNativeSeparators(path)),
                           QString()});
    }
}

void KSData::keepPartlyReadDataFile(const QString &path, const RecordMapper::ReadIssues &issues)
{
    // A copy, not a move: the data file stays in use, and the next save replaces it by what
    // was read.
    const QString kept = freeNameBeside(path, QStringLiteral("partly-read"));
    if (QFile::copy(path, kept)) {
        m_keptPartlyReadFile = kept;
        appendOpenLog(QStringLiteral("The data file was read in part; its original was kept "
                                     "as %1\n")
                          .arg(kept));
        setDataFileNotice({QObject::tr("Stowbook could not read all of its data file: %1. The "
                                       "original file was kept unchanged as %2; the next save "
                                       "writes only what was read.")
                               .arg(describe(issues), QDir::toNativeSeparators(kept)),
                           kept});
    } else {
        m_dataFileProtected = true;
        QFile::remove(kept);
        const QString line = QStringLiteral("The data file was read in part and no copy of it "
                                            "could be kept; nothing will be saved over it");
        appendOpenLog(line + QLatin1Char('\n'));
        qWarning().noquote() << line;
        setDataFileNotice({QObject::tr("Stowbook could not read all of its data file %1: %2. "
                                       "It could not keep a copy of the original either, so "
                                       "changes are not saved until the file is copied "
                                       "elsewhere and Stowbook is restarted.")
                               .arg(QDir::toNativeSeparators(path), describe(issues)),
                           QString()});
    }
}
