#include "media/JpegEighthDecoder.h"

#include "media/JpegHuffmanTable.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace JpegEighthDecoder {

namespace {

// A block takes at least a DC code and an end of block, one bit each.
constexpr qint64 kMinBitsPerBlock = 2;
// A block takes at most a DC code of 16 bits with 11 extra, then 63 AC codes of 16 bits with
// up to 15 extra (a damaged table may claim them).
constexpr qint64 kMaxBytesPerBlock = (16 + 11 + 63 * (16 + 15)) / 8 + 1;
// The most blocks an MCU may hold.
constexpr int kMaxBlocksPerUnit = 10;
// The end of the data is checked once an MCU: reads run this far past it, and a refill loads
// up to 16 bytes ahead of the bits read.
constexpr qsizetype kPadding = kMaxBlocksPerUnit * kMaxBytesPerBlock + 16;
// The decoded planes may take this much memory.
constexpr qint64 kMaxPlaneBytes = 512LL * 1024 * 1024;

struct Component
{
    int horizontal = 1;
    int vertical = 1;
    int dcTable = 0;
    int acTable = 0;
    int dcQuantizer = 1;
    // The plane this component fills: its index in the frame (Y, Cb, Cr).
    int plane = 0;
};

struct HuffmanCounts
{
    std::array<std::uint8_t, 17> counts{};
    std::array<std::uint8_t, 256> symbols{};
};

// What the scan needs from the headers.
struct Header
{
    int width = 0;
    int height = 0;
    int maxHorizontal = 1;
    int maxVertical = 1;
    std::vector<Component> components; // in scan order
    std::array<std::optional<HuffmanCounts>, NUM_HUFF_TBLS> dcTables;
    std::array<std::optional<HuffmanCounts>, NUM_HUFF_TBLS> acTables;
    unsigned restartInterval = 0;
    qsizetype dataStart = 0;

    qint64 unitsAcross() const
    {
        const int unitWidth = 8 * maxHorizontal;
        return (width + unitWidth - 1) / unitWidth;
    }
    qint64 unitsDown() const
    {
        const int unitHeight = 8 * maxVertical;
        return (height + unitHeight - 1) / unitHeight;
    }
    qint64 blocks() const
    {
        qint64 perUnit = 0;
        for (const Component &c : components)
            perUnit += c.horizontal * c.vertical;
        return unitsAcross() * unitsDown() * perUnit;
    }
};

// libjpeg reports a fault by calling exit(); ours returns to the parse instead.
struct ErrorManager
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void failed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

void quiet(j_common_ptr) {}

// Kept free of objects with destructors, which the jump back would skip.
bool parseHeaders(jpeg_decompress_struct &info, ErrorManager &errors, const uchar *data,
                  unsigned long size)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    return jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
}

std::optional<HuffmanCounts> countsOf(const JHUFF_TBL *table)
{
    if (!table)
        return std::nullopt;
    HuffmanCounts copy;
    std::copy(std::begin(table->bits), std::end(table->bits), copy.counts.begin());
    std::copy(std::begin(table->huffval), std::end(table->huffval), copy.symbols.begin());
    return copy;
}

