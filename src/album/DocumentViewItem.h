#pragma once

#include "model/StoredText.h"

#include <QString>

// One tile of the album: a document of an item. The texts are the records' own, shared.
struct DocumentViewItem
{
    QString documentID;
    StoredText documentName;
    QString itemID;
    StoredText itemName;
    StoredText documentPath;
    StoredText thumbnailPath; // the picture made of the file when it was added
};
