#include "items/ItemEditorChoices.h"

#include "model/CurrencyNames.h"
#include "model/Store.h"
#include "model/WeightUnit.h"
#include "platform/LocaleProvider.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>

ItemEditorChoices ItemEditorChoices::fromStore(const Store &store)
{
    ItemEditorChoices choices;
    static const StoreRoot empty;
    const StoreRoot &model = store.appData ? *store.appData : empty;
    for (const auto &tag : listOrEmpty(model.tags))
        choices.tagNames.append(tag->name.toString());
    choices.locations = listOrEmpty(model.locations);
    choices.rooms = listOrEmpty(model.rooms);
    choices.heirs = listOrEmpty(model.contacts);
    choices.collections = listOrEmpty(model.collections);
    choices.conditions = storeConditionEntries(store);

    for (const auto &currency : store.supportedCurrencies)
        choices.currencies.append(currency);
    CurrencyNames::sortByName(choices.currencies, LocaleProvider::current().locale());
    choices.supportsForeignCurrencies = store.supportsForeignCurrencies;

    for (const StoredText *label : {&model.customA, &model.customB, &model.customC, &model.customD})
        choices.customLabels.append(label->toString());
    choices.weightUnit =
        weightUnitText(store.appData.get(), LocaleProvider::current().measurementSystem());
    return choices;
}

namespace {

const char *const fixedConditions[] = {
    QT_TRANSLATE_NOOP("ItemEditor", "Excellent"), QT_TRANSLATE_NOOP("ItemEditor", "Very good"),
    QT_TRANSLATE_NOOP("ItemEditor", "Good"), QT_TRANSLATE_NOOP("ItemEditor", "Fair"),
    QT_TRANSLATE_NOOP("ItemEditor", "Poor")};

QString shownFixedCondition(const char *condition)
{
    return QCoreApplication::translate("ItemEditor", condition);
}

// The usual condition the text stands for, in English or in the shown language.
const char *fixedConditionOf(const QString &text)
{
    for (const char *condition : fixedConditions) {
        if (text.compare(QLatin1String(condition), Qt::CaseInsensitive) == 0 ||
            text.compare(shownFixedCondition(condition), Qt::CaseInsensitive) == 0)
            return condition;
    }
    return nullptr;
}

} // namespace

QString ItemEditorChoices::conditionKey(const QString &condition)
{
    if (const char *fixed = fixedConditionOf(condition))
        return QString::fromLatin1(fixed).toLower();
    return condition.toLower();
}

QString ItemEditorChoices::shownCondition(const QString &stored)
{
    const char *fixed = fixedConditionOf(stored);
    return fixed ? shownFixedCondition(fixed) : stored;
}

namespace {

// The five usual entries, then each other key once, spelled as the first item with it;
// `keyOf(item)` gives the key of an item with a condition.
template <typename KeyOf>
QStringList entriesOf(const QList<std::shared_ptr<InventoryItem>> &items, KeyOf keyOf)
{
    QSet<QString> keys;
    QStringList entries;
    for (const char *condition : fixedConditions) {
        keys.insert(QString::fromLatin1(condition).toLower());
        entries.append(shownFixedCondition(condition));
    }
    for (const auto &item : items) {
        if (!item || item->condition.isEmpty())
            continue;
        const QString &key = keyOf(*item);
        if (!keys.contains(key)) {
            keys.insert(key);
            entries.append(item->condition.toString());
        }
    }
    return entries;
}

} // namespace

QStringList ItemEditorChoices::conditionEntries(const QList<std::shared_ptr<InventoryItem>> &items)
{
    QString key;
    return entriesOf(items, [&key](const InventoryItem &item) -> const QString & {
        key = conditionKey(item.condition.toString());
        return key;
    });
}

QStringList ItemEditorChoices::storeConditionEntries(const Store &store)
{
    // Every change of the records is followed by a save, so while the save count and the
    // number of items stay, no item changed; the first usual entry tells the language. After
    // a change only the items whose condition is another text than the one last seen are
    // judged again: a walk that compares addresses, not one that compares every condition
    // with the usual ones in two languages.
    struct Seen
    {
        StoredText condition;
        QString key;
    };
    struct Cache
    {
        std::weak_ptr<StoreRoot> model;
        qsizetype itemCount = -1;
        quint64 saveGeneration = 0;
        QString language;
        QHash<const InventoryItem *, Seen> seen;
        QStringList entries;
    };
    static Cache cache;
    const auto items =
        store.appData ? listOrEmpty(store.appData->items) : QList<std::shared_ptr<InventoryItem>>();
    const QString language = shownFixedCondition(fixedConditions[0]);
    const bool sameModel = cache.model.lock() == store.appData && cache.language == language;
    if (sameModel && cache.itemCount == items.size() &&
        cache.saveGeneration == store.saveGeneration() && cache.itemCount >= 0)
        return cache.entries;
    // Keys of records that are gone would pile up; they go with a new model or language too.
    if (!sameModel || cache.seen.size() > 2 * items.size() + 1024)
        cache.seen.clear();
    cache.model = store.appData;
    cache.itemCount = items.size();
    cache.saveGeneration = store.saveGeneration();
    cache.language = language;

    cache.entries = entriesOf(items, [](const InventoryItem &item) -> const QString & {
        Seen &seen = cache.seen[&item];
        if (seen.key.isNull() || !seen.condition.sharesWith(item.condition))
            seen = Seen{item.condition, conditionKey(item.condition.toString())};
        return seen.key;
    });
    return cache.entries;
}

QString ItemEditorChoices::currencyTitle(const Currency &currency)
{
    return QStringLiteral("%1 - %2").arg(
        CurrencyNames::name(currency, LocaleProvider::current().locale()), currency.Symbol);
}

QString ItemEditorChoices::weightUnitText(const StoreRoot *model, QLocale::MeasurementSystem system)
{
    return ::weightUnitText(model, system);
}
