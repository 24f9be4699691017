// The tag badges and the cell of the tag-choosing lists.
#include "widgets/TagBadge.h"
#include "model/Tag.h"
#include "widgets/TableView.h"
#include "widgets/TagSelectionDelegate.h"
#include "widgets/TagSelectionModel.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

namespace {

TEST(TagBadgeTest, OnlyTheEightUpperCaseKeysHaveABadge)
{
    const struct
    {
        QString key;
        std::optional<QString> name;
    } cases[] = {
        {"BLUE", "blueTag"},      {"ORANGE", "orangeTag"}, {"RED", "redTag"},
        {"GRAY", "grayTag"},      {"GREEN", "greenTag"},   {"PINK", "pinkTag"},
        {"WHITE", "whiteTag"},    {"YELLOW", "yellowTag"}, {"blue", std::nullopt},
        {"Red", std::nullopt},    {"", std::nullopt},      {QString(), std::nullopt},
        {"PURPLE", std::nullopt}, {" RED", std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TagBadge::imageName(c.key), c.name) << c.key.toStdString();
        EXPECT_EQ(TagBadge::image(c.key, QSize(20, 20)).isNull(), !c.name) << c.key.toStdString();
    }
    EXPECT_EQ(TagBadge::image("RED", QSize(20, 20)).size(), QSize(20, 20));
}

class TagSelectionCellTest : public ::testing::Test
{
protected:
    TagSelectionCellTest()
    {
        for (const auto &[name, key] :
             {std::pair{"Kitchen", "RED"}, {"", "BLUE"}, {"Odd", "red"}}) {
            auto tag = std::make_shared<Tag>();
            tag->ID = QStringLiteral("ID-") + name + key;
            tag->name = name;
            tag->hexColorString = key;
            tags.append(tag);
        }
        model.setTags(tags);
        model.setChosenIDs({tags[1]->ID});
        table.setModel(&model);
        table.setItemDelegate(&cell);
        table.horizontalHeader()->setStretchLastSection(true);
        table.resize(300, 200);
        table.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&table));
    }

    QList<std::shared_ptr<Tag>> tags;
    TagSelectionModel model;
    TagSelectionDelegate cell;
    TableView table;
};

TEST_F(TagSelectionCellTest, RowsShowNameBadgeAndTheChosenTags)
{
    const struct
    {
        QString name;
        QString key;
        Qt::CheckState tick;
    } rows[] = {{"Kitchen", "RED", Qt::Unchecked},
                {"", "BLUE", Qt::Checked},
                {"Odd", "red", Qt::Unchecked}};
    for (int row = 0; row < 3; ++row) {
        const QModelIndex index = model.index(row);
        EXPECT_EQ(index.data(Qt::DisplayRole).toString(), rows[row].name);
        EXPECT_EQ(index.data(TagSelectionDelegate::ColorKeyRole).toString(), rows[row].key);
        EXPECT_EQ(index.data(Qt::CheckStateRole).value<Qt::CheckState>(), rows[row].tick);
    }
    EXPECT_EQ(model.tagAt(2), tags[2]);
    EXPECT_FALSE(model.tagAt(3));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setChosenIDs({tags[0]->ID});
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(model.index(0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_EQ(model.index(1).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
}

TEST_F(TagSelectionCellTest, AClickOnTheTickBoxReportsItsRow)
{
    QSignalSpy clicked(&cell, &TagSelectionDelegate::checkBoxClicked);
    const QRect second = table.visualRect(model.index(1));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.checkBoxRect(second).center());
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 1);

    // A click on the name only selects the row.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.nameRect(second).center());
    EXPECT_EQ(clicked.size(), 1);
}

} // namespace
