#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

class InstanceLock;

// Asked before each save: the data folder still holds this copy's lock, or it went while the
// program ran (moved or deleted) and is made anew and locked again before anything is written
// there, or it could not be locked at the start and is locked now. Never writes beside
// another running copy, nor into a folder put in the place of the one read.
class DataFolderCheck
{
    Q_DECLARE_TR_FUNCTIONS(DataFolderCheck)
public:
    // `tell` shows the user a notice of a save that went ahead.
    DataFolderCheck(InstanceLock &lock, std::function<void(const QString &)> tell);

    // Nothing when the save may write; else why it must not.
    [[nodiscard]] std::optional<QString> operator()() const;

private:
    InstanceLock &m_lock;
    std::function<void(const QString &)> m_tell;
};
