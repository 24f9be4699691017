#include "media/DocumentFileEdit.h"

#include "model/DocumentFiles.h"
#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/FileNameBytes.h"

#include <QFileInfo>
#include <QtDebug>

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

std::function<void()>
DocumentFileEdit::giveUpUntilSaved(const std::shared_ptr<DocumentFileEdit> &edit)
{
    if (edit->m_journal.isGivenUp())
        return {};
    (void)edit->giveUp(FileEditJournal::Ending::AfterSave);
    return [edit] { edit->savedBack(); };
}

std::optional<QString> DocumentFileEdit::giveUp(FileEditJournal::Ending ending)
{
    QStringList made = std::exchange(m_made, {});
    const std::optional<QString> error = m_journal.giveUp(&made, ending);
    if (error)
        qWarning().noquote() << *error;
    // Named by no record once the fields are back, they go with the next save.
    Store &store = Store::shared();
    for (const QString &path : std::as_const(made))
        store.removeFileAfterSave(path);
    return error;
}
