#include "items/ItemEditorChoices.h"

#include "model/KSData.h"
#include "model/WeightUnit.h"
#include "platform/LocaleProvider.h"

#include <QCoreApplication>

#include <algorithm>

ItemEditorChoices ItemEditorChoices::fromStore(const KSData &store)
{
    ItemEditorChoices choices;
    static const KSP_Model empty;
    const KSP_Model &model = store.appData ? *store.appData : empty;
    for (const auto &tag : listOrEmpty(model.tags))
        choices.tagNames.append(tag->name.toString());
    choices.locations = listOrEmpty(model.locationsArray);
    choices.rooms = listOrEmpty(model.rooms);
    choices.heirs = listOrEmpty(model.contacts);
    choices.collections = listOrEmpty(model.collections);
    choices.conditions = conditionEntries(listOrEmpty(model.assetscat));

    for (const auto &currency : store.supportedCurrencies)
        choices.currencies.append(currency);
    std::sort(choices.currencies.begin(), choices.currencies.end(),
              [](const auto &a, const auto &b) { return a->FullName < b->FullName; });
    choices.supportsForeignCurrencies = store.supportsForeignCurrencies;

    for (const StoredText *label : {&model.customA, &model.customB, &model.customC, &model.customD})
        choices.customLabels.append(label->toString());
    choices.weightUnit =
        weightUnitText(store.appData.get(), LocaleProvider::current().measurementSystem());
    return choices;
}

QStringList
ItemEditorChoices::conditionEntries(const QList<std::shared_ptr<DV_InventoryItem>> &items)
{
    const char *const fixed[] = {QT_TRANSLATE_NOOP("EditAssetCategoryViewController", "Excellent"),
                                 QT_TRANSLATE_NOOP("EditAssetCategoryViewController", "Very good"),
                                 QT_TRANSLATE_NOOP("EditAssetCategoryViewController", "Good"),
                                 QT_TRANSLATE_NOOP("EditAssetCategoryViewController", "Fair"),
                                 QT_TRANSLATE_NOOP("EditAssetCategoryViewController", "Poor")};
    QStringList keys;
    QStringList entries;
    for (const char *condition : fixed) {
        keys.append(QString::fromLatin1(condition).toLower());
        entries.append(QCoreApplication::translate("EditAssetCategoryViewController", condition));
    }
    for (const auto &item : items) {
        if (item->condition.isEmpty())
            continue;
        const QString key = item->condition.toString().toLower();
        if (!keys.contains(key)) {
            keys.append(key);
            entries.append(item->condition.toString());
        }
    }
    return entries;
}

QString ItemEditorChoices::currencyTitle(const KSP_Currency &currency)
{
    return QStringLiteral("%1 - %2").arg(currency.FullName, currency.Symbol);
}

QString ItemEditorChoices::weightUnitText(const KSP_Model *model, QLocale::MeasurementSystem system)
{
    return ::weightUnitText(model, system);
}
