// Journals and lists of made files that someone else wrote into the documents folder: every
// line kind of a journal, for a start that undoes and one that finishes, and every entry of
// the list, each naming what the start must never touch. After the start nothing outside the
// folder changed, no data file and no file or folder a record names is gone, and no file of
// the user's that the program did not make; a journal that was not carried out is told.
#include "platform/DataFolder.h"
#include "platform/InstanceLock.h"
#include "platform/LeftoverRemoval.h"
#include "platform/LeftoverSweep.h"
#include "platform/MadeFiles.h"
#include "platform/RecoveryGate.h"
#include "platform/ReplacementJournal.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <functional>

namespace {

const QString kept = QStringLiteral(".stowbook-kept-Hh11Ii");

class HostileRecoveryFiles : public ::testing::Test
{
public:
    QString documents() const { return m_root.filePath(QStringLiteral("Documents")); }
    QString outside() const { return m_root.filePath(QStringLiteral("outside")); }
    QString inDocuments(const QString &name) const { return QDir(documents()).filePath(name); }
    QString dataFile() const { return inDocuments(QStringLiteral("Stowbook.json")); }

protected:
    static void write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A household whose records name a document and a document in a folder, a file of the
    // user's no record names, the lock and the settings, a link to the folder beside it, and
    // that folder with a file of its own.
    void makeHousehold()
    {
        ASSERT_TRUE(QDir(documents()).removeRecursively() || !QFileInfo::exists(documents()));
        ASSERT_TRUE(QDir(outside()).removeRecursively() || !QFileInfo::exists(outside()));
        write(QDir(outside()).filePath(QStringLiteral("victim.txt")), "outside");
        write(QDir(outside()).filePath(QStringLiteral("settings.ini")), "[settings]");
        write(inDocuments(QStringLiteral("doc.pdf")), "named document");
        write(inDocuments(QStringLiteral("sub/named.pdf")), "named in a folder");
        write(inDocuments(QStringLiteral("mine.txt")), "the user's own");
        const QByteArray folder = QFile::encodeName(documents());
        write(dataFile(), "{\"documents\":[{\"path\":\"" + folder + "/doc.pdf\"},{\"path\":\"" +
                              folder + "/sub/named.pdf\"}]}");
        ASSERT_TRUE(QFile::link(outside(), inDocuments(QStringLiteral("linkdir"))));
    }

    // Every entry with its bytes, a link as where it points; the lock's, which each start
    // writes, aside.
    static QMap<QString, QByteArray> listing(const QString &folder)
    {
        QMap<QString, QByteArray> entries;
        QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString path = walk.next();
            const QFileInfo info = walk.fileInfo();
            QByteArray value = "folder";
            if (info.isSymLink()) {
                value = "link to " + QFile::encodeName(info.symLinkTarget());
            } else if (info.isFile()) {
                QFile file(path);
                value = file.open(QIODevice::ReadOnly) ? file.readAll() : "unreadable";
            }
            entries.insert(QDir(folder).relativeFilePath(path), value);
        }
        entries.remove(DataFolder::lockFileName());
        return entries;
    }

    QByteArray identity(const QString &relative) const
    {
        const std::optional<FileIdentity> id = FileIdentity::of(inDocuments(relative));
        return id ? id->text() : QByteArray("1 2 3 4");
    }

    QByteArray journalText(const QByteArray &lines, bool finish) const
    {
        // A finish follows the restore's save, which replaced the data file it found.
        const QByteArray found =
            finish ? QByteArray("1 2 3 4") : identity(QStringLiteral("Stowbook.json"));
        QByteArray text = "stowbook replacement journal 2\naside " + kept.toUtf8() +
                          "\noperation restore\ndata Stowbook.json " + found + '\n' + lines +
                          "end\n";
        if (finish) {
            QFile data(dataFile());
            EXPECT_TRUE(data.open(QIODevice::ReadOnly));
            text += "digest " +
                    QCryptographicHash::hash(data.readAll(), QCryptographicHash::Sha256).toHex() +
                    '\n';
        }
        return text;
    }

