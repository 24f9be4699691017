#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Collects what the CSV reader delivers into lines of field texts. A field that is not UTF-8
// text, or holds a NUL byte, fails the whole parse: such a file is not a CSV text file.
class CSVLineCollector
{
public:
    void documentBegan();
    void lineBegan();
    void fieldRead(const char *bytes, size_t size);
    void lineEnded();
    void documentEnded();
    // Drops every line read and keeps the reason.
    void failed(const QString &reason);

    bool hasFailed() const { return m_failure.has_value(); }
    [[nodiscard]] const std::optional<QString> &failure() const { return m_failure; }
    const QList<QStringList> &lines() const { return m_lines; }
    QList<QStringList> takeLines() { return std::exchange(m_lines, {}); }
    // The line being filled, counted from 1, for error texts.
    qsizetype lineNumber() const { return m_lines.size() + 1; }

private:
    QList<QStringList> m_lines;
    QStringList m_currentLine;
    std::optional<QString> m_failure;
};
