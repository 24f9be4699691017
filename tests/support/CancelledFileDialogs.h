#pragma once

#include "platform/gui/FileDialogs.h"

// While it lives, every file panel is cancelled: a command that asks for a file goes no
// further than what it does before asking.
class CancelledFileDialogs : public FileDialogs
{
public:
    CancelledFileDialogs() { FileDialogs::setCurrent(this); }
    ~CancelledFileDialogs() override { FileDialogs::setCurrent(nullptr); }
    CancelledFileDialogs(const CancelledFileDialogs &) = delete;
    CancelledFileDialogs &operator=(const CancelledFileDialogs &) = delete;

    QString getSaveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
};
