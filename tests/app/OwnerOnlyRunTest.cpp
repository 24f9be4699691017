// What a run makes under a user's umask of 022, from the mask main() sets first on: the lock,
// the settings, the data file and its kept copy, a document copied in from a file others may
// read, a report, its saved copy, the CSV and JSON exports, a reminder and a backup, the
// backup's entries included. Every file is its owner's only, every folder too.
#include "exchange/BackupArchive.h"
#include "exchange/CSVItemExport.h"
#include "exchange/ModelExport.h"
#include "model/DocumentFiles.h"
#include "platform/DataFolder.h"
#include "platform/InstanceLock.h"
#include "platform/OwnerOnlyFiles.h"
#include "platform/UserDefaults.h"
#include "platform/gui/DBusNotifier.h"
#include "reports/ReportHelpers.h"
#include "reports/ReportPdfWriter.h"
#include "reports/pages/PhotoReport.h"
#include "support/StoreFixture.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

mode_t modeOf(const QString &path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

// Every file and folder under `root` whose mode lets anyone but the owner in, one a line.
std::string openToOthers(const QString &root)
{
    QStringList open;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const mode_t mode = modeOf(path);
        const mode_t expected = S_ISDIR(mode) ? 0700 : 0600;
        if (!S_ISLNK(mode) && (mode & 0777) != expected)
            open.append(QStringLiteral("%1 %2").arg(path).arg(mode & 0777, 0, 8));
    }
    return open.join(QLatin1Char('\n')).toStdString();
}

class UmaskGuard
{
public:
    explicit UmaskGuard(mode_t mask) : m_before(::umask(mask)) {}
    ~UmaskGuard() { ::umask(m_before); }
    UmaskGuard(const UmaskGuard &) = delete;
    UmaskGuard &operator=(const UmaskGuard &) = delete;

private:
    mode_t m_before;
};

} // namespace

class OwnerOnlyRunTest : public StoreFixture
{
};

TEST_F(OwnerOnlyRunTest, WhatARunMakesIsItsOwnersOnlyUnderAnOpenUmask)
{
    const UmaskGuard userMask(022);
    QTemporaryDir outside; // the user's own folder: what is saved there is the program's
    const QString photo = outside.filePath(QStringLiteral("photo.jpg"));
    QImage(20, 10, QImage::Format_RGB32).save(photo);
    ASSERT_EQ(::chmod(QFile::encodeName(photo).constData(), 0644), 0);
    const QString saved = outside.filePath(QStringLiteral("saved"));
    ASSERT_TRUE(QDir().mkpath(saved));
    ASSERT_EQ(::chmod(QFile::encodeName(saved).constData(), 0755), 0);

    OwnerOnlyFiles::apply();
    const QString documents = DataFolder::documentsPath();
    InstanceLock lock(documents);
    ASSERT_EQ(lock.acquire({}), InstanceLock::Outcome::Acquired);
    UserDefaults::standard().setObject(QStringLiteral("LastReportFolder"), saved);
    ASSERT_EQ(UserDefaults::standard().synchronize(), std::nullopt);

    // A data file that cannot be read is kept aside; the saves that follow make a new one.
    writeFile(Store::dataFilePath(), "{ not json");
    ::chmod(QFile::encodeName(Store::dataFilePath()).constData(), 0644);
    store().getApplicationData();
    ASSERT_FALSE(store().keptUnreadableDataFile().isEmpty());
    const auto item = store().insertNewItem(QStringLiteral("Chair"), QString());
    const QString copied = QDir(documents).filePath(QStringLiteral("F0001.jpg"));
    ASSERT_EQ(DocumentFiles::copyIn(photo, copied, DocumentFiles::Accept::FilesOnly), std::nullopt);
    auto document =
        store().insertNewInventoryDocument(QStringLiteral("Photo"), QString(), copied, {}, {});
    document->itemID = item->ID;
    ASSERT_EQ(store().saveData(), std::nullopt);

    ReportRequest request = sampleRequest();
    request.kind = ReportKind::PhotoList;
    request.options = PhotoOptions{};
    const PhotoReport report(request, store());
    ASSERT_EQ(ReportPdfWriter::write(report, QDir(DataFolder::reportsPath()).filePath("r.pdf"),
                                     QStringLiteral("Photos")),
              std::nullopt);
    ASSERT_EQ(ReportPdfWriter::write(report, QDir(saved).filePath("Photos.pdf"),
                                     QStringLiteral("Photos")),
              std::nullopt);
    ASSERT_EQ(CSVItemExport::exportToCSV(store(), QDir(saved).filePath("items.csv")), std::nullopt);
    ModelExport json;
    json.setArchive(store().appData);
    json.flushToDisk(QDir(saved).filePath(QStringLiteral("items.json")));
    {
        DBusNotifier reminders(DBusNotifier::queuePathFor(documents),
                               QDBusConnection(QStringLiteral("none")));
        reminders.scheduleNotification({QStringLiteral("R1"),
                                        QStringLiteral("Warranty"),
                                        {},
                                        {},
                                        QDateTime::currentDateTime().addDays(3),
                                        0,
                                        false,
                                        0,
                                        {},
                                        {}});
    }
    QStringList log;
    const QString backup = QDir(saved).filePath(QStringLiteral("backup.zip"));
    EXPECT_EQ(BackupArchive::write(backup, readFile(Store::dataFilePath()), documents, log),
              QString());

    const QStringList expected = {QFileInfo(Store::dataFilePath()).fileName(),
                                  DataFolder::lockFileName(), QStringLiteral("F0001.jpg")};
    for (const QString &name : expected)
        EXPECT_TRUE(QFileInfo::exists(QDir(documents).filePath(name))) << name.toStdString();
    for (const QString &name : QStringList{"Photos.pdf", "items.csv", "items.json", "backup.zip"})
        EXPECT_TRUE(QFileInfo::exists(QDir(saved).filePath(name))) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(DBusNotifier::queuePathFor(documents)));
    EXPECT_TRUE(QFileInfo::exists(UserDefaults::standard().fileName()));

    for (const QString &root : {documents, QFileInfo(UserDefaults::standard().fileName()).path(),
                                QFileInfo(DBusNotifier::queuePathFor(documents)).path(), saved}) {
        EXPECT_EQ(openToOthers(root), "") << root.toStdString();
    }
    // The user's own files keep their modes.
    EXPECT_EQ(modeOf(photo) & 0777, 0644u);
    EXPECT_EQ(modeOf(saved) & 0777, 0755u);

    // Unpacked, the backup's entries are the owner's only too.
    if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        QTemporaryDir unpacked;
        QProcess unzip;
        {
            const OwnerOnlyFiles::ForChildProcess child;
            unzip.start(QStringLiteral("unzip"), {"-q", backup, "-d", unpacked.path()});
        }
        ASSERT_TRUE(unzip.waitForFinished(30000));
        ASSERT_EQ(unzip.exitCode(), 0);
        EXPECT_EQ(openToOthers(unpacked.path()), "");
    }
}
