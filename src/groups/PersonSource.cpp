/*
 * Reads people from the vCard files listed in the user defaults and searches them by name. A file
 * can be picked through addFile, which checks and stores it at once, or through readWith followed
 * by remember, which separates the slow reading from the change to the settings. Searches work on
 * a cached list, which takePeople can fill with the people of such a reading.
 */
#include "groups/PersonSource.h"

#include "groups/VCardReader.h"
#include "platform/CheckedSourceFile.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

std::optional<QList<PersonRecord>> readFile(const QString &path)
{
    const std::optional<CheckedSourceFile> file = CheckedSourceFile::open(path);
    if (!file)
        return std::nullopt;
    return VCardReader::readPeople(file->file().readAll());
}

[[nodiscard]] QString notReadable(const QString &path)
{
    return QCoreApplication::translate("EditContact", "The file “%1” is not a readable vCard file.")
        .arg(QFileInfo(path).fileName());
}

void storeFiles(const QStringList &files)
{
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(QLatin1String(VCardPersonSource::FilesKey), files);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
}

} // namespace

QStringList VCardPersonSource::files()
{
    return UserDefaults::standard().stringArrayForKey(QLatin1String(FilesKey));
}

std::optional<QString> VCardPersonSource::addFile(const QString &path)
{
    if (!readFile(path))
        return notReadable(path);
    // The absolute path is what gets compared and stored, so a file picked again through a
    // relative path is not listed twice.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList known = files();
    if (!known.contains(absolute)) {
        known.append(absolute);
        storeFiles(known);
    }
    return std::nullopt;
}

VCardPersonSource::Reading VCardPersonSource::readWith(const QString &path,
                                                       const QStringList &known)
{
    Reading reading;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    reading.files = known;
    if (!reading.files.contains(absolute))
        reading.files.append(absolute);
    for (const QString &file : std::as_const(reading.files)) {
        const auto people = readFile(file);
        // Only the newly picked file can fail the reading; an older one that cannot be read is
        // skipped but stays in the list.
        if (!people && file == absolute) {
            reading.error = notReadable(path);
            reading.people.clear();
            return reading;
        }
        if (people)
            reading.people.append(*people);
    }
    return reading;
}

void VCardPersonSource::remember(const Reading &reading)
{
    // A failed reading still carries the bad path in its files, so the error has to be tested
    // before anything is stored.
    if (!reading.error && reading.files != files())
        storeFiles(reading.files);
}

std::optional<QList<PersonRecord>> VCardPersonSource::searchPeople(const QString &text) const
{
    if (!m_people) {
        // The list is created before reading, so even an empty result counts as read and later
        // searches open no files until reload().
        m_people.emplace();
        for (const QString &path : files()) {
            if (const auto people = readFile(path))
                m_people->append(*people);
        }
    }
    QList<PersonRecord> found;
    for (const PersonRecord &person : *m_people) {
        if (PersonFormat::nameMatches(person, text))
            found.append(person);
    }
    return found;
}
