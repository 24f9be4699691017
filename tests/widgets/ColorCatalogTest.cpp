/*
 * Checks the named colours of the catalog in light, dark and system appearance, and the border,
 * fill and closing options of the popover presets. Colours are asked for either with an explicit
 * dark flag or through the appearance set on the catalog. The presets get a palette made in the
 * test, so their expected colours do not depend on the desktop.
 */
#include "widgets/ColorCatalog.h"
#include "widgets/PopoverWindowPresets.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

TEST(ColorCatalog, NamedColoursFollowTheAppearance)
{
    ColorCatalog catalog;
    for (const char *name : {"CommandBarBG1", "CommandBarBG2", "RowTracking", "RowSelectedStroke",
                             "RowSelectedBg", "OrangeConnectArrow"}) {
        ASSERT_TRUE(catalog.contains(name)) << name;
        EXPECT_NE(catalog.color(name, false), catalog.color(name, true)) << name;
    }
    catalog.setAppearance(ColorCatalog::Appearance::Light);
    // The light value is 236, 176, 88 with alpha 96, so the translucency is part of the named
    // colour.
    EXPECT_EQ(catalog.color("OrangeConnectArrow"), QColor(0xEC, 0xB0, 0x58, 0x60));
    catalog.setAppearance(ColorCatalog::Appearance::Dark);
    EXPECT_EQ(catalog.color("OrangeConnectArrow"), catalog.color("OrangeConnectArrow", true));
    EXPECT_FALSE(catalog.color("NoSuchColour").isValid());

    // Following the system: a dark window colour in the palette means dark.
    catalog.setAppearance(ColorCatalog::Appearance::System);
    // The palette belongs to the whole application, so it is put back afterwards to keep later
    // tests unaffected.
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    QApplication::setPalette(dark);
    EXPECT_TRUE(catalog.isDark());
    QApplication::setPalette(saved);
}

TEST(PopoverWindowPresets, PresetsDifferInAccentStrengthAndClosingOptions)
{
    QPalette palette;
    palette.setColor(QPalette::Highlight, QColor(0, 100, 200));
    palette.setColor(QPalette::Base, Qt::white);
    // The second flag passed to setDefaultProperties comes back as `resign`, which covers both
    // closing on loss of key status and closing when the application becomes inactive.
    const struct
    {
        PopoverWindowPresets::Properties properties;
        qreal alpha;
        bool escape;
        bool resign;
    } cases[] = {
        {PopoverWindowPresets::setDefaultProperties(false, true, false, palette), 0.4, false, true},
        {PopoverWindowPresets::setDefaultProperties(true, false, true, palette), 0.4, true, false},
        {PopoverWindowPresets::setDefaultProperties_ItemEdit(palette), 0.5, true, false},
        {PopoverWindowPresets::setDefaultProperties_ItemWarning(palette), 0.7, true, true},
    };
    for (const auto &c : cases) {
        // Alpha is stored as an integer, so a fraction such as 0.4 is compared with a tolerance.
        EXPECT_NEAR(c.properties.borderColor.alphaF(), c.alpha, 0.01);
        EXPECT_EQ(c.properties.borderColor.rgb(), QColor(0, 100, 200).rgb());
        EXPECT_EQ(c.properties.fillColor, QColor(Qt::white));
        EXPECT_DOUBLE_EQ(c.properties.borderWidth, 2.0);
        EXPECT_EQ(c.properties.animation, PopoverWindowPresets::Animation::Fade);
        EXPECT_EQ(c.properties.closesOnEscape, c.escape);
        EXPECT_EQ(c.properties.closesWhenApplicationBecomesInactive, c.resign);
        EXPECT_EQ(c.properties.closesWhenPopoverResignsKey, c.resign);
    }
}
