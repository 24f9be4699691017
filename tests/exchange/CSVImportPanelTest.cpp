#include "exchange/CSVImportPanel.h"
#include "CSVPanelDriver.h"
#include "model/InventoryItem.h"
#include "model/RecordMapper.h"
#include "model/StoreRoot.h"
#include "platform/LocaleProvider.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/FileDialogs.h"
#include "support/StoreFixture.h"
#include "support/UnsavedChangesAnswerer.h"
#include "widgets/GenericSelectionRecord.h"
#include "widgets/OpenEditor.h"
#include "widgets/Popover.h"
#include "widgets/RecordSelectionPopover.h"
#include "widgets/TableView.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

class CSVImportPanelTest : public StoreFixture
{
protected:
    // The scripted dialogs are in place before the panel exists. The window is shown because a
    // later test asks isVisible() of a widget in it, which is false as long as the window is
    // hidden.
    void SetUp() override
    {
        StoreFixture::SetUp();
        FileDialogs::setCurrent(&m_dialogs);
        m_window.resize(700, 700);
        m_panel = new CSVImportPanel(&m_window);
        m_window.show();
    }
    void TearDown() override
    {
        // m_dialogs is a member and dies with the fixture, so the pointer to it is withdrawn
        // first.
        FileDialogs::setCurrent(nullptr);
        StoreFixture::TearDown();
    }

    // Chooses a file holding `bytes` and waits until the panel has read it.
    void chooseFile(const QByteArray &bytes)
    {
        m_dialogs.openAnswer = m_dir.filePath(QStringLiteral("in.csv"));
        writeFile(m_dialogs.openAnswer, bytes);
        // wait() counts only signals that arrive while it runs, so the read has to finish from the
        // event loop and not within the click call. A failed ASSERT here leaves only this helper;
        // the calling test runs on, already marked as failed.
        QSignalSpy read(m_panel, &CSVImportPanel::fileReadFinished);
        m_panel->selectImportCSVFileBtnClick();
        ASSERT_TRUE(read.wait(10000));
    }
    // Selecting a row of the mapping list is what opens the popover with the possible targets; no
    // further click is needed.
    void selectRow(int row)
    {
        m_panel->mainTableView()->selectRow(row);
        ASSERT_NE(m_panel->selectColumnPopover(), nullptr);
    }
    // Null when no popover is open or when it holds another kind of widget. Ask again after each
    // selectRow, since making a choice closes the popover.
    RecordSelectionPopover *picker() const
    {
        return m_panel->selectColumnPopover() ? qobject_cast<RecordSelectionPopover *>(
                                                    m_panel->selectColumnPopover()->contentWidget())
                                              : nullptr;
    }
    // The text a person sees for the row's target, such as "Name", where mappedArray gives the
    // field's identifier, such as "DV_Name".
    QString shownTarget(int row) const
    {
        return m_panel->mainTableView()->model()->index(row, 0).data(Qt::UserRole + 2).toString();
    }

    // The order of these members matters: m_locale is built on m_english, and destruction runs
    // backwards, so the window goes first, while the dialogs and the locale are still there.
    FakeLocaleProvider m_english{QLocale(QLocale::English, QLocale::UnitedStates),
                                 QStringLiteral("USD")};
    ScopedLocaleProvider m_locale{m_english};
    ScriptedDialogs m_dialogs;
    QTemporaryDir m_dir;
    QWidget m_window;
    CSVImportPanel *m_panel = nullptr;
};

} // namespace