std::optional<Header> headerOf(const jpeg_decompress_struct &info, const uchar *data,
                               qsizetype size)
{
    const bool grey = info.num_components == 1 && info.jpeg_color_space == JCS_GRAYSCALE;
    const bool colour = info.num_components == 3 && info.jpeg_color_space == JCS_YCbCr;
    if (info.progressive_mode || info.arith_code || info.data_precision != 8 || !(grey || colour) ||
        info.comps_in_scan != info.num_components || info.Ss != 0 || info.Se != DCTSIZE2 - 1 ||
        info.Ah != 0 || info.Al != 0 || info.unread_marker != 0)
        return std::nullopt;
    // On data that ends early the source hands out bytes of its own.
    const auto next = quintptr(info.src->next_input_byte);
    if (next < quintptr(data) || next > quintptr(data) + quintptr(size) ||
        next + info.src->bytes_in_buffer != quintptr(data) + quintptr(size))
        return std::nullopt;
    Header header;
    header.width = int(info.image_width);
    header.height = int(info.image_height);
    header.maxHorizontal = info.max_h_samp_factor;
    header.maxVertical = info.max_v_samp_factor;
    header.restartInterval = info.restart_interval;
    header.dataStart = qsizetype(next - quintptr(data));
    int blocksPerUnit = 0;
    std::array<bool, 3> planeSeen{};
    for (int i = 0; i < info.comps_in_scan; ++i) {
        const jpeg_component_info &c = *info.cur_comp_info[i];
        const JQUANT_TBL *quantizer = c.quant_tbl_no >= 0 && c.quant_tbl_no < NUM_QUANT_TBLS
                                          ? info.quant_tbl_ptrs[c.quant_tbl_no]
                                          : nullptr;
        if (!quantizer || c.dc_tbl_no < 0 || c.dc_tbl_no >= NUM_HUFF_TBLS || c.ac_tbl_no < 0 ||
            c.ac_tbl_no >= NUM_HUFF_TBLS || c.h_samp_factor < 1 || c.v_samp_factor < 1 ||
            header.maxHorizontal % c.h_samp_factor != 0 ||
            header.maxVertical % c.v_samp_factor != 0 || c.component_index < 0 ||
            c.component_index >= info.num_components || planeSeen[c.component_index])
            return std::nullopt;
        planeSeen[c.component_index] = true;
        Component component;
        // A lone component is coded block by block, whatever its sampling.
        component.horizontal = info.comps_in_scan == 1 ? 1 : c.h_samp_factor;
        component.vertical = info.comps_in_scan == 1 ? 1 : c.v_samp_factor;
        component.dcTable = c.dc_tbl_no;
        component.acTable = c.ac_tbl_no;
        component.dcQuantizer = quantizer->quantval[0];
        component.plane = c.component_index;
        blocksPerUnit += component.horizontal * component.vertical;
        header.dcTables[c.dc_tbl_no] = countsOf(info.dc_huff_tbl_ptrs[c.dc_tbl_no]);
        header.acTables[c.ac_tbl_no] = countsOf(info.ac_huff_tbl_ptrs[c.ac_tbl_no]);
        if (!header.dcTables[c.dc_tbl_no] || !header.acTables[c.ac_tbl_no])
            return std::nullopt;
        header.components.push_back(component);
    }
    if (blocksPerUnit > kMaxBlocksPerUnit)
        return std::nullopt;
    if (info.comps_in_scan == 1)
        header.maxHorizontal = header.maxVertical = 1;
    return header;
}

std::optional<Header> readHeader(QByteArrayView data)
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = failed;
    errors.manager.output_message = quiet;
    std::optional<Header> header;
    if (parseHeaders(info, errors, reinterpret_cast<const uchar *>(data.data()),
                     static_cast<unsigned long>(data.size())))
        header = headerOf(info, reinterpret_cast<const uchar *>(data.data()), data.size());
    jpeg_destroy_decompress(&info);
    return header;
}

// The entropy-coded data with its stuffed zero bytes taken out, split at the restart markers,
// and padded with zeros for reads past the end.
struct EntropyData
{
    std::unique_ptr<std::uint8_t[]> bytes;
    // Where each interval between restart markers starts in `bytes`, then its end.
    std::vector<qsizetype> intervals{0};
};

std::optional<EntropyData> unstuffed(QByteArrayView data, qsizetype start, qsizetype limit)
{
    EntropyData entropy;
    const auto *in = reinterpret_cast<const std::uint8_t *>(data.data());
    const qsizetype end = data.size();
    const qsizetype capacity = std::min(end - start, limit) + kPadding;
    // Left uninitialised: every byte is written below.
    entropy.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t(capacity));
    qsizetype out = 0;
    qsizetype at = start;
    int nextRestart = 0;
    while (at < end && out < limit) {
        const void *marker = std::memchr(in + at, 0xFF, std::size_t(end - at));
        const qsizetype stop = std::min(
            marker ? static_cast<const std::uint8_t *>(marker) - in : end, at + (limit - out));
        std::memcpy(entropy.bytes.get() + out, in + at, std::size_t(stop - at));
        out += stop - at;
        at = stop;
        if (at >= end || out >= limit)
            break;
        qsizetype code = at + 1;
        while (code < end && in[code] == 0xFF) // fill bytes before a marker
            ++code;
        if (code >= end)
            break;
        if (in[code] == 0x00 && code == at + 1) {
            entropy.bytes[std::size_t(out++)] = 0xFF;
        } else if (in[code] >= 0xD0 && in[code] <= 0xD7) {
            if (in[code] - 0xD0 != nextRestart)
                return std::nullopt;
            nextRestart = (nextRestart + 1) % 8;
            entropy.intervals.push_back(out);
        } else {
            break; // the end of the scan
        }
        at = code + 1;
    }
    entropy.intervals.push_back(out);
    std::fill(entropy.bytes.get() + out, entropy.bytes.get() + capacity, std::uint8_t(0));
    return entropy;
}

// Reads bits from unstuffed data: refills keep 56 to 63 of them left-aligned in a register.
class BitReader
{
public:
    BitReader(const std::uint8_t *start) : m_start(start), m_next(start) {}

