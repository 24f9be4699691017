/*
 * Keeps the editor's token names and tag records in step with what its tag field shows. Loading
 * fills both lists from the item; typed tokens and popup choices first bring the lists in line
 * with the field, then append to them. Typed names go through one lookup, which creates a lacking
 * tag in the shared store at once, before any save, and notes its identifier so that the edit can
 * give it up. What the item stores comes from the records, not from the names.
 */
#include "items/ItemEditorTags.h"

#include "model/Store.h"

namespace {

// The empty list is static because a reference to it leaves the function when appData is null.
const QList<std::shared_ptr<Tag>> &storedTags()
{
    static const QList<std::shared_ptr<Tag>> none;
    const auto &appData = Store::shared().appData;
    return appData ? listOrEmpty(appData->tags) : none;
}

} // namespace

void ItemEditorTags::loadFromItem(const InventoryItem &item)
{
    // Tags created so far stay remembered for Cancel.
    m_tokenFieldArray.clear();
    m_tokenObjectArray.clear();
    if (!item.tags || item.tags->isEmpty())
        return;
    // Both lists are already empty here, so an item whose tags cannot be looked up shows none.
    const auto &appData = Store::shared().appData;
    if (!appData)
        return;
    for (const QString &ID : std::as_const(*item.tags)) {
        if (const auto tag = Store::shared().recordWithID(appData->tags, ID)) {
            m_tokenObjectArray.append(tag);
            m_tokenFieldArray.append(tag->name.toString());
        }
    }
}

QStringList ItemEditorTags::completionsForSubstring(const QString &substring,
                                                    const QStringList &shownTokens) const
{
    // An empty substring is a prefix of every name, so it offers all stored tags not yet shown.
    const QString prefix = substring.toLower();
    QStringList completions;
    for (const auto &tag : storedTags()) {
        if (tag->name.toString().toLower().startsWith(prefix) && !shownTokens.contains(tag->name))
            completions.append(tag->name.toString());
    }
    return completions;
}

std::shared_ptr<Tag> ItemEditorTags::findOrCreateTag(const QString &text)
{
    // The tag of exactly that name wins over one that differs only in capitalisation.
    for (const auto &tag : storedTags()) {
        if (tag->name == text)
            return tag;
    }
    for (const auto &tag : storedTags()) {
        if (tag->name.toString().compare(text, Qt::CaseInsensitive) == 0)
            return tag;
    }
    Store &store = Store::shared();
    // Null means that there is no store data, or that the store reports the name as taken though
    // neither pass above found it. Callers then go on with the typed text and no record.
    if (!store.appData || store.haveTagWithName(text))
        return nullptr;
    auto tag = store.insertNewTag(text, QString(), QStringLiteral("WHITE"));
    if (!m_addedTagsArray)
        m_addedTagsArray.emplace();
    m_addedTagsArray->append(tag->ID);
    return tag;
}

bool ItemEditorTags::listsTag(const std::shared_ptr<Tag> &tag) const
{
    return m_tokenObjectArray.contains(tag);
}

QStringList ItemEditorTags::shouldAddObjects(const QStringList &tokens,
                                             const QStringList &shownTokens)
{
    // Tokens deleted from the field since the last look leave the lists first, so that one
    // typed again is listed once.
    updateTagFieldValues(shownTokens);
    QStringList accepted;
    for (const QString &token : tokens) {
        const QString text = token.trimmed();
        if (text.isEmpty())
            continue;
        const std::shared_ptr<Tag> tag = findOrCreateTag(text);
        // Comparing stored names catches spellings that differ in case: with a stored tag
        // "Garden", the tokens "garden" and "GARDEN" both become "Garden", and the second is
        // skipped because `accepted` already holds it.
        const QString name = tag ? tag->name.toString() : text;
        if (shownTokens.contains(name) || accepted.contains(name))
            continue;
        if (tag && !listsTag(tag))
            m_tokenObjectArray.append(tag);
        m_tokenFieldArray.append(name);
        accepted.append(name);
    }
    return accepted;
}

bool ItemEditorTags::addTokenFromPopup(const QString &title, const QStringList &fieldTokens)
{
    if (title.isEmpty())
        return false;
    updateTagFieldValues(fieldTokens);
    if (m_tokenFieldArray.contains(title))
        return false;
    // A title that matches no stored tag is still listed by name, but tagIDs() leaves it out until
    // updateTagFieldValues() finds or creates its tag.
    for (const auto &tag : storedTags()) {
        if (tag->name == title) {
            if (!listsTag(tag))
                m_tokenObjectArray.append(tag);
            break;
        }
    }
    m_tokenFieldArray.append(title);
    return true;
}

void ItemEditorTags::updateTagFieldValues(const QStringList &fieldTokens)
{
    // Collected first, because removing from m_tokenObjectArray while looping over it would
    // invalidate the iterators.
    TagList removed;
    for (const auto &tag : std::as_const(m_tokenObjectArray)) {
        if (!fieldTokens.contains(tag->name))
            removed.append(tag);
    }
    for (const auto &tag : std::as_const(removed)) {
        m_tokenObjectArray.removeAll(tag);
        m_tokenFieldArray.removeAll(tag->name);
    }
    // A token the field shows without its tag (never one typed: those were accepted above)
    // still gets one, so that Save drops no tag the user sees.
    QStringList names;
    for (const QString &token : fieldTokens) {
        std::shared_ptr<Tag> tag;
        for (const auto &listed : std::as_const(m_tokenObjectArray)) {
            if (listed->name == token)
                tag = listed;
        }
        if (!tag) {
            tag = findOrCreateTag(token);
            if (tag && !listsTag(tag))
                m_tokenObjectArray.append(tag);
        }
        const QString name = tag ? tag->name.toString() : token;
        if (!names.contains(name))
            names.append(name);
    }
    // The names take the field's order while the records keep theirs: for records A, B and a field
    // showing B, A, the names become B, A and tagIDs() still answers A, B.
    m_tokenFieldArray = names;
}

QStringList ItemEditorTags::tagIDs() const
{
    QStringList IDs;
    for (const auto &tag : m_tokenObjectArray)
        IDs.append(tag->ID);
    return IDs;
}

void ItemEditorTags::forgetAddedTags()
{
    // Once a tag has been created the list stays present but empty; it does not go back to
    // missing.
    if (m_addedTagsArray)
        m_addedTagsArray->clear();
}
