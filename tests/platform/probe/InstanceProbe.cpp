// A small program that takes a documents folder's instance lock the way the application does
// and reports on stdout what happened, for tests that start two processes on one folder.
//   instance_probe FOLDER [ARGUMENTS...]
// INSTANCE_PROBE_WAIT_MS sets how long it waits for a copy that holds the lock (3000).
// Prints "acquired" (with the start notice, if any), "handed" or "failed" and the words.
#include "platform/InstanceLock.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty())
        return 2;
    QTextStream out(stdout);
    InstanceLock lock(arguments.first());
    bool set = false;
    const int wait = qEnvironmentVariableIntValue("INSTANCE_PROBE_WAIT_MS", &set);
    switch (lock.acquire(arguments.mid(1), set ? wait : 3000)) {
    case InstanceLock::Outcome::Acquired:
        break;
    case InstanceLock::Outcome::HandedOver:
        out << "handed\n";
        return 0;
    case InstanceLock::Outcome::Unreachable:
    case InstanceLock::Outcome::Unlockable:
        out << "failed " << lock.errorText() << "\n";
        return 1;
    }
    QObject::connect(&lock, &InstanceLock::activationRequested, &app,
                     [&out](const QStringList &handed) {
                         out << "activated " << handed.join(QLatin1Char(' ')) << "\n";
                         out.flush();
                     });
    // A lock taken from another computer is told after the word.
    out << "acquired" << (lock.startNotice().isEmpty() ? QString() : " " + lock.startNotice())
        << "\n";
    out.flush();
    return app.exec();
}
