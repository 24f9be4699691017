#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

namespace {
QString configuredPath()
{
    const QString folder = qEnvironmentVariable("STOWBOOK_CONFIG");
    if (folder.isEmpty())
        return QString();
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("Stowbook.conf"));
}
} // namespace

UserDefaults &UserDefaults::standard()
{
    static UserDefaults defaults(configuredPath());
    return defaults;
}

UserDefaults::UserDefaults(const QString &filePath)
    : m_settings(filePath.isEmpty()
                     ? std::make_unique<QSettings>(QStringLiteral("Stowbook"),
                                                   QStringLiteral("Stowbook"))
                     : std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
    // It names the kept copies of the data file and the reports: its owner's only, also when
    // an earlier version left it open to others (a rewrite keeps a file's permissions).
    const QFileInfo file(m_settings->fileName());
    if (file.exists() && !file.isSymLink() &&
        (file.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                QFileDevice::ReadUser | QFileDevice::WriteUser)))
        QFile::setPermissions(file.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QVariant UserDefaults::objectForKey(const QString &key) const
{
    return m_settings->value(key);
}

bool UserDefaults::hasObjectForKey(const QString &key) const
{
    return m_settings->contains(key);
}

namespace {
// The settings file keeps simple values as text, and reads them back as text.
bool sameStoredValue(const QVariant &stored, const QVariant &value)
{
    if (stored == value)
        return true;
    if (stored.typeId() != QMetaType::QString)
        return false;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::QString:
        return stored.toString() == value.toString();
    default:
        return false;
    }
}
} // namespace

void UserDefaults::setObject(const QString &key, const QVariant &value)
{
    if (!value.isValid()) {
        m_settings->remove(key);
        return;
    }
    // An unchanged value leaves nothing for the next synchronize to write to disk.
    if (m_settings->contains(key) && sameStoredValue(m_settings->value(key), value))
        return;
    m_settings->setValue(key, value);
}

void UserDefaults::removeObjectForKey(const QString &key)
{
    m_settings->remove(key);
}

QString UserDefaults::stringForKey(const QString &key) const
{
    return m_settings->value(key).toString();
}

QStringList UserDefaults::stringArrayForKey(const QString &key) const
{
    return m_settings->value(key).toStringList();
}

bool UserDefaults::boolForKey(const QString &key) const
{
    return m_settings->value(key).toBool();
}

qint64 UserDefaults::integerForKey(const QString &key) const
{
    return m_settings->value(key).toLongLong();
}

double UserDefaults::doubleForKey(const QString &key) const
{
    return m_settings->value(key).toDouble();
}

std::optional<QString> UserDefaults::synchronize()
{
    m_settings->sync();
    if (m_settings->status() == QSettings::NoError)
        return std::nullopt;
    const QString error =
        QCoreApplication::translate("UserDefaults", "The settings could not be saved to %1.")
            .arg(QDir::toNativeSeparators(m_settings->fileName()));
    qWarning().noquote() << error;
    return error;
}

bool UserDefaults::boolForKey(const QString &key, bool initial)
{
    if (m_settings->contains(key))
        return m_settings->value(key).toBool();
    m_settings->setValue(key, initial);
    synchronizeSoon();
    return initial;
}

void UserDefaults::synchronizeSoon()
{
    if (m_pendingSync)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        (void)synchronize(); // logged inside; the setting still holds for this session
        return;
    }
    m_pendingSync = std::make_unique<QObject>();
    QTimer::singleShot(0, m_pendingSync.get(), [this] {
        // Deleted once this call has returned.
        m_pendingSync.release()->deleteLater();
        (void)synchronize(); // logged inside; the setting still holds for this session
    });
}

QString UserDefaults::fileName() const
{
    return m_settings->fileName();
}
