#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// The user-defaults database: string keys to plain values, kept in QSettings' INI format.
// $STOWBOOK_CONFIG names the folder of the settings file (tests use a temporary one).
//
// QSettings writes only a working copy in a private folder; the settings file itself is
// replaced as the data file is (a new file beside it, synced, renamed over it, the folder
// synced), so that a failing disk or a kill leaves the old file whole.
class QTemporaryDir;
class UserDefaults
{
public:
    static UserDefaults &standard();

    explicit UserDefaults(const QString &filePath = QString());
    // Writes what the session changed and did not write yet.
    ~UserDefaults();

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

    // Writes the settings file; returns the error text when it could not be written, which
    // is also logged. The settings stay in force for the session either way.
    [[nodiscard]] std::optional<QString> synchronize();
    QString fileName() const;
    // Hears the first failed write of a run, or that the settings file could not be read at
    // the start, to tell the user once.
    void setFailureListener(std::function<void(const QString &error)> listener);
    // Why the settings file could not be read at the start: this run then holds the defaults
    // and never writes over that file.
    std::optional<QString> readFailure() const { return m_readFailure; }

private:
    void synchronizeSoon();
    [[nodiscard]] std::optional<QString> writeFile();
    // The steps of taking the settings file in at the start; each answers why it failed.
    [[nodiscard]] std::optional<QString> readWhole(std::optional<QByteArray> *text) const;
    [[nodiscard]] static std::optional<QString>
    writeWorkingCopy(const QString &working, const std::optional<QByteArray> &text);

    QString m_fileName;
    std::unique_ptr<QTemporaryDir> m_workFolder;
    std::unique_ptr<QSettings> m_settings;
    bool m_changed = false;
    bool m_toldFailure = false;
    std::optional<QString> m_readFailure;
    int m_workingCopies = 0;
    std::function<void(const QString &)> m_failureListener;
    // Owns the queued synchronize, which ends with it.
    std::unique_ptr<QObject> m_pendingSync;
};