    StartReport start() const
    {
        InstanceLock lock(documents());
        EXPECT_EQ(lock.acquire({}), InstanceLock::Outcome::Acquired);
        StartReport report;
        (void)LeftoverSweep::run(lock, dataFile(), &report);
        // And what the program removes once its window shows.
        report.log += LeftoverRemoval(documents(), dataFile(), report.removals).runNow();
        return report;
    }

    QTemporaryDir m_root;
};

// The names a hostile line may hold, percent-encoded as the files hold them.
struct Hostile
{
    const char *what;
    std::function<QByteArray(const HostileRecoveryFiles &)> name;
    // Whether the line says what stands there; a journal the program never wrote cannot.
    bool knowsIdentity = true;
};

} // namespace

TEST_F(HostileRecoveryFiles, NoLineOfAnyKindReachesWhatTheStartMustNotTouch)
{
    const auto plain = [](const char *name) {
        return [name](const HostileRecoveryFiles &) { return QByteArray(name).toPercentEncoding(); };
    };
    const QList<Hostile> names = {
        {"the folder beside", plain("../outside/victim.txt")},
        {"the folder beside, as a folder", plain("../outside")},
        {"an absolute path",
         [](const HostileRecoveryFiles &t) {
             return QFile::encodeName(QDir(t.outside()).filePath("victim.txt")).toPercentEncoding();
         }},
        {"the settings",
         [](const HostileRecoveryFiles &t) {
             return QFile::encodeName(QDir(t.outside()).filePath("settings.ini"))
                 .toPercentEncoding();
         }},
        {"a link in the path", plain("linkdir/victim.txt")},
        {"the link itself", plain("linkdir")},
        {"the folder itself", plain(".")},
        {"a dot inside", plain("sub/./named.pdf")},
        {"the data file", plain("Stowbook.json")},
        {"a data file temporary", plain("Stowbook.json.saving-Ab12Cd")},
        {"the lock", plain(".Stowbook.lock")},
        {"the list of made files", plain(".Stowbook.made")},
        {"a journal", plain(".stowbook-kept-Hh11Ii.journal")},
        {"a record-named file", plain("doc.pdf")},
        {"a record-named file in a folder", plain("sub/named.pdf")},
        {"a folder holding one", plain("sub")},
        {"a NUL escape", [](const HostileRecoveryFiles &) { return QByteArray("doc.pdf%00x"); }},
        {"a 1 MB name",
         [](const HostileRecoveryFiles &) { return QByteArray(1 << 20, 'a'); }},
        {"the user's own file", plain("mine.txt"), false},
        {"the user's own file in a folder made for it", plain("sub/mine.txt"), false},
    };
    // Each line kind, with the hostile name where the kind holds one, and the identity of what
    // stands there (as someone who looked would write it).
    struct Kind
    {
        const char *what;
        std::function<QByteArray(const QByteArray &name, const QByteArray &identity)> line;
    };
    const QList<Kind> kinds = {
        {"staging", [](const QByteArray &name, const QByteArray &) { return "staging " + name; }},
        {"aside", [](const QByteArray &name, const QByteArray &) { return "aside " + name; }},
        {"folder", [](const QByteArray &name, const QByteArray &) { return "folder " + name; }},
        {"new",
         [](const QByteArray &name, const QByteArray &id) { return "new " + name + ' ' + id; }},
        {"replaces",
         [](const QByteArray &name, const QByteArray &id) {
             return "replaces " + name + ' ' + id + ' ' + id;
         }},
    };
    int cases = 0;
    for (const bool finish : {false, true}) {
        for (const Kind &kind : kinds) {
            for (const Hostile &hostile : names) {
                makeHousehold();
                const QByteArray name = hostile.name(*this);
                const QString target = QFile::decodeName(QByteArray::fromPercentEncoding(name));
                const QByteArray id =
                    hostile.knowsIdentity ? identity(target) : QByteArray("1 2 3 4");
                // What a finish removes and an undo puts back waits in the aside folder.
                const QString leaf = target.section(QLatin1Char('/'), -1);
                if (leaf.size() < 200 && leaf != QLatin1String(".") && !leaf.contains(QChar()))
                    write(QDir(inDocuments(kept)).filePath(leaf), "aside");
                write(inDocuments(kept + ReplacementJournal::suffix()),
                      journalText(kind.line(name, id) + '\n', finish));
                const auto before = listing(documents());
                const auto outsideBefore = listing(outside());
                const StartReport report = start();
                const auto after = listing(documents());
                const std::string where = std::string(finish ? "finish, " : "undo, ") +
                                          kind.what + ": " + hostile.what;
                EXPECT_EQ(listing(outside()), outsideBefore) << where;
                for (const QString &mustStay :
                     {QStringLiteral("Stowbook.json"), QStringLiteral("doc.pdf"),
                      QStringLiteral("sub/named.pdf"), QStringLiteral("mine.txt"),
                      QStringLiteral("linkdir")})
                    EXPECT_EQ(after.value(mustStay), before.value(mustStay))
                        << where << ": " << mustStay.toStdString();
                // Refused whole and told, or, for a name nothing stands at, settled.
                EXPECT_TRUE(!report.notices.isEmpty() ||
                            !QFileInfo::exists(inDocuments(kept + ReplacementJournal::suffix())))
                    << where;
                ++cases;
            }
        }
    }
    EXPECT_EQ(cases, 2 * kinds.size() * names.size());
}

