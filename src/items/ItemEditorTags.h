#pragma once

#include "model/InventoryItem.h"
#include "model/Tag.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

// The item editor's two tag lists: the names of the tokens in its tag field and the tag
// records they stand for, plus the tags the editor created for typed names. Tokens always
// carry the stored name of their tag, so the two lists match exactly.
class ItemEditorTags
{
public:
    using TagList = QList<std::shared_ptr<Tag>>;

    // Lists the item's tags instead of those listed; identifiers that name no tag are left
    // out.
    void loadFromItem(const InventoryItem &item);

    const QStringList &tokenFieldArray() const { return m_tokenFieldArray; }
    const TagList &tokenObjectArray() const { return m_tokenObjectArray; }
    // Identifiers of the tags created during this edit; missing until the first one.
    const std::optional<QStringList> &addedTagsArray() const { return m_addedTagsArray; }

    // Names of the stored tags starting with `substring` in any capitalisation, in store
    // order, leaving out the names shown in the field.
    QStringList completionsForSubstring(const QString &substring,
                                        const QStringList &shownTokens) const;
    // Accepts tokens typed or pasted into the field: each gets its tag (found ignoring case,
    // or created in the colour "WHITE") and is shown with that tag's stored name. Answers the
    // tokens to add; a tag already shown is not added twice.
    QStringList shouldAddObjects(const QStringList &tokens, const QStringList &shownTokens);
    // Adds the tag chosen in the tag popup unless the field already shows it. Answers whether
    // anything was added.
    bool addTokenFromPopup(const QString &title, const QStringList &fieldTokens);
    // Brings both lists in line with the field: tags whose tokens were deleted leave them,
    // tokens without a tag get theirs.
    void updateTagFieldValues(const QStringList &fieldTokens);

    // The identifiers to store in the item, in list order.
    QStringList tagIDs() const;
    // A successful save has stored the created tags, or Cancel has them in hand: they are no
    // longer to give up from here.
    void forgetAddedTags();

private:
    std::shared_ptr<Tag> findOrCreateTag(const QString &text);
    bool listsTag(const std::shared_ptr<Tag> &tag) const;

    QStringList m_tokenFieldArray;
    TagList m_tokenObjectArray;
    std::optional<QStringList> m_addedTagsArray;
};
