#pragma once

#include "model/Record.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <variant>

// What the journal editor reads from its fields, without the widgets: the name as typed
// (refused when blank), the description, the day of the date field and the amount (0 when
// the field is empty, read plainly or as the locale's currency text).
class JournalEntryForm
{
    Q_DECLARE_TR_FUNCTIONS(JournalEntryForm)
public:
    struct Values
    {
        QString name;
        QString desc;
        QDateTime date;
        Number amount;
    };

    // The values, or the error text to show; nothing is read past the first error. An amount
    // field still showing `storedAmount` as amountText() keeps it.
    static std::variant<QString, Values> read(const QString &name, const QString &desc,
                                              const QString &dateText, const QString &amountText,
                                              const Number &storedAmount = Number());
    // The date field's text of a moment, and its format in the user's locale (four-digit year).
    static QString dateText(const QDateTime &date);
    static QString dateFormat();
    static QDateTime readDate(const QString &text);
    // The amount field's text: money with at most two fraction digits, negatives in
    // parentheses.
    static QString amountText(const Number &amount);
};
