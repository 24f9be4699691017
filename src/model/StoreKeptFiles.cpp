#include "model/Store.h"

#include "platform/Clock.h"
#include "platform/FileLinks.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QObject>

#include <sys/stat.h>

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

QString realFile(const QString &path)
{
    return QFile::decodeName(FileLinks::resolved(QFile::encodeName(path)));
}

// It holds the household's whole inventory, as the data file does.
void makePrivate(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Which data file a partly-read copy was kept of, so that starting again on the same unsaved
// file does not keep another copy of it each time.
const QString keptStampKey = QStringLiteral("DataFileKeptStamp");
const QString keptCopyKey = QStringLiteral("DataFileKeptCopy");

QString stampOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    return QStringLiteral("%1|%2|%3|%4.%5")
        .arg(path)
        .arg(qint64(info.st_ino))
        .arg(qint64(info.st_size))
        .arg(qint64(info.st_mtim.tv_sec))
        .arg(qint64(info.st_mtim.tv_nsec));
}

QString count(int n, const char *one, const char *many)
{
    return n == 1 ? QCoreApplication::translate("Store", one)
                  : QCoreApplication::translate("Store", many).arg(n);
}

// Plain words for what a read did not take over as it stands.
QString describe(const RecordMapper::ReadIssues &issues)
{
    QStringList parts;
    if (issues.leftOut) {
        parts << count(
            issues.leftOut,
            QT_TRANSLATE_NOOP("Store",
                              "one entry of a kind that does not belong there was left out"),
            QT_TRANSLATE_NOOP("Store",
                              "%1 entries of a kind that does not belong there were left out"));
    }
    if (issues.unreadableDates) {
        QString names = issues.unreadableDateNames.join(QStringLiteral(", "));
        if (issues.unreadableDateNames.size() >= RecordMapper::ReadIssues::MaxUnknownNames)
            names += QStringLiteral(", …");
        parts << count(issues.unreadableDates,
                       QT_TRANSLATE_NOOP("Store", "one date could not be read and was left out"),
                       QT_TRANSLATE_NOOP("Store", "%1 dates could not be read and were left out")) +
                     QStringLiteral(" (%1)").arg(names);
    }
    if (issues.changed) {
        parts << count(issues.changed,
                       QT_TRANSLATE_NOOP("Store", "one value was converted to fit its field"),
                       QT_TRANSLATE_NOOP("Store", "%1 values were converted to fit their fields"));
    }
    if (issues.duplicated) {
        parts << count(
            issues.duplicated,
            QT_TRANSLATE_NOOP("Store", "one entry stood twice and only the later one was read"),
            QT_TRANSLATE_NOOP("Store", "%1 entries stood twice and only the later ones were read"));
    }
    if (issues.damagedText) {
        parts << count(
            issues.damagedText,
            QT_TRANSLATE_NOOP("Store", "one text held damaged characters, which were replaced"),
            QT_TRANSLATE_NOOP("Store", "%1 texts held damaged characters, which were replaced"));
    }
    if (issues.damagedNames) {
        parts << count(issues.damagedNames,
                       QT_TRANSLATE_NOOP("Store", "one entry name held damaged characters and "
                                                  "its value was left out"),
                       QT_TRANSLATE_NOOP("Store", "%1 entry names held damaged characters and "
                                                  "their values were left out"));
    }
    if (issues.unknown) {
        QString names = issues.unknownNames.join(QStringLiteral(", "));
        if (issues.unknownNames.size() >= RecordMapper::ReadIssues::MaxUnknownNames)
            names += QStringLiteral(", …");
        parts << count(issues.unknown,
                       QT_TRANSLATE_NOOP("Store", "one entry this version does not know was "
                                                  "left out"),
                       QT_TRANSLATE_NOOP("Store", "%1 entries this version does not know were "
                                                  "left out")) +
                     QStringLiteral(" (%1)").arg(names);
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace

void Store::keepUnreadableDataFile(const QString &path, const QString &readError)
{
    // A link stays where it is; the file it points to is moved aside beside itself, and the
    // next save writes a new one where the link leads.
    const QString real = realFile(path);
    const QString kept = freeNameBeside(real, QStringLiteral("unreadable"));
    if (QFile::rename(real, kept)) {
        makePrivate(kept);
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

void Store::keepPartlyReadDataFile(const QString &path, const RecordMapper::ReadIssues &issues)
{
    const QString real = realFile(path);
    UserDefaults &defaults = UserDefaults::standard();
    const QString stamp = stampOf(real);
    const QString earlier = defaults.stringForKey(keptCopyKey);
    // The very file kept at an earlier start, not saved since: its copy is there already.
    const bool keptBefore = !stamp.isEmpty() && defaults.stringForKey(keptStampKey) == stamp &&
                            QFileInfo(earlier).isFile();
    // A copy, not a move: the data file stays in use, and the next save replaces it by what
    // was read.
    const QString kept = keptBefore ? earlier : freeNameBeside(real, QStringLiteral("partly-read"));
    if (keptBefore || QFile::copy(real, kept)) {
        makePrivate(kept);
        if (!keptBefore) {
            defaults.setObject(keptStampKey, stamp);
            defaults.setObject(keptCopyKey, kept);
        }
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

void Store::refuseIrregularDataFile(const QString &path, const QString &readError)
{
    // Neither read nor moved: what it is and where it leads is the user's business, and
    // saving over it could replace a device or a pipe someone else reads.
    m_dataFileProtected = true;
    const QString line =
        QStringLiteral("The data file was not read (%1); nothing will be saved over it")
            .arg(readError);
    appendOpenLog(line + QLatin1Char('\n'));
    qWarning().noquote() << line;
    setDataFileNotice({QObject::tr("Stowbook's data file %1 is not a regular file, so Stowbook "
                                   "did not read it and started without data. Changes are not "
                                   "saved until it is moved away and Stowbook is restarted.")
                           .arg(QDir::toNativeSeparators(path)),
                       QString()});
}

QString Store::keepPartlyReadBackupData(const QByteArray &data,
                                        const RecordMapper::ReadIssues &issues)
{
    QString kept = freeNameBeside(realFile(dataFilePath()), QStringLiteral("backup-partly-read"));
    QFile file(kept);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                         file.write(data) == data.size() && file.flush();
    file.close();
    if (!written) {
        QFile::remove(kept);
        kept.clear();
        setDataFileNotice({QObject::tr("Stowbook could not read all of the backup's data: %1. "
                                       "It could not keep a copy of that data either; the "
                                       "backup file itself is unchanged.")
                               .arg(describe(issues)),
                           QString()});
        return kept;
    }
    setDataFileNotice({QObject::tr("Stowbook could not read all of the backup's data: %1. The "
                                   "backup's data was kept unchanged as %2.")
                           .arg(describe(issues), QDir::toNativeSeparators(kept)),
                       kept});
    return kept;
}
