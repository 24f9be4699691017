/*
 * Checks the zip reader and writer against real files in a temporary folder. Archives made by the
 * shared helpers are read back through ZipReader, or opened with minizip's own unz calls where the
 * header fields themselves matter. A ZipFailure thrown on the way is turned into text by
 * failureOf() and compared with the expected message, while ZipWriter::addFile() hands its error
 * back as an optional value. The tests make an entry current with first() or next() before they
 * read it.
 */
#include "ArchiveTestSupport.h"
#include "exchange/ZipFailure.h"
#include "exchange/ZipReader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <unzip.h>

using namespace ArchiveTest;

namespace {

// Kept in a vector, not a map, so that archive order and repeated names survive the reading.
struct ReadEntry
{
    QString name;
    QByteArray bytes;
};

// A ZipFailure from opening, stepping or reading is not caught here; it passes to the caller,
// which lets failureOf() wrap the whole walk.
std::vector<ReadEntry> readArchive(const QString &path)
{
    std::vector<ReadEntry> entries;
    ZipReader reader(path);
    for (bool more = reader.first(); more; more = reader.next()) {
        // Fresh for each entry, and appended to because the sink may be handed the data in several
        // pieces.
        QByteArray bytes;
        // the sink never stops it
        (void)reader.read([&](const char *data, qint64 size) {
            bytes.append(data, size);
            return true;
        });
        entries.push_back({reader.current().name, bytes});
    }
    return entries;
}

// An empty result means that no ZipFailure was thrown. Exceptions of other types are not caught
// and fail the test.
QString failureOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const ZipFailure &failure) {
        return failure.text();
    }
    return QString();
}

class ZipLayer : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ZipLayer, EntriesComeBackInOrderWithTheirOwnBytesEvenWhenNamesRepeat)
{
    const QByteArray large = photoBytes(1, 3 << 20); // larger than one read chunk
    // The two entries named same.jpg differ in their bytes, so a reader that found data by name
    // instead of position would give one of them twice.
    const Entries entries = {{QStringLiteral("appdata.json"), QByteArray("{}")},
                             {QStringLiteral("Übersicht é.jpg"), QByteArray("first")},
                             {QStringLiteral("same.jpg"), QByteArray("one")},
                             {QStringLiteral("same.jpg"), QByteArray("two, longer")},
                             {QStringLiteral("empty"), QByteArray()},
                             {QStringLiteral("large.bin"), large}};
    writeArchive(path("a.zip"), entries);
    const std::vector<ReadEntry> read = readArchive(path("a.zip"));
    // Must stop the test on a mismatch, as the loop below indexes both lists by the same number.
    ASSERT_EQ(read.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(read[i].name, entries[i].first);
        EXPECT_EQ(read[i].bytes, entries[i].second) << i;
    }
}

TEST_F(ZipLayer, EntriesAreDeflatedAtLevelNineWithUtf8NamesAndLocalTime)
{
    writeArchive(path("a.zip"), {{QStringLiteral("naïve.txt"), QByteArray(5000, 'x')}});
    unzFile zip = unzOpen64(QFile::encodeName(path("a.zip")).constData());
    ASSERT_NE(zip, nullptr);
    ASSERT_EQ(unzGoToFirstFile(zip), UNZ_OK);
    unz_file_info64 info{};
    char name[64] = {};
    ASSERT_EQ(unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0),
              UNZ_OK);
    EXPECT_EQ(info.compression_method, uLong(Z_DEFLATED));
    // Bits 1 and 2 of the flags tell the deflate option: 0x2, bit 1 alone, stands for maximum
    // compression.
    EXPECT_EQ(info.flag & 0x6, 0x2u) << "maximum compression";
    EXPECT_TRUE(info.flag & 0x800) << "UTF-8 name";
    EXPECT_EQ(QString::fromUtf8(name), QStringLiteral("naïve.txt"));
    EXPECT_LT(info.compressed_size, 100u);
    const QDateTime time = entryTime();
    EXPECT_EQ(info.tmu_date.tm_year, uInt(time.date().year()));
    // tm_mon counts months from 0 and QDate from 1, so May is 4 here and 5 there.
    EXPECT_EQ(info.tmu_date.tm_mon, uInt(time.date().month() - 1));
    EXPECT_EQ(info.tmu_date.tm_mday, uInt(time.date().day()));
    EXPECT_EQ(info.tmu_date.tm_hour, uInt(time.time().hour()));
    EXPECT_EQ(info.tmu_date.tm_min, uInt(time.time().minute()));
    // Zip's DOS time keeps seconds in steps of two, so this holds only while entryTime() has an
    // even second.
    EXPECT_EQ(info.tmu_date.tm_sec, uInt(time.time().second()));
    unzClose(zip);
}

