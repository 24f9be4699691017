#include "ArchiveTestSupport.h"
#include "StowbookTestPaths.h"
#include "platform/DataFolder.h"
#include "platform/FileNameBytes.h"
#include "probe/WriteFailureLoop.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace ArchiveTest;

// A document given a new file (of its own kind, of another, a folder; a folder or a file for
// a folder) and the picture editor's save, each in a process of its own, killed after each of
// its file steps and followed by the program's start (the program itself after the first, a
// middle and the last kill), and failed at each step: every name a record uses then holds a
// whole file, each document's file and thumbnail are the old pair or the new pair, no file
// under a document's name is left that no record names, a second start changes nothing and
// says nothing, and a reported failure leaves everything as it was. An edit whose save reaches
// the disk though reported failed, given up, with the save putting the old fields back failing
// too, is held to the same, killed or failed at any step, the program ending then or going on.

namespace {

using WriteFailureLoop::Digests;

QMap<QString, QByteArray> documentPairs();
QStringList unnamedDocumentFiles();
QByteArray entryDigest(const QString &path);

struct Operation
{
    const char *name;
    QString argument; // a suffix of the new file, or "-"
    bool savesData;
};

class InterruptedFileEdit : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        for (int i = 0; i < 3; ++i) {
            auto item = store().insertNewItem(QStringLiteral("Lamp %1").arg(i), QString());
            const auto document = addDocument(store(), item->ID, false, 20 + i);
            if (i == 2) {
                // A folder as the document's file, as the document dialog accepts one.
                ASSERT_TRUE(QFile::remove(document->path.toString()));
                const QString folder = inDocuments(document->ID + QLatin1Char('.'));
                ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inner")));
                writeFile(folder + QStringLiteral("/receipt.txt"), "old receipt");
                writeFile(folder + QStringLiteral("/inner/scan.txt"), "old scan");
                document->path = folder;
            }
        }
        writeFile(inDocuments(QStringLiteral("own notes.txt")), "the user's");
        ASSERT_FALSE(store().saveData(false));
        ASSERT_TRUE(WriteFailureLoop::copyFolder(documentsPath(), before()));
        writeFile(source(QStringLiteral("jpg")), photoBytes(77, 4000));
        writeFile(source(QStringLiteral("pdf")), photoBytes(78, 2500));
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("receipts/pages"))));
        writeFile(m_dir.filePath(QStringLiteral("receipts/new receipt.txt")), "new receipt");
        writeFile(m_dir.filePath(QStringLiteral("receipts/pages/page 2.txt")), "page 2");
    }

    QString before() const { return m_dir.filePath(QStringLiteral("before")); }
    QString source(const QString &suffix) const
    {
        return m_dir.filePath(QStringLiteral("new.") + suffix);
    }
    void reset() const { ASSERT_TRUE(WriteFailureLoop::copyFolder(before(), documentsPath())); }
    Digests afterStart() const { return WriteFailureLoop::afterStart(m_probe); }
    // An operation's argument and name, the folder after a start before it and after it ran
    // whole, and the calls it made; the folder is as before again.
    struct WholeRun
    {
        QString argument;
        QString what;
        Digests old;
        Digests complete;
        WriteFailureLoop::Run counted;
        QMap<QString, QByteArray> oldPairs = {};
        QMap<QString, QByteArray> newPairs = {};
    };
    WholeRun runWhole(const Operation &operation) const
    {
        WholeRun run;
        run.argument = operation.argument == QLatin1String("-") ? operation.argument
                       : QFileInfo::exists(m_dir.filePath(operation.argument))
                           ? m_dir.filePath(operation.argument)
                           : source(operation.argument);
        run.what = QStringLiteral("%1 %2").arg(operation.name, operation.argument);
        reset();
        run.old = afterStart();
        run.oldPairs = documentPairs();
        reset();
        run.counted =
            WriteFailureLoop::run(m_probe, QString::fromLatin1(operation.name), run.argument);
        run.complete = afterStart();
        run.newPairs = documentPairs();
        reset();
        return run;
    }
    // What is wrong after a first start: a document whose file and thumbnail are neither the
    // old pair nor the new one, a file under a document's name that no record names; then a
    // second start that changes anything or says anything.
    QStringList wrongAfterStart(const WholeRun &run) const
    {
        QStringList wrong;
        const QMap<QString, QByteArray> pairs = documentPairs();
        for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
            if (it.value() != run.oldPairs.value(it.key()) &&
                it.value() != run.newPairs.value(it.key()))
                wrong << QStringLiteral("%1 is neither the old pair nor the new").arg(it.key());
        }
        const QStringList unnamed = unnamedDocumentFiles();
        if (!unnamed.isEmpty())
            wrong
                << QStringLiteral("named by no record: %1").arg(unnamed.join(QStringLiteral(", ")));
        const Digests entries = WriteFailureLoop::entriesOf(documentsPath());
        const WriteFailureLoop::Run second =
            WriteFailureLoop::run(m_probe, QStringLiteral("start"), {});
        if (WriteFailureLoop::entriesOf(documentsPath()) != entries)
            wrong << QStringLiteral("a second start changed the folder");
        if (second.log.contains(QLatin1String("edit")) ||
            second.log.contains(QLatin1String("could not")) ||
            second.log.contains(QLatin1String("Removed")))
            wrong << QStringLiteral("a second start said: %1").arg(second.log.trimmed());
        return wrong;
    }
    void failAtEachStep(const Operation &operation);
    // `everyWrite`: after each write too, not a spread: each step of a copy made of a file.
    void killAtEachStep(const Operation &operation, bool everyWrite = false);
    // `everyStep`: every rename, unlink and link is failed and killed at; else every rename,
    // and a spread of the rest.
    void cancelAfterALandedSave(const Operation &operation, bool renamed, bool everyStep = true);

    // The folder as the kill left it, then after a start: `first` with the program itself.
    struct Settled
    {
        bool committed = false; // a journal of the edit said so before the start
        Digests after;
        QStringList wrong;
    };
    Settled settle(bool program) const
    {
        Settled settled;
        for (const QString &name :
             QDir(documentsPath())
                 .entryList({DataFolder::fileEditPrefix() + QLatin1Char('*')},
                            QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
            QFile journal(QDir(inDocuments(name)).filePath(QStringLiteral("journal")));
            if (journal.open(QIODevice::ReadOnly) && journal.readAll().contains("\ncommitted\n"))
                settled.committed = true;
        }
        if (program) {
            WriteFailureLoop::ProgramCheck check;
            check.start(m_probe);
            settled.wrong << check.wrong;
            settled.after = WriteFailureLoop::folderDigests(documentsPath());
            settled.after.remove(DataFolder::lockFileName());
        } else {
            settled.after = afterStart();
        }
        const Digests entries = WriteFailureLoop::entriesOf(documentsPath());
        if (afterStart() != settled.after ||
            WriteFailureLoop::entriesOf(documentsPath()) != entries)
            settled.wrong << QStringLiteral("a second start changed the folder");
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            if (it.key().startsWith(DataFolder::fileEditPrefix()))
                settled.wrong << QStringLiteral("%1 stayed").arg(it.key());
        }
        return settled;
    }

    const WriteFailureLoop::Probe m_probe{QStringLiteral(STOWBOOK_FILE_EDIT_PROBE),
                                          QStringLiteral(STOWBOOK_FAILING_IO), documentsPath(),
                                          QStringLiteral(STOWBOOK_BINARY)};
    QTemporaryDir m_dir;
};

