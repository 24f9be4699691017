#pragma once

#include "model/Collection.h"
#include "model/Contact.h"
#include "model/Currency.h"
#include "model/InventoryItem.h"
#include "model/Location.h"
#include "model/Room.h"
#include "model/StoreRoot.h"

#include <QList>
#include <QLocale>
#include <QStringList>

#include <memory>

class Store;

// What the item editor's popups and captions offer, read from the store once when the form
// is built.
struct ItemEditorChoices
{
    QStringList tagNames;
    QList<std::shared_ptr<Location>> locations;
    QList<std::shared_ptr<Room>> rooms;
    QList<std::shared_ptr<Contact>> heirs;
    QList<std::shared_ptr<Collection>> collections;
    QStringList conditions;
    // Sorted by full name.
    QList<std::shared_ptr<Currency>> currencies;
    bool supportsForeignCurrencies = false;
    // The captions of the four custom fields.
    QStringList customLabels;
    QString weightUnit;

    static ItemEditorChoices fromStore(const Store &store);

    // Each condition once whatever its capitalisation: the five usual ones (translated)
    // first, then the others as the first item in store order spells them. A stored usual
    // condition in English or in the shown language counts as that one.
    static QStringList conditionEntries(const QList<std::shared_ptr<InventoryItem>> &items);
    // conditionEntries of the store's items, walked again only once the items, the data or
    // the language have changed since the last call.
    static QStringList storeConditionEntries(const Store &store);
    // What two conditions that mean the same have in common.
    static QString conditionKey(const QString &condition);
    // A stored condition as the editor shows it: a usual one in the shown language.
    static QString shownCondition(const QString &stored);
    static QString currencyTitle(const Currency &currency);
    // The data's own weight unit, else the unit of the measurement system.
    static QString weightUnitText(const StoreRoot *model, QLocale::MeasurementSystem system);
};