TEST_F(CSVImportPanelTest, ReadingAFileProposesTheMapping)
{
    EXPECT_EQ(m_panel->dateFormatLabel()->text(),
              QLocale(QLocale::English, QLocale::UnitedStates).dateFormat(QLocale::ShortFormat));
    // The label is set before the file is chosen because the mapping is proposed while the file is
    // read; only then can the "Shelf" column find CustomB.
    model().customB = QStringLiteral("Shelf");
    // " Cost " loses its outer spaces and reaches Price as another name for it. "Odd" matches
    // nothing, yet keeps its row with an empty target, which is why the list has four rows.
    chooseFile("Item, Cost ,Shelf,Odd\nLamp,$5,A1,x\n");
    EXPECT_EQ(m_dialogs.titles, QStringList{"Import inventory items from a CSV file"});
    EXPECT_EQ(m_panel->csvFileLabel()->text(), QDir::toNativeSeparators(m_dialogs.openAnswer));
    EXPECT_EQ(m_panel->inputColumns(), QStringList({"Item", "Cost", "Shelf", "Odd"}));
    EXPECT_EQ(m_panel->mappedArray(), QStringList({"DV_Name", "Price", "CustomB", ""}));
    EXPECT_EQ(m_panel->mainTableView()->model()->rowCount(), 4);
    EXPECT_EQ(shownTarget(0), QStringLiteral("Name"));  // the file's "DV_Name"
    EXPECT_EQ(shownTarget(2), QStringLiteral("Shelf")); // a custom field by its label
    // The header counts as a line: one header and one item make two.
    EXPECT_EQ(m_panel->dataLines().size(), 2);
}

TEST_F(CSVImportPanelTest, AFileThatCannotBeReadKeepsTheMapping)
{
    chooseFile("DV_Name\nLamp\n");
    chooseFile("DV_Name\n\"open\n");
    EXPECT_TRUE(m_panel->messageLabel()->isVisibleTo(m_panel));
    EXPECT_TRUE(m_panel->messageLabel()->text().startsWith(
        QStringLiteral("CSV import failed: Line 2 has a quote")));
    EXPECT_EQ(m_panel->inputColumns(), QStringList{"DV_Name"});
    EXPECT_EQ(m_panel->dataLines().size(), 2);

    // A file that reads well hides the earlier error and replaces the mapping that had been kept.
    chooseFile("Item\nLamp\n");
    EXPECT_FALSE(m_panel->messageLabel()->isVisibleTo(m_panel));
    EXPECT_EQ(m_panel->mappedArray(), QStringList{"DV_Name"});
}

TEST_F(CSVImportPanelTest, ThePickerChangesOnlyTheSelectedRowAndOnlyFromItsOwnList)
{
    model().customC = QStringLiteral("Shelf");
    chooseFile("Item,Cost\nLamp,$5\n");
    selectRow(1);
    RecordSelectionPopover *list = picker();
    ASSERT_NE(list, nullptr);
    const auto choices = list->selectionRecords();
    // The 35 built-in targets come first, then custom fields A to D at indexes 35 to 38. Those
    // without a label are offered too, under their identifier: index 37 shows "Shelf", index 38
    // "CustomD".
    ASSERT_EQ(choices.size(), 35 + 4);
    EXPECT_EQ(choices.at(0)->ID, QStringLiteral("DV_Name"));
    EXPECT_EQ(choices.at(37)->ID, QStringLiteral("CustomC"));
    EXPECT_EQ(choices.at(37)->name, QStringLiteral("Shelf"));
    EXPECT_EQ(choices.at(38)->name, QStringLiteral("CustomD"));

    // Another screen's list says nothing to this panel.
    RecordSelectionPopover other;
    // The notification name is shared by all such lists, so the panel has to look at the sender.
    // If it did not, this post would change row 1 or close the popover.
    NotificationCenter::defaultCenter().post(Notifications::GenericSelectSelected, &other);
    EXPECT_EQ(m_panel->mappedArray(), QStringList({"DV_Name", "Price"}));
    EXPECT_NE(m_panel->selectColumnPopover(), nullptr);

    // Moving to a row picks nothing; Enter picks it.
    list->mainTableView()->selectRow(37);
    EXPECT_EQ(m_panel->mappedArray(), QStringList({"DV_Name", "Price"}));
    // Return commits the row selected before it and closes the popover, so `list` is not used
    // after this line.
    QTest::keyClick(list->mainTableView(), Qt::Key_Return);
    EXPECT_EQ(m_panel->mappedArray(), QStringList({"DV_Name", "CustomC"}));
    EXPECT_EQ(shownTarget(1), QStringLiteral("Shelf"));
    EXPECT_EQ(m_panel->selectColumnPopover(), nullptr);

    // Another file discards every choice.
    chooseFile("Item,Cost\nLamp,$5\n");
    EXPECT_EQ(m_panel->mappedArray(), QStringList({"DV_Name", "Price"}));
}

