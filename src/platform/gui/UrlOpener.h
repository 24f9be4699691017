#pragma once

#include <QUrl>

// Hands addresses (web pages, mailto links) to the desktop; tests install one that only
// records them.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;

    // Whether the desktop took the address.
    [[nodiscard]] virtual bool openUrl(const QUrl &url) = 0;

    // The opener a test installed, else the desktop's.
    static UrlOpener &current();
    static void setCurrent(UrlOpener *opener);
};

// Opens addresses with the user's preferred applications.
class DesktopUrlOpener final : public UrlOpener
{
public:
    bool openUrl(const QUrl &url) override;
};
