#include "app/ApplicationMain.h"
#include "platform/HugeHeap.h"
#include "platform/LocalTimeZone.h"

int main(int argc, char *argv[])
{
    HugeHeap::restartWithHugePages(argv);
    LocalTimeZone::pinForProcess();
    return applicationMain(argc, argv);
}
