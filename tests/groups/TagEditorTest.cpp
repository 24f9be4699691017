// The tag editor: its checks, its colour buttons and its save.
#include "groups/TagEditor.h"
#include "model/Tag.h"
#include "platform/NotificationCenter.h"
#include "support/StoreFixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Runs the tag editor on its own, over a store, and checks its messages, its colour buttons and
// what a save leaves behind. editorFor() loads a tag, or none for a new one, and save() enters a
// name, presses Save and waits for the outcome; after that a test reads the error label, the
// record and m_posted. The observer registers with an empty name and so hears notifications of any
// name, which means that an empty m_posted shows a save that announced nothing.
class TagEditorTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        NotificationCenter::defaultCenter().addObserver(
            &m_observer, NotificationName(),
            [this](const Notification &n) { m_posted.append(n.name()); });
    }
    // The failed-save test puts a directory in the data file's place, and a failed assertion could
    // leave it there. An ordinary file at that path is not touched, as QDir finds no directory to
    // remove.
    void TearDown() override { QDir(store().dataFilePath()).removeRecursively(); }

    static std::unique_ptr<TagEditor> editorFor(const std::shared_ptr<Tag> &tag)
    {
        auto editor = std::make_unique<TagEditor>();
        // The record has to be set before setValues(), which fills the fields and the colour
        // button from it.
        editor->setTagRecord(tag);
        editor->setValues();
        editor->show();
        return editor;
    }
    // Types the name as a user would (unless it is to stay) and presses Save.
    void save(TagEditor &editor, const std::optional<QString> &name)
    {
        // No value leaves the field as it is, while an empty string clears it, which is how the
        // empty-name case is entered.
        if (name) {
            editor.tagNameCtl()->clear();
            QTest::keyClicks(editor.tagNameCtl(), *name);
        }
        m_posted.clear();
        QTest::mouseClick(editor.saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!editor.isSaving());
    }
    static QString shownError(const TagEditor &editor)
    {
        // A hidden label counts as no error, whatever text it still holds.
        return editor.errorLabel()->isHidden() ? QString() : editor.errorLabel()->text();
    }
    static QStringList buttonsOn(const TagEditor &editor)
    {
        QStringList on;
        for (QAbstractButton *button : editor.findChildren<QAbstractButton *>()) {
            if (button->isCheckable() && button->isChecked())
                on.append(button->objectName());
        }
        return on;
    }

    QObject m_observer;
    QStringList m_posted;
};

TEST_F(TagEditorTest, EveryMessageAndNamesSavedAsTyped)
{
    const auto garage = store().insertNewTag("Garage", "", "RED");
    const auto spaced = store().insertNewTag("Shed ", "", "GRAY");
    const struct
    {
        const char *typed;
        std::shared_ptr<Tag> tag;
        const char *error;
    } cases[] = {
        {"   ", nullptr, "A tag name name cannot be empty!"},
        {"", garage, "A tag name name cannot be empty!"},
        {"Garage", nullptr, "A tag with the same name already exists!"},
        {"Garage", spaced, "A tag with the same name already exists!"},
        {"garage", nullptr, ""},
        {"Garage ", nullptr, ""},
    };
    // The cases share one store, so their order matters: a save that succeeds adds a tag the later
    // ones are compared with. "garage" and "Garage " both pass beside "Garage", as case and a
    // trailing space make a different name.
    for (const auto &c : cases) {
        auto editor = editorFor(c.tag);
        EXPECT_EQ(editor->titleLabel()->text(),
                  c.tag ? "Edit inventory tag" : "Add a new inventory tag");
        const QString before = c.tag ? c.tag->name.toString() : QString();
        save(*editor, QString::fromUtf8(c.typed));
        EXPECT_EQ(shownError(*editor), c.error) << c.typed;
        if (*c.error) {
            EXPECT_TRUE(m_posted.isEmpty()) << c.typed;
            if (c.tag) {
                EXPECT_EQ(c.tag->name, before);
            }
            continue;
        }
        EXPECT_EQ(m_posted, (QStringList{"dataReFetched", "TagRecordSave"})) << c.typed;
        EXPECT_EQ(editor->tagRecord()->name, c.typed);
    }
    // The two tags inserted at the start plus "garage" and "Garage "; the four refused cases added
    // none.
    EXPECT_EQ(model().tags->size(), 4);

    // A tag kept under its own name, trailing space and all.
    auto editor = editorFor(spaced);
    EXPECT_EQ(editor->originalTagName(), "Shed ");
    save(*editor, std::nullopt);
    EXPECT_EQ(shownError(*editor), "");
    EXPECT_EQ(spaced->name, "Shed ");
}

