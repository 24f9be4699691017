#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <vector>

// Which fields of an editor the user has changed since they were filled. A field counts as
// changed when it shows something else than it was given, or when the editor marks it so (a
// day picked in a calendar, a photo dropped). Editors write back only changed fields, so that
// a field that shows a stored value in a form of its own (a rounded amount, today for a
// missing date) never changes the record by being saved; asking before quitting uses the
// same answer.
class EditedFields
{
public:
    // Line edits, plain-text edits, combo boxes, check and radio buttons, spin boxes and
    // date edits; other widgets count as changed only when marked.
    void track(QWidget *field);
    void track(std::initializer_list<QWidget *> fields);
    // What every tracked field shows now is what it was given: after filling and after a save.
    void setUnchanged();
    void markChanged(const QWidget *field);

    bool isChanged(const QWidget *field) const;
    bool anyChanged() const;

    // What the widget shows, in a form that compares.
    static QVariant shownValue(const QWidget *field);

private:
    struct Entry
    {
        QPointer<QWidget> field;
        QVariant given;
        bool marked = false;
    };
    const Entry *find(const QWidget *field) const;

    std::vector<Entry> m_entries;
};
