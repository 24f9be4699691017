#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

// Who has each item, as the store's loanedTo() answers it (the borrower of the item's first
// loan, returned or not), found without walking the loans for every row. The table is made on
// first need and dropped when a loan is saved or deleted, when the data is reloaded, or when
// the loan list is no longer the one it was made from.
class ItemBorrowers : public QObject
{
    Q_OBJECT
public:
    explicit ItemBorrowers(QObject *parent = nullptr);

    // The borrower's contact identifier; null when the item is not loaned.
    QString loanedTo(const QString &itemID) const;
    void invalidate() { m_borrowers.reset(); }

signals:
    // A loan changed: what loanedTo() answers may have changed with it.
    void loansChanged();

private:
    // What the table was made from: another list, buffer or length means a new table.
    struct Shape
    {
        const void *list = nullptr;
        const void *data = nullptr;
        qsizetype size = -1;
        bool operator==(const Shape &) const = default;
    };
    static Shape currentShape();

    mutable std::optional<QHash<QString, QString>> m_borrowers;
    mutable Shape m_shape;
};
