// The contact editor: its form, name rules, photo well, and the search in the user's vCard
// files that copies a person into the form.
#include "groups/EditContact.h"
#include "groups/ContactPhoto.h"
#include "groups/PersonSource.h"
#include "media/AvatarImageView.h"
#include "model/Contact.h"
#include "platform/LocaleProvider.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/gui/FileDialogs.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "StowbookTestPaths.h"
#include <memory>

namespace {

// Works the contact form as a user does, by keys, clicks and a file dialog whose answer is set in
// advance, and compares the form, the stored contact and the notifications posted. A test makes an
// editor for a contact, or for none to add one, changes the form and saves, and the helper waits
// for the save to end. Imported vCard files are remembered in the user defaults and feed the
// search, from which a person is copied into the form. Nothing reaches the store until the form is
// saved.
struct FakeDialogs : FileDialogs
{
    QString answer;
    QStringList titles;
    QString getSaveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    // Returns the prepared answer at once, without a window, so the answer must be set before the
    // click that leads here. The titles recorded tell whether, and how often, a panel was asked
    // for.
    QString getOpenFileName(QWidget *, const QString &title, const QString &,
                            const QString &) override
    {
        titles.append(title);
        return answer;
    }
};

class EditContactTest : public StoreFixture
{
protected:
    // The scoped provider is built from the locale, which therefore has to be declared first among
    // the members: they are constructed in that order and destroyed in reverse.
    EditContactTest()
        : m_locale(QLocale(QStringLiteral("en_US")), QStringLiteral("USD")),
          m_scopedLocale(m_locale)
    {
    }
    void SetUp() override
    {
        StoreFixture::SetUp();
        // What is handed over is a pointer to a member of this fixture, so TearDown must take it
        // back before the fixture is gone.
        FileDialogs::setCurrent(&dialogs);
        UserDefaults::standard().removeObjectForKey(QLatin1String(VCardPersonSource::FilesKey));
        // An empty name observes notifications of whatever name, which lets the tests compare the
        // exact list a save posts and notice an extra one.
        NotificationCenter::defaultCenter().addObserver(
            &m_observer, NotificationName(),
            [this](const Notification &n) { m_posted.append(n.name()); });
    }
    void TearDown() override
    {
        FileDialogs::setCurrent(nullptr);
        UserDefaults::standard().removeObjectForKey(QLatin1String(VCardPersonSource::FilesKey));
        // The failed-save test puts a directory where the data file belongs. Removing it here
        // covers a run of that test that ended early.
        QDir(store().dataFilePath()).removeRecursively();
    }

    // The record is set before setValues(), which fills the form from it; a null contact makes a
    // form that adds a new one. Animation is off so that a click on the photo opens the panel
    // within the click.
    std::unique_ptr<EditContact> editorFor(const std::shared_ptr<Contact> &contact)
    {
        auto editor = std::make_unique<EditContact>();
        editor->setAnimates(false);
        editor->setObjectRecord(contact);
        editor->setValues();
        editor->show();
        return editor;
    }
    // Saving goes on after the click, so this waits until the editor is done. The notifications
    // are emptied first: afterwards the list holds what was posted from this save on, and an empty
    // list means that nothing was.
    void save(EditContact &editor)
    {
        m_posted.clear();
        QTest::mouseClick(editor.saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!editor.isSaving());
    }
    void typeName(EditContact &editor, const QString &name)
    {
        editor.categoryNameCtl()->clear();
        QTest::keyClicks(editor.categoryNameCtl(), name);
    }
    // An empty result means that no message is visible, even if the hidden label still holds the
    // text of an earlier one.
    static QString shownError(const EditContact &editor)
    {
        return editor.errorLabel()->isHidden() ? QString() : editor.errorLabel()->text();
    }
    // A picture file of the given size, its top half red and its bottom half blue.
    QString pictureFile(const QSize &size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int y = size.height() / 2; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgb(0, 0, 255));
        // The name comes from the height alone, so a second picture of the same height in one test
        // would overwrite the first.
        const QString path = m_files.filePath(QStringLiteral("picture%1.png").arg(size.height()));
        EXPECT_TRUE(image.save(path));
        return path;
    }
    static QString fixture() { return QStringLiteral(STOWBOOK_FIXTURES "/groups/people.vcf"); }

