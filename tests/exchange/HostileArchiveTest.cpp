#include "ArchiveTestSupport.h"
#include "exchange/ArchiveExchange.h"
#include "exchange/BackupArchive.h"
#include "exchange/ZipFailure.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

using namespace ArchiveTest;

namespace {

struct HostileCase
{
    const char *label;
    // Writes the archive at the path.
    std::function<void(const QString &path)> make;
    // The expected error text; the archive path stands for %1.
    QString expected;
};

QByteArray validData()
{
    KSP_Model model;
    model.customA = QStringLiteral("from the archive");
    return jsonOf(model);
}

std::vector<HostileCase> hostileCases()
{
    const auto withName = [](const QString &name) {
        return [name](const QString &path) {
            writeArchive(path, {{QStringLiteral("A.jpg"), photoBytes(7)},
                                {QStringLiteral("appdata.json"), validData()},
                                {name, QByteArray("payload")}});
        };
    };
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
        {"folder part", withName(QStringLiteral("temp/A.jpg")),
         refused.arg(QStringLiteral("temp/A.jpg"))},
        {"only dots", withName(QStringLiteral("..")), refused.arg(QStringLiteral(".."))},
        {"4 GB data entry",
         [](const QString &path) {
             writeForgedArchive(path, {{QStringLiteral("A.jpg"), photoBytes(7)}},
                                QStringLiteral("appdata.json"), validData(), quint64(4) << 30);
         },
         QStringLiteral("'appdata.json' in the zipfile is larger than Stowbook can read")},
        {"short photo entry",
         [](const QString &path) {
             writeForgedArchive(path, {{QStringLiteral("appdata.json"), validData()}},
                                QStringLiteral("A.jpg"), photoBytes(7), 3001);
         },
         QStringLiteral("Error reading 'A.jpg' in the zipfile")},
        {"truncated archive",
         [](const QString &path) {
             writeArchive(path, {{QStringLiteral("appdata.json"), validData()},
                                 {QStringLiteral("A.jpg"), photoBytes(7, 20000)}});
             QFile file(path);
             file.open(QIODevice::ReadWrite);
             file.resize(file.size() - 30);
         },
         QStringLiteral("Can't open '%1'")},
        {"no zip file",
         [](const QString &path) {
             QFile file(path);
             file.open(QIODevice::WriteOnly);
             file.write(validData());
         },
         QStringLiteral("Can't open '%1'")},
        {"no data entry",
         [](const QString &path) {
             writeArchive(path, {{QStringLiteral("A.jpg"), photoBytes(7)}});
         },
         QStringLiteral("Unable to restore selected file!")},
        {"corrupt data entry",
         [](const QString &path) {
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
        writeFile(inDocuments(QStringLiteral("A.jpg")), "the user's own A.jpg");
        writeFile(inDocuments(DataFolder::lockFileName()), "4242");
        ASSERT_FALSE(store().saveData());
    }

    // The error text, returned or raised.
    static std::optional<QString> outcome(const std::function<std::optional<QString>()> &run)
    {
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
            ASSERT_TRUE(error.has_value()) << c.label << (merge ? " (merge)" : " (restore)");
            EXPECT_FALSE(error->isEmpty()) << c.label;
            if (!c.expected.isEmpty()) {
                EXPECT_EQ(*error, c.expected.contains(QStringLiteral("%1")) ? c.expected.arg(path)
                                                                            : c.expected)
                    << c.label;
            }
            expectEverythingUntouched(c.label, records, files);
        }
    }
}
