/*
 * Checks that EditedFields compares what a field shows now with what it showed at the last
 * setUnchanged(). Typing the given text again therefore makes a field unchanged, and each
 * setUnchanged() starts a new comparison, dropping marks too.
 */
#include "widgets/EditedFields.h"
#include "widgets/TextFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(EditedFieldsTest, AFieldIsChangedWhileItShowsSomethingElseThanItWasGivenOrWhenMarked)
{
    QWidget form;
    auto *line = TextFields::lineEdit(&form);
    auto *notes = new MultiLineField(&form);
    auto *check = new QCheckBox(&form);
    auto *combo = new QComboBox(&form);
    combo->addItems({"a", "b"});
    // A plain widget has no value to compare, so it counts as changed only after markChanged().
    auto *photo = new QWidget(&form);
    EditedFields edits;
    edits.track({line, notes, check, combo, photo});

    // Filled, then taken as given.
    const QString longText(100000, u'x');
    line->setText(longText);
    notes->setText(QStringLiteral("one\ntwo"));
    edits.setUnchanged();
    // A QLineEdit cuts text at 32767 characters by default; the field must be made with a higher
    // limit to keep all 100000.
    EXPECT_EQ(line->text(), longText);
    EXPECT_FALSE(edits.anyChanged());

    line->setText(QStringLiteral("typed"));
    EXPECT_TRUE(edits.isChanged(line));
    line->setText(longText);
    EXPECT_FALSE(edits.isChanged(line));

    check->setChecked(true);
    combo->setCurrentIndex(1);
    EXPECT_TRUE(edits.isChanged(check));
    EXPECT_TRUE(edits.isChanged(combo));
    EXPECT_FALSE(edits.isChanged(photo));
    edits.markChanged(photo);
    EXPECT_TRUE(edits.isChanged(photo));
    EXPECT_FALSE(edits.isChanged(notes));

    // After a save the fields are as given again.
    edits.setUnchanged();
    EXPECT_FALSE(edits.anyChanged());
    // A field nobody tracks never counts.
    QLineEdit stranger;
    EXPECT_FALSE(edits.isChanged(&stranger));
}

} // namespace
