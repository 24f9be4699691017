#pragma once

#include <QColor>
#include <QHash>
#include <QString>

// The named colours of the application, each with a light and a dark value; the appearance
// setting (or, when it follows the system, the palette in force) picks one.
class ColorCatalog
{
public:
    enum class Appearance { System, Light, Dark };

    static ColorCatalog &shared();

    ColorCatalog();

    // The value for the current appearance; an invalid colour for an unknown name.
    QColor color(const QString &name) const;
    QColor color(const QString &name, bool dark) const;
    bool contains(const QString &name) const { return m_colors.contains(name); }
    void insert(const QString &name, const QColor &light, const QColor &dark);

    Appearance appearance() const { return m_appearance; }
    void setAppearance(Appearance appearance) { m_appearance = appearance; }
    bool isDark() const;

private:
    struct Entry
    {
        QColor light;
        QColor dark;
    };

    QHash<QString, Entry> m_colors;
    Appearance m_appearance = Appearance::System;
};
