#include "platform/UserDefaults.h"

#include "platform/AtomicFile.h"
#include "platform/FileLinks.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <utility>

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
    : m_fileName(filePath.isEmpty()
                     ? QSettings(QStringLiteral("Stowbook"), QStringLiteral("Stowbook")).fileName()
                     : QFileInfo(filePath).absoluteFilePath()),
      m_workFolder(std::make_unique<QTemporaryDir>())
{
    // It names the kept copies of the data file and the reports: its owner's only, also when
    // an earlier version left it open to others.
    const QFileInfo file(m_fileName);
    if (file.exists() && !file.isSymLink() &&
        (file.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                QFileDevice::ReadUser | QFileDevice::WriteUser)))
        QFile::setPermissions(file.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Without a private folder, QSettings writes the file itself, as it always did.
    QString working = m_fileName;
    std::optional<QByteArray> text;
    std::optional<QString> failure = readWhole(&text);
    if (!failure && m_workFolder->isValid()) {
        working = m_workFolder->filePath(QStringLiteral("settings.conf"));
        failure = writeWorkingCopy(working, text);
    }
    if (failure) {
        // Run on defaults and keep the file: writing this run's few keys over it would lose
        // every setting it holds.
        m_readFailure = QCoreApplication::translate(
                            "UserDefaults",
                            "The settings in %1 could not be read (%2), so Stowbook runs on its "
                            "default settings and leaves that file as it is; changes to the "
                            "settings hold until you quit.")
                            .arg(QDir::toNativeSeparators(m_fileName), *failure);
        qWarning().noquote() << *m_readFailure;
        if (working != m_fileName)
            QFile::remove(working);
        else
            working = QStringLiteral(":/settings-not-read"); // read-only, never written
    }
    m_settings = std::make_unique<QSettings>(working, QSettings::IniFormat);
}

std::optional<QString> UserDefaults::readWhole(std::optional<QByteArray> *text) const
{
    // Links followed: a link to a file not made yet (a first run with a folder of dot files)
    // holds no settings to lose.
    if (!QFileInfo::exists(m_fileName))
        return std::nullopt;
    QFile source(m_fileName);
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    *text = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return source.errorString();
    return std::nullopt;
}

std::optional<QString> UserDefaults::writeWorkingCopy(const QString &working,
                                                      const std::optional<QByteArray> &text)
{
    if (!text)
        return std::nullopt;
    QFile copy(working);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(*text) != text->size() || !copy.flush())
        return copy.errorString();
    copy.close();
    if (copy.error() != QFileDevice::NoError)
        return copy.errorString();
    // The copy is read as the file would be: whole, or not at all.
    QSettings check(working, QSettings::IniFormat);
    check.allKeys();
    if (check.status() != QSettings::NoError)
        return QCoreApplication::translate("UserDefaults", "its text is damaged");
    return std::nullopt;
}

UserDefaults::~UserDefaults()
{
    m_failureListener = nullptr;
    if (m_changed)
        (void)synchronize(); // logged inside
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
        removeObjectForKey(key);
        return;
    }
    // An unchanged value leaves nothing for the next synchronize to write to disk.
    if (m_settings->contains(key) && sameStoredValue(m_settings->value(key), value))
        return;
    m_settings->setValue(key, value);
    m_changed = true;
}

void UserDefaults::removeObjectForKey(const QString &key)
{
    if (!m_settings->contains(key))
        return;
    m_settings->remove(key);
    m_changed = true;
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

std::optional<QString> UserDefaults::writeFile()
{
    // What the session holds: a write QSettings did not notice failing leaves it reading
    // the file it wrote.
    QVariantMap session;
    QStringList keys = m_settings->allKeys();
    for (const QString &key : std::as_const(keys))
        session.insert(key, m_settings->value(key));
    // A QSettings keeps the error of a failed write for good: the next write starts anew,
    // from a working copy made again.
    const auto keepSession = [this, &session] {
        QString working = m_settings->fileName();
        m_settings.reset();
        if (working != m_fileName) {
            QFile::remove(working);
            // Under a name of its own: QSettings keeps what it knew of a file by its name.
            working =
                m_workFolder->filePath(QStringLiteral("settings-%1.conf").arg(++m_workingCopies));
        }
        m_settings = std::make_unique<QSettings>(working, QSettings::IniFormat);
        for (auto it = session.cbegin(); it != session.cend(); ++it)
            m_settings->setValue(it.key(), it.value());
    };
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
        const QString working = QDir::toNativeSeparators(m_settings->fileName());
        keepSession();
        return QCoreApplication::translate("UserDefaults",
                                           "the working copy in %1 could not be written")
            .arg(working);
    }
    QByteArray text;
    if (m_settings->fileName() != m_fileName) {
        QFile copy(m_settings->fileName());
        if (copy.exists() && !copy.open(QIODevice::ReadOnly)) {
            keepSession();
            return copy.errorString();
        }
        text = copy.isOpen() ? copy.readAll() : QByteArray();
        // QSettings checks none of its writes: the copy must read back with every key, and
        // end where a line does, before it replaces anything.
        QStringList written = QSettings(copy.fileName(), QSettings::IniFormat).allKeys();
        written.sort();
        keys.sort();
        if (copy.error() != QFileDevice::NoError || written != keys ||
            (!text.isEmpty() && !text.endsWith('\n'))) {
            keepSession();
            return QCoreApplication::translate("UserDefaults",
                                               "the settings were not written completely");
        }
    }
    if (m_settings->fileName() == m_fileName)
        return std::nullopt;
    // A value set again as it was, read back in another type, leaves the file as it is.
    QFile current(m_fileName);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == text)
        return std::nullopt;
    // A first start has no settings folder yet; QSettings made it when it wrote the file.
    const QString folder = QFileInfo(m_fileName).absolutePath();
    if (!QDir().mkpath(folder)) {
        return QCoreApplication::translate("UserDefaults", "the folder %1 could not be made")
            .arg(QDir::toNativeSeparators(folder));
    }
    // A settings file that is a link (a folder of dot files) stays one: its target is written.
    return AtomicFile::writeDurably(
        QFile::decodeName(FileLinks::resolved(QFile::encodeName(m_fileName))), text);
}

std::optional<QString> UserDefaults::synchronize()
{
    if (!m_changed)
        return std::nullopt;
    if (m_readFailure)
        return m_readFailure;
    const std::optional<QString> cause = writeFile();
    if (!cause) {
        m_changed = false;
        return std::nullopt;
    }
    const QString error =
        QCoreApplication::translate("UserDefaults", "The settings could not be saved to %1: %2")
            .arg(QDir::toNativeSeparators(m_fileName), *cause);
    qWarning().noquote() << error;
    if (!m_toldFailure && m_failureListener) {
        m_toldFailure = true;
        m_failureListener(error);
    }
    return error;
}

void UserDefaults::setFailureListener(std::function<void(const QString &error)> listener)
{
    m_failureListener = std::move(listener);
    if (m_readFailure && m_failureListener && !std::exchange(m_toldFailure, true))
        m_failureListener(*m_readFailure);
}

bool UserDefaults::boolForKey(const QString &key, bool initial)
{
    if (m_settings->contains(key))
        return m_settings->value(key).toBool();
    m_settings->setValue(key, initial);
    m_changed = true;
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
    return m_fileName;
}
