#include "app/Application.h"
#include "app/ApplicationMain.h"
#include "model/Store.h"
#include "platform/HugeHeap.h"
#include "platform/LocalTimeZone.h"
#include "platform/OwnerOnlyFiles.h"

#include <QFile>

int main(int argc, char *argv[])
{
    OwnerOnlyFiles::apply();
    // The heap's pages follow the size of the data file this start reads, found where the
    // application's names put it.
    Application::setApplicationNames();
    HugeHeap::restartForDataFile(argv, QFile::encodeName(Store::dataFilePath()).constData());
    LocalTimeZone::pinForProcess();
    return applicationMain(argc, argv);
}
