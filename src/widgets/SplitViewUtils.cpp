/*
 * Saves a splitter's pane frames and hidden flags as one string per pane and puts them back. Both
 * directions share autosaveKey() and the field order x, y, width, height, hidden, so a change to
 * the format has to be made in both. Restoring uses only the flag and the size along the
 * splitter's direction. The overloads without a defaults argument work on
 * UserDefaults::standard().
 */
#include "widgets/SplitViewUtils.h"

#include "platform/UserDefaults.h"

#include <QRegularExpression>
#include <QSplitter>

namespace SplitViewUtils {

QString autosaveKey(const QString &autosaveName)
{
    return QStringLiteral("NSSplitView Subview Frames %1").arg(autosaveName);
}

double leadingDouble(const QString &text)
{
    // Whatever follows the number is ignored: "12.5px" gives 12.5 and "px" gives 0.
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

bool leadingBool(const QString &text)
{
    // After a sign and leading zeros the next character decides: "-01" reaches the 1 and is true,
    // "NO" stops at N and "000" runs out, both false.
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    if (i < trimmed.size() && (trimmed.at(i) == u'+' || trimmed.at(i) == u'-'))
        ++i;
    while (i < trimmed.size() && trimmed.at(i) == u'0')
        ++i;
    if (i >= trimmed.size())
        return false;
    const QChar c = trimmed.at(i).toUpper();
    return c == u'Y' || c == u'T' || (c >= u'1' && c <= u'9');
}

void restoreAutosavedPositions(QSplitter *splitter, const QString &autosaveName,
                               UserDefaults &defaults)
{
    const QStringList entries = defaults.stringArrayForKey(autosaveKey(autosaveName));
    if (entries.isEmpty())
        return;
    // Starting from the current sizes leaves a pane its size when its entry is missing or too
    // short.
    QList<int> sizes = splitter->sizes();
    const bool sideBySide = splitter->orientation() == Qt::Horizontal;
    for (qsizetype i = 0; i < entries.size() && i < splitter->count(); ++i) {
        const QStringList fields = entries.at(i).split(QStringLiteral(", "));
        if (fields.size() > 4)
            splitter->widget(int(i))->setHidden(leadingBool(fields.at(4)));
        // Counted from 0, field 2 is the width and field 3 the height. "0, 0, 180.6, 400, NO"
        // gives 181 in a side-by-side splitter and 400 in a stacked one.
        const qsizetype field = sideBySide ? 2 : 3;
        if (fields.size() > field)
            sizes[i] = qRound(leadingDouble(fields.at(field)));
    }
    splitter->setSizes(sizes);
}

void restoreAutosavedPositions(QSplitter *splitter, const QString &autosaveName)
{
    restoreAutosavedPositions(splitter, autosaveName, UserDefaults::standard());
}

void autosavePositions(const QSplitter *splitter, const QString &autosaveName,
                       UserDefaults &defaults)
{
    QStringList entries;
    const QList<int> sizes = splitter->sizes();
    for (int i = 0; i < splitter->count(); ++i) {
        const QWidget *pane = splitter->widget(i);
        const bool sideBySide = splitter->orientation() == Qt::Horizontal;
        // Along the splitter the size comes from sizes(), the list that setSizes() takes back;
        // across it from the pane itself.
        const int width = sideBySide ? sizes.value(i) : pane->width();
        const int height = sideBySide ? pane->height() : sizes.value(i);
        entries.append(QStringLiteral("%1, %2, %3, %4, %5")
                           .arg(pane->x())
                           .arg(pane->y())
                           .arg(width)
                           .arg(height)
                           .arg(pane->isHidden() ? QStringLiteral("YES") : QStringLiteral("NO")));
    }
    defaults.setObject(autosaveKey(autosaveName), entries);
}

void autosavePositions(const QSplitter *splitter, const QString &autosaveName)
{
    autosavePositions(splitter, autosaveName, UserDefaults::standard());
}

} // namespace SplitViewUtils
