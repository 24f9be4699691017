/*
 * Builds the message of a zip error from a reason, a subject and an optional detail. The
 * constructor finds the reason's pattern in a table, translates it, puts the subject in and adds
 * the detail; addSentence can extend the result later. The text is kept both as a QString and as
 * UTF-8 bytes, and the two must change together.
 */
#include "exchange/ZipFailure.h"

namespace {

// Holds the untranslated pattern. Translation waits until a failure is built, so it follows the
// translator installed at that time.
struct ReasonText
{
    ZipFailure::Reason reason;
    const char *text;
};

// Every reason the zip layer gives, in one place.
constexpr ReasonText reasonTexts[] = {
    {ZipFailure::Reason::CannotOpen, QT_TRANSLATE_NOOP("ZipFailure", "Can't open '%1'")},
    {ZipFailure::Reason::OpenEntryForWriting,
     QT_TRANSLATE_NOOP("ZipFailure", "Error opening '%1' in zipfile")},
    {ZipFailure::Reason::WriteEntry,
     QT_TRANSLATE_NOOP("ZipFailure", "Error writing '%1' in the zipfile")},
    {ZipFailure::Reason::CloseEntry,
     QT_TRANSLATE_NOOP("ZipFailure", "Error closing '%1' in the zipfile")},
    {ZipFailure::Reason::CloseArchive, QT_TRANSLATE_NOOP("ZipFailure", "Error closing '%1'")},
    {ZipFailure::Reason::GlobalInfo,
     QT_TRANSLATE_NOOP("ZipFailure", "Error getting global info of '%1'")},
    {ZipFailure::Reason::FirstEntry,
     QT_TRANSLATE_NOOP("ZipFailure", "Error going to first file in zip of '%1'")},
    {ZipFailure::Reason::NextEntry,
     QT_TRANSLATE_NOOP("ZipFailure", "Error going to next file in zip of '%1'")},
    {ZipFailure::Reason::EntryInfo,
     QT_TRANSLATE_NOOP("ZipFailure", "Error getting current file info of '%1'")},
    {ZipFailure::Reason::OpenEntryForReading,
     QT_TRANSLATE_NOOP("ZipFailure", "Error opening current file of '%1'")},
    {ZipFailure::Reason::ReadEntry,
     QT_TRANSLATE_NOOP("ZipFailure", "Error reading '%1' in the zipfile")},
    {ZipFailure::Reason::EntryTooLarge,
     QT_TRANSLATE_NOOP("ZipFailure", "'%1' in the zipfile is larger than Stowbook can read")},
    {ZipFailure::Reason::ReadSourceFile, QT_TRANSLATE_NOOP("ZipFailure", "Can't read '%1'")},
    {ZipFailure::Reason::NoData,
     QT_TRANSLATE_NOOP("ZipFailure", "The data could not be written into '%1'")},
    {ZipFailure::Reason::NotAnArchive,
     QT_TRANSLATE_NOOP("ZipFailure", "'%1' is not a backup archive, or it is damaged.")},
    {ZipFailure::Reason::Encrypted,
     QT_TRANSLATE_NOOP("ZipFailure", "'%1' is protected by a password. Stowbook can only read "
                                     "archives without a password.")},
    {ZipFailure::Reason::DamagedEntry,
     QT_TRANSLATE_NOOP("ZipFailure", "The archive is damaged: the file '%1' in it cannot be "
                                     "read.")},
    {ZipFailure::Reason::Unverified,
     QT_TRANSLATE_NOOP("ZipFailure", "The new archive '%1' did not read back as it was written, "
                                     "so it was not kept")},
};

// A reason without a row in the table gives a null text and so a message without its subject; a
// new Reason needs a row as well.
[[nodiscard]] QString textOf(ZipFailure::Reason reason)
{
    for (const ReasonText &entry : reasonTexts) {
        if (entry.reason == reason)
            return ZipFailure::tr(entry.text);
    }
    return QString();
}

} // namespace

ZipFailure::ZipFailure(Reason reason, const QString &subject, const QString &detail)
    : m_reason(reason), m_text(textOf(reason).arg(subject))
{
    // With CannotOpen, "a.zip" and "No space" the text becomes: Can't open 'a.zip': No space.
    if (!detail.isEmpty())
        m_text += QStringLiteral(": ") + detail;
    // what() returns a pointer into these bytes, so they have to be a member and not a temporary.
    m_utf8 = m_text.toUtf8();
}

void ZipFailure::addSentence(const QString &sentence)
{
    if (sentence.isEmpty())
        return;
    // Ends the first sentence only if it has no full stop yet, so "Error closing 'x'" gains one
    // and a text that already ends in one does not get two.
    if (!m_text.endsWith(QLatin1Char('.')))
        m_text += QLatin1Char('.');
    m_text += QLatin1Char(' ') + sentence;
    m_utf8 = m_text.toUtf8();
}
