// Runs one backup or restore of the documents folder in $STOWBOOK_DOCUMENTS and reports on
// stdout "done" or "failed TEXT", and on stderr the file calls it made, for the tests that
// fail one of them through the FailingIO library loaded with LD_PRELOAD.
//   archive_probe backup|restore ARCHIVE
#include "exchange/ArchiveExchange.h"
#include "exchange/ZipFailure.h"
#include "model/Store.h"

#include <QGuiApplication>
#include <QTextStream>

#include <dlfcn.h>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 2)
        return 2;
    Store &store = Store::shared();
    store.getApplicationData();
    // Only the operation's own calls count, not those of starting up.
    if (auto arm = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "failingIoArm")))
        arm();
    std::optional<QString> error;
    try {
        if (arguments.first() == QLatin1String("backup"))
            ArchiveExchange(store).backupToFilePath(arguments.at(1));
        else
            error = ArchiveExchange(store).restoreFromFilePath(arguments.at(1));
    } catch (const ZipFailure &failure) {
        error = failure.text();
    }
    store.finishSaves();
    if (auto counts =
            reinterpret_cast<void (*)(char *, size_t)>(dlsym(RTLD_DEFAULT, "failingIoCounts"))) {
        char text[128];
        counts(text, sizeof text);
        QTextStream(stderr) << text << "\n";
    }
    QTextStream out(stdout);
    if (error)
        out << "failed " << *error << "\n";
    else
        out << "done\n";
    return 0;
}
