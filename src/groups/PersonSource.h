#pragma once

#include "groups/PersonRecord.h"

#include <QList>
#include <QString>

#include <optional>

// The people of the user's address book that the contact editor can copy from.
class PersonSource
{
public:
    virtual ~PersonSource() = default;

    // The people whose name matches the text (PersonFormat::nameMatches), in the source's
    // order; none when the source cannot be read.
    virtual std::optional<QList<PersonRecord>> searchPeople(const QString &text) const = 0;
    // Forgets what the source has read, after the user picked another file.
    virtual void reload() {}
    // Takes the people of the picked files, read elsewhere, in place of reading them again; a
    // source of another kind only forgets what it has read.
    virtual void takePeople(QList<PersonRecord> people)
    {
        Q_UNUSED(people);
        reload();
    }
};

// The people of the vCard files the user has picked, kept under "contactsVCardFiles". The
// files are read at the first search and again after reload(); a file that has gone or become
// unreadable since is passed over.
class VCardPersonSource : public PersonSource
{
public:
    static constexpr const char *FilesKey = "contactsVCardFiles";

    std::optional<QList<PersonRecord>> searchPeople(const QString &text) const override;

    // Reads the picked files again at the next search.
    void reload() override { m_people.reset(); }
    void takePeople(QList<PersonRecord> people) override { m_people = std::move(people); }

    static QStringList files();
    // Reads the file and, when it is a readable vCard file, adds it to the picked files;
    // otherwise answers the message that names it, and adds nothing.
    [[nodiscard]] static std::optional<QString> addFile(const QString &path);

    // What picking a file reads: the people of every picked file with it, or the message that
    // names the file when it is no readable vCard file.
    struct Reading
    {
        QStringList files;
        QList<PersonRecord> people;
        std::optional<QString> error;
    };
    // Reads the file and the picked files `known` on the calling thread; touches no setting, so
    // a large file can be read on a worker thread. `known` comes from files().
    [[nodiscard]] static Reading readWith(const QString &path, const QStringList &known);
    // Makes the files of a reading without error the picked files.
    static void remember(const Reading &reading);

private:
    mutable std::optional<QList<PersonRecord>> m_people;
};
