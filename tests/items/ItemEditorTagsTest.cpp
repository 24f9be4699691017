/*
 * Checks the tags of an item being edited, kept as the names in the token field and as the
 * matching tag records. Typed names are matched to the store's tags without regard to case, and a
 * name without a match creates a tag at once. Tags created this way are remembered separately
 * until the save keeps them. Most calls also take the names the field shows at that moment, which
 * bring both lists up to date before something is added.
 */
#include "items/ItemEditorTags.h"

#include "ItemEditorTestSupport.h"

namespace {

QStringList tagNames()
{
    QStringList names;
    // Counts the store's own tags, which shows whether a call created one. A missing list reads as
    // empty.
    for (const auto &tag : listOrEmpty(Store::shared().appData->tags))
        names.append(tag->name);
    return names;
}

QStringList namesOf(const ItemEditorTags::TagList &tags)
{
    QStringList names;
    for (const auto &tag : tags)
        names.append(tag->name);
    return names;
}

} // namespace

class ItemEditorTagsTest : public ItemEditorFixture
{
protected:
    void SetUp() override
    {
        // The records are added after the base fixture has prepared the store. "Kitchen" and
        // "kitchenware" share a prefix and differ in the case of their first letter, which the
        // matching tests rely on.
        ItemEditorFixture::SetUp();
        kitchen = addTag("Kitchen", "BLUE");
        addTag("kitchenware", "RED");
        addTag("Garage", "GREEN");
        addTag("Attic", "GRAY");
    }

    std::shared_ptr<Tag> kitchen;
    // Constructed with the fixture, before SetUp adds the tags, so it has to look them up in the
    // store when it is called.
    ItemEditorTags tags;
};

