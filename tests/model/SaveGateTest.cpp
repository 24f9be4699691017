// The save-time check lets a save replace only the file this copy read or put at the path, by
// device, size and modification time: a copy of it with a new inode (what a FUSE mount shows
// once the kernel forgot the file) is taken, another file is refused and left as it is. A save
// that did not write leaves memory holding changes no save reached, with its error kept.
#include "model/ForkedSave.h"
#include "support/FailingIoChild.h"
#include "support/StoreFixture.h"

#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <utility>

namespace {

class SaveGateTest : public StoreFixture
{
protected:
    // The data file as it is now, read back by the store, so that its identity is noted.
    static void saveAndRead()
    {
        ASSERT_EQ(store().saveData(), std::nullopt);
        store().getApplicationData();
        ASSERT_FALSE(store().hasUnsavedChanges());
    }
    static void run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForFinished(10000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    }
};

} // namespace

TEST_F(SaveGateTest, ACopyOfTheFileReadIsTakenAnotherFileIsRefusedAndLeft)
{
    const struct
    {
        const char *name;
        // Makes the file that takes the data file's place, beside it.
        std::function<void(const QString &from, const QString &to)> make;
        bool taken;
    } cases[] = {
        {"a copy with the same size and time",
         [](const QString &from, const QString &to) {
             run(QStringLiteral("cp"), {QStringLiteral("--preserve=timestamps"), from, to});
         },
         true},
        {"another size",
         [](const QString &from, const QString &to) { writeFile(to, readFile(from) + ' '); },
         false},
        {"another time",
         [](const QString &from, const QString &to) {
             run(QStringLiteral("cp"), {from, to});
             run(QStringLiteral("touch"), {QStringLiteral("-d"), QStringLiteral("2001-02-03"), to});
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A start on a folder without a data file.
        QFile::remove(Store::dataFilePath());
        store().getApplicationData();
        store().insertNewItem(QStringLiteral("Lamp"), QString());
        saveAndRead();
        const QString path = Store::dataFilePath();
        const QString beside = path + QStringLiteral(".other");
        c.make(path, beside);
        const auto inode = [](const QString &file) {
            struct stat status
            {
            };
            return ::stat(QFile::encodeName(file).constData(), &status) == 0 ? status.st_ino
                                                                              : ino_t(0);
        };
        ASSERT_NE(inode(beside), inode(path));
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(beside, path));
        const QByteArray placed = readFile(path);

        store().insertNewItem(QStringLiteral("Chair"), QString());
        const std::optional<QString> error = store().saveData();
        if (c.taken) {
            EXPECT_EQ(error, std::nullopt);
            EXPECT_TRUE(readFile(path).contains("Chair"));
            EXPECT_FALSE(store().hasUnsavedChanges());
            continue;
        }
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->contains(QStringLiteral("is not the one Stowbook read")))
            << error->toStdString();
        EXPECT_TRUE(error->contains(QDir::toNativeSeparators(path)));
        EXPECT_EQ(readFile(path), placed);
        // In memory only, with what the save said.
        EXPECT_TRUE(store().hasUnsavedChanges());
        EXPECT_EQ(store().lastSaveError(), *error);
        // The background save refuses the same way.
        std::optional<QString> background = QStringLiteral("(no answer)");
        store().saveInBackground([&](const std::optional<QString> &e) { background = e; });
        store().finishSaves();
        EXPECT_EQ(background, error);
        EXPECT_EQ(readFile(path), placed);
    }
}

// A forked save's child killed alone right after its rename, before the folder's sync (the
// OOM killer picks the largest process): its file is at the path, the save is told as failed
// after its rename, not as a file written in part, and the next save is taken.
TEST_F(SaveGateTest, AForkedSaveKilledAfterItsRenameIsToldTrulyAndTheNextIsTaken)
{
    if (!ForkedSave::available())
        GTEST_SKIP() << "saves do not fork in this build";
    if (FailingIoChild::runsInChild())
        return;
    // Past what is written in place: a child writes it.
    const QString description(64 * 1024, QLatin1Char('d'));
    for (qint64 added = 0; added <= Store::InPlaceSaveBytes; added += description.size())
        store().insertNewItem(QStringLiteral("Large"), description);
    saveAndRead();

    store().insertNewItem(QStringLiteral("Lamp"), QString());
    qputenv("FAILING_IO_KILL", "child");
    FailingIoChild::fail("rename", "1", EIO);
    std::optional<QString> error = QStringLiteral("(no answer)");
    store().saveInBackground([&](const std::optional<QString> &e) { error = e; });
    store().finishSaves();
    FailingIoControl::disarm();
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(QStringLiteral("is in place, but the save ended")))
        << error->toStdString();
    EXPECT_TRUE(readFile(Store::dataFilePath()).contains("Lamp"));
    EXPECT_TRUE(store().hasUnsavedChanges());

    for (const char *name : {"Chair", "Desk"}) {
        store().insertNewItem(QLatin1String(name), QString());
        error = QStringLiteral("(no answer)");
        store().saveInBackground([&](const std::optional<QString> &e) { error = e; });
        store().finishSaves();
        EXPECT_EQ(error, std::nullopt) << name;
        EXPECT_TRUE(readFile(Store::dataFilePath()).contains(name));
    }
    EXPECT_FALSE(store().hasUnsavedChanges());
}
