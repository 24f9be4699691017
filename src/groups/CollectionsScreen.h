#pragma once

#include "groups/GroupingScreen.h"

// The collections screen: the collections with the total current value of their items, and
// the items of the selected collection.
class CollectionsScreen : public GroupingScreen
{
    Q_OBJECT
public:
    explicit CollectionsScreen(QWidget *parent = nullptr);

    static GroupRecordAccess recordAccess();
    static GroupingTraits makeTraits();

    // The total value of each collection's items at the last full reload, by identifier;
    // the same whether or not a search is active.
    const QHash<QString, double> &valueDict() const { return m_valueDict; }

protected:
    void calculateValues() override;
    void fillMasterCell(GroupCell &cell, const GroupRecordPtr &record) const override;

private:
    QHash<QString, double> m_valueDict;
};
