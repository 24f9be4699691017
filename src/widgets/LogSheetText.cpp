/*
 * Joins four logs into one list of styled runs. Each section adds its header and then its lines,
 * so an empty log still shows its header. The overload for a store only passes its lists on, and
 * plainText() joins runs without adding separators.
 */
#include "widgets/LogSheetText.h"

#include "model/Store.h"

QList<LogSheetText::Run> LogSheetText::runs(const Store &store)
{
    return runs(store.lastOpenLog, store.lastSaveLog, store.backupLogArray, store.restoreLogArray);
}

QList<LogSheetText::Run> LogSheetText::runs(const QStringList &openLog, const QStringList &saveLog,
                                            const QStringList &backupLog,
                                            const QStringList &restoreLog)
{
    // The order here is the order on the sheet; the entries point at the caller's lists and are
    // used within this call only.
    const std::pair<const char *, const QStringList *> sections[] = {
        {"-------------- OPEN LOG ----------------\n", &openLog},
        {"-------------- SAVE LOG ----------------\n", &saveLog},
        {"\n\n-------------- BACKUP/EXPORT LOG ----------------\n", &backupLog},
        {"\n\n-------------- RESTORE LOG ----------------\n", &restoreLog},
    };
    QList<Run> result;
    for (const auto &[header, lines] : sections) {
        result.append({QLatin1String(header), Style::Header});
        for (const QString &line : *lines)
            result.append({line, styleForLine(line)});
    }
    return result;
}

LogSheetText::Style LogSheetText::styleForLine(const QString &line)
{
    // Either mark counts anywhere in the line, and case matters: "Error: disk full" is an Alert,
    // "no error" stays Plain.
    if (line.contains(QLatin1String("=====")) || line.contains(QLatin1String("Error")))
        return Style::Alert;
    return Style::Plain;
}

QString LogSheetText::plainText(const QList<Run> &runs)
{
    QString text;
    for (const Run &run : runs)
        text += run.text;
    return text;
}
