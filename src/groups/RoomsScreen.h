#pragma once

#include "groups/GroupingScreen.h"

// The rooms screen: the rooms, and the items in the selected room.
class RoomsScreen : public GroupingScreen
{
    Q_OBJECT
public:
    explicit RoomsScreen(QWidget *parent = nullptr);

    static GroupRecordAccess recordAccess();
    static GroupingTraits makeTraits();
};