TEST_F(CSVImportPanelTest, ImportMakesTheItemsSavesAndTellsTheShell)
{
    // The callback writes through a reference, so the counter is declared before the observer and
    // outlives it.
    int imports = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        &observer, Notifications::CSVImporterImport,
        [&imports](const Notification &) { ++imports; });

    // No file has been chosen yet, so the click can only bring the warning; nothing is announced.
    QTest::mouseClick(m_panel->importButton(), Qt::LeftButton);
    EXPECT_EQ(m_panel->messageLabel()->text(),
              QStringLiteral("Warning: Nothing to import - first line of the CSV file should "
                             "describe data fields."));
    EXPECT_EQ(imports, 0);

    // The label that has just held the warning also follows this box: ticking it shows the label,
    // unticking hides it.
    m_panel->overwriteAllData()->setChecked(true);
    EXPECT_TRUE(m_panel->messageLabel()->isVisibleTo(m_panel));
    m_panel->overwriteAllData()->setChecked(false);
    EXPECT_FALSE(m_panel->messageLabel()->isVisibleTo(m_panel));

    chooseFile("DV_Name,Purchase date\nLamp,2021-03-04\n");
    // Takes the place of the en_US short pattern the panel proposed, so the pattern matches the
    // way the cell is written.
    m_panel->dateFormatLabel()->setText(QStringLiteral("yyyy-MM-dd"));
    QTest::mouseClick(m_panel->importButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&imports] { return imports == 1; }, 20000));
    ASSERT_EQ(listOrEmpty(model().items).size(), 1);
    EXPECT_EQ(listOrEmpty(model().items).at(0)->purchaseTS.date(), QDate(2021, 3, 4));
    // The data file is read as soon as the notification has come, so the save has to be done
    // before the import is announced.
    EXPECT_TRUE(readFile(store().dataFilePath()).contains("Lamp"));
}