// Each entry directly in `folder`'s digests, a folder's made of all it holds.
Digests entriesAtTop(const Digests &files)
{
    Digests top;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        top[it.key().section(QLatin1Char('/'), 0, 0)] +=
            it.key().toUtf8() + '=' + it.value().toHex() + ' ';
    return top;
}

// What a start leaves after a kill between the data file's save and the edit's committed line:
// the new data file and the new files or folders under new names, and every one that was there
// before as it was again; one the save had removed already may stay away.
bool isUndoneAfterSave(const Digests &afterFiles, const Digests &oldFiles,
                       const Digests &completeFiles)
{
    const Digests after = entriesAtTop(afterFiles);
    const Digests old = entriesAtTop(oldFiles);
    const Digests complete = entriesAtTop(completeFiles);
    const QString data = Store::dataFileName();
    if (after.value(data) != complete.value(data))
        return false;
    for (auto it = complete.cbegin(); it != complete.cend(); ++it) {
        if (it.key() != data &&
            after.value(it.key()) != (old.contains(it.key()) ? old : complete).value(it.key()))
            return false;
    }
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!complete.contains(it.key()) && old.value(it.key(), "-") != it.value())
            return false;
    }
    return true;
}

// The names whose entries differ between `a` and `b`, for a message.
std::string differing(const Digests &a, const Digests &b)
{
    QStringList names;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        if (b.value(it.key(), QByteArray("-")) != it.value())
            names << it.key();
    }
    for (auto it = b.cbegin(); it != b.cend(); ++it) {
        if (!a.contains(it.key()))
            names << it.key();
    }
    return names.join(QStringLiteral(", ")).toStdString();
}

