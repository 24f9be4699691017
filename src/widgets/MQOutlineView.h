#pragma once

#include "widgets/MQTableViewDelegate.h"
#include "widgets/WeakDelegate.h"

#include <QTreeView>

// The outline counterpart of MQTableView: Delete and the left and right arrows go to the
// owner first.
class MQOutlineView : public QTreeView
{
    Q_OBJECT
public:
    explicit MQOutlineView(QWidget *parent = nullptr);

    template <typename T> void setTableDelegate(T *delegate) { m_tableDelegate.reset(delegate); }
    MQTableViewDelegate *tableDelegate() const { return m_tableDelegate.get(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    WeakDelegate<MQTableViewDelegate> m_tableDelegate;
};
