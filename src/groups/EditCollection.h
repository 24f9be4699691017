#pragma once

#include "groups/GroupRecordEditor.h"

// Adds a collection or changes its name and description.
class EditCollection : public GroupRecordEditor
{
    Q_OBJECT
public:
    explicit EditCollection(QWidget *parent = nullptr);
};
