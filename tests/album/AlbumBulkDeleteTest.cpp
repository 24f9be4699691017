#include "album/AlbumGridModel.h"
#include "album/AlbumGridView.h"
#include "album/AlbumScreen.h"
#include "album/AlbumTile.h"
#include "model/Store.h"
#include "platform/gui/ProgressOverlay.h"
#include "records/DocumentRecords.h"
#include "support/SavedDocumentsFolder.h"
#include "widgets/DeleteDocumentDialog.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "AlbumFixture.h"

namespace {

// A household saved to its data file with its document files, loaded afresh by each run; what
// the album's delete of many documents leaves is compared with what deleting them one at a
// time leaves.
class AlbumBulkDelete : public AlbumFixture
{
protected:
    // Kept as standard texts, which a failure prints readably.
    struct Outcome
    {
        std::string dataFile;
        std::map<std::string, std::string> files;
        std::string references;
    };
    // A change of the store made while the deletion is under way, before the store takes it.
    using Change = std::function<void()>;

    void SetUp() override
    {
        AlbumFixture::SetUp();
        buildHousehold();
        ASSERT_FALSE(store().saveData(false));
        m_dataFile = readFile(Store::dataFilePath());
        m_files = SavedDocumentsFolder::files();
        m_references = references();
    }

    void buildHousehold()
    {
        const QStringList names = {"Lamp", "Desk", "Chair", "Clock", "Vase"};
        for (const QString &name : names) {
            auto item = addItem(name);
            for (int d = 0; d < 3; ++d)
                addFiledDocument(QStringLiteral("%1-%2").arg(name).arg(d), item);
            const auto &documents = *model().documents;
            item->PrimaryDocumentID = documents.at(documents.size() - 3)->ID;
            item->InvoiceDocumentID = documents.at(documents.size() - 2)->ID;
        }
        // A second item with the chair's identifier names the chair's first document: only the
        // first item with an identifier is its documents' owner.
        auto twin = addItem("Twin");
        twin->ID = QStringLiteral("I-Chair");
        twin->PrimaryDocumentID = QStringLiteral("D-Chair-0");
        // The desk's invoice is a document of the lamp's: the lamp's deletes leave it.
        item("I-Desk")->InvoiceDocumentID = QStringLiteral("D-Lamp-1");
        // A copy of a record goes with it; a file that a staying document names stays.
        ensureList(model().documents)
            .append(std::make_shared<ItemDocument>(*document("D-Clock-1")));
        document("D-Vase-2")->path = document("D-Desk-0")->path;
    }

    void addFiledDocument(const QString &name, const std::shared_ptr<InventoryItem> &owner)
    {
        auto document = std::make_shared<ItemDocument>();
        document->ID = QStringLiteral("D-") + name;
        document->name = name;
        document->itemID = owner->ID;
        document->path = SavedDocumentsFolder::addFile(name + QStringLiteral(".jpg"));
        document->thumbnail = SavedDocumentsFolder::addFile(name + QStringLiteral("_t.jpg"));
        ensureList(model().documents).append(document);
    }

    static std::shared_ptr<InventoryItem> item(const QString &ID)
    {
        return store().getInventoryFromID(ID);
    }
    static std::shared_ptr<ItemDocument> document(const QString &ID)
    {
        return store().getDocumentfromID(ID);
    }

    // Each item's identifier with its primary and invoice documents, a line each.
    static std::string references()
    {
        QString references;
        for (const auto &each : std::as_const(*model().items))
            references +=
                each->ID + ' ' + each->PrimaryDocumentID + ' ' + each->InvoiceDocumentID + '\n';
        return references.toStdString();
    }

    Outcome outcome() const
    {
        Outcome outcome{readFile(Store::dataFilePath()).toStdString(), {}, references()};
        const QMap<QString, QByteArray> files = SavedDocumentsFolder::files();
        for (auto file = files.cbegin(); file != files.cend(); ++file)
            outcome.files.emplace(file.key().toStdString(), file.value().toStdString());
        return outcome;
    }

