// The walk that checks every screen finds each fault it looks for, so that a clean walk means
// something: a small window shows one fault at a time.
#include "AccessibilityWalker.h"

#include "widgets/SegmentedControl.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cctype>
#include <functional>

namespace {

// The field order matters, because the cases below fill this struct by position: {true, false,
// false, false} expects only unnamed, and {} expects no fault at all.
struct Found
{
    bool unnamed = false;
    bool panel = false;
    // Set when the Tab round did not come back to its first control, or came back without having
    // met one of the stops.
    bool trapped = false;
    bool outOfOrder = false;
};

// Shows the window and runs both walks on it. The window must be active first: without an active
// window QApplication::focusWidget() is null, and tabRound would give up before its first press.
Found walk(QWidget &window)
{
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    Found found;
    AccessibilityWalker::walk(&window, [&found](QAccessibleInterface *object) {
        if (AccessibilityWalker::isInteractive(object->role()) &&
            object->text(QAccessible::Name).trimmed().isEmpty())
            found.unnamed = true;
        if (AccessibilityWalker::isUnnamedPanelOfControls(object))
            found.panel = true;
    });
    const QList<QWidget *> stops = AccessibilityWalker::tabStops(&window);
    // A window without a Tab stop has no first control to start from, so trapped and outOfOrder
    // keep their false.
    if (!stops.isEmpty()) {
        const auto round =
            AccessibilityWalker::tabRound(&window, stops.first(), int(stops.size()));
        found.trapped = !round.returned;
        // Returning is not enough: a round can close while passing over a control that tabStops
        // lists.
        for (QWidget *stop : stops)
            found.trapped = found.trapped || !round.order.contains(stop);
        // Judges the controls Tab really reached, so a round that ended early is judged on the
        // part it made.
        found.outOfOrder = !AccessibilityWalker::readingOrderBreaks(round.order).isEmpty();
    }
    return found;
}

QPushButton *button(QWidget *parent, const char *text)
{
    return new QPushButton(QString::fromLatin1(text), parent);
}

struct Fault
{
    const char *what;
    // Fills the window before it is shown, so that the children become visible together with it.
    std::function<void(QWidget &, QVBoxLayout &)> build;
    Found expected;
};

class AccessibilityWalkerTest : public ::testing::TestWithParam<Fault>
{
};

TEST_P(AccessibilityWalkerTest, FindsTheFault)
{
    QWidget window;
    window.resize(400, 300);
    auto *layout = new QVBoxLayout(&window);
    GetParam().build(window, *layout);
    const Found found = walk(window);
    const Found &expected = GetParam().expected;
    EXPECT_EQ(found.unnamed, expected.unnamed);
    EXPECT_EQ(found.panel, expected.panel);
    EXPECT_EQ(found.trapped, expected.trapped);
    EXPECT_EQ(found.outOfOrder, expected.outOfOrder);
}

// The first case is a window without a fault, which proves that the walk raises no false alarm;
// each later case expects exactly one flag.
INSTANTIATE_TEST_SUITE_P(
    Faults, AccessibilityWalkerTest,
    ::testing::Values(
        Fault{"sound",
              [](QWidget &w, QVBoxLayout &l) {
                  auto *field = new QLineEdit(&w);
                  field->setAccessibleName(QStringLiteral("Title"));
                  l.addWidget(field);
                  l.addWidget(button(&w, "OK"));
              },
              {}},
        Fault{"a field named only by its placeholder",
              [](QWidget &w, QVBoxLayout &l) {
                  auto *field = new QLineEdit(&w);
                  field->setPlaceholderText(QStringLiteral("Search"));
                  l.addWidget(field);
                  l.addWidget(button(&w, "OK"));
              },
              {true, false, false, false}},
        Fault{"a segmented control without a name",
              [](QWidget &w, QVBoxLayout &l) {
                  auto *segments = new SegmentedControl(&w);
                  segments->setSegmentCount(2);
                  // The labels name the segments, not the control itself, so the case expects
                  // panel and not unnamed.
                  segments->setLabel(QStringLiteral("Up"), 0);
                  segments->setLabel(QStringLiteral("Down"), 1);
                  l.addWidget(segments);
                  l.addWidget(button(&w, "OK"));
              },
              {false, true, false, false}},
        Fault{"a scroll area that takes the keyboard without a name",
              [](QWidget &w, QVBoxLayout &l) {
                  // A scroll area accepts focus by default, so the focusable check alone reports
                  // it, without a look at its children.
                  l.addWidget(new QScrollArea(&w));
                  l.addWidget(button(&w, "OK"));
              },
              {false, true, false, false}},
        Fault{"pages whose hidden tab bar is their focus proxy",
              [](QWidget &w, QVBoxLayout &l) {
                  l.addWidget(button(&w, "Before"));
                  auto *pages = new QTabWidget(&w);
                  pages->setAccessibleName(QStringLiteral("Pages"));
                  // Made without a parent, because addTab gives the page to the tab widget, which
                  // then owns it.
                  pages->addTab(button(nullptr, "Inside"), QStringLiteral("One"));
                  pages->tabBar()->hide();
                  l.addWidget(pages);
                  l.addWidget(button(&w, "After"));
              },
              {false, false, true, false}},
        Fault{"a table that Tab moves through cell by cell",
              [](QWidget &w, QVBoxLayout &l) {
                  auto *table = new QTableView(&w);
                  table->setAccessibleName(QStringLiteral("Rows"));
                  auto *model = new QStandardItemModel(3, 3, table);
                  table->setModel(model);
                  // Gives Tab a cell to move on from. The focus stays on the table, so with two
                  // stops the third press makes kept 3 and the round ends as stuck.
                  table->setCurrentIndex(model->index(0, 0));
                  l.addWidget(table);
                  l.addWidget(button(&w, "OK"));
              },
              {false, false, true, false}},
        Fault{"a button reached before the field above it",
              [](QWidget &w, QVBoxLayout &l) {
                  // The focus chain follows the order of creation, so making the button before the
                  // field puts it first for Tab, while the layout places it below.
                  QPushButton *ok = button(&w, "OK");
                  auto *field = new QLineEdit(&w);
                  field->setAccessibleName(QStringLiteral("Title"));
                  l.addWidget(field);
                  // The alignment is needed: a button as wide as the row would share its left edge
                  // with the field, and readingOrderBreaks wants the later control further left as
                  // well as higher.
                  l.addWidget(ok, 0, Qt::AlignRight);
              },
              {false, false, false, true}}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "a segmented
        // control without a name" becomes a_segmented_control_without_a_name.
        std::string name = info.param.what;
        for (char &c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

} // namespace
