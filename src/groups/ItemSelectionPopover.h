#pragma once

#include "model/InventoryItem.h"
#include "widgets/PopoverGeometry.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class RecordSelectionPopover;
class QWidget;
class Popover;

// The list from which items are ticked for a packing list, in a popover of its own: "Select
// items", several at a time, without pictures. Only the list it opened itself is heard: its
// choice is handed on when something was ticked, and it closes after a choice or a close.
class ItemSelectionPopover : public QObject
{
    Q_OBJECT
public:
    using ItemPtr = std::shared_ptr<InventoryItem>;
    // The identifiers of the ticked items, in the list's order of choice.
    using Chosen = std::function<void(const QStringList &IDs)>;

    ItemSelectionPopover(Chosen chosen, QObject *parent);

    // Closes the list when it is shown; otherwise opens a new one offering `items` beside
    // `anchor` on `edge`.
    void toggle(const QList<ItemPtr> &items, QWidget *anchor, RectEdge edge);
    bool isShown() const;
    Popover *popover() const { return m_popover; }
    RecordSelectionPopover *list() const;

private:
    void selected(RecordSelectionPopover *list);
    void forget();

    Chosen m_chosen;
    QPointer<Popover> m_popover;
};
