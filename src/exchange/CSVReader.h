#pragma once

#include <QString>

#include <optional>

class CSVParseDelegate;
class QIODevice;

// A streaming CSV reader over libcsv: commas between fields, CR, LF or CRLF between lines,
// double quotes around a field that holds either, two quotes for one inside them. Spaces
// around a field are kept (they are part of its value); a leading UTF-8 byte-order mark is
// dropped; empty lines give no line. The input is fed in blocks, never held whole.
class CSVReader
{
public:
    // Reads `device` to its end into `delegate`: the error text, or nothing on success.
    static std::optional<QString> parse(QIODevice &device, CSVParseDelegate &delegate);
};