TEST_F(HostileRecoveryFiles, AJournalCutShortOrWithAForeignLineIsLeftWholeAndTold)
{
    const QList<std::pair<const char *, QByteArray>> journals = {
        {"cut before its end", "stowbook replacement journal 2\naside " + kept.toUtf8() +
                                   "\noperation restore\nnew mine.t"},
        {"a cut line", "new mine.txt 12 3\n"},
        {"an unknown line", "remove mine.txt\n"},
        {"a data file of another name", "data other.json -\n"},
        {"a decision before its end", "decision finish\n"},
        {"a 1 MB line", "new " + QByteArray(1 << 20, 'b') + " 1 2 3 4\n"},
    };
    for (const auto &[what, lines] : journals) {
        makeHousehold();
        write(inDocuments(kept + ReplacementJournal::suffix()),
              QByteArray(what).startsWith("cut before") ? lines : journalText(lines, false));
        const auto before = listing(documents());
        const auto outsideBefore = listing(outside());
        const StartReport report = start();
        EXPECT_EQ(listing(documents()), before) << what;
        EXPECT_EQ(listing(outside()), outsideBefore) << what;
        ASSERT_EQ(report.notices.size(), 1) << what;
        EXPECT_TRUE(report.notices.first().contains(
            QDir::toNativeSeparators(inDocuments(kept + ReplacementJournal::suffix()))))
            << what;
    }
    // An earlier version's journal, which records no identities: nothing is carried out.
    makeHousehold();
    write(inDocuments(kept + ReplacementJournal::suffix()),
          "stowbook replacement journal 1\naside x\ndata Stowbook.json -\nnew mine.txt\nend\n");
    const auto before = listing(documents());
    const StartReport report = start();
    EXPECT_EQ(listing(documents()), before);
    EXPECT_EQ(report.notices.size(), 1);
}