TEST_F(CSVImportPanelTest, AFileThatBringsNoItemLeavesTheStoreAsItWas)
{
    int imports = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        &observer, Notifications::CSVImporterImport,
        [&imports](const Notification &) { ++imports; });
    store().insertNewItem(QStringLiteral("Piano"), {})->purchasePrice = 3858.04;
    store().insertNewTag(QStringLiteral("Music"), {}, QStringLiteral("RED"));
    // The snapshots are taken after this save, so the file and the model start from the same
    // state. Comparing them whole also catches a stray tag or a changed label, not just a lost
    // item.
    ASSERT_EQ(store().saveData(false), std::nullopt);
    const QByteArray savedFile = readFile(store().dataFilePath());
    const QByteArray inMemory = RecordMapper::toJson(model());

    const QString nothing = QStringLiteral(
        "Warning: Nothing to import - first line of the CSV file should describe data fields.");
    // Each case is refused for want of an item. In the last one the names are an unquoted empty
    // cell and a quoted one, "", and both count as missing; the tags on those lines, "New tag" and
    // "Other", must not be made either.
    const struct
    {
        const char *what;
        QByteArray file;
        QString message;
    } cases[] = {
        {"another program's file", "Title,Worth,Shelf\nPiano,$5,A1\nDesk,$7,B2\n",
         QStringLiteral("Nothing was imported: no column of the file is mapped to the item name "
                        "(DV_Name). The file's columns are: \u201cTitle\u201d, \u201cWorth\u201d, "
                        "\u201cShelf\u201d.")},
        {"an empty file", "", nothing},
        {"a header alone", "DV_Name,Price,Tag1\n", nothing},
        {"every line refused", "DV_Name,Price,Tag1\n,$5,New tag\n\"\",$6,Other\n",
         QStringLiteral("Nothing was imported: no line of the file has a name in the column "
                        "mapped to the item name (DV_Name).")},
    };
    for (const auto &c : cases) {
        // Replacing is the harder half: if the old records were cleared before the file was found
        // to bring no item, Piano and Music would be gone.
        for (const bool replace : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (replace ? ", replacing" : ", adding"));
            chooseFile(c.file);
            // Toggling the box shows or hides the message label, so it is set before the click
            // whose message is checked.
            m_panel->overwriteAllData()->setChecked(replace);
            QTest::mouseClick(m_panel->importButton(), Qt::LeftButton);
            EXPECT_EQ(m_panel->messageLabel()->text(), c.message);
            EXPECT_TRUE(m_panel->messageLabel()->isVisibleTo(m_panel));
            EXPECT_EQ(RecordMapper::toJson(model()), inMemory);
            EXPECT_EQ(readFile(store().dataFilePath()), savedFile);
        }
    }
    // Lets a notification that was merely queued arrive, so that a count of zero means none was
    // posted.
    QCoreApplication::processEvents();
    EXPECT_EQ(imports, 0);

    // A file that brings an item replaces everything.
    chooseFile("DV_Name,Price\nDesk,$12.50\n");
    m_panel->overwriteAllData()->setChecked(true);
    QTest::mouseClick(m_panel->importButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&imports] { return imports == 1; }, 20000));
    ASSERT_EQ(listOrEmpty(model().items).size(), 1);
    EXPECT_EQ(listOrEmpty(model().items).at(0)->Name, QStringLiteral("Desk"));
    EXPECT_EQ(listOrEmpty(model().items).at(0)->purchasePrice, 12.5);
    // The file has no tag column, so replacing leaves no tags at all; "Music" went with the old
    // data.
    EXPECT_TRUE(listOrEmpty(model().tags).isEmpty());
    EXPECT_FALSE(readFile(store().dataFilePath()).contains("Piano"));
}

namespace {

// An editor as the shell shows one: changed while it holds text, until saved.
class OpenClaimEditor : public QLineEdit, public OpenEditor
{
public:
    using QLineEdit::QLineEdit;
    // Empty text is no change, and once `saved` is set the editor counts as unchanged whatever is
    // typed later.
    bool hasUnsavedChanges() const override { return !text().isEmpty() && !saved; }
    // Hides the editor instead of deleting it, so the test can still read its flags after the
    // import has closed it.
    void discardChanges() override
    {
        closed = true;
        hide();
    }
    QString editorKind() const override { return QStringLiteral("Edit claim entry"); }
    QString recordName() const override { return text(); }

    bool saved = false;
    bool closed = false;

protected:
    // The save ends within the call. `saved` is set before saveEnded reports success, so whoever
    // listens and asks hasUnsavedChanges() already gets false.
    void pressSave() override
    {
        saved = true;
        saveEnded(true);
    }
    bool isSaveRunning() const override { return false; }
};

} // namespace

TEST_F(CSVImportPanelTest, ReplacingTheDataSettlesTheOpenEditorsFirst)
{
    int imports = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        &observer, Notifications::CSVImporterImport,
        [&imports](const Notification &) { ++imports; });
    auto *editor = new OpenClaimEditor(&m_window);
    editor->setText(QStringLiteral("Water damage"));
    editor->show();
    chooseFile("DV_Name\nLamp\n");
    m_panel->overwriteAllData()->setChecked(true);
    {
        // The question comes up during the click, so its answerer must exist beforehand. The block
        // ends its life before the second answerer, which presses another button, is made.
        UnsavedChangesAnswerer answerer("goBackButton");
        QTest::mouseClick(m_panel->importButton(), Qt::LeftButton);
        EXPECT_EQ(answerer.asked, 1);
        ASSERT_EQ(answerer.texts.size(), 1);
        EXPECT_TRUE(answerer.texts.first().contains(QStringLiteral("Water damage")));
        EXPECT_TRUE(answerer.texts.first().contains(QStringLiteral("Edit claim entry")));
    }
    // Gone back: nothing is imported, the editor stays.
    QApplication::processEvents();
    EXPECT_EQ(imports, 0);
    EXPECT_TRUE(listOrEmpty(model().items).isEmpty());
    EXPECT_TRUE(editor->isVisible());

    // This time the answer is to save: pressSave runs, the editor is closed, and then the import
    // goes ahead without a second question.
    UnsavedChangesAnswerer answerer("saveChangesButton");
    QTest::mouseClick(m_panel->importButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&imports] { return imports == 1; }, 20000));
    EXPECT_EQ(answerer.asked, 1);
    EXPECT_TRUE(editor->saved);
    // Saved, it is closed before the records it edits are replaced.
    EXPECT_TRUE(editor->closed);
    EXPECT_EQ(listOrEmpty(model().items).size(), 1);
}

