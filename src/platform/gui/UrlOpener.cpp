#include "platform/gui/UrlOpener.h"

#include "platform/OwnerOnlyFiles.h"

#include <QDesktopServices>

namespace {
UrlOpener *installedOpener = nullptr;
}

UrlOpener &UrlOpener::current()
{
    static DesktopUrlOpener desktop;
    return installedOpener ? *installedOpener : desktop;
}

void UrlOpener::setCurrent(UrlOpener *opener)
{
    installedOpener = opener;
}

bool DesktopUrlOpener::openUrl(const QUrl &url)
{
    // The desktop's program for the file makes files of its own with the user's mask.
    const OwnerOnlyFiles::ForChildProcess userMask;
    return QDesktopServices::openUrl(url);
}
