#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Store;

// The text of the log sheet: the store's open, save, backup/export and restore logs, each
// under its header, as runs that the sheet draws in their own colours.
class LogSheetText
{
public:
    enum class Style {
        Header, // orange
        Alert,  // white on red: a line that reports a failure
        Plain,  // light grey
    };

    struct Run
    {
        QString text;
        Style style = Style::Plain;

        bool operator==(const Run &) const = default;
    };

    static QList<Run> runs(const Store &store);
    static QList<Run> runs(const QStringList &openLog, const QStringList &saveLog,
                           const QStringList &backupLog, const QStringList &restoreLog);
    // Lines are drawn as they stand: each carries its own line break.
    static Style styleForLine(const QString &line);
    // All runs as one text.
    static QString plainText(const QList<Run> &runs);
};