TEST_F(ItemEditorTagsTest, CompletionOffersTagsByPrefixInAnyCaseMinusThoseShown)
{
    struct Case
    {
        QString typed;
        QStringList shown;
        QStringList offered;
    };
    // Shown tags are left out of the offer, which keeps the store's order. An empty text is a
    // prefix of every name, so it offers all tags but those shown.
    const Case cases[] = {
        {"ki", {}, {"Kitchen", "kitchenware"}},
        {"KIT", {}, {"Kitchen", "kitchenware"}},
        {"kit", {"Kitchen"}, {"kitchenware"}},
        {"g", {"Attic"}, {"Garage"}},
        {"x", {}, {}},
        {"", {"Garage"}, {"Kitchen", "kitchenware", "Attic"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tags.completionsForSubstring(c.typed, c.shown), c.offered)
            << c.typed.toStdString();
    // Without a tag list there is nothing to offer, and asking must still work.
    model().tags.reset();
    EXPECT_TRUE(tags.completionsForSubstring("k", {}).isEmpty());
}

TEST_F(ItemEditorTagsTest, ATypedTagInAnotherCaseTakesTheStoredTagAndCreatesNothing)
{
    // The stored spelling replaces the typed one, so "GARAGE" appears in the field as "Garage".
    const QStringList accepted = tags.shouldAddObjects({"GARAGE"}, {});
    EXPECT_EQ(accepted, QStringList({"Garage"}));
    EXPECT_EQ(tags.tokenFieldArray(), QStringList({"Garage"}));
    EXPECT_EQ(namesOf(tags.tokenObjectArray()), QStringList({"Garage"}));
    EXPECT_EQ(tagNames().size(), 4);
    // No value at all, not an empty list, as long as no tag was created.
    EXPECT_FALSE(tags.addedTagsArray().has_value());
}

TEST_F(ItemEditorTagsTest, TheTagOfExactlyTheTypedNameWinsOverOneDifferingInCase)
{
    EXPECT_EQ(tags.shouldAddObjects({"kitchenware"}, {}), QStringList({"kitchenware"}));
    // A match needs the whole name: "KITCHEN" is also a prefix of "kitchenware" but has to find
    // "Kitchen".
    EXPECT_EQ(tags.shouldAddObjects({"KITCHEN"}, {"kitchenware"}), QStringList({"Kitchen"}));
    EXPECT_EQ(tags.tagIDs().last(), kitchen->ID);
}

TEST_F(ItemEditorTagsTest, AnUnknownTypedTagIsCreatedWhiteAtOnce)
{
    // The new tag is in the store as soon as the name is accepted, without waiting for the item to
    // be saved.
    EXPECT_EQ(tags.shouldAddObjects({"Shed"}, {}), QStringList({"Shed"}));
    const auto shed = store().getTagFromName("Shed");
    ASSERT_TRUE(shed);
    EXPECT_EQ(shed->hexColorString, QStringLiteral("WHITE"));
    EXPECT_TRUE(shed->desc.isEmpty());
    EXPECT_EQ(tags.addedTagsArray(), std::optional<QStringList>(QStringList{shed->ID}));
    EXPECT_EQ(tags.tagIDs(), QStringList({shed->ID}));
}

TEST_F(ItemEditorTagsTest, EveryTokenOfAPasteGetsItsTagAndNoneIsListedTwice)
{
    const QStringList accepted =
        tags.shouldAddObjects({"attic", " Shed ", "", "Barn", "shed", "Garage"}, {"Garage"});
    // "attic" takes the stored spelling, " Shed " is trimmed and created, the empty token is
    // dropped, and "Barn" is created. The later "shed" finds the tag made a moment before, and
    // "Garage" is already shown.
    EXPECT_EQ(accepted, QStringList({"Attic", "Shed", "Barn"}));
    // The result above holds only what was added, while this list starts with the token already in
    // the field.
    EXPECT_EQ(namesOf(tags.tokenObjectArray()), QStringList({"Garage", "Attic", "Shed", "Barn"}));
    EXPECT_EQ(tags.addedTagsArray()->size(), 2);
    EXPECT_TRUE(store().haveTagWithName("Shed"));
    EXPECT_TRUE(store().haveTagWithName("Barn"));
}

TEST_F(ItemEditorTagsTest, TokensDeletedFromTheFieldLeaveBothLists)
{
    tags.shouldAddObjects({"Kitchen", "Garage", "Attic"}, {});
    // Passes the names left in the field. "Garage" is missing, so its name and its record both
    // have to go.
    tags.updateTagFieldValues({"Kitchen", "Attic"});
    EXPECT_EQ(tags.tokenFieldArray(), QStringList({"Kitchen", "Attic"}));
    EXPECT_EQ(namesOf(tags.tokenObjectArray()), QStringList({"Kitchen", "Attic"}));

    // Typed again after deleting, it is listed once.
    tags.shouldAddObjects({"garage"}, {"Kitchen", "Attic"});
    // The shown names again lack "Garage", although the call before added it. It is dropped with
    // them and added anew, so it stays listed once.
    tags.shouldAddObjects({"GARAGE"}, {"Kitchen", "Attic"});
    EXPECT_EQ(namesOf(tags.tokenObjectArray()), QStringList({"Kitchen", "Attic", "Garage"}));
}

TEST_F(ItemEditorTagsTest, ATokenShownWithoutItsTagStillGetsOne)
{
    // Neither name was added before. "attic" gets the stored tag with its spelling, and "Loft" has
    // none, so it is created.
    tags.updateTagFieldValues({"attic", "Loft"});
    EXPECT_EQ(tags.tokenFieldArray(), QStringList({"Attic", "Loft"}));
    EXPECT_EQ(namesOf(tags.tokenObjectArray()), QStringList({"Attic", "Loft"}));
    EXPECT_TRUE(store().haveTagWithName("Loft"));
}

TEST_F(ItemEditorTagsTest, ATagChosenInThePopupIsAddedOnce)
{
    EXPECT_TRUE(tags.addTokenFromPopup("Garage", {}));
    // False means that nothing was added, because the field already shows the tag.
    EXPECT_FALSE(tags.addTokenFromPopup("Garage", {"Garage"}));
    EXPECT_EQ(tags.tokenFieldArray(), QStringList({"Garage"}));
    EXPECT_EQ(namesOf(tags.tokenObjectArray()), QStringList({"Garage"}));
    // Deleted from the field meanwhile, it can be added again.
    EXPECT_TRUE(tags.addTokenFromPopup("Garage", {}));
    EXPECT_EQ(namesOf(tags.tokenObjectArray()), QStringList({"Garage"}));
    // A popup without a chosen name adds nothing.
    EXPECT_FALSE(tags.addTokenFromPopup(QString(), {"Garage"}));
}

TEST_F(ItemEditorTagsTest, LoadingSkipsIdentifiersWithoutATag)
{
    InventoryItem item;
    // The unknown identifier comes first, so loading must go on past it to reach the kitchen tag.
    item.tags = QStringList{"NO-SUCH-TAG", kitchen->ID};
    tags.loadFromItem(item);
    EXPECT_EQ(tags.tokenFieldArray(), QStringList({"Kitchen"}));
    EXPECT_EQ(tags.tagIDs(), QStringList({kitchen->ID}));
}

TEST_F(ItemEditorTagsTest, TagsKeptBySaveAreNotRemovedAgain)
{
    tags.shouldAddObjects({"Shed"}, {});
    // Empties the record of created tags, so a later cancel no longer finds "Shed" to remove. The
    // tag itself stays in the store.
    tags.forgetAddedTags();
    // Accepts an unset list as well as an empty one, since either means there is nothing to take
    // back.
    EXPECT_TRUE(tags.addedTagsArray().value_or(QStringList()).isEmpty());
    EXPECT_TRUE(store().haveTagWithName("Shed"));
}
