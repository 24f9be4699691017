#include "exchange/CSVReader.h"

#include "exchange/CSVLineCollector.h"

#include <QCoreApplication>
#include <QIODevice>

#include <csv.h>

#include <array>
#include <cstring>

namespace {

constexpr qint64 BlockSize = 1 << 16;

struct Parser
{
    csv_parser parser{};
    bool open = false;
    Parser() { open = csv_init(&parser, CSV_STRICT_FINI | CSV_APPEND_NULL) == 0; }
    ~Parser()
    {
        if (open)
            csv_free(&parser);
    }
    Parser(const Parser &) = delete;
    Parser &operator=(const Parser &) = delete;
};

// No byte counts as space: trimming would change the field's value.
int noSpace(unsigned char)
{
    return 0;
}

struct Callbacks
{
    CSVLineCollector &delegate;
    bool lineOpen = false;
};

void onField(void *bytes, size_t size, void *data)
{
    auto *callbacks = static_cast<Callbacks *>(data);
    if (!callbacks->lineOpen) {
        callbacks->delegate.lineBegan();
        callbacks->lineOpen = true;
    }
    callbacks->delegate.fieldRead(static_cast<const char *>(bytes), size);
}

void onLineEnd(int, void *data)
{
    auto *callbacks = static_cast<Callbacks *>(data);
    if (!callbacks->lineOpen)
        callbacks->delegate.lineBegan();
    callbacks->lineOpen = false;
    callbacks->delegate.lineEnded();
}

QString tr(const char *text)
{
    return QCoreApplication::translate("CSVReader", text);
}

} // namespace

CSVReader::Separator CSVReader::separatorOf(QByteArrayView text)
{
    qsizetype commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted; // a doubled quote toggles twice
        else if (quoted)
            continue;
        else if (c == '\n' || c == '\r')
            break;
        else if (c == ',')
            ++commas;
        else if (c == ';')
            ++semicolons;
        else if (c == '\t')
            ++tabs;
    }
    if (semicolons > commas && semicolons >= tabs)
        return Separator::Semicolon;
    if (tabs > commas && tabs > semicolons)
        return Separator::Tab;
    return Separator::Comma;
}

std::optional<QString> CSVReader::parse(QIODevice &device, CSVLineCollector &delegate,
                                        Separator *used)
{
    if (used)
        *used = Separator::Comma;
    delegate.documentBegan();
    Parser parser;
    if (!parser.open) {
        delegate.failed(tr("Out of memory while reading the file."));
        return delegate.failure();
    }
    csv_set_space_func(&parser.parser, noSpace);
    // The field buffer grows by this much at a time: by the default 128 bytes, a cell of
    // megabytes is copied over and over by an allocator that cannot grow it in place.
    csv_set_blk_size(&parser.parser, 64 * 1024);
    Callbacks callbacks{delegate};
    std::array<char, BlockSize> block;
    bool first = true;
    while (!delegate.hasFailed()) {
        const qint64 read = device.read(block.data(), BlockSize);
        if (read < 0) {
            delegate.failed(device.errorString());
            break;
        }
        if (read == 0)
            break;
        const char *start = block.data();
        size_t size = size_t(read);
        // A file begins with its byte-order mark; read() in blocks of 64 KiB cannot split it.
        if (first && size >= 3 && std::memcmp(start, "\xEF\xBB\xBF", 3) == 0) {
            start += 3;
            size -= 3;
        }
        if (first) {
            // The header line decides; read() in blocks of 64 KiB holds any real one whole.
            const Separator separator = separatorOf(QByteArrayView(start, qsizetype(size)));
            csv_set_delim(&parser.parser, static_cast<unsigned char>(separator));
            if (used)
                *used = separator;
        }
        first = false;
        if (csv_parse(&parser.parser, start, size, onField, onLineEnd, &callbacks) != size) {
            delegate.failed(tr("Line %1 cannot be read: %2.")
                                .arg(delegate.lineNumber())
                                .arg(QString::fromUtf8(csv_strerror(csv_error(&parser.parser)))));
        }
    }
    // libcsv reports an open quote at the end only in strict mode, which would also refuse
    // the quotes people leave in plain fields (12" pipe): its state tells it here.
    constexpr int FieldBegun = 2;
    if (!delegate.hasFailed() &&
        ((parser.parser.pstate == FieldBegun && parser.parser.quoted) ||
         csv_fini(&parser.parser, onField, onLineEnd, &callbacks) != CSV_SUCCESS)) {
        delegate.failed(tr("Line %1 has a quote that is never closed.").arg(delegate.lineNumber()));
    }
    if (delegate.hasFailed())
        return delegate.failure();
    delegate.documentEnded();
    return std::nullopt;
}