    // Each document deleted as the documents tab deletes one, after `change`.
    Outcome oneAtATime(const QStringList &IDs, const Change &change)
    {
        SavedDocumentsFolder::restore(m_files, m_dataFile);
        QList<std::shared_ptr<ItemDocument>> documents;
        for (const QString &ID : IDs)
            documents.append(document(ID));
        change();
        for (const auto &each : std::as_const(documents))
            DocumentRecords::deleteItemDocument(item(each->itemID).get(), each);
        EXPECT_FALSE(store().saveData(false));
        return outcome();
    }

    // The documents' tiles selected and deleted in the album; `change` comes after the click,
    // while the window is covered.
    Outcome throughTheAlbum(const QStringList &IDs, const Change &change)
    {
        SavedDocumentsFolder::restore(m_files, m_dataFile);
        // An album of its own: the one before may still have a reload to come.
        AlbumScreen album;
        album.resize(800, 500);
        album.show();
        AlbumGridModel *tiles = album.model();
        auto *selection = album.collectionView()->selectionModel();
        for (const QString &ID : IDs) {
            const QModelIndexList found = tiles->match(
                tiles->index(0), AlbumGridModel::DocumentIDRole, ID, 1, Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1) << ID.toStdString();
            for (const QModelIndex &tile : found)
                selection->select(tile, QItemSelectionModel::Select);
        }
        AlbumTile *slide = album.slideFor(selection->selectedIndexes().value(0));
        slide->deleteSelectedItemsAction();
        auto *ask =
            qobject_cast<DeleteDocumentDialog *>(slide->askDeletePopover()->contentWidget());
        QTest::mouseClick(ask->okButton(), Qt::LeftButton);
        change();

        const auto covered = [&album] {
            const auto overlays = album.findChildren<ProgressOverlay *>();
            return std::any_of(overlays.cbegin(), overlays.cend(),
                               [](const ProgressOverlay *overlay) { return overlay->isRunning(); });
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return !covered() && !store().isSaving(); }, 30000));
        return outcome();
    }

    QByteArray m_dataFile;
    QMap<QString, QByteArray> m_files;
    std::string m_references;
};

TEST_F(AlbumBulkDelete, LeavesWhatDeletingOneAtATimeLeavesAlsoWhenTheStoreChangedMeanwhile)
{
    const QStringList selections[] = {
        {"D-Lamp-0", "D-Lamp-1", "D-Chair-0", "D-Clock-1", "D-Vase-2", "D-Desk-2"},
        {"D-Vase-0", "D-Chair-1", "D-Lamp-2", "D-Desk-0", "D-Clock-0", "D-Vase-1", "D-Lamp-1"},
    };
    const std::pair<const char *, Change> changes[] = {
        {"no change", [] {}},
        {"a document put in",
         [] {
             auto late = store().insertNewInventoryDocument(QStringLiteral("Late"), QString(),
                                                            QString(), QString(), QDateTime());
             late->ID = QStringLiteral("D-Late");
             late->itemID = QStringLiteral("I-Lamp");
             store().noteRecordsChanged();
         }},
        {"a reference pointed at a doomed document in place",
         [] { item("I-Clock")->PrimaryDocumentID = QStringLiteral("D-Clock-1"); }},
        {"a doomed document given to another owner in place", [] {
             auto moved = document("D-Desk-2");
             moved->itemID = QStringLiteral("I-Vase");
             item("I-Vase")->InvoiceDocumentID = moved->ID;
             store().noteDocumentsEdited();
         }}};
    for (const QStringList &selection : selections) {
        for (const auto &[name, change] : changes) {
            SCOPED_TRACE(selection.join(' ').toStdString() + " / " + name);
            const Outcome single = oneAtATime(selection, change);
            const Outcome album = throughTheAlbum(selection, change);
            EXPECT_EQ(album.dataFile, single.dataFile);
            EXPECT_EQ(album.files, single.files);
            EXPECT_EQ(album.references, single.references);
            // They did delete.
            EXPECT_LT(album.files.size(), std::size_t(m_files.size()));
            EXPECT_NE(album.references, m_references);
        }
    }
}

} // namespace
