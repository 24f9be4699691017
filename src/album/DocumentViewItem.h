#pragma once

#include <QString>

// One tile of the album: a document of an item.
struct DocumentViewItem
{
    QString documentID;
    QString documentName;
    QString itemID;
    QString itemName;
    QString documentPath;
};