    FakeLocaleProvider m_locale;
    ScopedLocaleProvider m_scopedLocale;
    FakeDialogs dialogs;
    QTemporaryDir m_files;
    QObject m_observer;
    QStringList m_posted;
};

TEST_F(EditContactTest, NameRulesAndMessages)
{
    const auto anna = store().insertNewContact(" Anna ", "");
    store().insertNewContact("Bob", "");

    auto add = editorFor(nullptr);
    EXPECT_EQ(add->titleLabel()->text(), "Add a new contact");
    EXPECT_TRUE(add->photoCtl()->avImage().isNull());
    typeName(*add, "   ");
    // Three spaces count as empty, though spaces around a real name are kept when it is stored.
    save(*add);
    EXPECT_EQ(shownError(*add), "A contact name cannot be empty!");
    typeName(*add, "Bob");
    save(*add);
    EXPECT_EQ(shownError(*add), "A contact with the same name already exists!");
    // Both refused names must leave the rest of the program undisturbed: no reload and no save is
    // announced.
    EXPECT_TRUE(m_posted.isEmpty());
    // Letter case and a trailing space make another name, stored as typed.
    typeName(*add, "bob ");
    save(*add);
    EXPECT_EQ(shownError(*add), QString());
    EXPECT_EQ(m_posted, (QStringList{"dataReFetched", "ContactsSave"}));
    ASSERT_EQ(model().contacts->size(), 3);
    EXPECT_EQ(model().contacts->last()->name, "bob ");
    EXPECT_EQ(model().contacts->last()->photo, QString());
    auto trailing = editorFor(nullptr);
    typeName(*trailing, "Bob ");
    save(*trailing);
    EXPECT_EQ(shownError(*trailing), QString());
    EXPECT_EQ(model().contacts->last()->name, "Bob ");

    auto edit = editorFor(anna);
    EXPECT_EQ(edit->titleLabel()->text(), "Edit contact");
    // Saving an unchanged contact must not find the contact itself as the duplicate. Its
    // surrounding spaces also stay.
    save(*edit);
    EXPECT_EQ(shownError(*edit), QString());
    EXPECT_EQ(anna->name, " Anna ");
    typeName(*edit, "Bob");
    save(*edit);
    EXPECT_EQ(shownError(*edit), "A contact with the same name already exists!");
    // The name was refused, so the record must be as before: it is checked before anything is
    // written to it.
    EXPECT_EQ(anna->name, " Anna ");
}

TEST_F(EditContactTest, FieldsAreFilledAndWrittenAsTyped)
{
    const auto contact = store().insertNewContact("Anna", "Aunt");
    contact->phone = "555 1234";
    contact->address = "1 Main St\nSpringfield";
    auto editor = editorFor(contact);
    EXPECT_EQ(editor->categoryDescCtl()->text(), "Aunt");
    EXPECT_EQ(editor->phoneCtl()->text(), "555 1234");
    EXPECT_TRUE(editor->emailCtl()->text().isEmpty());
    EXPECT_EQ(editor->addressCtl()->toPlainText(), "1 Main St\nSpringfield");

    editor->emailCtl()->setText("anna@example.com");
    // The trailing line break is deliberate: the address must be stored with it, not trimmed.
    editor->addressCtl()->setPlainText("2 Side St\nShelbyville\n");
    editor->categoryDescCtl()->setText("Sister");
    save(*editor);
    EXPECT_EQ(contact->notes, "Sister");
    EXPECT_EQ(contact->email, "anna@example.com");
    EXPECT_EQ(contact->address, "2 Side St\nShelbyville\n");
    // Saving an existing contact changes it in place and does not insert a second one.
    EXPECT_EQ(model().contacts->size(), 1);
}

