/*
 * Decides which fields changed by comparing what each shows now with the value stored when it was
 * tracked or last settled, plus a mark that holds whatever the field shows. An editor tracks its
 * fields, fills them and calls setUnchanged(); around a save it takes shownNow() first and hands
 * that snapshot to setUnchanged() or saveFailed().
 */
#include "widgets/EditedFields.h"

#include "widgets/SegmentedControl.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

void EditedFields::track(QWidget *field)
{
    // Tracking a field again keeps its first entry, given value and reader included.
    if (!field || find(field))
        return;
    m_entries.push_back({field, shownValue(field), false, {}});
}

void EditedFields::track(QWidget *field, std::function<QVariant()> value)
{
    if (!field || !value || find(field))
        return;
    Entry entry{field, QVariant(), false, std::move(value)};
    // Read only after the entry holds its reader, since shownValue() goes through it.
    entry.given = shownValue(entry);
    m_entries.push_back(std::move(entry));
}

void EditedFields::track(std::initializer_list<QWidget *> fields)
{
    for (QWidget *field : fields)
        track(field);
}

void EditedFields::setUnchanged()
{
    for (Entry &entry : m_entries) {
        entry.given = shownValue(entry);
        entry.marked = false;
    }
}

EditedFields::Shown EditedFields::shownNow() const
{
    Shown now;
    for (const Entry &entry : m_entries)
        now.m_values.push_back({entry.field, shownValue(entry), entry.marked});
    return now;
}

void EditedFields::setUnchanged(const Shown &saved)
{
    // If "5" was saved and "7" typed meanwhile, the given value becomes "5" and the field still
    // counts as changed. A mark missing from the snapshot was made after it and stays.
    for (const Shown::Value &value : saved.m_values) {
        auto *entry = const_cast<Entry *>(find(value.field));
        // A destroyed field reads as null here, and find() could then match the entry of another
        // destroyed field.
        if (!entry || !value.field)
            continue;
        entry->given = value.shown;
        if (value.marked)
            entry->marked = false;
    }
}

void EditedFields::saveFailed(const Shown &failed)
{
    for (const Shown::Value &value : failed.m_values) {
        auto *entry = const_cast<Entry *>(find(value.field));
        // Given "5" with "7" in the failed save, the mark keeps the field changed even when the
        // user types "5" again.
        if (entry && value.field && (value.marked || value.shown != entry->given))
            entry->marked = true;
    }
}

void EditedFields::markChanged(const QWidget *field)
{
    if (auto *entry = const_cast<Entry *>(find(field)))
        entry->marked = true;
}

bool EditedFields::isChanged(const QWidget *field) const
{
    const Entry *entry = find(field);
    if (!entry)
        return false;
    return entry->marked || (entry->field && shownValue(*entry) != entry->given);
}

bool EditedFields::anyChanged() const
{
    for (const Entry &entry : m_entries) {
        if (isChanged(entry.field))
            return true;
    }
    return false;
}

const EditedFields::Entry *EditedFields::find(const QWidget *field) const
{
    for (const Entry &entry : m_entries) {
        if (entry.field == field)
            return &entry;
    }
    return nullptr;
}

QVariant EditedFields::shownValue(const Entry &entry)
{
    // The reader is not called once its widget is gone.
    if (!entry.field)
        return QVariant();
    return entry.value ? entry.value() : shownValue(entry.field);
}

QVariant EditedFields::shownValue(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(field))
        return rich->toPlainText();
    if (const auto *combo = qobject_cast<const QComboBox *>(field)) {
        // Entries may share a text, and an editable box can change its text without its index, so
        // all three are compared.
        return QVariantList{combo->currentIndex(), combo->currentText(), combo->currentData()};
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(field))
        return button->isChecked();
    // Has to come before the spin box test: QDateTimeEdit is a QAbstractSpinBox too and would be
    // compared by its text.
    if (const auto *dateTime = qobject_cast<const QDateTimeEdit *>(field))
        return dateTime->dateTime();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(field))
        return spin->text();
    if (const auto *segments = qobject_cast<const SegmentedControl *>(field))
        return segments->selectedSegment();
    // Invalid values compare equal, so an unsupported widget never differs by itself.
    return QVariant();
}
