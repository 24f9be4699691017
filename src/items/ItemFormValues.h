#pragma once

#include <QString>
#include <QStringList>

// What the item editor's controls show, as text and switches: filled from an item when the
// editor opens and read back when the user saves.
struct ItemFormValues
{
    QString name;
    QString desc;
    QString serialNumber;
    QString notes;
    QString quantity;
    QString weight;
    QString condition;
    QString model;
    QString make;
    QString yearMade;
    QString propertyAddress;
    QString zillowID;
    QString zillowURL;
    QString propertyManager;
    QString floorArea;
    QString lotArea;
    QString customA;
    QString customB;
    QString customC;
    QString customD;
    QString warrantyIssuer;
    QString warrantyContract;
    QString warrantyTerm;
    QString purchasedFrom;
    QString purchasePrice;
    QString replacementCost;
    // The yearly depreciation in per cent, as the stored rate is a fraction.
    QString depreciationPercent;
    bool trackValues = false;
    bool archived = false;
    // The tokens of the tag field.
    QStringList tags;
};
