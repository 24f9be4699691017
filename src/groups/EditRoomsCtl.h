#pragma once

#include "groups/GroupRecordEditor.h"

// Adds a room or changes its name and description.
class EditRoomsCtl : public GroupRecordEditor
{
    Q_OBJECT
public:
    explicit EditRoomsCtl(QWidget *parent = nullptr);
};
