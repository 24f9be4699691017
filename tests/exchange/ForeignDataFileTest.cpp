// A restore or a merge into a folder whose data file is no longer the one this copy read
// (another household's was put there) moves nothing in and leaves every file as it is.
#include "ArchiveTestSupport.h"
#include "exchange/ArchiveExchange.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace ArchiveTest;

namespace {

class ForeignDataFile : public StoreFixture
{
protected:
    QTemporaryDir m_out;
};

} // namespace

TEST_F(ForeignDataFile, ARestoreOrAMergeIntoAnotherHouseholdsFolderChangesNothingThere)
{
    const struct
    {
        const char *name;
        bool merge;
    } cases[] = {{"restore", false}, {"merge", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fillHousehold(store());
        ASSERT_EQ(store().saveData(), std::nullopt);
        const QString archive = m_out.filePath(QStringLiteral("backup.zip"));
        ASSERT_EQ(ArchiveExchange(store()).backupToFilePath(archive), QString());
        // Another household's data file, put in place by hand while the program runs.
        ASSERT_TRUE(QFile::remove(store().dataFilePath()));
        writeByName(store().dataFilePath(), R"({"a_cat": [{"ID": "O", "name": "Theirs"}]})");
        for (const QString &name : folderContents(documentsPath()).keys()) {
            if (name != Store::dataFileName()) {
                ASSERT_TRUE(QFile::remove(inDocuments(name)));
            }
        }
        const QMap<QString, QByteArray> before = folderContents(documentsPath());

        ArchiveExchange exchange(store());
        const std::optional<QString> refused =
            c.merge ? exchange.importFromFilePath(archive) : exchange.restoreFromFilePath(archive);
        ASSERT_TRUE(refused.has_value());
        EXPECT_TRUE(refused->contains(QStringLiteral("is not the one Stowbook read")))
            << refused->toStdString();
        EXPECT_EQ(folderContents(documentsPath()), before);
        // A fresh read makes the file the one read again, for the next case.
        store().getApplicationData();
    }
}

// A restore or a merge ends with a save of its own: the saves after it find that file.
TEST_F(ForeignDataFile, ARestoreOrAMergeLeavesTheNextSavesFree)
{
    for (const bool merge : {false, true}) {
        SCOPED_TRACE(merge ? "merge" : "restore");
        fillHousehold(store());
        ASSERT_EQ(store().saveData(), std::nullopt);
        const QString archive = m_out.filePath(QStringLiteral("backup2.zip"));
        QFile::remove(archive);
        ASSERT_EQ(ArchiveExchange(store()).backupToFilePath(archive), QString());
        ArchiveExchange exchange(store());
        const std::optional<QString> error =
            merge ? exchange.importFromFilePath(archive) : exchange.restoreFromFilePath(archive);
        ASSERT_EQ(error, std::nullopt);
        store().appData->customA = QStringLiteral("after");
        EXPECT_EQ(store().saveData(), std::nullopt);
        EXPECT_EQ(store().saveData(), std::nullopt);
    }
}
