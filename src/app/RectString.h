#pragma once

#include <QRect>
#include <QString>

#include <optional>

// A window frame as stored in the user defaults: "{{x, y}, {width, height}}".
namespace RectString {

QString fromRect(const QRect &rect);
// The frame written in `text`; nothing when the text is not a frame or the frame is empty.
std::optional<QRect> toRect(const QString &text);

} // namespace RectString
