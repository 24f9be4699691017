/*
 * Gathers the reader's callbacks into lists of field texts and gives up at the first bad field. A
 * line grows in m_currentLine and moves to m_lines when it ends. Once m_failure is set, further
 * fields and line ends are ignored until documentBegan clears it.
 */
#include "exchange/CSVLineCollector.h"

#include "exchange/CSVFormulaGuard.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <cstring>

void CSVLineCollector::documentBegan()
{
    m_lines.clear();
    m_currentLine.clear();
    m_failure.reset();
}

void CSVLineCollector::lineBegan()
{
    m_currentLine.clear();
}

void CSVLineCollector::fieldRead(const char *bytes, size_t size)
{
    if (m_failure)
        return;
    if (size > 0 && std::memchr(bytes, '\0', size)) {
        // The message is built before failed() runs, since lineNumber() counts the lines that
        // failed() drops.
        failed(QCoreApplication::translate("CSVImporter",
                                           "Line %1 holds binary data: this is not a text file.")
                   .arg(lineNumber()));
        return;
    }
    // Stateless: a field is whole, so a sequence cut at its end is an error, not a carry.
    // A byte-order mark inside a field is text of that field.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(QByteArrayView(bytes, qsizetype(size)));
    if (decoder.hasError()) {
        failed(QCoreApplication::translate("CSVImporter", "Line %1 is not UTF-8 text.")
                   .arg(lineNumber()));
        return;
    }
    m_currentLine.append(CSVFormulaGuard::unguarded(text));
}

void CSVLineCollector::lineEnded()
{
    if (m_failure)
        return;
    m_lines.append(std::exchange(m_currentLine, {}));
}

void CSVLineCollector::documentEnded() {}

void CSVLineCollector::failed(const QString &reason)
{
    // The first reason is kept. The lines go either way, so a failed parse never leaves part of a
    // file.
    if (!m_failure)
        m_failure = reason;
    m_lines.clear();
    m_currentLine.clear();
}