TEST_F(ZipLayer, WhatDeflateCannotShrinkIsStoredAndEveryEntryIsTheOwnersAlone)
{
    const QByteArray photo = photoBytes(3, 70000);
    writeArchive(path("a.zip"), {{QStringLiteral("text.txt"), QByteArray(5000, 'x')},
                                 {QStringLiteral("photo.jpg"), photo},
                                 {QStringLiteral("empty"), QByteArray()},
                                 {QStringLiteral("more.txt"), QByteArray(7000, 'y')}});
    unzFile zip = unzOpen64(QFile::encodeName(path("a.zip")).constData());
    ASSERT_NE(zip, nullptr);
    // In archive order; 0 is the stored method, expected for the photo and for the empty entry.
    const uLong methods[] = {Z_DEFLATED, 0, 0, Z_DEFLATED};
    int index = 0;
    // An error ends this loop just as the end of the list does; the count checked after it tells
    // the two apart.
    for (int result = unzGoToFirstFile(zip); result == UNZ_OK; result = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        ASSERT_EQ(unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0), UNZ_OK);
        ASSERT_LT(index, 4);
        EXPECT_EQ(info.compression_method, methods[index]) << index;
        // The upper 16 bits hold the Unix mode: 0100600 is a regular file that its owner alone may
        // read and write.
        EXPECT_EQ(info.external_fa >> 16, 0100600u) << index;
        EXPECT_LE(info.compressed_size, info.uncompressed_size + 0) << index;
        ++index;
    }
    EXPECT_EQ(index, 4);
    unzClose(zip);
    // One compression state serves every entry: each still reads back whole.
    ZipReader reader(path("a.zip"));
    ASSERT_TRUE(reader.first());
    EXPECT_EQ(reader.readAll(1 << 20), QByteArray(5000, 'x'));
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.readAll(1 << 20), photo);
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.readAll(1 << 20), QByteArray());
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.readAll(1 << 20), QByteArray(7000, 'y'));
}

TEST_F(ZipLayer, AnEntryShorterOrLongerThanItsHeaderClaimsIsAnError)
{
    const QByteArray bytes = photoBytes(2, 10000);
    struct Case
    {
        const char *label;
        // The size written in the header, whatever the data holds: one byte too many, one too few,
        // or 5 GiB. The cast comes before the shift because 5 << 30 does not fit an int.
        quint64 claimed;
    } cases[] = {{"short", quint64(bytes.size()) + 1},
                 {"long", quint64(bytes.size()) - 1},
                 {"huge", quint64(5) << 30}};
    for (const Case &c : cases) {
        writeForgedArchive(path("f.zip"), {}, QStringLiteral("x.jpg"), bytes, c.claimed);
        EXPECT_EQ(failureOf([&] { readArchive(path("f.zip")); }),
                  QStringLiteral("The archive is damaged: the file 'x.jpg' in it cannot be read."))
            << c.label;
    }
}

TEST_F(ZipLayer, ReadAllRefusesWhatIsOverItsLimitBeforeReading)
{
    // The entry holds two bytes but claims 3 GiB, so the refusal at a 2 GiB limit can come only
    // from the claimed size. Its message also differs from the one for a damaged entry.
    writeForgedArchive(path("f.zip"), {}, QStringLiteral("appdata.json"), "{}", quint64(3) << 30);
    ZipReader reader(path("f.zip"));
    ASSERT_TRUE(reader.first());
    EXPECT_EQ(reader.current().size, quint64(3) << 30);
    EXPECT_EQ(failureOf([&] { reader.readAll(quint64(2) << 30); }),
              QStringLiteral("'appdata.json' in the zipfile is larger than Stowbook can read"));

    writeArchive(path("b.zip"), {{QStringLiteral("b"), QByteArray(100, 'b')}});
    ZipReader small(path("b.zip"));
    ASSERT_TRUE(small.first());
    // The limit is inclusive: 100 bytes pass at 100 and are refused at 99.
    EXPECT_EQ(small.readAll(100), QByteArray(100, 'b'));
    EXPECT_FALSE(failureOf([&] { small.readAll(99); }).isEmpty());
}

TEST_F(ZipLayer, WhatIsNoArchiveCannotBeOpened)
{
    writeArchive(path("whole.zip"), {{QStringLiteral("a"), photoBytes(3)}});
    QFile whole(path("whole.zip"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const std::pair<const char *, QByteArray> cases[] = {
        {"text.zip", "this is no zip file"},
        {"empty.zip", QByteArray()},
        {"truncated.zip", bytes.left(bytes.size() / 2)},
    };
    for (const auto &[name, content] : cases) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Writes out what QFile still buffers, before ZipReader opens the same path.
        file.close();
        const QString archive = path(name);
        EXPECT_EQ(failureOf([&] { ZipReader reader(archive); }),
                  QStringLiteral("'%1' is not a backup archive, or it is damaged.").arg(archive));
    }
    // A missing file gets the system's reason, not the message for a damaged archive.
    EXPECT_EQ(failureOf([&] { ZipReader reader(path("missing.zip")); }),
              QStringLiteral("Can't open '%1': %2")
                  .arg(path("missing.zip"), QString::fromLocal8Bit(std::strerror(ENOENT))));
}

TEST_F(ZipLayer, AnUnfinishedArchiveNeverReplacesTheFileAtItsPath)
{
    QFile old(path("backup.zip"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the earlier backup");
    old.close();
    QDir(m_dir.path()).mkdir(QStringLiteral("folder"));
    {
        // A source that cannot be read is told, and the writer abandoned without close().
        ZipWriter writer(path("backup.zip"));
        // The source is the very file at the writer's target path. Adding it works only if the
        // writer has left that file in place.
        EXPECT_EQ(writer.addFile(QStringLiteral("a"), path("backup.zip"), entryTime()),
                  std::nullopt);
        EXPECT_NE(writer.addFile(QStringLiteral("folder"), path("folder"), entryTime()),
                  std::nullopt);
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the earlier backup"));
    // Hidden files are listed too, so a temporary file left under a dot name would show. The
    // writer's block has ended by now, so its destructor has run.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("backup.zip")});
}

TEST_F(ZipLayer, AFolderThatCannotBeWrittenGivesTheOpenFailure)
{
    const QString target = path("no/such/folder/a.zip");
    // The constructor itself throws, before any entry is added, and the parent folders are not
    // created.
    EXPECT_EQ(failureOf([&] { ZipWriter writer(target); }),
              QStringLiteral("Can't open '%1': %2")
                  .arg(target, QString::fromLocal8Bit(std::strerror(ENOENT))));
}