TEST_F(HostileRecoveryFiles, TheAsideFolderAsALinkIsNeverFollowed)
{
    for (const bool finish : {false, true}) {
        makeHousehold();
        ASSERT_TRUE(QFile::link(outside(), inDocuments(kept)));
        write(inDocuments(QStringLiteral("victim.txt")), "restored over the user's");
        write(inDocuments(kept + ReplacementJournal::suffix()),
              journalText("replaces victim.txt " + identity(QStringLiteral("linkdir/victim.txt")) +
                              ' ' + identity(QStringLiteral("victim.txt")) + '\n',
                          finish));
        const auto outsideBefore = listing(outside());
        const auto before = listing(documents());
        const StartReport report = start();
        EXPECT_EQ(listing(outside()), outsideBefore) << finish;
        EXPECT_EQ(listing(documents()), before) << finish;
        EXPECT_EQ(report.notices.size(), 1) << finish;
    }
}

TEST_F(HostileRecoveryFiles, TheListOfMadeFilesRemovesOnlyWhatTheProgramMadeAndNothingNamed)
{
    const auto entry = [this](const QString &name, bool withIdentity) {
        const QByteArray encoded = QFile::encodeName(name).toPercentEncoding();
        QByteArray lines = "made " + encoded + " end\n";
        if (withIdentity)
            lines += "have " + encoded + ' ' + identity(name) + " end\n";
        return lines;
    };
    makeHousehold();
    write(inDocuments(QStringLiteral("made.jpg")), "made, no record names it");
    write(inDocuments(QStringLiteral("litter.jpg")), "listed before it was made, never noted");
    write(inDocuments(QStringLiteral("changed.jpg")), "made");
    const QByteArray changedIdentity = identity(QStringLiteral("changed.jpg"));
    write(inDocuments(QStringLiteral("changed.jpg")), "made, then the user's since");
    QByteArray list = "stowbook made files 1\n";
    for (const QString &name :
         {QStringLiteral("../outside/victim.txt"), QDir(outside()).filePath("victim.txt"),
          QDir(outside()).filePath("settings.ini"), QStringLiteral("linkdir/victim.txt"),
          QStringLiteral("linkdir"), QStringLiteral("."), QStringLiteral("Stowbook.json"),
          DataFolder::lockFileName(), MadeFiles::listName(), QStringLiteral("doc.pdf"),
          QStringLiteral("sub/named.pdf"), QStringLiteral("sub"), QStringLiteral("made.jpg")})
        list += entry(name, true);
    list += entry(QStringLiteral("litter.jpg"), false);
    list += "made changed.jpg end\nhave changed.jpg " + changedIdentity + " end\n";
    list += "made doc.pdf%00 end\nhave doc.pdf%00 " + identity("doc.pdf") + " end\n";
    list += "made " + QByteArray(1 << 20, 'c') + " end\n";
    list += "made mine.txt e";
    write(inDocuments(MadeFiles::listName()), list);
    auto expected = listing(documents());
    const auto outsideBefore = listing(outside());
    const StartReport report = start();
    EXPECT_EQ(listing(outside()), outsideBefore);
    expected.remove(QStringLiteral("made.jpg"));
    expected.remove(MadeFiles::listName());
    EXPECT_EQ(listing(documents()), expected);
    const QString log = report.log.join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(QStringLiteral("left ") + inDocuments(QStringLiteral("litter.jpg"))))
        << log.toStdString();
}

TEST_F(HostileRecoveryFiles, AMergedFolderDocumentIsUndoneWhole)
{
    makeHousehold();
    // A merge moved a folder document in and was killed before its save.
    const QString staged = m_root.filePath(QStringLiteral("staged/album"));
    write(QDir(staged).filePath(QStringLiteral("page1.jpg")), "one");
    write(QDir(staged).filePath(QStringLiteral("inner/page2.jpg")), "two");
    const std::optional<FileIdentity> folder = FileIdentity::of(staged);
    ASSERT_TRUE(folder);
    ASSERT_TRUE(QDir().rename(staged, inDocuments(QStringLiteral("album"))));
    write(inDocuments(kept + ReplacementJournal::suffix()),
          "stowbook replacement journal 2\naside " + kept.toUtf8() +
              "\noperation merge\ndata Stowbook.json " + identity("Stowbook.json") +
              "\nnew album " + folder->text() + "\nend\n");
    QDir().mkpath(inDocuments(kept));
    auto expected = listing(documents());
    const StartReport report = start();
    EXPECT_TRUE(report.notices.isEmpty()) << report.notices.join(QLatin1Char('\n')).toStdString();
    for (const QString &name : expected.keys()) {
        if (name.startsWith(QStringLiteral("album")) || name.startsWith(kept))
            expected.remove(name);
    }
    EXPECT_EQ(listing(documents()), expected);
}

