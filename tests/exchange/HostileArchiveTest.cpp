/*
 * Builds zip archives that must be turned down, with bad entry names, forged sizes, cut or
 * encrypted bytes, or more data than the disk holds, and runs each through both restore and merge.
 * The fixture fills and saves a household, and a test then takes the records and the folder's
 * files as a snapshot before it builds an archive. After each attempt the same snapshot is
 * compared again, so a run that changes anything also shows in the runs after it. Archives lie
 * outside the documents folder and so stay out of the comparison.
 */
#include "ArchiveTestSupport.h"
#include "exchange/ArchiveExchange.h"
#include "exchange/BackupArchive.h"
#include "exchange/ZipFailure.h"
#include "platform/LocaleProvider.h"

#include <gtest/gtest.h>

#include <QStorageInfo>
#include <QTemporaryDir>

#include <functional>

using namespace ArchiveTest;

namespace {

struct HostileCase
{
    // Goes into the failure messages, as one loop runs all the cases.
    const char *label;
    // Writes the archive at the path.
    std::function<void(const QString &path)> make;
    // The expected error text; the archive path stands for %1.
    QString expected;
};

// A small data file that reads well. Its customA text marks records that came from an archive, so
// they would show in the comparison of records if a refused archive got that far.
QByteArray validData()
{
    StoreRoot model;
    model.customA = QStringLiteral("from the archive");
    return jsonOf(model);
}

// An archive whose every entry is encrypted with a password, as other zip tools write them.
void writeEncryptedArchive(const QString &path, const Entries &entries)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto &[name, bytes] : entries) {
        // The password scheme of minizip needs the checksum of the plain bytes when the entry is
        // opened, before any are written, so it is worked out first.
        const uLong crc =
            crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size()));
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip3_64(zip, name.toUtf8().constData(), &info, nullptr, 0,
                                          nullptr, 0, nullptr, Z_DEFLATED, 9, 0, -MAX_WBITS, 8,
                                          Z_DEFAULT_STRATEGY, "secret", crc, 1),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Closing writes the zip's directory of entries; without it the file would count as damaged,
    // not as encrypted.
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

