#pragma once

#include "model/Store.h"

#include <QString>

// While held (or until fail(false)), every save of the store fails before it writes anything,
// as it does when the data folder cannot be written.
class FailingSaves
{
public:
    explicit FailingSaves(bool failing = true) { fail(failing); }
    ~FailingSaves() { fail(false); }
    FailingSaves(const FailingSaves &) = delete;
    FailingSaves &operator=(const FailingSaves &) = delete;

    static void fail(bool failing)
    {
        if (failing)
            Store::shared().setFolderCheck(
                [] { return std::optional<QString>(QStringLiteral("The disk is full.")); });
        else
            Store::shared().setFolderCheck({});
    }
};
