#pragma once

#include <QString>

// The owner of an in-table text field that wants to hear about the end of its edits itself
// instead of through the notification centre.
class TableTextEditListener
{
public:
    virtual ~TableTextEditListener() = default;

    // `key` is "TAB" (Return or Tab), "SHIFTTAB" (Shift-Tab) or null (the field lost focus);
    // `txtvalue` is the field's text.
    virtual void textViewFinishedEditing(const QString &key, const QString &txtvalue) = 0;
};