// Every file the data file's documents name, by name, with its bytes' digest ("missing" for
// one that is not there), as the program reads them.
Digests namedFiles()
{
    Store &store = Store::shared();
    store.getApplicationData();
    Digests named;
    if (!store.appData)
        return named;
    const auto add = [&named](const auto &documents) {
        for (const auto &document : listOrEmpty(documents)) {
            for (const QString &path :
                 {document->path.toString(), document->thumbnail.toString()}) {
                if (path.isEmpty())
                    continue;
                QFile file(path);
                named.insert(QFileInfo(path).fileName(),
                             FileNameBytes::isFolder(path) ? entryDigest(path)
                             : file.open(QIODevice::ReadOnly)
                                 ? WriteFailureLoop::digestOf(file.readAll())
                                 : QByteArray("missing"));
            }
        }
    };
    add(store.appData->documents);
    add(store.appData->locationDocuments);
    return named;
}

// A document's file or folder, or its thumbnail, by name and a digest of its bytes (a folder's
// of what it holds); "missing" when nothing is there.
QByteArray entryDigest(const QString &path)
{
    if (path.isEmpty())
        return "none";
    QByteArray digest = QFileInfo(path).fileName().toUtf8() + ' ';
    if (FileNameBytes::isFolder(path)) {
        const Digests inside = WriteFailureLoop::folderDigests(path);
        for (auto it = inside.cbegin(); it != inside.cend(); ++it)
            digest += it.key().toUtf8() + '=' + it.value().toHex() + ' ';
        return digest;
    }
    QFile file(path);
    return digest + (file.open(QIODevice::ReadOnly)
                         ? WriteFailureLoop::digestOf(file.readAll()).toHex()
                         : QByteArray("missing"));
}

// Each document's file and thumbnail, as the data file names them, by identifier.
QMap<QString, QByteArray> documentPairs()
{
    Store &store = Store::shared();
    store.getApplicationData();
    QMap<QString, QByteArray> pairs;
    if (!store.appData)
        return pairs;
    for (const auto &document : listOrEmpty(store.appData->documents))
        pairs.insert(document->ID, entryDigest(document->path.toString()) + " | " +
                                       entryDigest(document->thumbnail.toString()));
    return pairs;
}

// The entries of the documents folder under a document's name ("{ID}.ext", "{ID}_t.jpg", a
// folder, and the temporaries made for them) that no record names.
QStringList unnamedDocumentFiles()
{
    Store &store = Store::shared();
    store.getApplicationData();
    if (!store.appData)
        return {QStringLiteral("(no data)")};
    QSet<QString> IDs;
    QSet<QString> named;
    for (const auto &list : {store.appData->documents, store.appData->locationDocuments}) {
        for (const auto &document : listOrEmpty(list)) {
            IDs.insert(document->ID);
            named.insert(QFileInfo(document->path.toString()).fileName());
            named.insert(QFileInfo(document->thumbnail.toString()).fileName());
        }
    }
    QStringList unnamed;
    for (const QString &name :
         QDir(documentsPath())
             .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (IDs.contains(name.mid(name.startsWith(QLatin1Char('.')) ? 1 : 0, 36)) &&
            !named.contains(name))
            unnamed << name;
    }
    return unnamed;
}

