#include "widgets/TableTextField.h"
#include "widgets/HoverEditTableView.h"
#include "widgets/NonTabTableTextField.h"
#include "widgets/RowDelegate.h"
#include "widgets/ThumbnailEditTableView.h"

#include "ListTestSupport.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include <memory>

using listtest::Posted;

namespace {

constexpr NotificationName kValueEnd = TableTextField::CategoryValueEditFinished;
constexpr NotificationName kFieldEnd = NonTabTableTextField::TableTextFieldEditFinished;

// Cells edited in one of the in-table fields.
template <typename Field> class FieldDelegate : public RowDelegate
{
public:
    using RowDelegate::RowDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        return new Field(parent);
    }
};

// The owner of a field that takes the ends of its edits itself.
class EditOwner : public QObject, public TableTextEditListener
{
public:
    void textViewFinishedEditing(const QString &key, const QString &txtvalue) override
    {
        ends.append({key, txtvalue});
    }
    QList<std::pair<QString, QString>> ends;
};

// An editable table beside another control, with the row's field being edited.
template <typename Table, typename Field> class EditFixture
{
public:
    EditFixture()
    {
        table = new Table(&window);
        table->setModel(&model);
        table->setItemDelegate(new FieldDelegate<Field>(table));
        table->horizontalHeader()->hide();
        table->setGeometry(0, 0, 300, 200);
        other = new QLineEdit(&window);
        other->setGeometry(0, 210, 300, 24);
        window.resize(300, 240);
        model.allEditable = true;
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    Field *edit(int row, const QString &typed)
    {
        table->startEditModeForRow(row);
        auto *field = table->viewport()->template findChild<Field *>();
        if (field) {
            field->selectAll();
            QTest::keyClicks(field, typed);
        }
        return field;
    }

    QWidget window;
    listtest::TextModel model{4};
    Table *table = nullptr;
    QLineEdit *other = nullptr;
};

} // namespace

TEST(TableTextField, ReturnTabAndShiftTabPostTheKeyAndCommitTheValue)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString reported;
    };
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, QStringLiteral("TAB")},
        {Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("TAB")},
        {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("TAB")},
        {Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("SHIFTTAB")},
        {Qt::Key_Tab, Qt::ShiftModifier, QStringLiteral("SHIFTTAB")},
    };
    for (const Case &test : cases) {
        EditFixture<HoverEditTableView, TableTextField> f;
        Posted posted(kValueEnd);
        TableTextField *field = f.edit(1, QStringLiteral("42"));
        ASSERT_NE(field, nullptr);
        QTest::keyClick(field, test.key, test.modifiers);

        ASSERT_EQ(posted.count(), 1) << test.reported.toStdString();
        EXPECT_EQ(posted.last().objectIdentity(), f.table);
        EXPECT_EQ(posted.last().userInfo(), QVariantMap({{test.reported, test.reported}}));
        EXPECT_EQ(f.model.texts.at(1), QStringLiteral("42"));
        // The editor is closed without moving on: the owner decides where editing goes.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(f.table->viewport()->findChild<TableTextField *>(), nullptr);
        EXPECT_EQ(posted.count(), 1);
    }
}

TEST(TableTextField, OwnerCanMoveTheEditOnWhenTheEndIsReported)
{
    EditFixture<HoverEditTableView, TableTextField> f;
    QObject owner;
    NotificationCenter::defaultCenter().addObserver(
        &owner, kValueEnd,
        [&f](const Notification &n) {
            if (n.userInfo().contains(QStringLiteral("TAB")))
                f.table->startEditModeForRow(f.table->currentIndex().row() + 1);
        },
        f.table);
    TableTextField *field = f.edit(0, QStringLiteral("7"));
    ASSERT_NE(field, nullptr);
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(f.model.texts.at(0), QStringLiteral("7"));
    auto *next = qobject_cast<TableTextField *>(f.table->viewport()->focusWidget());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, field);
    EXPECT_EQ(f.table->currentIndex().row(), 1);
}

