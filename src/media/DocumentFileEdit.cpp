#include "media/DocumentFileEdit.h"

#include "model/DocumentFiles.h"
#include "model/ItemDocument.h"
#include "model/Store.h"
#include "model/UnsavedWrites.h"
#include "platform/DataFolder.h"
#include "platform/FileNameBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include <algorithm>
#include <utility>

DocumentFileEdit::DocumentFileEdit() : m_journal(DataFolder::documentsPath()) {}

std::optional<QString> DocumentFileEdit::putInPlace(const QString &temporary,
                                                    const QString &destination)
{
    // Refused: the temporary goes.
    if (!DocumentFiles::isDocumentFile(temporary) || !DocumentFiles::isDocumentFile(destination))
        return DocumentFiles::moveIntoPlace(temporary, destination);
    const std::optional<QString> error =
        m_journal.replace(temporary, destination, FileEditJournal::Folders::Allowed);
    if (error)
        (void)DocumentFiles::remove(temporary); // listed as made: the next start removes it
    return error;
}

std::optional<QString> DocumentFileEdit::keepUntilSaved(const QString &path)
{
    // A link is removed by the save as before; a file is kept under its name, a folder in the
    // edit's folder.
    if (!DocumentFiles::isDocumentFile(path) || FileNameBytes::modeOf(path).value_or(0) == 0 ||
        QFileInfo(path).isSymLink())
        return std::nullopt;
    return m_journal.keep(path, FileEditJournal::Folders::Allowed);
}

std::optional<QString> DocumentFileEdit::commit()
{
    const std::optional<QString> error = m_journal.commit();
    if (error)
        qWarning().noquote() << *error;
    else
        m_made.clear();
    return error;
}

void DocumentFileEdit::noteMade(const QString &path)
{
    m_made.append({path, FileEditJournal::identityOf(path)});
}

DocumentFileEdit::GivenUp
DocumentFileEdit::giveUpUntilSaved(const std::shared_ptr<DocumentFileEdit> &edit)
{
    if (edit->m_journal.isGivenUp())
        return {};
    GivenUp givenUp;
    (void)edit->giveUp(FileEditJournal::Ending::AfterSave, &givenUp.taken);
    givenUp.savedBack = [edit] { edit->savedBack(); };
    return givenUp;
}

std::optional<QString> DocumentFileEdit::giveUp(FileEditJournal::Ending ending, QStringList *taken)
{
    QStringList own;
    QStringList others;
    const std::optional<QString> error = m_journal.giveUp(&own, ending, &others);
    if (error)
        qWarning().noquote() << *error;
    // After the put-back, which may bring a made file back under its name. A name that holds
    // another file now is another change's; one that lost its file is nobody's to remove.
    for (const Made &made : std::exchange(m_made, {})) {
        const std::optional<FileEditJournal::Identity> now = FileEditJournal::identityOf(made.path);
        if (now && made.file && *now == *made.file)
            own << made.path;
        else if (now && made.file &&
                 FileEditJournal::isPutByAnOpenEdit(DataFolder::documentsPath(), made.path, *now))
            FileEditJournal::listMadeAgain(DataFolder::documentsPath(), made.path, *made.file);
        else if (now && made.file)
            others << made.path;
    }
    // Named by no record once the fields are back, they go with the next save.
    Store &store = Store::shared();
    for (const QString &path : std::as_const(own))
        store.removeFileAfterSave(path);
    if (taken)
        *taken = others;
    return error;
}

void DocumentFileEdit::GivenUp::leaveTakenFields(const std::shared_ptr<ItemDocument> &document,
                                                 UnsavedWrites &writes) const
{
    if (!document || taken.isEmpty())
        return;
    const auto named = [this](const StoredText &field) {
        const QString path = field.toString();
        return !path.isEmpty() &&
               std::any_of(taken.cbegin(), taken.cend(), [&path](const QString &name) {
                   return QDir::cleanPath(QFileInfo(name).absoluteFilePath()) ==
                          QDir::cleanPath(QFileInfo(path).absoluteFilePath());
               });
    };
    if (named(document->path))
        writes.leaveTakenOver(document, &ItemDocument::path);
    if (named(document->thumbnail))
        writes.leaveTakenOver(document, &ItemDocument::thumbnail);
}
