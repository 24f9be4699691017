#include "groups/PersonSource.h"

#include "groups/VCardReader.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

std::optional<QList<PersonRecord>> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return VCardReader::readPeople(file.readAll());
}

} // namespace

QStringList VCardPersonSource::files()
{
    return UserDefaults::standard().stringArrayForKey(QLatin1String(FilesKey));
}

std::optional<QString> VCardPersonSource::addFile(const QString &path)
{
    if (!readFile(path))
        return QCoreApplication::translate("EditContact",
                                           "The file “%1” is not a readable vCard file.")
            .arg(QFileInfo(path).fileName());
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList known = files();
    if (!known.contains(absolute)) {
        known.append(absolute);
        UserDefaults &defaults = UserDefaults::standard();
        defaults.setObject(QLatin1String(FilesKey), known);
        defaults.synchronize();
    }
    return std::nullopt;
}

std::optional<QList<PersonRecord>> VCardPersonSource::searchPeople(const QString &text) const
{
    if (!m_people) {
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
