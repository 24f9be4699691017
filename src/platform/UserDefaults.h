#pragma once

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

    // Writes the settings file; returns the error text when it could not be written.
    std::optional<QString> synchronize();
    QString fileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
};
