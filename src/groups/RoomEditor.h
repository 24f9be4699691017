#pragma once

#include "groups/GroupRecordEditor.h"

// Adds a room or changes its name and description.
class RoomEditor : public GroupRecordEditor
{
    Q_OBJECT
public:
    explicit RoomEditor(QWidget *parent = nullptr);
};
