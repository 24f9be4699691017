#pragma once

#include <QFlags>

class QAbstractItemView;

// What a list's owner may do for keys its table hands over. Every method is optional:
// implementedMethods() names those the owner implements, the others keep the view's own
// handling of the key.
class TableViewListener
{
public:
    enum Method {
        DeleteSelection = 0x1,
        GoLeft = 0x2,
        GoRight = 0x4,
    };
    Q_DECLARE_FLAGS(Methods, Method)

    virtual ~TableViewListener() = default;

    virtual Methods implementedMethods() const = 0;
    // The Delete key while a row is selected.
    virtual void deleteSelectionFromTableView(QAbstractItemView *tableView) { Q_UNUSED(tableView) }
    virtual void goLeftFromTableView(QAbstractItemView *tableView) { Q_UNUSED(tableView) }
    virtual void goRightFromTableView(QAbstractItemView *tableView) { Q_UNUSED(tableView) }
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TableViewListener::Methods)
