#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

// The user-defaults database: string keys to plain values, kept in QSettings.
// $STOWBOOK_CONFIG names the folder of the settings file (tests use a temporary one).
class UserDefaults
{
public:
    static UserDefaults &standard();

    explicit UserDefaults(const QString &filePath = QString());

    QVariant objectForKey(const QString &key) const;
    bool hasObjectForKey(const QString &key) const;
    void setObject(const QString &key, const QVariant &value);
    void removeObjectForKey(const QString &key);

    QString stringForKey(const QString &key) const;
    QStringList stringArrayForKey(const QString &key) const;
    bool boolForKey(const QString &key) const;
    qint64 integerForKey(const QString &key) const;
    double doubleForKey(const QString &key) const;
    // The stored flag, or `initial` for an absent key, which is then stored. The settings file
    // takes it at the end of this turn of the event loop, with every other flag a screen
    // being made stores: opening a screen for the first time waits for no disk.
    bool boolForKey(const QString &key, bool initial);

    // Writes the settings file; returns the error text when it could not be written.
    [[nodiscard]] std::optional<QString> synchronize();
    QString fileName() const;

private:
    void synchronizeSoon();

    std::unique_ptr<QSettings> m_settings;
    // Owns the queued synchronize, which ends with it.
    std::unique_ptr<QObject> m_pendingSync;
};