TEST_F(EditContactTest, ChosenPictureIsStoredAsACroppedSquareTiff)
{
    const auto contact = store().insertNewContact("Anna", "");
    auto editor = editorFor(contact);
    // The crop keeps the middle 200 rows, 200 to 399, and halves them to 100 × 100. The colours
    // meet at row 300, which lands at row 50, so row 5 comes from the red part and row 95 from the
    // blue.
    dialogs.answer = pictureFile(QSize(200, 600));
    QTest::mouseClick(editor->photoCtl(), Qt::LeftButton);
    EXPECT_EQ(dialogs.titles, QStringList{"Select a photo"});
    save(*editor);
    ASSERT_FALSE(contact->photo.isEmpty());
    // The text must be one unbroken line, since a photo with a line break in it is not shown
    // again.
    EXPECT_FALSE(contact->photo.toString().contains('\n'));
    const QByteArray bytes = QByteArray::fromBase64(contact->photo.toString().toLatin1());
    // A TIFF begins with II or MM depending on its byte order, and either is accepted here.
    EXPECT_TRUE(bytes.startsWith("II*") || bytes.startsWith("MM"));
    const QImage stored = ContactPhoto::decode(contact->photo);
    ASSERT_EQ(stored.size(), QSize(100, 100));
    // The middle third is kept: red above the centre, blue below, nothing cut off at the sides.
    EXPECT_EQ(QColor(stored.pixel(50, 5)), QColor(Qt::red));
    EXPECT_EQ(QColor(stored.pixel(50, 95)), QColor(Qt::blue));
    EXPECT_EQ(QColor(stored.pixel(0, 5)), QColor(Qt::red));

    // A file that is no picture leaves the well as it was.
    dialogs.answer = fixture();
    editor->imageClick();
    EXPECT_FALSE(editor->photoCtl()->avImage().isNull());

    // Reopened, the photo shows; removed, the empty text is stored.
    auto again = editorFor(contact);
    EXPECT_EQ(again->photoCtl()->avImage().size(), QSize(100, 100));
    QTest::mouseClick(again->deleteImageButton(), Qt::LeftButton);
    EXPECT_TRUE(again->photoCtl()->avImage().isNull());
    save(*again);
    EXPECT_EQ(contact->photo, QString());
}

