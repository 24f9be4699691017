#pragma once

#include <QString>

class QSplitter;
class UserDefaults;

// Divider positions of a splitter kept in the user defaults under
// "NSSplitView Subview Frames <autosave name>": one "x, y, width, height, hidden" string per pane.
namespace SplitViewUtils {

QString autosaveKey(const QString &autosaveName);
// Re-applies the saved pane sizes and hidden states; a missing or empty entry changes nothing
// and entries beyond the splitter's panes are skipped.
void restoreAutosavedPositions(QSplitter *splitter, const QString &autosaveName,
                               UserDefaults &defaults);
void restoreAutosavedPositions(QSplitter *splitter, const QString &autosaveName);
// Writes the entry that restoreAutosavedPositions reads.
void autosavePositions(const QSplitter *splitter, const QString &autosaveName,
                       UserDefaults &defaults);
void autosavePositions(const QSplitter *splitter, const QString &autosaveName);

// The number at the start of `text` (0 when there is none) and the truth of a flag text
// ("YES", "true", "1" ...), read as the saved entries were written.
double leadingDouble(const QString &text);
bool leadingBool(const QString &text);

} // namespace SplitViewUtils