std::vector<HostileCase> hostileCases()
{
    // The name is captured by value because the returned function runs after this one has ended.
    // The bad entry is listed after two good ones, so a reader that wrote files as it went would
    // have replaced A.jpg before meeting it.
    const auto withName = [](const QString &name) {
        return [name](const QString &path) {
            writeArchive(path, {{QStringLiteral("A.jpg"), photoBytes(7)},
                                {QStringLiteral("appdata.json"), validData()},
                                {name, QByteArray("payload")}});
        };
    };
    // The entry's name is filled in here, so these texts reach the test without a %1. Those that
    // keep their %1 get the archive's path there.
    const QString refused = QStringLiteral(
        "The file holds an entry named '%1', which is not a plain file name, so nothing was "
        "taken from it.");
    return {
        {"parent folder", withName(QStringLiteral("../escaped.jpg")),
         refused.arg(QStringLiteral("../escaped.jpg"))},
        {"absolute name", withName(QStringLiteral("/tmp/escaped.jpg")),
         refused.arg(QStringLiteral("/tmp/escaped.jpg"))},
        {"backslashes", withName(QStringLiteral("..\\escaped.jpg")),
         refused.arg(QStringLiteral("..\\escaped.jpg"))},
        {"parent folder inside", withName(QStringLiteral("photos/../../escaped.jpg")),
         refused.arg(QStringLiteral("photos/../../escaped.jpg"))},
        {"empty part", withName(QStringLiteral("photos//A.jpg")),
         refused.arg(QStringLiteral("photos//A.jpg"))},
        {"folder entry", withName(QStringLiteral("photos/")),
         refused.arg(QStringLiteral("photos/"))},
        {"only dots", withName(QStringLiteral("..")), refused.arg(QStringLiteral(".."))},
        {"4 GB data entry",
         [](const QString &path) {
             // The size passed is 4 * 2^30 = 4,294,967,296, beside a few real bytes. The shift is
             // done in 64 bits because a 32-bit int cannot hold the result.
             writeForgedArchive(path, {{QStringLiteral("A.jpg"), photoBytes(7)}},
                                QStringLiteral("appdata.json"), validData(), quint64(4) << 30);
         },
         QStringLiteral("'appdata.json' in the zipfile is larger than Stowbook can read")},
        {"short photo entry",
         [](const QString &path) {
             // The data entry is good and only the photo is not, which catches a restore that
             // takes over the records before the photos are known to be readable.
             writeForgedArchive(path, {{QStringLiteral("appdata.json"), validData()}},
                                QStringLiteral("A.jpg"), photoBytes(7), 3001);
         },
         QStringLiteral("The archive is damaged: the file 'A.jpg' in it cannot be read.")},
        {"truncated archive",
         [](const QString &path) {
             writeArchive(path, {{QStringLiteral("appdata.json"), validData()},
                                 {QStringLiteral("A.jpg"), photoBytes(7, 20000)}});
             QFile file(path);
             file.open(QIODevice::ReadWrite);
             // A zip without a comment ends in a 22-byte record that leads to its directory.
             // Cutting 30 bytes removes that record and the last 8 bytes before it.
             file.resize(file.size() - 30);
         },
         QStringLiteral("'%1' is not a backup archive, or it is damaged.")},
        {"no zip file",
         [](const QString &path) {
             QFile file(path);
             file.open(QIODevice::WriteOnly);
             file.write(validData());
         },
         QStringLiteral("'%1' is not a backup archive, or it is damaged.")},
        {"encrypted archive",
         [](const QString &path) {
             writeEncryptedArchive(path, {{QStringLiteral("appdata.json"), validData()},
                                          {QStringLiteral("A.jpg"), photoBytes(7)}});
         },
         QStringLiteral("'%1' is protected by a password. Stowbook can only read archives "
                        "without a password.")},
        {"no data entry",
         [](const QString &path) {
             writeArchive(path, {{QStringLiteral("A.jpg"), photoBytes(7)}});
         },
         QStringLiteral("Unable to restore selected file!")},
        {"corrupt data entry",
         [](const QString &path) {
             // The zip itself is sound here; it is the JSON inside, cut after 40 bytes, that
             // cannot be read.
             writeArchive(path, {{QStringLiteral("appdata.json"), validData().left(40)},
                                 {QStringLiteral("A.jpg"), photoBytes(7)}});
         },
         QString()},
    };
}

class HostileArchive : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        fillHousehold(store());
        // Has the name of a photo in the archives but other bytes, so overwriting it shows.
        writeFile(inDocuments(QStringLiteral("A.jpg")), "the user's own A.jpg");
        writeFile(inDocuments(DataFolder::lockFileName()), "4242");
        // saveData returns an error text or nothing, so false means it worked. Saving comes last
        // so that the snapshot includes a data file.
        ASSERT_FALSE(store().saveData());
    }

    // The error text, returned or raised.
    static std::optional<QString> outcome(const std::function<std::optional<QString>()> &run)
    {
        // Brings both ways of failing to one form: nothing means success. An exception of another
        // type passes through and fails the test.
        try {
            return run();
        } catch (const ZipFailure &failure) {
            return failure.text();
        }
    }

    void expectEverythingUntouched(const char *label, const QByteArray &records,
                                   const QMap<QString, QByteArray> &files)
    {
        EXPECT_EQ(jsonOf(model()), records) << label;
        EXPECT_EQ(folderContents(documentsPath()), files) << label;
        // The folder comparison cannot see files written outside it, so the two places are checked
        // by path. "photos/../../escaped.jpg" would land in the same place as "../escaped.jpg",
        // beside the documents folder.
        EXPECT_FALSE(QFile::exists(inDocuments(QStringLiteral("../escaped.jpg")))) << label;
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/escaped.jpg"))) << label;
    }

    QTemporaryDir m_out;
};

} // namespace

