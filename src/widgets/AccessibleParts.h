#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>

// A control drawn in one piece that a screen reader meets as separate objects: the segments
// of a segmented control, the slices of a pie. The control names each part, says where it is
// and whether it is the chosen one, and presses it on request.
class AccessibleParts
{
public:
    virtual ~AccessibleParts() = default;

    virtual int accessiblePartCount() const = 0;
    virtual QString accessiblePartName(int part) const = 0;
    // In the control's coordinates.
    virtual QRect accessiblePartRect(int part) const = 0;
    virtual bool isAccessiblePartChosen(int part) const = 0;
    virtual void pressAccessiblePart(int part) = 0;
    // One of a group that is chosen, by default; a part that opens something is a button.
    virtual QAccessible::Role accessiblePartRole() const { return QAccessible::RadioButton; }
    // The part a screen reader meets as the focused one while the control has the focus; -1
    // for none. The first chosen part, unless the control knows better.
    virtual int accessibleCurrentPart() const;

    // Tells a screen reader that the current part of `control` changed.
    static void announceCurrentPart(QWidget *control);

    // Makes every widget that is AccessibleParts show its parts; call from its constructor.
    static void install();
};
