/*
 * Checks the lists an item editor offers: conditions, tags, rooms, custom labels, weight unit and
 * currencies. Conditions come by two routes, a walk over the given items and a list kept for the
 * store, and the tests require both to agree after each change. The shown language is switched by
 * installing a translator on the application, while currency names follow the locale held by the
 * fixture. Both are read when the choices are asked for, so a test changes them first and then
 * asks again.
 */
#include "items/ItemEditorChoices.h"

#include "ItemEditorTestSupport.h"
#include "items/ItemEditorState.h"

#include <QCoreApplication>
#include <QTranslator>

#include <algorithm>
#include <functional>

namespace {

// The usual conditions in German, as the catalogue has them.
class GermanConditions : public QTranslator
{
public:
    // A translator that has loaded no file counts as empty, and Qt reports installing an empty one
    // as a failure. This one has its texts in code, so it must say that it is not empty.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string means "no translation here", so texts of other contexts stay as they are.
        if (qstrcmp(context, "ItemEditor") != 0)
            return QString();
        static const QHash<QString, QString> german{{"Excellent", "Ausgezeichnet"},
                                                    {"Very good", "Sehr gut"},
                                                    {"Good", "Gut"},
                                                    {"Fair", "Befriedigend"},
                                                    {"Poor", "Schlecht"}};
        // A text missing from the table gives a null string as well, which again leaves the source
        // text in place.
        return german.value(QString::fromLatin1(sourceText));
    }
};

} // namespace

using ItemEditorChoicesTest = ItemEditorFixture;

TEST_F(ItemEditorChoicesTest, EachConditionIsOfferedOnceWhateverItsCapitalisation)
{
    // The empty condition adds no entry, "GOOD" and "poor" fall under the usual "Good" and "Poor",
    // and the three spellings of mint become one entry in the spelling met first, "Mint".
    for (const char *condition : {"", "GOOD", "Mint", "mint", "Needs repair", "MINT", "poor"})
        addItem("Item")->condition = QString::fromLatin1(condition);
    EXPECT_EQ(
        ItemEditorChoices::conditionEntries(*model().items),
        QStringList({"Excellent", "Very good", "Good", "Fair", "Poor", "Mint", "Needs repair"}));
    // Without items the usual five conditions remain.
    EXPECT_EQ(ItemEditorChoices::conditionEntries({}).size(), 5);
}

TEST_F(ItemEditorChoicesTest, StoredEnglishAndGermanConditionsAreOfferedOnceInTheShownLanguage)
{
    const auto english = addItem("Clock");
    english->condition = "Excellent";
    const auto german = addItem("Lamp");
    german->condition = "Ausgezeichnet";
    addItem("Vase")->condition = "gut";
    addItem("Chair")->condition = "Wackelig";
    // In English only "Excellent" matches a usual condition. The German words are unknown here, so
    // "Ausgezeichnet" and "gut" follow as entries of their own, in item order, which makes eight.
    const QStringList englishEntries{"Excellent", "Very good",     "Good", "Fair",
                                     "Poor",      "Ausgezeichnet", "gut",  "Wackelig"};
    EXPECT_EQ(ItemEditorChoices::conditionEntries(*model().items), englishEntries);

    GermanConditions translator;
    QCoreApplication::installTranslator(&translator);
    // In German the stored "Excellent" and "Ausgezeichnet" both fall under the first entry and
    // "gut" under "Gut", so only "Wackelig" is added to the five.
    const QStringList germanEntries{"Ausgezeichnet", "Sehr gut", "Gut",
                                    "Befriedigend",  "Schlecht", "Wackelig"};
    EXPECT_EQ(ItemEditorChoices::conditionEntries(*model().items), germanEntries);
    EXPECT_EQ(ItemEditorChoices::storeConditionEntries(store()), germanEntries);

    // Opened and saved unchanged, the editor keeps what each item stores.
    for (const auto &item : {english, german}) {
        ItemEditorState state;
        state.setAssetRecord(item);
        const ItemFormValues values = state.setValues();
        // Both items show the same text although one stores the English word. Writing that text
        // back must therefore not replace what is stored.
        EXPECT_EQ(values.condition, "Ausgezeichnet");
        ASSERT_TRUE(state.writeItem(values));
    }
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(english->condition.toString(), "Excellent");
    EXPECT_EQ(german->condition.toString(), "Ausgezeichnet");
    // The English list has its eight entries again, so neither the German session nor the two
    // saves rewrote a condition.
    EXPECT_EQ(ItemEditorChoices::storeConditionEntries(store()), englishEntries);
}

