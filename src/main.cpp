#include "app/ApplicationMain.h"
#include "platform/HugeHeap.h"

int main(int argc, char *argv[])
{
    HugeHeap::restartWithHugePages(argv);
    return applicationMain(argc, argv);
}