    void refill()
    {
        std::uint64_t word;
        std::memcpy(&word, m_next, sizeof word);
        m_bits |= qFromBigEndian(word) >> m_count;
        m_next += (63 - m_count) >> 3;
        m_count |= 56;
    }
    std::uint64_t peek() const { return m_bits; }
    void drop(int count)
    {
        m_bits <<= count;
        m_count -= count;
    }
    qint64 bitsRead() const { return qint64(m_next - m_start) * 8 - m_count; }

private:
    const std::uint8_t *m_start;
    const std::uint8_t *m_next;
    std::uint64_t m_bits = 0;
    int m_count = 0;
};

struct ScanTables
{
    const JpegHuffmanTable *dc;
    const JpegHuffmanTable *ac;
};

// The DC coefficient of the next block, skipping its AC coefficients; false on a bad code.
bool readBlock(BitReader &reader, const ScanTables &tables, int &predictor)
{
    reader.refill();
    const std::uint16_t dc = tables.dc->entry(reader.peek());
    int length = dc & 0xFF;
    int size = dc >> 8;
    if (dc == 0) {
        const std::optional<std::uint8_t> symbol = tables.dc->decodeSlowly(reader.peek(), length);
        if (!symbol)
            return false;
        size = *symbol;
    }
    if (size > 11)
        return false;
    reader.drop(length);
    if (size > 0) {
        const int bits = int(reader.peek() >> (64 - size));
        reader.drop(size);
        predictor += bits < (1 << (size - 1)) ? bits - (1 << size) + 1 : bits;
        if (predictor < -32768 || predictor > 32767)
            return false;
    }

    for (int k = 1; k < DCTSIZE2;) {
        reader.refill();
        const std::uint16_t run = tables.ac->runEntry(reader.peek());
        const int advance = run >> 6;
        if (run != 0 && k + advance < DCTSIZE2) {
            reader.drop(run & 31);
            if (run & 32)
                return true;
            k += advance;
            continue;
        }
        const std::uint16_t single = tables.ac->entry(reader.peek());
        if (single != 0) {
            reader.drop(single & 0xFF);
            k += single >> 8;
            continue;
        }
        int codeLength = 0;
        const std::optional<std::uint8_t> symbol =
            tables.ac->decodeSlowly(reader.peek(), codeLength);
        if (!symbol)
            return false;
        reader.drop(codeLength + (*symbol & 15));
        if (*symbol == 0x00)
            return true;
        k += *symbol == 0xF0 ? 16 : (*symbol >> 4) + 1;
    }
    return true;
}

// A component's block means at one eighth: one sample a block, its rows `stride` apart.
struct Plane
{
    std::vector<std::uint8_t> values;
    int stride = 0;
    // How many pixels of the picture at one eighth each sample covers across and down.
    int across = 1;
    int down = 1;
};

// The mean sample of a block from its DC coefficient, as the general decoder's 1 × 1 inverse
// transform has it.
std::uint8_t meanSample(int dc, int quantizer)
{
    const qint64 value = ((qint64(dc) * quantizer + 4) >> 3) + 128;
    return std::uint8_t(std::clamp<qint64>(value, 0, 255));
}