// Fails `operation` at each of its steps: the message is true, and what a failure leaves is
// what was there before, before any start and after one.
void InterruptedFileEdit::failAtEachStep(const Operation &operation)
{
    const WholeRun whole = runWhole(operation);
    const auto &[argument, what, old, complete, counted, oldPairs, newPairs] = whole;
    ASSERT_EQ(counted.output, QStringLiteral("done")) << what.toStdString();
    const Digests named = namedFiles();
    int failed = 0;
    for (const char *kind : WriteFailureLoop::allKinds) {
        const long total = counted.counts.value(QString::fromLatin1(kind));
        for (long at = 1; at <= total; ++at) {
            // Every call of the few kinds, a spread of the many writes, syncs and closes.
            const bool many = kind == std::string("write") || kind == std::string("sync") ||
                              kind == std::string("close");
            if (many && !WriteFailureLoop::spread(total, 3).count(at))
                continue;
            // A full disk where writes meet it; an I/O error at every step.
            const std::vector<int> errors = kind == std::string("write")
                                                ? std::vector<int>{ENOSPC, EIO}
                                                : std::vector<int>{EIO};
            for (const int error : errors) {
                reset();
                const WriteFailureLoop::Run result =
                    WriteFailureLoop::run(m_probe, QString::fromLatin1(operation.name), argument,
                                          kind, QString::number(at), error);
                // While the program runs, before any start: what the message says is so.
                Digests now = WriteFailureLoop::folderDigests(documentsPath());
                Digests after = afterStart();
                const QString where = QStringLiteral("%1 failing at %2 %3 (%4): %5")
                                          .arg(what, kind)
                                          .arg(at)
                                          .arg(error)
                                          .arg(result.output);
                const QStringList wrong = wrongAfterStart(whole);
                EXPECT_TRUE(wrong.isEmpty())
                    << where.toStdString() << ": " << wrong.join(QLatin1Char('\n')).toStdString();
                if (result.output == QLatin1String("done")) {
                    EXPECT_EQ(after, complete)
                        << where.toStdString() << ": " << differing(after, complete);
                    EXPECT_FALSE(namedFiles().values().contains("missing")) << where.toStdString();
                    continue;
                }
                ++failed;
                EXPECT_TRUE(result.output.startsWith(QStringLiteral("failed ")))
                    << where.toStdString();
                // The data file was saved again by the give-up: its records, not its bytes.
                EXPECT_EQ(namedFiles(), named) << where.toStdString();
                for (Digests *digests : {&now, &after})
                    digests->remove(Store::dataFileName());
                Digests oldFiles = old;
                oldFiles.remove(Store::dataFileName());
                EXPECT_EQ(after, oldFiles)
                    << where.toStdString() << ": " << differing(after, oldFiles);
                for (auto it = oldFiles.cbegin(); it != oldFiles.cend(); ++it)
                    EXPECT_EQ(now.value(it.key()), it.value())
                        << where.toStdString() << ": " << it.key().toStdString();
            }
        }
    }
    EXPECT_GT(failed, 0) << what.toStdString();
}

