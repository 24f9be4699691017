/*
 * Checks the round trip of a store through a JSON file and a dialog that reports its answer as a
 * notification. The export tests work on a real file and on the process-wide UserDefaults. The
 * dialog tests click a button and read what an observer of the default NotificationCenter
 * recorded; no event loop runs, so posting and hiding the window must both be done when click()
 * returns.
 */
#include "exchange/ModelExport.h"
#include "StowbookVersion.h"
#include "exchange/CloudMoveDialog.h"
#include "model/ImportModel.h"
#include "model/RecordMapper.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

TEST(ModelExport, WritesARecordTheReaderGivesBackUnchanged)
{
    QTemporaryDir dir;
    auto model = std::make_shared<StoreRoot>();
    auto item = std::make_shared<InventoryItem>();
    item->ID = QStringLiteral("A");
    // Accents, guillemets and Chinese characters show that the text survives encoding and
    // decoding.
    item->Name = QStringLiteral("Küchenstuhl «Ébène» 椅子");
    model->items = {item};
    ModelExport exporter;
    exporter.setArchive(model);
    const QString path = dir.filePath(QStringLiteral("model.json"));
    exporter.flushToDisk(path);

    QString error;
    const auto read = ImportModel().open(path, error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(read->version, QStringLiteral(STOWBOOK_VERSION));
    EXPECT_EQ(listOrEmpty(read->items).value(0)->Name, item->Name);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains('\n'));
}

TEST(ModelExport, SuggestsThePathOfTheLastBackupOnly)
{
    UserDefaults &defaults = UserDefaults::standard();
    // The defaults are shared, so the key is cleared first, to get the null answer, and again at
    // the end, to leave no path behind.
    defaults.removeObjectForKey(QStringLiteral("exportPath"));
    EXPECT_TRUE(ModelExport().getSuggestedPath().isNull());
    defaults.setObject(QStringLiteral("exportPath"), QStringLiteral("/backups/b.zip"));
    EXPECT_EQ(ModelExport().getSuggestedPath(), QStringLiteral("/backups/b.zip"));
    defaults.removeObjectForKey(QStringLiteral("exportPath"));
}

TEST(CloudMoveDialog, PostsOneOnlyWhenTheCheckBoxIsOn)
{
    const std::pair<Qt::CheckState, int> cases[] = {
        {Qt::Unchecked, 0}, {Qt::PartiallyChecked, 0}, {Qt::Checked, 1}};
    for (const auto &[state, expected] : cases) {
        QObject owner;
        // Kept optional to tell "nothing posted" from a posted 0, and declared inside the loop so
        // that no case sees the number of the one before.
        std::optional<int> posted;
        NotificationCenter::defaultCenter().addObserver(
            &owner, NotificationName("StoreSwitchConfirmed"),
            [&](const Notification &n) { posted = *n.object<std::shared_ptr<int>>(); });
        QWidget window;
        auto *dialog = new CloudMoveDialog(&window);
        window.show();
        dialog->migrateDataCheckBox()->setTristate(true);
        dialog->migrateDataCheckBox()->setCheckState(state);
        dialog->okButton()->click();
        EXPECT_EQ(posted, expected);
        EXPECT_TRUE(dialog->actionConfirmed());
        EXPECT_FALSE(window.isVisible());
    }
}

// Cancel hides the window just as OK does; only the missing notification and actionConfirmed()
// tell the two apart.
TEST(CloudMoveDialog, CancelPostsNothing)
{
    QObject owner;
    bool posted = false;
    NotificationCenter::defaultCenter().addObserver(&owner,
                                                    NotificationName("StoreSwitchConfirmed"),
                                                    [&](const Notification &) { posted = true; });
    QWidget window;
    auto *dialog = new CloudMoveDialog(&window);
    window.show();
    dialog->cancelButton()->click();
    EXPECT_FALSE(posted);
    EXPECT_FALSE(dialog->actionConfirmed());
    EXPECT_FALSE(window.isVisible());
}
