#pragma once

#include "exchange/ZipWriter.h"
#include "model/RecordMapper.h"
#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/FileNameBytes.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <zip.h>
#include <zlib.h>

#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Archives, document folders and records for the exchange tests.
namespace ArchiveTest {

using Entries = std::vector<std::pair<QString, QByteArray>>;

inline QDateTime entryTime()
{
    return QDateTime(QDate(2024, 3, 9), QTime(14, 5, 6));
}

// An archive written by our own writer, entries in the given order.
inline void writeArchive(const QString &path, const Entries &entries)
{
    ZipWriter writer(path);
    for (const auto &[name, bytes] : entries) {
        writer.startEntry(name, entryTime());
        writer.write(bytes);
        writer.finishEntry();
    }
    writer.close();
}

// An entry whose header claims `claimedSize` bytes while it holds `bytes`: the deflated
// stream is written raw and the sizes of the header are forged. Our writer refuses to keep an
// archive that does not read back, so the forged entry is added by minizip alone.
inline void writeForgedArchive(const QString &path, const Entries &honest, const QString &name,
                               const QByteArray &bytes, quint64 claimedSize)
{
    if (!honest.empty())
        writeArchive(path, honest);
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(),
                            honest.empty() ? APPEND_STATUS_CREATE : APPEND_STATUS_ADDINZIP);
    ASSERT_NE(zip, nullptr);
    // A raw deflate stream of the bytes, as an entry holds it.
    z_stream stream{};
    ASSERT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray deflated(int(deflateBound(&stream, uLong(bytes.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(deflated.data());
    stream.avail_out = uInt(deflated.size());
    ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    deflated.resize(int(stream.total_out));
    deflateEnd(&stream);
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size()));

    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip2_64(zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0,
                                      nullptr, Z_DEFLATED, 9, 1, 1),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, deflated.constData(), unsigned(deflated.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZipRaw64(zip, claimedSize, crc), ZIP_OK);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

inline QString documentsPath()
{
    return DataFolder::documentsPath();
}

inline QString inDocuments(const QString &name)
{
    return QDir(documentsPath()).filePath(name);
}

// Writes `bytes` to the file at `path`, whose name may be bytes that are not UTF-8.
inline void writeByName(const QString &path, const QByteArray &bytes)
{
    QFile file;
    const int descriptor =
        ::open(FileNameBytes::encode(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(descriptor, 0) << FileNameBytes::readable(path).toStdString();
    ASSERT_TRUE(file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every file under `folder` by its relative path (names as FileNameBytes gives them, so that
// one Qt would not list is seen too), with its bytes.
inline QMap<QString, QByteArray> folderContents(const QString &folder)
{
    QMap<QString, QByteArray> contents;
    (void)FileNameBytes::walk(
        folder,
        [&contents](const QString &path, const QString &relative, unsigned) {
            // Links to files count, as the file manager shows them.
            struct stat target
            {
            };
            if (::stat(FileNameBytes::encode(path).constData(), &target) == 0 &&
                S_ISREG(target.st_mode)) {
                QFile file;
                const int descriptor =
                    ::open(FileNameBytes::encode(path).constData(), O_RDONLY | O_CLOEXEC);
                if (descriptor >= 0 &&
                    file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
                    contents.insert(relative, file.readAll());
            }
            return true;
        },
        [](const QString &, int) {});
    return contents;
}

// Bytes that stand for a photo: not compressible, different for each seed.
inline QByteArray photoBytes(int seed, int size = 3000)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = quint32(seed) * 2654435761u + 1;
    for (char &c : bytes) {
        state = state * 1664525u + 1013904223u;
        c = char(state >> 24);
    }
    return bytes;
}

inline QByteArray jsonOf(const StoreRoot &model)
{
    return RecordMapper::toJson(model);
}

// The files the documents of `model` name that are not there.
inline QStringList missingNamedFiles(const StoreRoot &model)
{
    QStringList missing;
    for (const auto *documents : {&model.documents, &model.locationDocuments}) {
        for (const auto &document : listOrEmpty(*documents)) {
            for (const StoredText *file : {&document->path, &document->thumbnail}) {
                if (!file->isEmpty() && !QFileInfo::exists(file->toString()))
                    missing << file->toString();
            }
        }
    }
    return missing;
}

// A document of `ownerID` with its file and thumbnail in the documents folder.
inline std::shared_ptr<ItemDocument> addDocument(Store &store, const QString &ownerID,
                                                 bool ofLocation, int seed)
{
    const QString id = Store::GetUUID();
    const QString path = inDocuments(id + QStringLiteral(".jpg"));
    const QString thumbnail = inDocuments(id + QStringLiteral("_t.jpg"));
    const auto document =
        ofLocation ? store.insertNewLocationDocument(QStringLiteral("plan"), QString(), path,
                                                     thumbnail, entryTime())
                   : store.insertNewInventoryDocument(QStringLiteral("receipt"), QString(), path,
                                                      thumbnail, entryTime());
    document->ID = id;
    document->itemID = ownerID;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(photoBytes(seed));
    QFile thumb(thumbnail);
    thumb.open(QIODevice::WriteOnly);
    thumb.write(photoBytes(seed + 1000, 500));
    return document;
}

// A small household with one record of every kind the exchange moves, and their files.
inline void fillHousehold(Store &store)
{
    auto tag = store.insertNewTag(QStringLiteral("Antik"), QString(), QStringLiteral("RED"));
    store.insertNewRoom(QStringLiteral("Küche"), QStringLiteral("ground floor"));
    store.insertNewCollection(QStringLiteral("Stamps"), QString());
    store.insertNewContact(QStringLiteral("Ana"), QStringLiteral("heir"));
    store.insertNewPackingList(QStringLiteral("Move"), QString());
    auto location =
        store.insertNewLocation(QStringLiteral("Home"), QString(), QStringLiteral("1 Road"));
    addDocument(store, location->ID, true, 1);
    store.insertNewInsurance(location->ID)->company = QStringLiteral("Home policy");
    store.insertNewClaim(location->ID);
    for (int i = 0; i < 2; ++i) {
        auto item = store.insertNewItem(QStringLiteral("Chair %1").arg(i), QString());
        item->tags = QStringList{tag->ID};
        item->locationID = location->ID;
        item->purchasePrice = 120.5 + i;
        addDocument(store, item->ID, false, 10 + i);
        store.insertNewInsurance(item->ID);
        store.insertNewClaim(item->ID);
        store.insertNewEvent(QStringLiteral("Service"), QString(), entryTime(), item->ID);
    }
    auto log = store.insertNewMonthlyValues();
    log->year = 2024;
    log->month = 2;
    store.reorderMonthlyValues();
}

} // namespace ArchiveTest
