// Runs one backup, restore or merge of the documents folder in $STOWBOOK_DOCUMENTS and reports
// on stdout "done" or "failed TEXT", and on stderr the file calls it made, for the tests that
// fail one of them through the FailingIO library loaded with LD_PRELOAD. "start" runs what the
// program does at its start before the window: the instance lock, settling what an ended copy
// left, and the load; "start-failing" the same with the FailingIO library armed before the
// settling, which then writes what the window would tell to stderr.
// "settings" changes a value in the settings file given and writes it. "add" adds the file
// given as a document of a new item, with its thumbnail, and saves, as the document dialog does.
// "restore-saving" and "import-saving" first change the records and start a background save
// (the save of an edit, as the window makes it), then restore or merge while it is under way;
// "edit-saving" only makes that save.
//   archive_probe backup|restore|import|restore-saving|import-saving|edit-saving ARCHIVE
//   archive_probe add FILE
//   archive_probe start|start-failing -
//   archive_probe settings FILE
#include "FailingIoControl.h"
#include "exchange/ArchiveExchange.h"
#include "exchange/ZipFailure.h"
#include "media/DocumentFileScheme.h"
#include "model/ItemDocument.h"
#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/InstanceLock.h"
#include "platform/LeftoverRemoval.h"
#include "platform/LeftoverSweep.h"
#include "platform/ReplacementJournal.h"
#include "platform/UserDefaults.h"

#include <QGuiApplication>
#include <QImage>
#include <QTextStream>
#include <QTimeZone>

#include <cstdlib>


namespace {

// The same record and files in every run, so that two runs leave the same bytes.
std::optional<QString> addDocument(Store &store, const QString &source)
{
    const QDateTime added(QDate(2024, 5, 1), QTime(12, 0), QTimeZone::utc());
    const auto item = store.insertNewItem(QStringLiteral("Added"), QString());
    item->ID = QStringLiteral("ADDED-ITEM");
    item->createTS = item->updateTS = added;
    const auto document = store.insertNewInventoryDocument(QStringLiteral("Added"), QString(),
                                                           QString(), QString(), added);
    document->ID = QStringLiteral("ADDED-DOCUMENT");
    document->itemID = item->ID;
    if (auto error = DocumentFileScheme::storeFile(*document, source))
        return error;
    QImage preview(40, 30, QImage::Format_RGB32);
    preview.fill(Qt::darkCyan);
    if (auto error = DocumentFileScheme::writeThumbnail(*document, preview))
        return error;
    return store.saveData(false);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 2)
        return 2;
    Store &store = Store::shared();
    if (arguments.first().startsWith(QLatin1String("start"))) {
        // As the program does: nothing touches the folder before it is locked and settled.
        InstanceLock instance(DataFolder::documentsPath());
        if (instance.acquire({}, 0) != InstanceLock::Outcome::Acquired)
            return 3;
        if (arguments.first() == QLatin1String("start-failing"))
            FailingIoControl::arm();
        StartReport report;
        (void)LeftoverSweep::run(instance, Store::dataFilePath(), &report);
        for (const QString &notice : std::as_const(report.notices))
            QTextStream(stderr) << "notice: " << notice << "\n";
        // What the program removes once its window shows.
        for (const QString &line :
             LeftoverRemoval(DataFolder::documentsPath(), Store::dataFilePath(), report.removals)
                 .runNow())
            qInfo().noquote() << line;
        FailingIoControl::printCounts();
        store.getApplicationData();
        QTextStream(stdout) << (store.appData ? "done\n" : "failed to load\n");
        return 0;
    }
    store.getApplicationData();
    std::optional<UserDefaults> settings;
    if (arguments.first() == QLatin1String("settings")) {
        settings.emplace(arguments.at(1));
        settings->setObject(QStringLiteral("changed"), QStringLiteral("by the probe"));
    }
    // Only the operation's own calls count, not those of starting up.
    FailingIoControl::arm();
    std::optional<QString> error;
    QString summary;
    QString operation = arguments.first();
    if (operation.endsWith(QLatin1String("-saving"))) {
        operation.chop(int(qstrlen("-saving")));
        store.appData->customD = QStringLiteral("saved as the operation began");
        const quint64 before = store.saveGeneration();
        store.saveInBackground();
        // Until the save has started: it is then written on a worker or by a child.
        while (store.saveGeneration() == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    try {
        if (arguments.first() == QLatin1String("backup"))
            ArchiveExchange(store).backupToFilePath(arguments.at(1));
        else if (settings)
            error = settings->synchronize();
        else if (arguments.first() == QLatin1String("add"))
            error = addDocument(store, arguments.at(1));
        else if (operation == QLatin1String("edit"))
            ; // the save alone
        else if (operation == QLatin1String("import"))
            error = ArchiveExchange(store).importFromFilePath(arguments.at(1), &summary);
        else
            error = ArchiveExchange(store).restoreFromFilePath(arguments.at(1));
    } catch (const ZipFailure &failure) {
        error = failure.text();
    }
    store.finishSaves();
    FailingIoControl::printCounts();
    QTextStream out(stdout);
    if (error)
        out << "failed " << *error << "\n";
    else
        out << "done\n" << summary << "\n";
    out.flush();
    // The settings would try again as they end, which the run is not about.
    if (settings)
        std::_Exit(0);
    return 0;
}
