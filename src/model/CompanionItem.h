#pragma once

#include "model/Record.h"

#include <QByteArray>
#include <QList>

#include <optional>

// A photo of an item sent back by a companion device.
class CompanionPhoto
{
public:
    QString ID;
    QString itemID;
    QString name;
    QString desc;
    QDateTime dateAdded;
    Number type;
    // Empty when the device sent none or its text was not valid Base64.
    QByteArray imageData;
};

// An item record sent back by a companion device.
class CompanionItem
{
public:
    QString ID;
    QString Name;
    QString desc;
    QString locationID;
    QString roomID;
    QString collectionID;
    QString serialNumber;
    Number quantity;
    Number yearBuilt;
    QString make;
    QString model;
    QDateTime purchaseTS;
    Number purchasePrice;
    // None when the device sent no list.
    std::optional<QList<CompanionPhoto>> photos;
    QString PrimaryDocumentID;
};
