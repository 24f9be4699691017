#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// Who has each item, as the store's loanedTo() answers it (the borrower of the item's first
// loan, returned or not), found without walking the loans for every row. The table is made on
// first need and dropped when a loan is saved or deleted, or when the loan list is no longer
// the one it was made from: another root record, list, buffer or length. A save of other
// records ("dataReFetched") keeps it, as loans change in place only through their editors.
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
        const void *root = nullptr;
        const void *list = nullptr;
        const void *data = nullptr;
        qsizetype size = -1;
        bool operator==(const Shape &) const = default;
    };
    static Shape currentShape();

    mutable std::optional<QHash<QString, QString>> m_borrowers;
    mutable Shape m_shape;
    // Keeps the root record's address from being taken by a later one while the table is kept.
    mutable std::weak_ptr<const void> m_root;
};
