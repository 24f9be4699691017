/*
 * Keeps a table of light and dark colour pairs by name, filled in the constructor, and resolves a
 * name to one of the pair. The one-argument lookup asks isDark() at each call, so callers that
 * keep a colour must fetch it again after the appearance changes.
 */
#include "widgets/ColorCatalog.h"

#include <QGuiApplication>
#include <QPalette>

ColorCatalog &ColorCatalog::shared()
{
    static ColorCatalog catalog;
    return catalog;
}

ColorCatalog::ColorCatalog()
{
    const auto grey = [](qreal white, qreal alpha = 1.0) {
        return QColor::fromRgbF(white, white, white, alpha);
    };
    insert(QStringLiteral("CommandBarBG1"), grey(0.878), grey(0.22));
    insert(QStringLiteral("CommandBarBG2"), grey(0.694), grey(0.16));
    insert(QStringLiteral("RowTracking"), QColor::fromRgbF(0.99, 0.99, 0.8, 0.55),
           QColor::fromRgbF(0.45, 0.38, 0.2, 0.55));
    insert(QStringLiteral("RowSelectedStroke"), QColor::fromRgbF(1.0, 0.67, 0.0),
           QColor::fromRgbF(1.0, 0.6, 0.1));
    insert(QStringLiteral("RowSelectedBg"), grey(0.82, 0.3), grey(0.35, 0.45));
    insert(QStringLiteral("OrangeConnectArrow"), QColor(0xEC, 0xB0, 0x58, 0x60),
           QColor(0xEC, 0xA0, 0x40, 0x90));
}

void ColorCatalog::insert(const QString &name, const QColor &light, const QColor &dark)
{
    // Inserting a name that is already present replaces its pair.
    m_colors.insert(name, {light, dark});
}

bool ColorCatalog::isDark() const
{
    switch (m_appearance) {
    case Appearance::Light:
        return false;
    case Appearance::Dark:
        return true;
    case Appearance::System:
        break;
    }
    // Lightness runs from 0 to 255, so a window colour of 127 counts as dark and one of 128 as
    // light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

QColor ColorCatalog::color(const QString &name) const
{
    return color(name, isDark());
}

QColor ColorCatalog::color(const QString &name, bool dark) const
{
    const auto it = m_colors.constFind(name);
    if (it == m_colors.constEnd())
        return {};
    return dark ? it->dark : it->light;
}