TEST_F(EditContactTest, EnterOnThePhotoChoosesAPictureAsAClickDoes)
{
    auto editor = editorFor(nullptr);
    EXPECT_EQ(editor->photoCtl()->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(editor->photoCtl()->accessibleName(), "Photo");
    dialogs.answer = pictureFile(QSize(300, 100));
    // The photo must be usable without a mouse, so the key has to lead to the same panel and the
    // same cropping as a click.
    QTest::keyClick(editor->photoCtl(), Qt::Key_Return);
    EXPECT_EQ(dialogs.titles, QStringList{"Select a photo"});
    EXPECT_EQ(editor->photoCtl()->avImage().size(), QSize(100, 100));
    // A chosen picture counts as a change although no text field was touched.
    EXPECT_TRUE(editor->hasUnsavedChanges());
}

TEST_F(EditContactTest, TheClickSpringsBeforeThePanelOpens)
{
    auto editor = editorFor(nullptr);
    // The other tests switch animation off. Here it has to run, because the panel is to wait for
    // it.
    editor->setAnimates(true);
    dialogs.answer = pictureFile(QSize(300, 100));
    QTest::mouseClick(editor->photoCtl(), Qt::LeftButton);
    // Checked directly after the click, before the event loop has run on: the spring has begun and
    // no panel has been asked for.
    EXPECT_TRUE(dialogs.titles.isEmpty());
    EXPECT_TRUE(editor->photoCtl()->isSpringing());
    QTRY_COMPARE(dialogs.titles, QStringList{"Select a photo"});
    EXPECT_EQ(editor->photoCtl()->avImage().size(), QSize(100, 100));
}

TEST_F(EditContactTest, PhotoTextThatIsNotStrictBase64ShowsNoneAndIsKept)
{
    QImage square(100, 100, QImage::Format_RGB32);
    square.fill(Qt::green);
    const QString good = ContactPhoto::encode(square);
    ASSERT_FALSE(good.isEmpty());
    const auto contact = store().insertNewContact("Anna", "");
    // Three kinds of damage: a line break inside good text, a foreign character after good text,
    // and text with no Base64 character at all.
    for (const QString &photo : {good.left(40) + "\n" + good.mid(40), good + "!", QString("*")}) {
        contact->photo = photo;
        auto editor = editorFor(contact);
        EXPECT_TRUE(editor->photoCtl()->avImage().isNull());
        // Saved untouched, the stored text stays: the editor only could not show it.
        save(*editor);
        EXPECT_EQ(contact->photo, photo);
    }
    contact->photo = good;
    // The counterpart to the loop: the same text undamaged does show, so the damage alone kept the
    // picture away.
    EXPECT_EQ(editorFor(contact)->photoCtl()->avImage().size(), QSize(100, 100));
}

TEST_F(EditContactTest, FailedSaveKeepsTheFormAndInsertsOnce)
{
    // A directory in place of the data file makes the write fail. The file has to be removed
    // first, as no directory can be made over it.
    QFile::remove(store().dataFilePath());
    QDir().mkpath(store().dataFilePath());
    auto editor = editorFor(nullptr);
    typeName(*editor, "Anna");
    save(*editor);
    EXPECT_FALSE(shownError(*editor).isEmpty());
    // A failed save must not be announced as done, although the contact has already been inserted.
    EXPECT_TRUE(m_posted.isEmpty());
    // With the obstacle gone, the same editor can save on its second try.
    QDir(store().dataFilePath()).removeRecursively();
    // Retried, the contact it inserted does not count as a duplicate of itself.
    save(*editor);
    EXPECT_EQ(shownError(*editor), QString());
    EXPECT_EQ(model().contacts->size(), 1);
    EXPECT_EQ(m_posted, (QStringList{"dataReFetched", "ContactsSave"}));
}

TEST_F(EditContactTest, SearchFindsPeopleOfTheImportedFile)
{
    auto editor = editorFor(nullptr);
    EXPECT_EQ(editor->importBtn()->text(), QStringLiteral("Import vCard file…"));
    dialogs.answer = fixture();
    QTest::mouseClick(editor->importBtn(), Qt::LeftButton);
    EXPECT_EQ(shownError(*editor), QString());
    // The import keeps the file's path in the user defaults, not only in this editor.
    EXPECT_EQ(VCardPersonSource::files(), QStringList{fixture()});

    // Two letters are enough, and they match the start of the family name: "do" finds Jane Doe.
    QTest::keyClicks(editor->contactSearchField(), "do");
    // No value means that no search is on, while an empty list means a search that found nobody.
    // The end of this test checks both.
    ASSERT_TRUE(editor->contactSearch().has_value());
    ASSERT_EQ(editor->contactSearch()->size(), 1);
    EXPECT_EQ(editor->contactsTableView()->model()->index(0, 0).data().toString(), "Jane Doe");
    EXPECT_TRUE(editor->transferBtn()->isHidden());
    editor->contactsTableView()->setCurrentIndex(editor->contactsTableView()->model()->index(0, 0));
    EXPECT_TRUE(editor->hasSelectedRecord());
    EXPECT_FALSE(editor->transferBtn()->isHidden());

    // A new search hides the button; an empty one empties the list.
    editor->contactSearchField()->setText("Elsa");
    EXPECT_TRUE(editor->transferBtn()->isHidden());
    EXPECT_EQ(editor->contactSearch()->size(), 1);
    editor->contactSearchField()->clear();
    EXPECT_FALSE(editor->contactSearch().has_value());
    EXPECT_EQ(editor->contactsTableView()->model()->rowCount(), 0);
    EXPECT_TRUE(editor->transferBtn()->isHidden());
    editor->contactSearchField()->setText("zzz");
    EXPECT_EQ(editor->contactSearch()->size(), 0);
}

TEST_F(EditContactTest, TransferCopiesEveryFieldAndReplacesTheLastOne)
{
    auto editor = editorFor(nullptr);
    dialogs.answer = fixture();
    editor->importVCardFile();
    editor->categoryDescCtl()->setText("notes");
    // Takes the first row found, so the text given must bring the wanted person to the top of the
    // list.
    const auto transfer = [&](const QString &search) {
        editor->contactSearchField()->setText(search);
        QListView *list = editor->contactsTableView();
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::mouseClick(editor->transferBtn(), Qt::LeftButton);
    };

    transfer("jane");
    EXPECT_EQ(editor->categoryNameCtl()->text(), "Jane Doe");
    // The notes typed above are gone: a transfer replaces the whole form, including fields for
    // which the card gives nothing.
    EXPECT_TRUE(editor->categoryDescCtl()->text().isEmpty());
    EXPECT_EQ(editor->phoneCtl()->text(), "+15550102000");
    EXPECT_EQ(editor->emailCtl()->text(), "jane@example.com");
    // Both of her addresses go into the one field, each closed by a line break.
    EXPECT_EQ(editor->addressCtl()->toPlainText(), "1 Main St\nApt 2\nSpringfield, IL 62701\nUSA\n"
                                                   "500 Market St\nToronto, ON M5V 2T6\nCanada\n");
    // The 20 × 40 picture fitted whole into the square: transparent bands at the sides.
    const QImage photo = editor->photoCtl()->avImage();
    ASSERT_EQ(photo.size(), QSize(100, 100));
    EXPECT_EQ(qAlpha(photo.pixel(5, 50)), 0);
    EXPECT_EQ(QColor(photo.pixel(50, 50)), QColor(0, 255, 0));

    // Two words, each the start of a different part of the name, and a plain u finds the ü.
    transfer("ju mu");
    EXPECT_EQ(editor->categoryNameCtl()->text(), QStringLiteral("Jürgen Müller"));
    EXPECT_EQ(editor->phoneCtl()->text(), "0301234567");
    EXPECT_EQ(editor->emailCtl()->text(), "juergen@example.de");
    EXPECT_EQ(editor->addressCtl()->toPlainText(),
              QStringLiteral("Hauptstraße 5\nHinterhaus\n10115 Berlin\nGermany\n"));
    EXPECT_EQ(editor->photoCtl()->avImage().size(), QSize(100, 100));

    // Only a given name: one space after it; no photo, phone or e-mail.
    transfer("cher");
    EXPECT_EQ(editor->categoryNameCtl()->text(), "Cher ");
    // The previous person's photo, phone and e-mail must be cleared, or they would be saved under
    // the new name.
    EXPECT_TRUE(editor->photoCtl()->avImage().isNull());
    EXPECT_TRUE(editor->phoneCtl()->text().isEmpty());
    EXPECT_TRUE(editor->emailCtl()->text().isEmpty());
    EXPECT_EQ(editor->addressCtl()->toPlainText(), "22 Elm Road\nPortland, OR 97201\n");

    // After three transfers there is still a single contact, since a transfer fills the form and
    // only the save inserts.
    save(*editor);
    ASSERT_EQ(model().contacts->size(), 1);
    EXPECT_EQ(model().contacts->first()->name, "Cher ");
}

TEST_F(EditContactTest, DoubleClickTransfersAndNothingWithoutARow)
{
    auto editor = editorFor(nullptr);
    dialogs.answer = fixture();
    editor->importVCardFile();
    typeName(*editor, "kept");
    // A person can be searched for by now, but no row is selected, so the typed name must survive.
    editor->transferContactInfo();
    EXPECT_EQ(editor->categoryNameCtl()->text(), "kept");

    editor->contactSearchField()->setText("j");
    QListView *list = editor->contactsTableView();
    ASSERT_EQ(list->model()->rowCount(), 2);
    const QRect second = list->visualRect(list->model()->index(1, 0));
    // The events below go to a point in the viewport, so the second row has to be visible for them
    // to hit it.
    ASSERT_TRUE(list->viewport()->rect().contains(second.center()));
    // A real double click begins with a single one, so that is sent first, at the same place.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(editor->categoryNameCtl()->text(), "Jane Doe");
}

TEST_F(EditContactTest, AFileThatIsNoVCardIsNamedAndAddsNobody)
{
    auto editor = editorFor(nullptr);
    const QString bad = m_files.filePath("broken.vcf");
    // The card has no END line, so it is incomplete and must be refused as a whole, although a
    // name could be read from it.
    writeFile(bad, QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane\r\n"));
    dialogs.answer = bad;
    editor->importVCardFile();
    EXPECT_EQ(shownError(*editor),
              QStringLiteral("The file “broken.vcf” is not a readable vCard file."));
    // A refused file is not remembered, or each later search would meet it again.
    EXPECT_TRUE(VCardPersonSource::files().isEmpty());
    editor->contactSearchField()->setText("jane");
    EXPECT_EQ(editor->contactSearch()->size(), 0);
}

TEST_F(EditContactTest, ALargeFileIsReadBehindTheOverlay)
{
    auto editor = editorFor(nullptr);
    dialogs.answer = fixture();
    editor->importVCardFile();
    ASSERT_EQ(VCardPersonSource::files(), QStringList{fixture()});

    // A photo of 2 MB, folded as writers fold it.
    QByteArray photo(2 << 20, Qt::Uninitialized);
    // Neighbouring bytes differ (7, 38, 69 and so on), so a piece lost or shifted while unfolding
    // would show in the comparison at the end.
    for (qsizetype i = 0; i < photo.size(); ++i)
        photo[i] = char(i * 31 + 7);
    const QByteArray encoded = photo.toBase64();
    QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Large;Lena\r\nPHOTO;ENCODING=b:";
    // Each further piece of 74 characters goes on a new line that begins with a space, which the
    // reader has to drop again. The first piece follows the property name directly.
    for (qsizetype at = 0; at < encoded.size(); at += 74)
        card += (at ? QByteArray("\r\n ") : QByteArray()) + encoded.mid(at, 74);
    card += "\r\nEND:VCARD\r\n";
    const QString large = m_files.filePath("large.vcf");
    writeFile(large, card);
    const QString broken = m_files.filePath("broken-large.vcf");
    // The last 12 characters are a line feed, the 9 of END:VCARD and the closing line break, so
    // the card loses its END line but stays large.
    writeFile(broken, card.left(card.size() - 12));
    // Guards the test itself: below this size the file would not take the path that is meant here.
    // The whole file is larger still.
    ASSERT_GE(QFileInfo(broken).size(), EditContact::LargeVCardFile);

    editor->contactSearchField()->setText("l");
    // The broken file goes first, so the good one also shows that a refusal does not block the
    // next import.
    for (const QString &path : {broken, large}) {
        SCOPED_TRACE(path.toStdString());
        dialogs.answer = path;
        // The spy has to exist before the import starts, or the signal could be missed.
        QSignalSpy read(editor.get(), &EditContact::vCardFileRead);
        editor->importVCardFile();
        EXPECT_EQ(read.count(), 0); // the window goes on while the file is read
        // Waiting runs the event loop, which lets the reading finish. The signal comes for the
        // refused file too.
        ASSERT_TRUE(read.wait(20000));
    }
    EXPECT_EQ(VCardPersonSource::files(), (QStringList{fixture(), large}));

    // The people of both files, without reading them again.
    QFile::remove(large);
    editor->contactSearchField()->setText("jane");
    ASSERT_TRUE(editor->contactSearch().has_value());
    EXPECT_EQ(editor->contactSearch()->size(), 1);
    editor->contactSearchField()->setText("lena");
    ASSERT_EQ(editor->contactSearch()->size(), 1);
    // The photo returns byte for byte, and from memory, as its file has just been deleted.
    EXPECT_EQ(editor->contactSearch()->first().imageData, photo);

    // A file that is no vCard is named, and the picked files stay.
    dialogs.answer = broken;
    QSignalSpy refused(editor.get(), &EditContact::vCardFileRead);
    editor->importVCardFile();
    ASSERT_TRUE(refused.wait(20000));
    EXPECT_EQ(shownError(*editor),
              QStringLiteral("The file “broken-large.vcf” is not a readable vCard file."));
    // The large file stays on the list although it is no longer on disk: refusing another file
    // does not touch the earlier picks.
    EXPECT_EQ(VCardPersonSource::files(), (QStringList{fixture(), large}));
}

} // namespace