// Kills `operation` after each of its file steps, then starts the program: the old files or
// the new, whole, as the data file names them.
void InterruptedFileEdit::killAtEachStep(const Operation &operation, bool everyWrite)
{
    int programStarts = 0;
    std::size_t expectedStarts = 0;
    const WholeRun whole = runWhole(operation);
    const auto &[argument, what, old, complete, counted, oldPairs, newPairs] = whole;
    ASSERT_EQ(counted.output, QStringLiteral("done")) << what.toStdString();
    ASSERT_NE(complete, old);
    int sawOld = 0;
    int sawNew = 0;
    for (const char *kind : WriteFailureLoop::allKinds) {
        const long total = counted.counts.value(QString::fromLatin1(kind));
        if (total == 0)
            continue;
        // Every rename, unlink and link: the edit's steps; a spread of the many others.
        const bool every = kind == std::string("rename") || kind == std::string("unlink") ||
                           kind == std::string("link") ||
                           (everyWrite && kind == std::string("write"));
        const std::set<long> kills = every ? [total] {
            std::set<long> all;
            for (long at = 1; at <= total; ++at)
                all.insert(at);
            return all;
        }()
                                           : WriteFailureLoop::spread(total, 2);
        const std::set<long> programAt = kind == std::string("rename")
                                             ? std::set<long>{1, 1 + (total - 1) / 2, total}
                                             : std::set<long>{};
        expectedStarts += programAt.size();
        for (const long at : kills) {
            reset();
            const WriteFailureLoop::Run killed =
                WriteFailureLoop::run(m_probe, QString::fromLatin1(operation.name), argument, kind,
                                      QString::number(at), 0, true);
            const QString where = QStringLiteral("%1 killed at %2 %3").arg(what, kind).arg(at);
            ASSERT_TRUE(killed.output.isEmpty()) << where.toStdString();
            const bool program = programAt.count(at) > 0;
            programStarts += program;
            Settled settled = settle(program);
            settled.wrong << wrongAfterStart(whole);
            EXPECT_TRUE(settled.wrong.isEmpty())
                << where.toStdString() << ": "
                << settled.wrong.join(QLatin1Char('\n')).toStdString();
            EXPECT_FALSE(namedFiles().values().contains("missing")) << where.toStdString();
            // After the committed line the new files, before it the old ones.
            if (settled.committed) {
                EXPECT_EQ(settled.after, complete)
                    << where.toStdString() << ": " << differing(settled.after, complete);
            }
            if (settled.after == old) {
                ++sawOld;
            } else if (settled.after == complete) {
                ++sawNew;
            } else {
                // Saved, but the committed line never written, where the data file cannot
                // tell (the same names): the old pair is back beside the saved data file.
                EXPECT_TRUE(operation.savesData && !settled.committed &&
                            isUndoneAfterSave(settled.after, old, complete))
                    << where.toStdString() << ": neither old, new nor undone after its save: "
                    << differing(settled.after, complete);
            }
        }
    }
    EXPECT_GT(sawOld, 0) << what.toStdString();
    EXPECT_GT(sawNew, 0) << what.toStdString();
    // The program itself after at least the first and the last rename; how many renames an
    // edit makes besides its own (the list of made files, the data file) is not this test's to
    // fix.
    EXPECT_EQ(std::size_t(programStarts), expectedStarts);
    EXPECT_GE(programStarts, 2);
}

// The edit's save reaches the disk and is reported failed, Cancel gives the edit up, and the
// save putting the old fields back fails before it lands. Ended then, as by a kill, the start
// leaves the pair the data file names: the new one where the edit `renamed` the file, else the
// old. Going on, the program's next save names the old pair, which the start leaves. Killed or
// failed at any step of all that, the start leaves the old pair or the new, whole, as the data
// file names them.
void InterruptedFileEdit::cancelAfterALandedSave(const Operation &operation, bool renamed,
                                                 bool everyStep)
{
    const WholeRun whole = runWhole(operation);
    ASSERT_EQ(whole.counted.output, QStringLiteral("done")) << whole.what.toStdString();
    WriteFailureLoop::Probe probe = m_probe;
    probe.environment.insert(QStringLiteral("FAILING_IO_ONTO"), Store::dataFilePath());
    probe.environment.insert(QStringLiteral("FAILING_IO_ONTO_STEPS"),
                             QStringLiteral("sync,rename"));
    const QString name = QString::fromLatin1(operation.name);
    const auto check = [&](const QString &where, bool program) {
        Settled settled = settle(program);
        settled.wrong << wrongAfterStart(whole);
        EXPECT_TRUE(settled.wrong.isEmpty())
            << where.toStdString() << ": " << settled.wrong.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(namedFiles().values().contains("missing")) << where.toStdString();
    };

    // Going on last: the steps below are those of the longer run.
    for (const bool goesOn : {false, true}) {
        reset();
        if (goesOn)
            probe.environment.insert(QStringLiteral("FILE_EDIT_PROBE_SAVE_AGAIN"),
                                     QStringLiteral("1"));
        const WriteFailureLoop::Run ended = WriteFailureLoop::run(probe, name, whole.argument);
        const QString where =
            QStringLiteral("%1, %2").arg(whole.what, goesOn ? "going on" : "ended");
        ASSERT_TRUE(ended.output.startsWith(QStringLiteral("failed "))) << where.toStdString();
        // Going on, the pair is whole before any start.
        if (goesOn) {
            EXPECT_TRUE(documentPairs() == whole.oldPairs)
                << where.toStdString() << ": " << differing(documentPairs(), whole.oldPairs);
        }
        check(where, true);
        const QMap<QString, QByteArray> &named =
            renamed && !goesOn ? whole.newPairs : whole.oldPairs;
        EXPECT_TRUE(documentPairs() == named)
            << where.toStdString() << ": " << differing(documentPairs(), named);
    }

    reset();
    const WriteFailureLoop::Run counted = WriteFailureLoop::run(probe, name, whole.argument);
    int programStarts = 0;
    for (const char *kind : WriteFailureLoop::allKinds) {
        const long total = counted.counts.value(QString::fromLatin1(kind));
        // Every rename, unlink and link: the edit's steps and the give-up's; a spread of the
        // many others.
        const bool every =
            kind == std::string("rename") ||
            (everyStep && (kind == std::string("unlink") || kind == std::string("link")));
        std::set<long> steps = WriteFailureLoop::spread(total, 2);
        for (long at = 1; every && at <= total; ++at)
            steps.insert(at);
        for (const long at : steps) {
            for (const bool kill : {true, false}) {
                reset();
                const WriteFailureLoop::Run run = WriteFailureLoop::run(
                    probe, name, whole.argument, kind, QString::number(at), kill ? 0 : EIO, kill);
                const QString where = QStringLiteral("%1 %2 at %3 %4")
                                          .arg(whole.what, kill ? "killed" : "failing", kind)
                                          .arg(at);
                // The program itself after a few of the kills.
                const bool program = kill && kind == std::string("rename") &&
                                     (at == 1 || at == total || at == 1 + total / 2);
                programStarts += program;
                check(where + QStringLiteral(": ") + run.output, program);
            }
        }
    }
    EXPECT_GE(programStarts, 2);
}

} // namespace

