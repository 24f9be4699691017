// Runs one edit of a document's files on the documents folder in $STOWBOOK_DOCUMENTS and
// reports on stdout "done" or "failed TEXT", and on stderr the file calls it made, for the
// tests that fail or kill one of them through the FailingIO library loaded with LD_PRELOAD.
// "replace" gives the household's first item document the file (or folder) given, with a new
// thumbnail, and saves, as the document dialog does; a failure gives the edit up as its Cancel
// does. "folder" gives the household's first document whose file is a folder the folder (or
// file) given, in the same way. With FILE_EDIT_PROBE_SAVE_AGAIN set, a put-back save that
// failed is followed by the next save, as the program going on makes one. "picture" saves a new
// picture over the first document's file and thumbnail, as the picture editor does. "start" runs
// what the program does at its start before the window.
//   file_edit_probe replace FILE
//   file_edit_probe folder FOLDER
//   file_edit_probe picture -
//   file_edit_probe start -
#include "FailingIoControl.h"
#include "media/DocumentFileEdit.h"
#include "media/DocumentFileScheme.h"
#include "media/ImageEditorFiles.h"
#include "model/ItemDocument.h"
#include "model/Store.h"
#include "model/UnsavedWrites.h"
#include "platform/DataFolder.h"
#include "platform/FileNameBytes.h"
#include "platform/InstanceLock.h"
#include "platform/LeftoverSweep.h"

#include <QGuiApplication>
#include <QImage>
#include <QTextStream>


namespace {

QImage picture(QColor color)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

std::optional<QString> replaceFile(Store &store, ItemDocument &document,
                                   const std::shared_ptr<ItemDocument> &record,
                                   const QString &source, DocumentFiles::Accept accepted)
{
    UnsavedWrites unsaved;
    unsaved.keep(record, &ItemDocument::path);
    unsaved.keep(record, &ItemDocument::thumbnail);
    DocumentFileEdit edit;
    std::optional<QString> error = DocumentFileScheme::storeFile(document, source, accepted, &edit);
    if (!error)
        error = DocumentFileScheme::writeThumbnail(document, picture(Qt::darkCyan), &edit);
    if (!error)
        error = store.saveData(false);
    if (!error)
        error = edit.commit();
    if (error) {
        // Cancel after the failure: the files, then the fields, which the put-back saves.
        (void)edit.giveUp(FileEditJournal::Ending::AfterSave);
        const bool savedBack = unsaved.putBack().any && !store.saveData(false);
        unsaved.putBackSaved(savedBack);
        if (savedBack)
            edit.savedBack();
        else if (qEnvironmentVariableIsSet("FILE_EDIT_PROBE_SAVE_AGAIN"))
            (void)store.saveData(false);
    }
    return error;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 2)
        return 2;
    Store &store = Store::shared();
    if (arguments.first() == QLatin1String("start")) {
        InstanceLock instance(DataFolder::documentsPath());
        if (instance.acquire({}, 0) != InstanceLock::Outcome::Acquired)
            return 3;
        (void)LeftoverSweep::run(instance, Store::dataFilePath());
        store.getApplicationData();
        QTextStream(stdout) << (store.appData ? "done\n" : "failed to load\n");
        return 0;
    }
    store.getApplicationData();
    if (!store.appData || listOrEmpty(store.appData->documents).isEmpty())
        return 4;
    const bool ofFolder = arguments.first() == QLatin1String("folder");
    std::shared_ptr<ItemDocument> document = store.appData->documents->first();
    for (const auto &held : listOrEmpty(store.appData->documents)) {
        if (ofFolder && FileNameBytes::isFolder(held->path.toString())) {
            document = held;
            break;
        }
    }
    // Only the edit's own calls count, not those of starting up.
    FailingIoControl::arm();
    std::optional<QString> error;
    if (arguments.first() == QLatin1String("replace") || ofFolder)
        error = replaceFile(store, *document, document, arguments.at(1),
                            ofFolder || FileNameBytes::isFolder(arguments.at(1))
                                ? DocumentFiles::Accept::FilesAndFolders
                                : DocumentFiles::Accept::FilesOnly);
    else
        error = ImageEditorFiles::saveImage(picture(Qt::darkMagenta), document->path.toString(),
                                            document->thumbnail.toString());
    store.finishSaves();
    FailingIoControl::printCounts();
    QTextStream out(stdout);
    if (error)
        out << "failed " << *error << "\n";
    else
        out << "done\n";
    return 0;
}
