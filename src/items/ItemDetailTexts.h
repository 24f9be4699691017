#pragma once

#include "model/InventoryItem.h"

#include <QCoreApplication>
#include <QString>

class StoreRoot;

// The texts of the item screen's detail pane for one item, in the pane's formats. Absent
// values give empty texts.
class ItemDetailTexts
{
    Q_DECLARE_TR_FUNCTIONS(ItemDetailTexts)
public:
    static ItemDetailTexts forItem(const InventoryItem &item, const StoreRoot &model);

    // "%1:" with the store's custom field name, empty when the name is empty.
    static QString customLabel(const QString &name);
    // What a screen reader calls custom field `index` (0 for A) under `label`: the label
    // without its colon, or the field's letter when the user has named none.
    static QString customFieldName(const QString &label, int index);
    // The item's value in the newest monthly record, else its purchase price.
    static Number currentValue(const InventoryItem &item, const StoreRoot &model);
    static QString moneyText(const Number &amount);
    static QString yearText(const Number &year);
    static QString warrantyText(const Number &term);
    static QString mediumDateText(const QDateTime &date);

    QString name;
    bool archived = false;
    QString desc;
    QString quantity;
    QString serialNumber;
    QString yearBuilt;
    QString condition;
    QString purchaseDate;
    QString make;
    QString model;
    QString purchasedFrom;
    QString purchasePrice;
    QString replacementCost;
    QString currentValueText;
    QString warrantyIssuer;
    QString warrantyTerm;
    QString warrantyContract;
    QString propertyAddress;
    QString zillowID;
    QString zillowURL;
    QString notes;
    QString managerInfo;
    QString floorArea;
    QString lotArea;
    QString heir;
    QString room;
    QString collection;
    QString location;
    bool trackValues = false;
    QString customALabel;
    QString customBLabel;
    QString customCLabel;
    QString customDLabel;
    Number customAValue;
    Number customBValue;
    QString customCValue;
    QString customDValue;
};
