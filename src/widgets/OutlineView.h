#pragma once

#include "widgets/TableViewListener.h"
#include "widgets/WeakListener.h"

#include <QTreeView>

// The outline counterpart of TableView: Delete and the left and right arrows go to the
// owner first.
class OutlineView : public QTreeView
{
    Q_OBJECT
public:
    explicit OutlineView(QWidget *parent = nullptr);

    template <typename T> void setTableDelegate(T *delegate) { m_tableDelegate.reset(delegate); }
    TableViewListener *tableDelegate() const { return m_tableDelegate.get(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    WeakListener<TableViewListener> m_tableDelegate;
};
