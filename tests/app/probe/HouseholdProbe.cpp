// A running copy of the program without its window: takes the documents folder's instance lock
// and reads the data file as the start does, saves through the same checks, and takes its
// commands from stdin, one a line, answering each with one line on stdout:
//   add NAME   adds an item of that name               -> "added"
//   save       saves as the Save command does          -> "saved" or "refused TEXT"
//   names      the item names in memory, sorted        -> "names A,B,..."
//   roomy      ends a full disk (below)                 -> "roomy"
//   set K V    sets a setting and writes the settings   -> "set" or "unsaved TEXT"
//   password   whether a password may be set            -> "password yes" or "password no"
//   lock WORD  stores WORD as the lock's password in the session's keyring, under the
//              program's own name                      -> "locked" or "unlocked TEXT"
//   arm        starts the failing file calls, when the FailingIO library is loaded -> "armed"
// Whatever the settings tell the user is written as a line "told TEXT" when it is told.
// With HOUSEHOLD_PROBE_FULL set, every write beyond a few bytes fails from the start on, as on
// a full disk, until "roomy".
// Its first line tells how the lock went: "acquired", "unlockable", "handed", "unreachable".
#include "app/Application.h"
#include "app/DataFolderCheck.h"
#include "app/PasswordKeychain.h"
#include "model/InventoryItem.h"
#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/InstanceLock.h"
#include "platform/UserDefaults.h"
#include "support/FileSizeLimit.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTextStream>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const auto say = [&out](const QString &line) {
        out << QString(line).replace(QLatin1Char('\n'), QLatin1Char(' ')) << "\n";
        out.flush();
    };
    auto full = qEnvironmentVariableIsSet("HOUSEHOLD_PROBE_FULL")
                    ? std::make_unique<FileSizeLimit>()
                    : nullptr;
    DataFolder::makeDocumentsFolder();
    InstanceLock lock(DataFolder::documentsPath());
    switch (lock.acquire({}, 500)) {
    case InstanceLock::Outcome::Acquired:
        say(QStringLiteral("acquired"));
        break;
    case InstanceLock::Outcome::Unlockable:
        say(QStringLiteral("unlockable"));
        break;
    case InstanceLock::Outcome::HandedOver:
        say(QStringLiteral("handed"));
        return 0;
    case InstanceLock::Outcome::Unreachable:
        say(QStringLiteral("unreachable"));
        return 1;
    }
    UserDefaults::standard().setFailureListener(
        [&say](const QString &error) { say(QStringLiteral("told ") + error); });
    const DataFolderCheck check(lock, [&say](const QString &notice) { say(notice); });
    Store &store = Store::shared();
    store.setFolderCheck([&check] { return check(); });
    store.getApplicationData();
    std::string command;
    while (std::getline(std::cin, command)) {
        const QString line = QString::fromStdString(command);
        if (line.startsWith(QLatin1String("add "))) {
            store.insertNewItem(line.mid(4), QString());
            say(QStringLiteral("added"));
        } else if (line == QLatin1String("save")) {
            const std::optional<QString> refused = store.saveData(false);
            say(refused ? QStringLiteral("refused ") + *refused : QStringLiteral("saved"));
        } else if (line == QLatin1String("arm")) {
            if (auto arm = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "failingIoArm")))
                arm();
            say(QStringLiteral("armed"));
        } else if (line == QLatin1String("roomy")) {
            full.reset();
            say(QStringLiteral("roomy"));
        } else if (line.startsWith(QLatin1String("set "))) {
            const QStringList words = line.split(QLatin1Char(' '));
            UserDefaults::standard().setObject(words.value(1), words.value(2));
            const std::optional<QString> error = UserDefaults::standard().synchronize();
            say(error ? QStringLiteral("unsaved ") + *error : QStringLiteral("set"));
        } else if (line == QLatin1String("password")) {
            say(PasswordKeychain::lockWasSet() ? QStringLiteral("password yes")
                                               : QStringLiteral("password no"));
        } else if (line.startsWith(QLatin1String("lock "))) {
            // The keyring's entries are named after the program.
            Application::setApplicationNames();
            QEventLoop answered;
            std::optional<QString> error;
            PasswordKeychain::setPassword(line.mid(5), &answered,
                                          [&](const std::optional<QString> &failure) {
                                              error = failure;
                                              answered.quit();
                                          });
            answered.exec();
            say(error ? QStringLiteral("unlocked ") + *error : QStringLiteral("locked"));
        } else if (line == QLatin1String("names")) {
            QStringList names;
            for (const auto &item : listOrEmpty(store.appData->items))
                names << item->Name;
            names.sort();
            say(QStringLiteral("names ") + names.join(QLatin1Char(',')));
        }
    }
    store.setFolderCheck({});
    UserDefaults::standard().setFailureListener(nullptr);
    return 0;
}