TEST_F(InterruptedFileEdit, AFileOfTheSameKindKilledAtAnyStepLeavesTheOldPairOrTheNew)
{
    killAtEachStep({"replace", QStringLiteral("jpg"), true});
}

TEST_F(InterruptedFileEdit, AFileOfAnotherKindKilledAtAnyStepLeavesTheOldPairOrTheNew)
{
    killAtEachStep({"replace", QStringLiteral("pdf"), true});
}

TEST_F(InterruptedFileEdit, AFileGivenAFolderKilledAtAnyStepLeavesTheOldPairOrTheNew)
{
    killAtEachStep({"replace", QStringLiteral("receipts"), true});
}

TEST_F(InterruptedFileEdit, AFolderKilledAtAnyStepLeavesTheOldPairOrTheNew)
{
    killAtEachStep({"folder", QStringLiteral("receipts"), true});
}

TEST_F(InterruptedFileEdit, AFolderGivenAFileKilledAtAnyStepLeavesTheOldPairOrTheNew)
{
    killAtEachStep({"folder", QStringLiteral("new.pdf"), true});
}

TEST_F(InterruptedFileEdit, ThePictureEditorKilledAtAnyStepLeavesTheOldPairOrTheNew)
{
    killAtEachStep({"picture", QStringLiteral("-"), false});
}

TEST_F(InterruptedFileEdit,
       AFileOfTheSameKindGivenUpAfterItsSaveLandedLeavesThePairTheDataFileNames)
{
    cancelAfterALandedSave({"replace", QStringLiteral("jpg"), true}, false);
}

TEST_F(InterruptedFileEdit,
       AFileOfAnotherKindGivenUpAfterItsSaveLandedLeavesThePairTheDataFileNames)
{
    cancelAfterALandedSave({"replace", QStringLiteral("pdf"), true}, true);
}

TEST_F(InterruptedFileEdit, AFileGivenAFolderGivenUpAfterItsSaveLandedLeavesThePairTheDataFileNames)
{
    cancelAfterALandedSave({"replace", QStringLiteral("receipts"), true}, true);
}

TEST_F(InterruptedFileEdit, AFolderGivenUpAfterItsSaveLandedLeavesThePairTheDataFileNames)
{
    cancelAfterALandedSave({"folder", QStringLiteral("receipts"), true}, false);
}