TEST(TableTextField, FocusChangeReportsWithoutKeyExceptOntoAHoverEditTableView2)
{
    {
        EditFixture<HoverEditTableView, TableTextField> f;
        Posted posted(kValueEnd);
        ASSERT_NE(f.edit(2, QStringLiteral("5")), nullptr);
        f.other->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(posted.count(), 1);
        EXPECT_TRUE(posted.last().userInfo().isEmpty());
        EXPECT_EQ(posted.last().objectIdentity(), f.table);
        EXPECT_EQ(f.model.texts.at(2), QStringLiteral("5"));
    }
    {
        EditFixture<ThumbnailEditTableView, TableTextField> f;
        Posted posted(kValueEnd);
        ASSERT_NE(f.edit(2, QStringLiteral("5")), nullptr);
        f.table->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(posted.count(), 0);
        EXPECT_EQ(f.model.texts.at(2), QStringLiteral("5"));
    }
}

TEST(TableTextField, MenusAndOtherWindowsDoNotEndTheEdit)
{
    EditFixture<HoverEditTableView, TableTextField> f;
    Posted posted(kValueEnd);
    TableTextField *field = f.edit(0, QStringLiteral("1"));
    ASSERT_NE(field, nullptr);
    for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(field, &out);
    }
    EXPECT_EQ(posted.count(), 0);
    EXPECT_EQ(f.table->viewport()->findChild<TableTextField *>(), field);
}

TEST(TableTextField, EscapeCancelsWithoutReport)
{
    EditFixture<HoverEditTableView, TableTextField> f;
    Posted posted(kValueEnd);
    TableTextField *field = f.edit(0, QStringLiteral("9"));
    ASSERT_NE(field, nullptr);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(posted.count(), 0);
    EXPECT_EQ(f.model.texts.at(0), QString());
}

TEST(TableTextField, EditDelegateHearsTheEndInsteadOfTheCentre)
{
    QTableView table;
    table.resize(200, 100);
    auto *field = new TableTextField(table.viewport());
    EditOwner owner;
    field->setEditListener(&owner);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    Posted posted(kValueEnd);

    field->setFocus();
    field->setText(QStringLiteral("abc"));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(posted.count(), 0);
    ASSERT_EQ(owner.ends.size(), 2);
    EXPECT_EQ(owner.ends[0], std::make_pair(QStringLiteral("TAB"), QStringLiteral("abc")));
    EXPECT_EQ(owner.ends[1], std::make_pair(QStringLiteral("SHIFTTAB"), QStringLiteral("abc")));
}

TEST(TableTextField, FieldOutsideATableReportsNothing)
{
    QWidget window;
    auto *cell = new QWidget(&window);
    auto *field = new TableTextField(cell);
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Posted posted(kValueEnd);

    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Tab);
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(field->tableView(), nullptr);
    EXPECT_EQ(posted.count(), 0);
}

TEST(NonTabTableTextField, EveryEndPostsTheFieldWithoutCommitting)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {{Qt::Key_Return, Qt::NoModifier},
                          {Qt::Key_Tab, Qt::NoModifier},
                          {Qt::Key_Backtab, Qt::ShiftModifier},
                          {Qt::Key_unknown, Qt::NoModifier}}; // a focus change
    for (const Case &test : cases) {
        EditFixture<HoverEditTableView, NonTabTableTextField> f;
        Posted posted(kFieldEnd);
        Posted valueEnds(kValueEnd);
        NonTabTableTextField *field = f.edit(3, QStringLiteral("Chair"));
        ASSERT_NE(field, nullptr);
        QString textSeen;
        QObject reader;
        NotificationCenter::defaultCenter().addObserver(
            &reader, kFieldEnd, [&textSeen](const Notification &n) {
                auto *editor = qobject_cast<QLineEdit *>(
                    n.userInfo().value(QStringLiteral("OBJ")).value<QObject *>());
                if (editor)
                    textSeen = editor->text();
            });
        if (test.key == Qt::Key_unknown)
            f.other->setFocus(Qt::MouseFocusReason);
        else
            QTest::keyClick(field, test.key, test.modifiers);

        ASSERT_EQ(posted.count(), 1) << int(test.key);
        EXPECT_EQ(posted.last().objectIdentity(), f.table);
        EXPECT_EQ(posted.last().userInfo().value(QStringLiteral("OBJ")).value<QObject *>(), field);
        EXPECT_EQ(textSeen, QStringLiteral("Chair"));
        EXPECT_EQ(f.model.texts.at(3), QString());
        EXPECT_EQ(valueEnds.count(), 0);
    }
}