// A name that is both an item field and a custom field's label: before the import the report
// names each column it maps by its place and the field it feeds, as the person last chose it,
// and the mapping list shows the note whole, however narrow the list.
TEST_F(CSVImportPanelTest, ANameThatMeansTwoFieldsIsToldBeforeTheImportAndShownWhole)
{
    int imports = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        &observer, Notifications::CSVImporterImport,
        [&imports](const Notification &) { ++imports; });
    model().customA = QStringLiteral("Quantity");
    // Two columns share a name that has two meanings: the first takes the item field, the second
    // the custom field still free.
    chooseFile("DV_Name,Quantity,Notes,Quantity\nLamp,1,n,2\n");
    EXPECT_EQ(m_panel->mappedArray(), QStringList({"DV_Name", "Quantity", "Notes", "CustomA"}));

    TableView *table = m_panel->mainTableView();
    const QAbstractItemModel *rows = table->model();
    EXPECT_EQ(rows->index(1, 0).data(Qt::ToolTipRole).toString(),
              QStringLiteral("also the label of custom field A"));
    // 30 is the height of a row without a note; rows 1 and 3 carry one and have to be higher.
    EXPECT_EQ(table->rowHeight(0), 30);
    EXPECT_EQ(table->rowHeight(2), 30);
    EXPECT_GT(table->rowHeight(1), 30);
    EXPECT_GT(table->rowHeight(3), 30);
    // Each row is as high as its note needs at the list's width; narrower, it wraps onto more
    // lines rather than being cut.
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    // Asks the delegate what height a row needs at a given width. The width in option.rect decides
    // how the note wraps; the 30 there is only a starting height.
    const auto needed = [&](int row, int width) {
        option.rect = QRect(0, 0, width, 30);
        return table->itemDelegate()->sizeHint(option, rows->index(row, 0)).height();
    };
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(table->rowHeight(row), needed(row, table->columnWidth(0))) << row;
    EXPECT_GT(needed(3, 120), needed(3, table->columnWidth(0)));
    const int before = table->columnWidth(0);
    // The window has no layout to stretch the panel, so both are resized. They gain 500 pixels, of
    // which the column must take more than 300, and row 3 must be measured again at the new width.
    m_window.resize(1200, 700);
    m_panel->resize(1200, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->columnWidth(0) > before + 300; }, 5000));
    EXPECT_EQ(table->rowHeight(3), needed(3, table->columnWidth(0)));

    // With an ambiguous name mapped, this click opens the report instead of importing. Columns are
    // counted from 1 in its text, so mappedArray's index 1 is "Column 2".
    QTest::mouseClick(m_panel->importButton(), Qt::LeftButton);
    ASSERT_TRUE(m_panel->cellReport()->isVisibleTo(m_panel));
    QString report = m_panel->cellReportLabel()->text();
    EXPECT_TRUE(report.contains(QStringLiteral(
        "Column 2, \u201cQuantity\u201d, fills the item field Quantity; the name is also custom "
        "field A \u201cQuantity\u201d")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral(
        "Column 4, \u201cQuantity\u201d, fills custom field A \u201cQuantity\u201d; the name is "
        "also the item field Quantity")))
        << report.toStdString();
    EXPECT_EQ(m_panel->importWithoutButton()->text(), QStringLiteral("Import Anyway"));
    EXPECT_EQ(imports, 0);
    QTest::mouseClick(m_panel->backToMappingButton(), Qt::LeftButton);

    // The first column chosen by hand as the custom field: the note turns round; a third
    // field for the other ends its note.
    selectRow(1);
    // Row 35 is custom field A, the first after the built-in targets; row 19, chosen for the last
    // column below, is Notes. Two columns may then share Notes.
    picker()->mainTableView()->selectRow(35);
    QTest::keyClick(picker()->mainTableView(), Qt::Key_Return);
    selectRow(3);
    picker()->mainTableView()->selectRow(19);
    QTest::keyClick(picker()->mainTableView(), Qt::Key_Return);
    EXPECT_EQ(m_panel->mappedArray(), QStringList({"DV_Name", "CustomA", "Notes", "Notes"}));
    EXPECT_EQ(rows->index(1, 0).data(Qt::ToolTipRole).toString(),
              QStringLiteral("also the item field Quantity"));
    // Column 4 now feeds neither of the two fields its name could mean, so nothing is left to
    // point out, in the list or in the report.
    EXPECT_EQ(rows->index(3, 0).data(Qt::ToolTipRole).toString(), QString());
    QTest::mouseClick(m_panel->importButton(), Qt::LeftButton);
    ASSERT_TRUE(m_panel->cellReport()->isVisibleTo(m_panel));
    report = m_panel->cellReportLabel()->text();
    EXPECT_TRUE(report.contains(QStringLiteral(
        "Column 2, \u201cQuantity\u201d, fills custom field A \u201cQuantity\u201d; the name is "
        "also the item field Quantity")))
        << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("Column 4"))) << report.toStdString();
    QTest::mouseClick(m_panel->importWithoutButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&imports] { return imports == 1; }, 20000));
    ASSERT_EQ(listOrEmpty(model().items).size(), 1);
    // The 1 of column 2 went to custom field A, as chosen by hand. No column feeds Quantity any
    // more, so it has no value.
    EXPECT_EQ(listOrEmpty(model().items).at(0)->customA, 1.0);
    EXPECT_FALSE(listOrEmpty(model().items).at(0)->quantity);
}