TEST_F(InterruptedFileEdit, AFolderGivenAFileGivenUpAfterItsSaveLandedLeavesThePairTheDataFileNames)
{
    cancelAfterALandedSave({"folder", QStringLiteral("new.pdf"), true}, true);
}

TEST_F(InterruptedFileEdit, AFileOfTheSameKindFailingAtAnyStepSaysSoAndLeavesAllAsItWas)
{
    failAtEachStep({"replace", QStringLiteral("jpg"), true});
}

TEST_F(InterruptedFileEdit, AFileOfAnotherKindFailingAtAnyStepSaysSoAndLeavesAllAsItWas)
{
    failAtEachStep({"replace", QStringLiteral("pdf"), true});
}

TEST_F(InterruptedFileEdit, AFolderFailingAtAnyStepSaysSoAndLeavesAllAsItWas)
{
    failAtEachStep({"folder", QStringLiteral("receipts"), true});
}

TEST_F(InterruptedFileEdit, AFolderGivenAFileFailingAtAnyStepSaysSoAndLeavesAllAsItWas)
{
    failAtEachStep({"folder", QStringLiteral("new.pdf"), true});
}

TEST_F(InterruptedFileEdit, ThePictureEditorFailingAtAnyStepSaysSoAndLeavesAllAsItWas)
{
    failAtEachStep({"picture", QStringLiteral("-"), false});
}

// Where no second link can be made the old bytes are copied: a copy that fails halfway, a full
// disk above all, leaves nothing behind either, and one killed halfway is the start's to remove.
TEST_F(InterruptedFileEdit, AnEditWithoutLinksFailingOrKilledAtAnyStepLeavesTheOldPairOrTheNew)
{
    qputenv("FAILING_IO_NO_LINKS", "1");
    for (const Operation &operation : {Operation{"replace", QStringLiteral("jpg"), true},
                                       Operation{"picture", QStringLiteral("-"), false}})
        failAtEachStep(operation);
    killAtEachStep({"picture", QStringLiteral("-"), false}, true);
    qunsetenv("FAILING_IO_NO_LINKS");
}

// Where no second link can be made, a file of another kind moves the old file out of its name
// before the save: failed or killed at any step, the old pair or the new is left, whole.
TEST_F(InterruptedFileEdit,
       AFileOfAnotherKindWithoutLinksFailingOrKilledAtAnyStepLeavesTheOldPairOrTheNew)
{
    qputenv("FAILING_IO_NO_LINKS", "1");
    const Operation operation{"replace", QStringLiteral("pdf"), true};
    failAtEachStep(operation);
    killAtEachStep(operation);
    qunsetenv("FAILING_IO_NO_LINKS");
}

// Where the file system cannot exchange two names, a give-up after a landed save trades each
// name's new entry and the kept old one by steps a start can finish or undo: a file by a second
// link, a folder by a move, and by a move too where no links can be made (the old bytes then
// kept by a move).
TEST_F(InterruptedFileEdit, AGiveUpWithoutAnExchangeLeavesThePairTheDataFileNames)
{
    qputenv("FAILING_IO_NO_EXCHANGE", "1");
    cancelAfterALandedSave({"replace", QStringLiteral("pdf"), true}, true, false);
    qunsetenv("FAILING_IO_NO_EXCHANGE");
}

TEST_F(InterruptedFileEdit, AFolderGivenUpWithoutAnExchangeLeavesThePairTheDataFileNames)
{
    qputenv("FAILING_IO_NO_EXCHANGE", "1");
    cancelAfterALandedSave({"replace", QStringLiteral("receipts"), true}, true, false);
    qunsetenv("FAILING_IO_NO_EXCHANGE");
}

TEST_F(InterruptedFileEdit, AGiveUpWithoutAnExchangeOrLinksLeavesThePairTheDataFileNames)
{
    qputenv("FAILING_IO_NO_EXCHANGE", "1");
    qputenv("FAILING_IO_NO_LINKS", "1");
    cancelAfterALandedSave({"replace", QStringLiteral("pdf"), true}, true, false);
    qunsetenv("FAILING_IO_NO_LINKS");
    qunsetenv("FAILING_IO_NO_EXCHANGE");
}