TEST_F(HostileArchive, EachEndsInAnErrorWithTheDataAndEveryDocumentUntouched)
{
    const QByteArray records = jsonOf(model());
    const QMap<QString, QByteArray> files = folderContents(documentsPath());
    for (const HostileCase &c : hostileCases()) {
        const QString path = m_out.filePath(QStringLiteral("hostile.zip"));
        QFile::remove(path);
        c.make(path);
        for (const bool merge : {false, true}) {
            ArchiveExchange exchange(store());
            const std::optional<QString> error = outcome([&] {
                return merge ? exchange.importFromFilePath(path)
                             : exchange.restoreFromFilePath(path);
            });
            // Must end the test when there is no error, since the lines below dereference it.
            ASSERT_TRUE(error.has_value()) << c.label << (merge ? " (merge)" : " (restore)");
            EXPECT_FALSE(error->isEmpty()) << c.label;
            // A case without an expected text only has to give some error that is not empty.
            if (!c.expected.isEmpty()) {
                EXPECT_EQ(*error, c.expected.contains(QStringLiteral("%1")) ? c.expected.arg(path)
                                                                            : c.expected)
                    << c.label;
            }
            expectEverythingUntouched(c.label, records, files);
        }
    }
}

TEST_F(HostileArchive, FilesThatDoNotFitOnTheDiskAreRefusedBeforeAnyIsWritten)
{
    const QByteArray records = jsonOf(model());
    const QMap<QString, QByteArray> files = folderContents(documentsPath());
    const QString path = m_out.filePath(QStringLiteral("huge.zip"));
    // 2,000 entries that claim nearly 4 GB each: more than the disks this runs on have free.
    writeArchive(path, {{QStringLiteral("appdata.json"), validData()}});
    constexpr int Entries = 2000;
    // This is 4,294,967,040, just below 0xFFFFFFFF, which in a zip header means that the size is
    // kept in a zip64 field instead.
    constexpr quint64 EachClaims = 0xFFFFFF00u;
    // The product is 64-bit because EachClaims is: 2000 * 4,294,967,040 = 8,589,934,080,000 bytes.
    const quint64 claimed = Entries * EachClaims;
    // With that much room the refusal would not come. An unknown amount, reported as -1, becomes
    // the largest quint64 and skips the test too.
    if (quint64(QStorageInfo(documentsPath()).bytesAvailable()) >= claimed)
        GTEST_SKIP() << "this disk has more room than the archive claims";
    // Adds to the archive written above, which keeps its appdata.json.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_ADDINZIP);
    ASSERT_NE(zip, nullptr);
    const QByteArray deflated = "\x03\x00"; // an empty raw deflate stream
    for (int i = 0; i < Entries; ++i) {
        zip_fileinfo info{};
        const QByteArray name = QStringLiteral("F%1.jpg").arg(i, 4, 10, QLatin1Char('0')).toUtf8();
        // The 1 before the last argument selects raw mode: minizip stores the bytes as given and
        // leaves size and checksum to the closing call.
        ASSERT_EQ(zipOpenNewFileInZip2_64(zip, name.constData(), &info, nullptr, 0, nullptr, 0,
                                          nullptr, Z_DEFLATED, 9, 1, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, deflated.constData(), unsigned(deflated.size())),
                  ZIP_OK);
        // Here the false size is recorded, so the archive stays small while its directory claims
        // terabytes.
        ASSERT_EQ(zipCloseFileInZipRaw64(zip, EachClaims, 0), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    // About 7.81 TB in units of 1024. The data entry is not counted in, but is too small to change
    // two decimals.
    const QString needed = LocaleProvider::current().locale().formattedDataSize(
        qint64(claimed), 2, QLocale::DataSizeTraditionalFormat);
    for (const bool merge : {false, true}) {
        ArchiveExchange exchange(store());
        const std::optional<QString> error =
            merge ? exchange.importFromFilePath(path) : exchange.restoreFromFilePath(path);
        ASSERT_TRUE(error.has_value());
        // Only the start is compared, as the free space named after it varies from run to run.
        EXPECT_TRUE(error->startsWith(
            QStringLiteral("There is not enough free space on the disk: the files of the archive "
                           "need %1, but only ")
                .arg(needed)))
            << error->toStdString();
        expectEverythingUntouched(merge ? "merge" : "restore", records, files);
    }
}
