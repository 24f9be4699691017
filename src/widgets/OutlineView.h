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

    template <typename T> void setTableListener(T *delegate) { m_tableListener.reset(delegate); }
    TableViewListener *tableListener() const { return m_tableListener.get(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    WeakListener<TableViewListener> m_tableListener;
};
