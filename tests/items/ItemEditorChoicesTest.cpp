#include "items/ItemEditorChoices.h"

#include "ItemEditorTestSupport.h"

using ItemEditorChoicesTest = ItemEditorFixture;

TEST_F(ItemEditorChoicesTest, EachConditionIsOfferedOnceWhateverItsCapitalisation)
{
    for (const char *condition : {"", "GOOD", "Mint", "mint", "Needs repair", "MINT", "poor"})
        addItem("Item")->condition = QString::fromLatin1(condition);
    EXPECT_EQ(
        ItemEditorChoices::conditionEntries(*model().assetscat),
        QStringList({"Excellent", "Very good", "Good", "Fair", "Poor", "Mint", "Needs repair"}));
    EXPECT_EQ(ItemEditorChoices::conditionEntries({}).size(), 5);
}

TEST_F(ItemEditorChoicesTest, TheWeightUnitIsTheDataOwnOrTheMeasurementSystems)
{
    KSP_Model data;
    EXPECT_EQ(ItemEditorChoices::weightUnitText(&data, QLocale::MetricSystem), "kg");
    EXPECT_EQ(ItemEditorChoices::weightUnitText(&data, QLocale::ImperialUSSystem), "lb");
    EXPECT_EQ(ItemEditorChoices::weightUnitText(&data, QLocale::ImperialUKSystem), "kg");
    data.weightUnit = "";
    EXPECT_EQ(ItemEditorChoices::weightUnitText(&data, QLocale::MetricSystem), "kg");
    data.weightUnit = "st";
    EXPECT_EQ(ItemEditorChoices::weightUnitText(&data, QLocale::MetricSystem), "st");
    EXPECT_EQ(ItemEditorChoices::weightUnitText(nullptr, QLocale::ImperialUSSystem), "lb");
}

TEST_F(ItemEditorChoicesTest, ChoicesComeFromTheStoreInStoreOrder)
{
    store().insertNewRoom("Study", QString());
    store().insertNewRoom("Attic", QString());
    addTag("Zebra");
    addTag("Apple");
    model().customB = "Insured by";
    const ItemEditorChoices choices = ItemEditorChoices::fromStore(store());
    EXPECT_EQ(choices.tagNames, QStringList({"Zebra", "Apple"}));
    ASSERT_EQ(choices.rooms.size(), 2);
    EXPECT_EQ(choices.rooms[0]->name, "Study");
    EXPECT_EQ(choices.customLabels, QStringList({"", "Insured by", "", ""}));
    EXPECT_EQ(choices.weightUnit, "lb");
    EXPECT_TRUE(choices.supportsForeignCurrencies);
    ASSERT_EQ(choices.currencies.size(), 31);
    for (int i = 1; i < choices.currencies.size(); ++i)
        EXPECT_LT(choices.currencies[i - 1]->FullName, choices.currencies[i]->FullName);
    EXPECT_EQ(ItemEditorChoices::currencyTitle(*store().supportedCurrencies.value("GBP")),
              "Pound sterling - £");
}
