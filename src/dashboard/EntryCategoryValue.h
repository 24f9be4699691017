#pragma once

#include "model/Record.h"

#include <QString>

#include <memory>

class ItemMonthValue;

// One row of the monthly value editor: an item and its value for the month.
struct EntryCategoryValue
{
    QString categoryName;
    QString categoryID;
    double categoryValue = 0;
    Number foreignValue;
    // Filled in by the editor rather than typed by the user.
    bool prePopulated = false;
    bool archivedItem = false;
    bool trackableItem = false;
    QString currencyName;
    Number exchangeRate;
    bool isForeignCurrency = false;
    // The record's own entry the row was read from; written back as it is unless typed over.
    std::shared_ptr<ItemMonthValue> storedLog;
    bool edited = false;

    // Every field but the two item flags, which the editor sets right after.
    static EntryCategoryValue initWithName(const QString &name, double categoryValue,
                                           bool prePopulated, const QString &ID,
                                           bool isForeignCurrency, const QString &currencyName,
                                           const Number &foreignValue, const Number &exchangeRate)
    {
        EntryCategoryValue row;
        row.categoryName = name;
        row.categoryValue = categoryValue;
        row.prePopulated = prePopulated;
        row.categoryID = ID;
        row.isForeignCurrency = isForeignCurrency;
        row.currencyName = currencyName;
        row.foreignValue = foreignValue;
        row.exchangeRate = exchangeRate;
        return row;
    }
};