TEST_F(ItemEditorChoicesTest, TheKeptConditionListFollowsTheItems)
{
    const auto clock = addItem("Clock");
    clock->condition = "Mint";
    const auto lamp = addItem("Lamp");
    lamp->condition = "Dented";
    const auto vase = addItem("Vase");
    vase->condition = "mint";
    addItem("Chair")->condition = "Good";
    // Declared before the table because two of its rows capture it by reference, to install it and
    // to remove it again.
    GermanConditions translator;
    // Each change is saved, as every change of the records is; the kept list then shows what
    // a walk over the items shows.
    const struct
    {
        // Names the row in the failure trace, since the rows share the same checks.
        const char *change;
        std::function<void()> apply;
    } changes[] = {
        {"first", [] {}},
        {"a condition changed", [&] { lamp->condition = "Scratched"; }},
        {"a new spelling first", [&] { clock->condition = "MINT"; }},
        {"a condition removed", [&] { lamp->condition = StoredText(); }},
        {"a new item", [&] { addItem("Desk")->condition = "Wobbly"; }},
        {"an item deleted", [&] { store().deleteInventoryItem(clock); }},
        {"the items in another order",
         [&] { std::reverse(model().items->begin(), model().items->end()); }},
        {"another language", [&] { QCoreApplication::installTranslator(&translator); }},
        {"the language back", [&] { QCoreApplication::removeTranslator(&translator); }},
    };
    // The changes add up, so the order of the rows matters: the clock is respelled before it is
    // deleted, and the translator is installed before it is removed.
    for (const auto &change : changes) {
        SCOPED_TRACE(change.change);
        change.apply();
        store().prepareSave();
        // Asking in every round, even the first that changes nothing, means a kept list already
        // exists when the next change comes. A list that was not renewed would then differ from
        // the walk.
        EXPECT_EQ(ItemEditorChoices::storeConditionEntries(store()),
                  ItemEditorChoices::conditionEntries(*model().items));
    }
    // After all rows the order is desk, chair, vase, lamp. "Wobbly" comes first, the chair's
    // "Good" is a usual condition, the vase gives "mint", and the lamp has no condition left.
    EXPECT_EQ(ItemEditorChoices::storeConditionEntries(store()).mid(5),
              QStringList({"Wobbly", "mint"}));
}

TEST_F(ItemEditorChoicesTest, TheWeightUnitIsTheDataOwnOrTheMeasurementSystems)
{
    StoreRoot data;
    EXPECT_EQ(ItemEditorChoices::weightUnitText(&data, QLocale::MetricSystem), "kg");
    EXPECT_EQ(ItemEditorChoices::weightUnitText(&data, QLocale::ImperialUSSystem), "lb");
    // Of the two imperial systems only the US one gives pounds.
    EXPECT_EQ(ItemEditorChoices::weightUnitText(&data, QLocale::ImperialUKSystem), "kg");
    // An empty unit counts like an unset one, so the measurement system decides again.
    data.weightUnit = "";
    EXPECT_EQ(ItemEditorChoices::weightUnitText(&data, QLocale::MetricSystem), "kg");
    // A unit held by the data wins over the measurement system.
    data.weightUnit = "st";
    EXPECT_EQ(ItemEditorChoices::weightUnitText(&data, QLocale::MetricSystem), "st");
    // Without data the measurement system alone decides.
    EXPECT_EQ(ItemEditorChoices::weightUnitText(nullptr, QLocale::ImperialUSSystem), "lb");
}

TEST_F(ItemEditorChoicesTest, ChoicesComeFromTheStoreInStoreOrder)
{
    store().insertNewRoom("Study", QString());
    store().insertNewRoom("Attic", QString());
    // Added against the alphabet, so a sorted list would fail the check of the tag names.
    addTag("Zebra");
    addTag("Apple");
    model().customB = "Insured by";
    const ItemEditorChoices choices = ItemEditorChoices::fromStore(store());
    EXPECT_EQ(choices.tagNames, QStringList({"Zebra", "Apple"}));
    ASSERT_EQ(choices.rooms.size(), 2);
    EXPECT_EQ(choices.rooms[0]->name, "Study");
    // Every custom label keeps its place. An unset one is an empty string, so "Insured by" stays
    // second.
    EXPECT_EQ(choices.customLabels, QStringList({"", "Insured by", "", ""}));
    EXPECT_EQ(choices.weightUnit, "lb");
    EXPECT_TRUE(choices.supportsForeignCurrencies);
    ASSERT_EQ(choices.currencies.size(), 31);
}

TEST_F(ItemEditorChoicesTest, CurrenciesAreNamedAndOrderedAsTheLocaleHasIt)
{
    // Reads the choices anew on each call, so the names and their order belong to the locale in
    // force at that moment.
    const auto titles = [] {
        QStringList shown;
        for (const auto &currency : ItemEditorChoices::fromStore(store()).currencies)
            shown.append(ItemEditorChoices::currencyTitle(*currency));
        return shown;
    };
    const QStringList english = titles();
    ASSERT_EQ(english.size(), 31);
    EXPECT_TRUE(english.contains("British Pound - £"));
    EXPECT_TRUE(english.contains("US Dollar - $"));
    EXPECT_LT(english.indexOf("Australian Dollar - $"), english.indexOf("British Pound - £"));

    m_locale.setLocale(QLocale(QStringLiteral("de_DE")));
    // By code points the capital S of "US-Dollar" would come before the small n of "Ungarischer
    // Forint", so the order checked below needs a comparison that knows the locale.
    const QStringList german = titles();
    EXPECT_TRUE(german.contains("Britisches Pfund - £"));
    EXPECT_TRUE(german.contains("US-Dollar - $"));
    // The locale's alphabet, not the code points: "Un" before "US".
    EXPECT_LT(german.indexOf("Ungarischer Forint - Ft"), german.indexOf("US-Dollar - $"));
    EXPECT_LT(german.indexOf("Australischer Dollar - $"), german.indexOf("Britisches Pfund - £"));
}