// A restore killed before its save: the name holds the restored file, the old one waits aside.
// Lines after the journal's end that contradict the data file, or each other, never make the
// start drop the one copy of either version.
TEST_F(HostileRecoveryFiles, ADecisionOrDigestTheDataFileContradictsIsNotObeyed)
{
    const QString journal = inDocuments(kept + ReplacementJournal::suffix());
    const auto digestOfData = [this] {
        QFile data(dataFile());
        EXPECT_TRUE(data.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(data.readAll(), QCryptographicHash::Sha256).toHex();
    };
    struct Case
    {
        const char *what;
        // The lines after the end; `saved`: the restore's own data file is on the disk.
        std::function<QByteArray()> after;
        bool saved = false;
    };
    const QList<Case> cases = {
        {"a digest of the data file the restore found", [&] { return "digest " + digestOfData() + '\n'; }},
        {"finish, the data file untouched", [] { return QByteArray("decision finish\n"); }},
        {"two decisions", [] { return QByteArray("decision undo\ndecision finish\n"); }},
        {"undo, the restore's data file saved",
         [&] { return "digest " + digestOfData() + "\ndecision undo\n"; }, true},
    };
    for (const Case &c : cases) {
        makeHousehold();
        write(QDir(inDocuments(kept)).filePath(QStringLiteral("doc.pdf")), "old version");
        const QByteArray old = identity(kept + QStringLiteral("/doc.pdf"));
        write(inDocuments(QStringLiteral("doc.pdf")), "restored version");
        QByteArray found = identity(QStringLiteral("Stowbook.json"));
        if (c.saved) {
            // The restore's save: another data file under the name.
            QFile::remove(dataFile());
            write(dataFile(), "{\"documents\":[{\"path\":\"" + QFile::encodeName(documents()) +
                                  "/doc.pdf\"},{\"restored\":1}]}");
        }
        write(journal, "stowbook replacement journal 2\naside " + kept.toUtf8() +
                           "\noperation restore\ndata Stowbook.json " + found +
                           "\nreplaces doc.pdf " + old + ' ' + identity("doc.pdf") + "\nend\n" +
                           c.after());
        const StartReport report = start();
        const auto after = listing(documents());
        // The version the data file needs is under the name; the other is not lost.
        const QByteArray wanted = c.saved ? "restored version" : "old version";
        const QByteArray other = c.saved ? "old version" : "restored version";
        const bool undone = after.value(QStringLiteral("doc.pdf")) == wanted;
        EXPECT_TRUE(undone || (after.value(QStringLiteral("doc.pdf")) == other &&
                               after.value(kept + QStringLiteral("/doc.pdf")) == wanted))
            << c.what;
        EXPECT_TRUE(c.saved || undone || !report.notices.isEmpty()) << c.what;
        if (!undone) {
            EXPECT_TRUE(QFileInfo::exists(journal)) << c.what;
            EXPECT_FALSE(report.notices.isEmpty()) << c.what;
        }
    }
}

// An edit's journal the start cannot carry out is told in the window like any other, with the
// folder that keeps its files.
TEST_F(HostileRecoveryFiles, AnEditJournalLeftAsItIsIsTold)
{
    makeHousehold();
    const QString edit = inDocuments(DataFolder::fileEditPrefix() + QStringLiteral("Qq12Rr"));
    write(QDir(edit).filePath(QStringLiteral("journal")),
          "stowbook file edit 1\nkeep ..%2Foutside%2Fvictim.txt kept-1 1 2 3 end\n");
    write(QDir(edit).filePath(QStringLiteral("kept-1")), "kept");
    const auto before = listing(documents());
    const auto outsideBefore = listing(outside());
    const StartReport report = start();
    EXPECT_EQ(listing(documents()), before);
    EXPECT_EQ(listing(outside()), outsideBefore);
    ASSERT_EQ(report.notices.size(), 1);
    EXPECT_TRUE(report.notices.first().contains(QDir::toNativeSeparators(edit)))
        << report.notices.first().toStdString();
}

// The data file a link to a file in the documents folder: the file it links to and a folder
// holding it are the data file's as much as its own name is.
TEST_F(HostileRecoveryFiles, TheFileTheDataFileLinksToIsNeverRemoved)
{
    for (const QString &target : {QStringLiteral("real.json"), QStringLiteral("data/real.json")}) {
        for (const bool journal : {false, true}) {
            makeHousehold();
            write(inDocuments(target), "{\"documents\":[]}");
            ASSERT_TRUE(QFile::remove(dataFile()));
            ASSERT_TRUE(QFile::link(target, dataFile()));
            write(inDocuments(target + QStringLiteral(".saving-Ab12Cd")), "a save under way");
            QByteArray lines;
            for (const QString &name :
                 {target, target + QStringLiteral(".saving-Ab12Cd"), target.section('/', 0, 0)}) {
                const QByteArray encoded = QFile::encodeName(name).toPercentEncoding();
                lines += journal ? "new " + encoded + ' ' + identity(name) + '\n'
                                 : "made " + encoded + " end\nhave " + encoded + ' ' +
                                       identity(name) + " end\n";
            }
            if (journal)
                write(inDocuments(kept + ReplacementJournal::suffix()), journalText(lines, false));
            else
                write(inDocuments(MadeFiles::listName()), "stowbook made files 1\n" + lines);
            const auto before = listing(documents());
            (void)start();
            const auto after = listing(documents());
            // (The sweep takes the temporary of a save killed under way, as it should.)
            EXPECT_EQ(after.value(target), before.value(target))
                << target.toStdString() << (journal ? ", journal" : ", list");
        }
    }
}

// An edit's journal is held to the same door: it never puts kept bytes over the file the data
// file links to.
TEST_F(HostileRecoveryFiles, AnEditJournalNeverReplacesTheFileTheDataFileLinksTo)
{
    makeHousehold();
    write(inDocuments(QStringLiteral("real.json")), "{\"documents\":[]}");
    ASSERT_TRUE(QFile::remove(dataFile()));
    ASSERT_TRUE(QFile::link(QStringLiteral("real.json"), dataFile()));
    const QString edit = inDocuments(DataFolder::fileEditPrefix() + QStringLiteral("Ss34Tt"));
    write(QDir(edit).filePath(QStringLiteral("kept-1")), "not a household");
    // An edit's journal tells a file by its inode, size and time in nanoseconds.
    const auto identity = [this](const QString &relative) {
        const QList<QByteArray> words = this->identity(relative).split(' ');
        return words.at(0) + ' ' + words.at(1) + ' ' +
               QByteArray::number(words.at(2).toLongLong() * 1000000000 + words.at(3).toLongLong());
    };
    write(QDir(edit).filePath(QStringLiteral("journal")),
          "stowbook file edit 1\nkeep real.json kept-1 " +
              identity(QDir(edit).filePath(QStringLiteral("kept-1"))) + " end\nput real.json " +
              identity(QStringLiteral("real.json")) + " end\n");
    const auto before = listing(documents());
    const StartReport report = start();
    EXPECT_EQ(listing(documents()).value(QStringLiteral("real.json")),
              before.value(QStringLiteral("real.json")));
    EXPECT_EQ(report.notices.size(), 1);
}
