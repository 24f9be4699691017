#pragma once

#include "platform/FileEditJournal.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ItemDocument;
class UnsavedWrites;

// The files one edit of a document writes: those it writes over files a record names go
// through its FileEditJournal, and the new names it makes are noted. The editor commits the
// edit once the data file that names the new files is saved, or gives it up with the edit's
// fields: the old bytes come back under their names, and the files the edit made go with the
// next save that names none of them. A name another change put its own file under since keeps
// it, and so does the field naming it. An edit neither committed nor given up, or given up
// without a save of the old names, is settled by the next start as the data file names it.
// Main thread.
class DocumentFileEdit
{
public:
    DocumentFileEdit();

    // `temporary`, a whole new file or folder in the documents folder, takes the place of
    // `destination` by one rename; what stood there is kept. On failure `temporary` is removed.
    [[nodiscard]] std::optional<QString> putInPlace(const QString &temporary,
                                                    const QString &destination);
    // The file or folder `path` a save is to remove once no record names it: kept until the
    // edit ends (a folder in the edit's folder).
    [[nodiscard]] std::optional<QString> keepUntilSaved(const QString &path);
    // A file the edit made under a name that had none: the edit's while the name holds it.
    void noteMade(const QString &path);
    // Whether the edit holds `path`: a file written there since goes through putInPlace(), so
    // that giving up still brings back what the name held before the edit.
    bool holds(const QString &path) const { return m_journal.holds(path); }

    // The data file that names the edit's files is saved.
    [[nodiscard]] std::optional<QString> commit();
    // The edit is given up: the reason when an old file could not be put back (the next start
    // tries again). Where a save of the edit may have reached the disk, `AfterSave`: the edit's
    // files wait until savedBack(). The edit's own new files go with the next save that names
    // none of them; `taken` receives the edit's names that hold a file another change put
    // there since, which stays.
    [[nodiscard]] std::optional<QString>
    giveUp(FileEditJournal::Ending ending = FileEditJournal::Ending::Now,
           QStringList *taken = nullptr);
    // The save that names the old files again is on the disk: the given-up edit ends.
    void savedBack() { m_journal.endGivenUp(); }
    struct GivenUp
    {
        // To run once the save of the old names is on the disk.
        std::function<void()> savedBack;
        // The edit's names another change put its own file under since.
        QStringList taken;
        // Before the document's fields go back: each that names a taken file is the other
        // change's now, and stays as it is.
        void leaveTakenFields(const std::shared_ptr<ItemDocument> &document,
                              UnsavedWrites &writes) const;
    };
    // Gives `edit` up where a save of it may have reached the disk (logged inside; the next
    // start settles what is left). A second give-up answers nothing: only the first one's save
    // may let the edit's files go.
    static GivenUp giveUpUntilSaved(const std::shared_ptr<DocumentFileEdit> &edit);

private:
    struct Made
    {
        QString path;
        std::optional<FileEditJournal::Identity> file;
    };

    FileEditJournal m_journal;
    QList<Made> m_made;
};
