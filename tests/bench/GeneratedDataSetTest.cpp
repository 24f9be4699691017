// The generated data sets that benchmarks and screenshots run on: every record kind the
// screens show, and with files, a documents folder the program reads as its own.
#include "DataGenerator.h"
#include "GeneratedDocumentFiles.h"
#include "media/DocumentFileScheme.h"
#include "media/FilePreview.h"
#include "model/DocumentFiles.h"
#include "model/RecordMapper.h"
#include "support/StoreFixture.h"

#include "StowbookTestPaths.h"

#include <QDirIterator>
#include <QImageReader>
#include <QProcess>

#include <map>

namespace {

// Tests reach the generator in two ways: generateWithFiles calls its classes in this process,
// while generate runs the stowbook-generate program and hands back its exit code. Either way the
// files land in the documents folder, where folderContents and expectFilesAsTheProgramMakesThem
// look for them.
class GeneratedDataSet : public StoreFixture
{
protected:
    // Fixed, so that a failure can be repeated with the same data; SameSeedGivesTheSameBytes takes
    // Seed + 1 as the differing one.
    static constexpr quint64 Seed = 42;

    // A small set with few distinct files (one of them a snapshot), so that most records get
    // links.
    static std::shared_ptr<StoreRoot> generateWithFiles(int items, quint64 seed = Seed)
    {
        // The records have to exist before the files, as write goes through the finished model. A
        // write error is reported but does not stop the test here, so the model is returned in
        // that case too.
        auto model = DataGenerator(seed).generate(items);
        GeneratedDocumentFiles files(seed, {QSize(160, 120), 10, 2});
        const std::optional<QString> error = files.write(*model);
        EXPECT_FALSE(error) << qPrintable(error.value_or(QString()));
        return model;
    }

    // Runs stowbook-generate; its exit code.
    static int generate(const QStringList &arguments)
    {
        QProcess generator;
        generator.start(QStringLiteral(STOWBOOK_GENERATE), arguments);
        // A program that does not start, or runs longer than two minutes, fails here. One that
        // crashes yields -1 below, which matches neither 0 nor 2, the codes the tests compare
        // with.
        EXPECT_TRUE(generator.waitForFinished(120000));
        return generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1;
    }

    // Every file of the documents folder by name, the data file with it.
    static std::map<QString, QByteArray> folderContents()
    {
        // A sorted map makes two folders comparable with ==, whatever order the directory lists
        // its entries in. The iterator does not descend into subfolders.
        std::map<QString, QByteArray> contents;
        QDirIterator it(DataFolder::documentsPath(), QDir::Files);
        while (it.hasNext()) {
            it.next();
            contents[it.fileName()] = readFile(it.filePath());
        }
        return contents;
    }