std::optional<std::vector<Plane>> scan(const Header &header, const EntropyData &entropy)
{
    std::array<std::optional<JpegHuffmanTable>, NUM_HUFF_TBLS> dcTables;
    std::array<std::optional<JpegHuffmanTable>, NUM_HUFF_TBLS> acTables;
    std::vector<ScanTables> tables;
    for (const Component &c : header.components) {
        if (!dcTables[c.dcTable]) {
            const HuffmanCounts &counts = *header.dcTables[c.dcTable];
            dcTables[c.dcTable] = JpegHuffmanTable::build(
                JpegHuffmanTable::Coefficients::DC, counts.counts.data(), counts.symbols.data());
        }
        if (!acTables[c.acTable]) {
            const HuffmanCounts &counts = *header.acTables[c.acTable];
            acTables[c.acTable] = JpegHuffmanTable::build(
                JpegHuffmanTable::Coefficients::AC, counts.counts.data(), counts.symbols.data());
        }
        if (!dcTables[c.dcTable] || !acTables[c.acTable])
            return std::nullopt;
        tables.push_back({&*dcTables[c.dcTable], &*acTables[c.acTable]});
    }

    const qint64 unitsAcross = header.unitsAcross();
    const qint64 unitsDown = header.unitsDown();
    const qint64 units = unitsAcross * unitsDown;
    // A header that claims more blocks than the data could hold is not decoded.
    const qint64 blocks = header.blocks();
    const qint64 dataBits = qint64(entropy.intervals.back()) * 8;
    if (blocks * kMinBitsPerBlock > dataBits || blocks > kMaxPlaneBytes)
        return std::nullopt;
    const qint64 intervalUnits = header.restartInterval ? header.restartInterval : units;
    if (qsizetype(entropy.intervals.size()) - 1 < (units + intervalUnits - 1) / intervalUnits)
        return std::nullopt;

    std::vector<Plane> planes(3);
    for (const Component &c : header.components) {
        Plane &plane = planes[std::size_t(c.plane)];
        plane.stride = int(unitsAcross) * c.horizontal;
        plane.values.resize(std::size_t(plane.stride * unitsDown * c.vertical));
        plane.across = header.maxHorizontal / c.horizontal;
        plane.down = header.maxVertical / c.vertical;
    }

    std::array<int, 4> predictors{};
    std::size_t interval = 0;
    std::optional<BitReader> reader;
    qint64 intervalEnd = 0;
    for (qint64 unit = 0; unit < units; ++unit) {
        if (unit % intervalUnits == 0) {
            if (reader && reader->bitsRead() > intervalEnd)
                return std::nullopt;
            const qsizetype from = entropy.intervals[interval];
            intervalEnd = qint64(entropy.intervals[interval + 1] - from) * 8;
            reader.emplace(entropy.bytes.get() + from);
            predictors.fill(0);
            ++interval;
        }
        // Past the end of the data the reads would leave the padding.
        if (reader->bitsRead() > intervalEnd)
            return std::nullopt;
        const qint64 row = unit / unitsAcross;
        const qint64 column = unit % unitsAcross;
        for (std::size_t i = 0; i < header.components.size(); ++i) {
            const Component &c = header.components[i];
            Plane &plane = planes[std::size_t(c.plane)];
            for (int v = 0; v < c.vertical; ++v) {
                std::uint8_t *line = plane.values.data() + (row * c.vertical + v) * plane.stride +
                                     column * c.horizontal;
                for (int h = 0; h < c.horizontal; ++h) {
                    if (!readBlock(*reader, tables[i], predictors[i]))
                        return std::nullopt;
                    line[h] = meanSample(predictors[i], c.dcQuantizer);
                }
            }
        }
    }
    if (reader && reader->bitsRead() > intervalEnd)
        return std::nullopt;
    return planes;
}

// The picture from its planes, chroma repeated over the pixels it covers, with the general
// decoder's fixed-point YCbCr conversion.
QImage pictureOf(const Header &header, const std::vector<Plane> &planes)
{
    const QSize size((header.width + 7) / 8, (header.height + 7) / 8);
    const Plane &luma = planes[0];
    if (header.components.size() == 1) {
        QImage grey(size, QImage::Format_Grayscale8);
        if (grey.isNull())
            return grey;
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(grey.scanLine(y), luma.values.data() + qsizetype(y) * luma.stride,
                        std::size_t(size.width()));
        return grey;
    }
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    constexpr int kScale = 16;
    constexpr int kHalf = 1 << (kScale - 1);
    const auto fixed = [](double value) { return int(value * (1 << kScale) + 0.5); };
    const int crToRed = fixed(1.40200);
    const int cbToBlue = fixed(1.77200);
    const int crToGreen = -fixed(0.71414);
    const int cbToGreen = -fixed(0.34414);
    const Plane &blueDifference = planes[1];
    const Plane &redDifference = planes[2];
    for (int y = 0; y < size.height(); ++y) {
        const std::uint8_t *yLine = luma.values.data() + qsizetype(y / luma.down) * luma.stride;
        const std::uint8_t *cbLine = blueDifference.values.data() +
                                     qsizetype(y / blueDifference.down) * blueDifference.stride;
        const std::uint8_t *crLine =
            redDifference.values.data() + qsizetype(y / redDifference.down) * redDifference.stride;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int l = yLine[x / luma.across];
            const int cb = cbLine[x / blueDifference.across] - 128;
            const int cr = crLine[x / redDifference.across] - 128;
            const int red = l + ((crToRed * cr + kHalf) >> kScale);
            const int green = l + ((cbToGreen * cb + crToGreen * cr + kHalf) >> kScale);
            const int blue = l + ((cbToBlue * cb + kHalf) >> kScale);
            out[x] =
                qRgb(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
        }
    }
    return image;
}

} // namespace

QImage decode(QByteArrayView data)
{
    const std::optional<Header> header = readHeader(data);
    if (!header)
        return QImage();
    const qint64 limit = header->blocks() * kMaxBytesPerBlock;
    const std::optional<EntropyData> entropy = unstuffed(data, header->dataStart, limit);
    if (!entropy)
        return QImage();
    const std::optional<std::vector<Plane>> planes = scan(*header, *entropy);
    return planes ? pictureOf(*header, *planes) : QImage();
}

QImage decodeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    // Read, not mapped: a file cut short by another program while mapped would end the
    // process with a bus error instead of failing the decode.
    const QByteArray bytes = file.readAll();
    return decode(QByteArrayView(bytes));
}

} // namespace JpegEighthDecoder
