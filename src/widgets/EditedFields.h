#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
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
    // Line edits, plain-text edits, combo boxes, check and radio buttons, spin boxes, date
    // edits and segmented controls; other widgets count as changed only when marked.
    void track(QWidget *field);
    void track(std::initializer_list<QWidget *> fields);
    // A value the editor holds beside its widgets (a list of records, a choice kept in the
    // editor), read by `value` and standing for `field`.
    void track(QWidget *field, std::function<QVariant()> value);

    // What every tracked field shows at one moment: taken when a save starts, so that the
    // save's success makes unchanged what was saved, not what was typed meanwhile.
    class Shown
    {
        friend class EditedFields;
        struct Value
        {
            QPointer<QWidget> field;
            QVariant shown;
            bool marked = false;
        };
        std::vector<Value> m_values;
    };
    Shown shownNow() const;

    // What every tracked field shows now is what it was given: after filling.
    void setUnchanged();
    // The save of `saved` succeeded: those values are what the fields were given, and marks
    // made before it are settled.
    void setUnchanged(const Shown &saved);
    // The save of `failed` did not reach the disk, yet the record already holds those values:
    // each field that differed from what it was given stays changed, put back or not, until a
    // save writes it.
    void saveFailed(const Shown &failed);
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
        std::function<QVariant()> value;
    };
    const Entry *find(const QWidget *field) const;
    static QVariant shownValue(const Entry &entry);

    std::vector<Entry> m_entries;
};
