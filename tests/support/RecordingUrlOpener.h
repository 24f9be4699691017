#pragma once

#include "platform/gui/UrlOpener.h"

#include <QList>
#include <QUrl>

// Records the addresses the application hands to the desktop and opens none of them; while it
// lives it is the opener, then the one before is again.
class RecordingUrlOpener final : public UrlOpener
{
public:
    RecordingUrlOpener() : m_previous(&UrlOpener::current()) { UrlOpener::setCurrent(this); }
    ~RecordingUrlOpener() override { UrlOpener::setCurrent(m_previous); }
    RecordingUrlOpener(const RecordingUrlOpener &) = delete;
    RecordingUrlOpener &operator=(const RecordingUrlOpener &) = delete;

    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return accepts;
    }

    QList<QUrl> opened;
    // False plays a desktop without a mail program or browser.
    bool accepts = true;

private:
    UrlOpener *m_previous;
};
