#include "platform/gui/UrlOpener.h"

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
    return QDesktopServices::openUrl(url);
}