TEST_F(TagEditorTest, ColourButtonsAreExclusiveAndGiveTheColourKey)
{
    auto fresh = editorFor(nullptr);
    EXPECT_EQ(buttonsOn(*fresh), QStringList{"whiteButton"});
    EXPECT_EQ(fresh->getColorName(), "WHITE");

    const struct
    {
        const char *key;
        QStringList on;
    } keys[] = {
        {"WHITE", {"whiteButton"}},
        {"RED", {"redButton"}},
        {"BLUE", {"blueButton"}},
        {"GREEN", {"greenButton"}},
        {"GRAY", {"grayButton"}},
        {"YELLOW", {"yellowButton"}},
        {"ORANGE", {"orangeButton"}},
        {"PINK", {"pinkButton"}},
        {"red", {}},
        {"purple", {}},
        {"", {}},
    };
    for (const auto &k : keys) {
        fresh->setButtonForColor(QString::fromLatin1(k.key));
        EXPECT_EQ(buttonsOn(*fresh), k.on) << k.key;
        // With no button on, getColorName() falls back to WHITE. One editor runs through the whole
        // list, so "red" after PINK also shows that an unknown key switches off the previous
        // button.
        EXPECT_EQ(fresh->getColorName(), k.on.isEmpty() ? "WHITE" : QString::fromLatin1(k.key))
            << k.key;
    }

    QTest::mouseClick(fresh->pinkButton(), Qt::LeftButton);
    QTest::mouseClick(fresh->greenButton(), Qt::LeftButton);
    EXPECT_EQ(buttonsOn(*fresh), QStringList{"greenButton"});
    // A click on the button that is on leaves it on.
    QTest::mouseClick(fresh->greenButton(), Qt::LeftButton);
    EXPECT_EQ(buttonsOn(*fresh), QStringList{"greenButton"});
    fresh->colorButtonClick(nullptr);
    EXPECT_EQ(buttonsOn(*fresh), QStringList{"whiteButton"});

    // The order in which the buttons are looked at decides, white coming last.
    fresh->allButtonsOff();
    // setChecked() does not switch the other buttons off as a click does, so several can be on at
    // once. Adding gray to these four changes the answer from PINK to GRAY, and adding red changes
    // it to RED, which puts red before gray and gray before pink.
    for (QAbstractButton *button :
         {fresh->whiteButton(), fresh->orangeButton(), fresh->yellowButton(), fresh->pinkButton()})
        button->setChecked(true);
    EXPECT_EQ(fresh->getColorName(), "PINK");
    fresh->grayButton()->setChecked(true);
    EXPECT_EQ(fresh->getColorName(), "GRAY");
    fresh->redButton()->setChecked(true);
    EXPECT_EQ(fresh->getColorName(), "RED");
}

TEST_F(TagEditorTest, AnUnknownKeyOpensWithNoColourAndIsKeptUntilOneIsChosen)
{
    const auto odd = store().insertNewTag("Odd", "Old file", "purple");
    auto editor = editorFor(odd);
    EXPECT_TRUE(buttonsOn(*editor).isEmpty());
    EXPECT_EQ(editor->tagDescCtl()->text(), "Old file");
    save(*editor, std::nullopt);
    // getColorName() gives WHITE when no button is on, yet the save must leave the stored key
    // alone.
    EXPECT_EQ(odd->hexColorString, "purple");
    editor->redButton()->click();
    save(*editor, std::nullopt);
    EXPECT_EQ(odd->hexColorString, "RED");

    auto added = editorFor(nullptr);
    QTest::keyClicks(added->tagDescCtl(), "Painted");
    save(*added, QStringLiteral("New"));
    ASSERT_TRUE(added->tagRecord());
    EXPECT_EQ(added->tagRecord()->hexColorString, "WHITE");
    EXPECT_EQ(added->tagRecord()->desc, "Painted");
}

TEST_F(TagEditorTest, ASaveRetriedAfterAFailedSaveIsNotItsOwnDuplicate)
{
    auto editor = editorFor(nullptr);
    QTest::mouseClick(editor->yellowButton(), Qt::LeftButton);
    QFile::remove(store().dataFilePath());
    // A directory under the data file's name makes writing the file fail.
    QDir().mkpath(store().dataFilePath());
    save(*editor, QStringLiteral("Attic"));
    EXPECT_FALSE(shownError(*editor).isEmpty());
    EXPECT_NE(shownError(*editor), "A tag with the same name already exists!");
    EXPECT_TRUE(m_posted.isEmpty());
    // The tag stays in the store although the file was not written, so the retry finds Attic
    // already there and must know it as its own. The count is still 1 after the second save.
    ASSERT_EQ(model().tags->size(), 1);
    EXPECT_EQ(model().tags->first()->hexColorString, "YELLOW");

    QDir(store().dataFilePath()).removeRecursively();
    save(*editor, std::nullopt);
    EXPECT_EQ(shownError(*editor), "");
    EXPECT_EQ(m_posted, (QStringList{"dataReFetched", "TagRecordSave"}));
    EXPECT_EQ(model().tags->size(), 1);
}

} // namespace