// Under de_DE, a column of whole thousands under a name that is not the export's ("Cost", an
// alias of the price) reads in the locale's form, and the report says so with both readings.
TEST_F(CSVImportPanelTest, AnotherNamesThousandsReadInTheLocaleAndAreTold)
{
    // The panel was built under en_US and the provider is changed afterwards, so the cells have to
    // be read with the locale in force when the file is handled.
    m_english.setLocale(QLocale(QLocale::German, QLocale::Germany));
    m_english.setCurrencyCode(QStringLiteral("EUR"));
    int imports = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        &observer, Notifications::CSVImporterImport,
        [&imports](const Notification &) { ++imports; });
    // In German the point groups thousands: 1.500 is 1500, though as a plain decimal it would be
    // 1.5, and 2.000 is 2000 or 2. 750 is the same in both forms and raises no doubt.
    chooseFile("Item,Cost\nLamp,1.500\nTable,2.000\nChair,750\n");
    EXPECT_EQ(m_panel->mappedArray(), QStringList({"DV_Name", "Price"}));
    QTest::mouseClick(m_panel->importButton(), Qt::LeftButton);
    ASSERT_TRUE(m_panel->cellReport()->isVisibleTo(m_panel));
    const QString report = m_panel->cellReportLabel()->text();
    EXPECT_TRUE(report.contains(QStringLiteral(
        "Cost: \u201c1.500\u201d read as 1500, not 1,5 (read in this locale's form, as the "
        "column's name is not one Stowbook exports)")))
        << report.toStdString();
    QTest::mouseClick(m_panel->importWithoutButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&imports] { return imports == 1; }, 20000));
    const auto &items = listOrEmpty(model().items);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(0)->purchasePrice, 1500.0);
    EXPECT_EQ(items.at(1)->purchasePrice, 2000.0);
    EXPECT_EQ(items.at(2)->purchasePrice, 750.0);
}