    // A template because documents, location documents and listed documents are checked alike; it
    // needs ID, name, path and thumbnail of the type.
    template <typename Document> static void expectFilesAsTheProgramMakesThem(const Document &doc)
    {
        SCOPED_TRACE(qPrintable(doc.name.toString()));
        // A path passes if copyPath, given that path and the record's ID, returns it unchanged, or
        // if it is the snapshot path of that ID. A file named for another record therefore fails.
        EXPECT_TRUE(doc.path.toString() ==
                        DocumentFileScheme::copyPath(doc.ID, doc.path.toString()) ||
                    doc.path == DocumentFileScheme::snapshotPath(doc.ID))
            << qPrintable(doc.path.toString());
        EXPECT_EQ(doc.thumbnail, DocumentFileScheme::thumbnailPath(doc.ID));
        EXPECT_TRUE(DocumentFiles::isDocumentFile(doc.path.toString()));
        EXPECT_TRUE(DocumentFiles::isDocumentFile(doc.thumbnail.toString()));
        EXPECT_FALSE(FilePreview::thumbnail(doc.path.toString(), FileOrigin::Record, QSize(64, 64)).isNull());
        QImageReader thumbnail(doc.thumbnail.toString());
        EXPECT_EQ(thumbnail.format(), "jpeg");
        const QImage picture = thumbnail.read();
        EXPECT_FALSE(picture.isNull());
        // The box is an upper limit for both sides, so a picture that keeps its shape may fall
        // short of one of them.
        EXPECT_LE(picture.width(), DocumentFileScheme::ThumbnailFileBox.width());
        EXPECT_LE(picture.height(), DocumentFileScheme::ThumbnailFileBox.height());
    }
};

TEST_F(GeneratedDataSet, HoldsEveryRecordKindTheScreensShow)
{
    const auto model = DataGenerator(Seed).generate(400);
    EXPECT_FALSE(model->events->isEmpty());
    EXPECT_FALSE(model->journal->isEmpty());
    EXPECT_FALSE(model->claims->isEmpty());
    EXPECT_FALSE(model->packing->isEmpty());
    EXPECT_FALSE(model->trips->isEmpty());
    EXPECT_FALSE(model->locationDocuments->isEmpty());
    EXPECT_FALSE(model->listedDocuments->isEmpty());
    // A repeating event with a notification has to name itself as its repeat definition, and at
    // least one such event must exist.
    EXPECT_TRUE(std::ranges::any_of(*model->events, [](const auto &event) {
        return event->repeats && event->createNotification && event->repeatDefID == event->ID;
    }));
    // No repeating event may be generated as already acknowledged.
    EXPECT_TRUE(std::ranges::none_of(
        *model->events, [](const auto &event) { return event->repeats && event->acked; }));

    // Loans refer to contacts by ID, so the IDs are gathered first and a loan to an unknown
    // contact is a failure. The assertion on loans keeps the loop from passing on an empty list.
    QSet<QString> contacts;
    for (const auto &contact : *model->contacts)
        contacts.insert(contact->ID);
    ASSERT_FALSE(model->loans->isEmpty());
    for (const auto &loan : *model->loans)
        EXPECT_TRUE(contacts.contains(loan->loanedToID)) << qPrintable(loan->name.toString());

    QSet<QString> locations;
    for (const auto &location : *model->locations)
        locations.insert(location->ID);
    // A policy's itemID can hold the ID of a location; at least one policy has to do so.
    EXPECT_TRUE(std::ranges::any_of(
        *model->insurance, [&](const auto &policy) { return locations.contains(policy->itemID); }));
    // A document without a type counts as type 0. Comparing whole sets demands that 0, 1 and 2 all
    // occur and that no other type does.
    QSet<int> documentTypes;
    for (const auto &document : *model->documents)
        documentTypes.insert(int(document->type.value_or(0)));
    EXPECT_EQ(documentTypes, (QSet<int>{0, 1, 2}));
}

TEST_F(GeneratedDataSet, WithFilesIsReadWithoutNoticesAndEveryFileDecodes)
{
    const auto generated = generateWithFiles(40);
    writeFile(store().dataFilePath(), RecordMapper::toJson(*generated));

    // The file is read twice: first straight through the mapper, which lists its issues, and then
    // by the store, as in normal use.
    RecordMapper::ReadIssues issues;
    QString error;
    ASSERT_TRUE(RecordMapper::fromFile<StoreRoot>(store().dataFilePath(), &error, nullptr, &issues))
        << qPrintable(error);
    EXPECT_FALSE(issues.any());
    // The counter is taken just before the store loads, so that notices set earlier do not matter;
    // only a change during the load fails the test.
    const quint64 notices = store().dataFileNoticesSet();
    store().getApplicationData();
    EXPECT_EQ(store().dataFileNoticesSet(), notices);
    ASSERT_EQ(model().items->size(), 40);

    // Counts the .png paths, since a set without snapshots would pass the checks in the loop
    // without having tried that kind.
    int snapshots = 0;
    for (const auto &document : *model().documents) {
        expectFilesAsTheProgramMakesThem(*document);
        snapshots += document->path.toString().endsWith(QLatin1String(".png"));
    }
    EXPECT_GT(snapshots, 0);
    for (const auto &document : *model().locationDocuments)
        expectFilesAsTheProgramMakesThem(*document);
    for (const auto &document : *model().listedDocuments)
        expectFilesAsTheProgramMakesThem(*document);

    int portraits = 0;
    for (const auto &contact : *model().contacts) {
        // Portraits are optional, so contacts without one are passed over and the count afterwards
        // makes sure that some had one. The photo is kept in the record itself as Base64 text, not
        // as a path.
        if (contact->photo.isEmpty())
            continue;
        ++portraits;
        EXPECT_FALSE(QImage::fromData(QByteArray::fromBase64(contact->photo.toString().toLatin1()))
                         .isNull());
    }
    EXPECT_GT(portraits, 0);
}

// Each run in a process of its own, as hash orders and the like change between processes.
TEST_F(GeneratedDataSet, SameSeedGivesTheSameBytes)
{
    const auto write = [this](quint64 seed) {
        // The fixture is set up again before each run. folderContents takes in whatever the folder
        // then holds, so a file left over from an earlier run would count in the comparison.
        SetUp();
        EXPECT_EQ(generate({QStringLiteral("15"), store().dataFilePath(), QString::number(seed),
                            QStringLiteral("--files"), DataFolder::documentsPath(),
                            QStringLiteral("--distinct-photos"), QStringLiteral("10")}),
                  0);
        return folderContents();
    };
    const auto first = write(Seed);
    // Guards the comparison below: two runs that wrote next to nothing would also be equal.
    EXPECT_GT(first.size(), 30u);
    EXPECT_EQ(write(Seed), first);
    // Only the data file is compared for the other seed. at() throws when the file is missing,
    // which fails the test as well.
    EXPECT_NE(write(Seed + 1).at(Store::dataFileName()), first.at(Store::dataFileName()));
}

TEST_F(GeneratedDataSet, TheGeneratorRefusesArgumentsItDoesNotUnderstand)
{
    const QString out = store().dataFilePath();
    // In order: no arguments, a count that is no number, a negative count, a seed that is no
    // number, --files without its folder, a zero width, a size without a height, zero distinct
    // photos, and an unknown option.
    const QStringList cases[] = {
        {},
        {QStringLiteral("ten"), out},
        {QStringLiteral("-1"), out},
        {QStringLiteral("10"), out, QStringLiteral("seed")},
        {QStringLiteral("10"), out, QStringLiteral("--files")},
        {QStringLiteral("10"), out, QStringLiteral("--photo-size"), QStringLiteral("0x480")},
        {QStringLiteral("10"), out, QStringLiteral("--photo-size"), QStringLiteral("640")},
        {QStringLiteral("10"), out, QStringLiteral("--distinct-photos"), QStringLiteral("0")},
        {QStringLiteral("10"), out, QStringLiteral("--colour")},
    };
    for (const QStringList &arguments : cases) {
        EXPECT_EQ(generate(arguments), 2) << qPrintable(arguments.join(u' '));
        // Refusal has to come before anything is written. The cases share one output path, so a
        // file left by one of them would also fail those after it.
        EXPECT_FALSE(QFile::exists(out)) << qPrintable(arguments.join(u' '));
    }
}

} // namespace
