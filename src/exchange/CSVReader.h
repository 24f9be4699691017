#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

class CSVLineCollector;
class QIODevice;

// A streaming CSV reader over libcsv: one separator between fields, CR, LF or CRLF between
// lines, double quotes around a field that holds either, two quotes for one inside them.
// Spaces around a field are kept (they are part of its value); a leading UTF-8 byte-order
// mark is dropped; empty lines give no line. The input is fed in blocks, never held whole.
class CSVReader
{
public:
    // Spreadsheets write a comma, or a semicolon where the comma is the decimal separator;
    // some programs write tabs.
    enum class Separator : char { Comma = ',', Semicolon = ';', Tab = '\t' };

    // Reads `device` to its end into `delegate`, its fields separated as its first line's are
    // (separatorOf()): the error text, or nothing on success. `used` receives the separator.
    [[nodiscard]] static std::optional<QString> parse(QIODevice &device, CSVLineCollector &delegate,
                                                      Separator *used = nullptr);

    // Of comma, semicolon and tab, the one that occurs most often outside quotes in the first
    // line of `text` (a comma on a tie, or when none occurs: a line of one column).
    static Separator separatorOf(QByteArrayView text);
};
