// Small generated pictures of the demo: product photos (baseline JPEG), board swatches and
// handle pictures (24-bit BMP), written without an image library so that w58admin needs
// nothing beyond Qt Core.
#include "demo_canvas.h"
#include "demo_internal.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <array>
#include <cmath>

using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58admin::demo {

namespace {

// ---- a baseline JPEG encoder: YCbCr 4:4:4, the standard tables at quality 75 ----

constexpr unsigned char kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                       12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                       35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                       58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Base step sizes in row order, index v * 8 + u, growing towards the high frequencies. Quantisers
// scales them, and the order changes to zigzag only when JpegImage writes the table.
constexpr unsigned char kLumaQuant[64] = {
    16, 11,  10,  16, 24, 40, 51, 61, 12,  12,  14,  19,  26, 58, 60, 55,  14,  13,  16,  24, 40, 57,
    69, 56,  14,  17, 22, 29, 51, 87, 80,  62,  18,  22,  37, 56, 68, 109, 103, 77,  24,  35, 55, 64,
    81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98,  112, 100, 103, 99};

constexpr unsigned char kChromaQuant[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                            24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                            99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                            99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// Entry i is the number of codes that are i + 1 bits long. The sum must equal the number of values
// in the matching table: 12 here, 162 for the AC tables.
constexpr unsigned char kDcLumaBits[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr unsigned char kDcChromaBits[16] = {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
constexpr unsigned char kDcValues[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr unsigned char kAcLumaBits[16] = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
// Each value packs a zero run in its high four bits and a bit count in its low four. 0x00 ends a
// block and 0xF0 stands for sixteen zeros. The order decides which symbol gets which code, so it
// must not be sorted.
constexpr unsigned char kAcLumaValues[162] = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22,
    0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33,
    0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34,
    0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55,
    0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76,
    0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96,
    0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5,
    0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4,
    0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1,
    0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};
constexpr unsigned char kAcChromaBits[16] = {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77};
constexpr unsigned char kAcChromaValues[162] = {
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13,
    0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62,
    0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29,
    0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54,
    0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75,
    0x76, 0x77, 0x78, 0x79, 0x7a, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94,
    0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3,
    0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2,
    0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea,
    0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

// The code occupies the low `length` bits. Length 0 marks a symbol that the table does not
// contain, and BitWriter::Put would write nothing for it.
struct HuffmanCode
{
    unsigned short code = 0;
    unsigned char length = 0;
};

// The canonical codes of a table given by its code counts per length and its values.
std::array<HuffmanCode, 256> BuildCodes(const unsigned char* bits, const unsigned char* values)
{
    std::array<HuffmanCode, 256> codes{};
    unsigned short code = 0;
    int k = 0;
    // Codes of one length are consecutive numbers, and moving on to the next length appends a zero
    // bit. With kDcLumaBits, value 0 gets 00, values 1 to 5 get 010 to 110, and value 6 gets 1110.
    for (int length = 1; length <= 16; ++length) {
        for (int i = 0; i < bits[length - 1]; ++i)
            codes[values[k++]] = HuffmanCode{code++, static_cast<unsigned char>(length)};
        code = static_cast<unsigned short>(code << 1);
    }
    return codes;
}

// Packs codes of varying length into bytes, highest bit first. It appends to the caller's array by
// reference, so the array must outlive the writer and nothing else may be appended before Finish
// has written the last partial byte.
class BitWriter
{
public:
    explicit BitWriter(QByteArray& out) : m_out(out) {}
    void Put(unsigned value, int length)
    {
        // Only the low `length` bits of value are used; a length of 0 writes nothing.
        for (int i = length - 1; i >= 0; --i) {
            m_byte = static_cast<unsigned char>((m_byte << 1) | ((value >> i) & 1));
            if (++m_count == 8)
                Flush();
        }
    }
    void Finish()
    {
        // The count returns to 0 when Flush runs, which ends the loop. On a byte boundary nothing
        // is added.
        while (m_count != 0)
            Put(1, 1); // pad with ones
    }

private:
    void Flush()
    {
        m_out.append(char(m_byte));
        // Within the scan data a decoder takes 0xFF as the start of a marker unless a zero byte
        // follows it.
        if (m_byte == 0xFF)
            m_out.append('\0'); // byte stuffing
        m_byte = 0;
        m_count = 0;
    }
    QByteArray& m_out;
    unsigned char m_byte = 0;
    int m_count = 0;
};

// Writes one segment. The big-endian length counts its own two bytes but not the marker, so a
// payload of 14 bytes is announced as 16. The payload may therefore hold at most 65533 bytes.
void Marker(QByteArray& out, unsigned char marker, const QByteArray& payload)
{
    out.append(char(0xFF));
    out.append(char(marker));
    const int length = int(payload.size()) + 2;
    out.append(char(length >> 8));
    out.append(char(length & 0xFF));
    out.append(payload);
}

void Quantisers(unsigned char (&luma)[64], unsigned char (&chroma)[64])
{
    // The usual scaling for qualities from 50 up is 200 - 2 * quality, a percentage: 200 - 150 =
    // 50. The first luma step becomes (16 * 50 + 50) / 100 = 8.
    constexpr int scale = 50; // quality 75
    for (int i = 0; i < 64; ++i) {
        // The lower bound keeps EncodeBlock from dividing by zero; the upper one keeps the step
        // within the single byte it has in the file.
        luma[i] = static_cast<unsigned char>(std::clamp((kLumaQuant[i] * scale + 50) / 100, 1, 255));
        chroma[i] = static_cast<unsigned char>(std::clamp((kChromaQuant[i] * scale + 50) / 100, 1, 255));
    }
}

// Number of bits needed for the magnitude: 0 for 0, 1 for 1 and -1, 3 for 5 and -5.
int Category(int value)
{
    int magnitude = std::abs(value);
    int bits = 0;
    while (magnitude) {
        ++bits;
        magnitude >>= 1;
    }
    return bits;
}

// Transforms and quantises one 8 × 8 block, then writes it as a DC difference followed by
// run-length coded AC values. previousDc belongs to one colour component and is updated here, so
// blocks must be encoded in the order in which they appear in the file. The quantiser and code
// tables must be the ones written in the header.
void EncodeBlock(BitWriter& bits, const float (&block)[64], const unsigned char (&quant)[64], int& previousDc,
                 const std::array<HuffmanCode, 256>& dc, const std::array<HuffmanCode, 256>& ac)
{
    // Computed on the first call and then shared by all blocks. The row index is the sample
    // position, the column index the frequency.
    static const auto cosines = [] {
        std::array<float, 64> c{};
        for (int x = 0; x < 8; ++x)
            for (int u = 0; u < 8; ++u)
                c[std::size_t(x * 8 + u)] = float(std::cos((2 * x + 1) * u * M_PI / 16));
        return c;
    }();
    // Separable DCT: first down the columns, then along the rows.
    double columns[64];
    for (int v = 0; v < 8; ++v)
        for (int x = 0; x < 8; ++x) {
            // Two passes of one-dimensional sums need 2 * 512 products per block, where the direct
            // double sum would need 4096. The result is indexed by vertical frequency v and column
            // x.
            double sum = 0;
            for (int y = 0; y < 8; ++y)
                sum += block[y * 8 + x] * cosines[std::size_t(y * 8 + v)];
            columns[v * 8 + x] = sum;
        }
    int coefficients[64];
    for (int v = 0; v < 8; ++v) {
        for (int u = 0; u < 8; ++u) {
            double sum = 0;
            for (int x = 0; x < 8; ++x)
                sum += columns[v * 8 + x] * cosines[std::size_t(x * 8 + u)];
            // The zero frequency is weighted by 1/√2 in each direction. A flat block of value 127
            // thus gives a DC of 8 * 127 = 1016, which the luma step of 8 turns into 127.
            const double cu = u == 0 ? M_SQRT1_2 : 1.0;
            const double cv = v == 0 ? M_SQRT1_2 : 1.0;
            coefficients[v * 8 + u] = int(std::lround(0.25 * cu * cv * sum / quant[v * 8 + u]));
        }
    }
    // Writes the value in `category` bits, negative ones offset so that their first bit is 0. With
    // category 2, 3 becomes 11, 2 becomes 10, -2 becomes 01 and -3 becomes 00. Category 0 needs no
    // bits, as the code alone says the value is zero.
    auto emitValue = [&](int value, int category) {
        if (category)
            bits.Put(unsigned(value < 0 ? value + (1 << category) - 1 : value), category);
    };
    // Only the change from the previous block of the same component is stored: after a DC of 127,
    // another 127 costs just the code for category 0.
    const int diff = coefficients[0] - previousDc;
    previousDc = coefficients[0];
    const int dcCategory = Category(diff);
    bits.Put(dc[std::size_t(dcCategory)].code, dc[std::size_t(dcCategory)].length);
    emitValue(diff, dcCategory);
    int zeros = 0;
    for (int k = 1; k < 64; ++k) {
        // Zigzag order visits low frequencies first, which gathers the zeros of the high ones into
        // long runs.
        const int value = coefficients[kZigzag[k]];
        if (value == 0) {
            ++zeros;
            continue;
        }
        // A symbol has room for a run of at most 15. With 35 zeros before a value, two 0xF0 codes
        // cover 32 and the remaining 3 go into the value's own symbol.
        while (zeros >= 16) {
            bits.Put(ac[0xF0].code, ac[0xF0].length);
            zeros -= 16;
        }
        const int category = Category(value);
        // Three zeros followed by the value 5 give symbol 0x33, after which emitValue writes the
        // three bits 101.
        const std::size_t symbol = std::size_t((zeros << 4) | category);
        bits.Put(ac[symbol].code, ac[symbol].length);
        emitValue(value, category);
        zeros = 0;
    }
    // Zeros at the end are covered by one end-of-block code, however many there are. A block whose
    // last coefficient is non-zero is already complete and must not get one.
    if (zeros)
        bits.Put(ac[0].code, ac[0].length);
}

// One Huffman table as the file stores it: id, 16 counts, values. The high four bits of id are 0
// for DC and 1 for AC, the low four are the table number. JpegImage joins four of these in one
// segment.
QByteArray Table(unsigned char id, const unsigned char* bits, const unsigned char* values, int count)
{
    QByteArray t;
    t.append(char(id));
    t.append(reinterpret_cast<const char*>(bits), 16);
    t.append(reinterpret_cast<const char*>(values), count);
    return t;
}

// The colour of a decor, from its name.
Rgb DecorColour(const QString& name)
{
    const std::pair<const char16_t*, Rgb> decors[] = {
        {u"Fehér", {246, 246, 242}},   {u"Magnólia", {240, 230, 210}},
        {u"Vanília", {243, 229, 171}}, {u"Világosszürke", {200, 200, 198}},
        {u"Antracit", {70, 72, 76}},   {u"Cseresznye", {160, 82, 45}},
        {u"Calvados", {150, 60, 40}},  {u"Juhar", {226, 190, 140}},
        {u"Éger", {190, 120, 70}},     {u"Bükk", {214, 160, 110}},
        {u"Sonoma", {200, 165, 120}},  {u"Wenge", {72, 50, 40}},
        {u"Dió", {110, 75, 50}},       {u"Akác", {180, 130, 80}},
    };
    // The first entry contained in the name wins, with upper and lower case distinguished. A name
    // that matches none gets the neutral colour below.
    for (const auto& [decor, colour] : decors)
        if (name.contains(QString::fromUtf16(decor)))
            return colour;
    return {180, 170, 160};
}

QString SafeFileName(const QString& name)
{
    QString safe = name;
    // Letters are judged by Unicode, so accented ones stay, while a slash or a space becomes an
    // underscore. Different names can end up equal, for example "A/1" and "A_1", so names that
    // share a folder must differ in more than such characters.
    for (QChar& ch : safe)
        if (!(ch.isLetterOrNumber() || ch == u'-' || ch == u'_' || ch == u'.'))
            ch = u'_';
    return safe;
}

} // namespace

// Writes the header segments, then the picture as one scan of 8 × 8 blocks. rgb holds three bytes
// per pixel, rows from the top without padding, and must have width * height * 3 entries. Both
// dimensions must be at least 1 and fit the 16-bit fields of the frame header.
QByteArray JpegImage(int width, int height, const std::vector<unsigned char>& rgb)
{
    unsigned char luma[64], chroma[64];
    Quantisers(luma, chroma);
    QByteArray out;
    out.append("\xFF\xD8", 2);
    // The explicit length is needed because the text contains zero bytes, which would otherwise
    // end it after "JFIF".
    Marker(out, 0xE0, QByteArray("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
    QByteArray dqt;
    // The leading byte means 8-bit steps for table 0; the chroma steps follow as table 1.
    dqt.append('\0');
    // The file wants the steps in zigzag order, whereas EncodeBlock uses the same array in row
    // order.
    for (int i = 0; i < 64; ++i)
        dqt.append(char(luma[kZigzag[i]]));
    dqt.append('\x01');
    for (int i = 0; i < 64; ++i)
        dqt.append(char(chroma[kZigzag[i]]));
    Marker(out, 0xDB, dqt);
    QByteArray sof;
    sof.append('\x08');
    sof.append(char(height >> 8))
        .append(char(height & 0xFF))
        .append(char(width >> 8))
        .append(char(width & 0xFF));
    sof.append('\x03');
    // Three bytes per component: its id, its sampling factors (0x11, so no component is reduced)
    // and its quantiser table, 0 for luma and 1 for both chroma components.
    sof.append("\x01\x11\x00\x02\x11\x01\x03\x11\x01", 9);
    Marker(out, 0xC0, sof);
    Marker(out, 0xC4,
           Table(0x00, kDcLumaBits, kDcValues, 12) + Table(0x10, kAcLumaBits, kAcLumaValues, 162) +
               Table(0x01, kDcChromaBits, kDcValues, 12) + Table(0x11, kAcChromaBits, kAcChromaValues, 162));
    // Assigns the Huffman tables: component 1 uses DC and AC table 0, components 2 and 3 use table
    // 1. The last three bytes are the values for a baseline scan, covering coefficients 0 to 63.
    Marker(out, 0xDA, QByteArray("\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 10));

    // Built from the same arrays as the tables in the header, so that a decoder derives identical
    // codes. They are constant, hence built once for all pictures.
    static const auto dcLuma = BuildCodes(kDcLumaBits, kDcValues);
    static const auto dcChroma = BuildCodes(kDcChromaBits, kDcValues);
    static const auto acLuma = BuildCodes(kAcLumaBits, kAcLumaValues);
    static const auto acChroma = BuildCodes(kAcChromaBits, kAcChromaValues);
    BitWriter bits(out);
    // One DC predictor per component, starting at 0 and carried through the whole scan.
    int dc[3] = {0, 0, 0};
    for (int by = 0; by < height; by += 8) {
        for (int bx = 0; bx < width; bx += 8) {
            float y[64], cb[64], cr[64];
            for (int j = 0; j < 8; ++j) {
                for (int i = 0; i < 8; ++i) {
                    // Blocks past the edge repeat the last pixel.
                    const int px = std::min(bx + i, width - 1);
                    const int py = std::min(by + j, height - 1);
                    const unsigned char* p = &rgb[std::size_t((py * width + px) * 3)];
                    const float r = p[0], g = p[1], b = p[2];
                    // The transform expects values centred on zero. Luma is shifted by 128 for
                    // that; the chroma formulas are already centred, so their usual offset of 128
                    // is left out.
                    y[j * 8 + i] = 0.299f * r + 0.587f * g + 0.114f * b - 128;
                    cb[j * 8 + i] = -0.168736f * r - 0.331264f * g + 0.5f * b;
                    cr[j * 8 + i] = 0.5f * r - 0.418688f * g - 0.081312f * b;
                }
            }
            // The order Y, Cb, Cr must match the component order in the scan header.
            EncodeBlock(bits, y, luma, dc[0], dcLuma, acLuma);
            EncodeBlock(bits, cb, chroma, dc[1], dcChroma, acChroma);
            EncodeBlock(bits, cr, chroma, dc[2], dcChroma, acChroma);
        }
    }
    // The last partial byte has to be out before the end marker, which must start on a byte
    // boundary.
    bits.Finish();
    out.append("\xFF\xD9", 2);
    return out;
}

QByteArray BmpImage(int width, int height, const std::vector<unsigned char>& rgb)
{
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const int dataSize = rowSize * height;
    // The 54 bytes are the 14-byte file header and the 40-byte info header. Filling with zeros
    // also sets the fields not written below, such as "no compression", and the row padding.
    QByteArray out(54 + dataSize, '\0');
    char* d = out.data();
    d[0] = 'B';
    d[1] = 'M';
    qToLittleEndian<quint32>(quint32(out.size()), d + 2);
    qToLittleEndian<quint32>(54, d + 10);
    qToLittleEndian<quint32>(40, d + 14);
    qToLittleEndian<qint32>(width, d + 18);
    qToLittleEndian<qint32>(height, d + 22); // positive: rows bottom-up
    qToLittleEndian<quint16>(1, d + 26);
    qToLittleEndian<quint16>(24, d + 28);
    qToLittleEndian<quint32>(quint32(dataSize), d + 34);
    qToLittleEndian<qint32>(2835, d + 38); // 72 dpi
    qToLittleEndian<qint32>(2835, d + 42);
    for (int y = 0; y < height; ++y) {
        // Source row 0 is the top of the picture and goes to the last row of the file.
        char* row = d + 54 + (height - 1 - y) * rowSize;
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &rgb[std::size_t((y * width + x) * 3)];
            // BMP stores blue, green, red.
            row[x * 3] = char(p[2]);
            row[x * 3 + 1] = char(p[1]);
            row[x * 3 + 2] = char(p[0]);
        }
    }
    return out;
}

// Creates the folders first, then writes each group of pictures. The catalogue must already be
// filled, since colours, sizes and file names come from its rows. A folder that cannot be created
// ends the work with a DemoError.
void WritePictures(const QString& installFolder, const QString& pictureRoot, const Catalogue& catalogue)
{
    const QString photos = installFolder + u"/pictures"_s;
    const QString panels = photos + u"/panels"_s;
    const QString knobs = photos + u"/knobs"_s;
    const QString forest = pictureRoot + u"/szerelveny/pictures/small"_s;
    for (const QString& folder : {photos, panels, knobs, forest})
        if (!QDir().mkpath(folder))
            throw DemoError(u"cannot create %1"_s.arg(folder));

    // Product photos: the piece of furniture in its first carcass colour, with doors or drawers.
    int n = 0;
    for (const Ttable_w58_katalogus_adatok& p : catalogue.products) {
        // Steps through the first 14 boards as 0, 5, 10, 1, 6 and so on, so neighbouring products
        // differ in colour and all 14 are used before one repeats. at() throws if the list is too
        // short.
        const Rgb body = DecorColour(catalogue.boards.at(std::size_t(n++ * 5 % 14)).megnevezes);
        Canvas c(160, 120, {236, 238, 240});
        c.Fill(30, 20, 100, 84, body);
        c.Frame(30, 20, 100, 84, Darker(body, 0.6));
        // One part per handle. An empty or non-numeric count converts to 0 and is raised to 1,
        // which also protects the divisions below.
        const int parts = std::max(1, p.fogok_szama.toInt());
        for (int i = 1; i < parts; ++i)
            c.Fill(30 + 100 * i / parts, 20, 2, 84, Darker(body, 0.6));
        // Products whose recommended handle id is "0" are drawn without handles. Otherwise each
        // part gets a 12 pixel bar at its middle: with two parts the first starts at 30 + 25 - 6 =
        // 49.
        if (p.ajanlott_raktari_fogo_id != u"0"_s)
            for (int i = 0; i < parts; ++i)
                c.Fill(30 + 100 * i / parts + 100 / parts / 2 - 6, 56, 12, 3, {60, 60, 64});
        c.Fill(34, 104, 8, 6, Darker(body, 0.5));
        c.Fill(118, 104, 8, 6, Darker(body, 0.5));
        WriteFile(photos + u'/' + SafeFileName(p.cikkszam) + u".jpg"_s,
                  JpegImage(c.width(), c.height(), c.pixels()));
    }
    // Swatches of the boards; the last board has none, as happens with a new decor.
    for (std::size_t i = 0; i + 1 < catalogue.boards.size(); ++i) {
        const Ttable_w58_butorlapok& b = catalogue.boards[i];
        const Rgb colour = DecorColour(b.megnevezes);
        Canvas c(64, 64, colour);
        // Only boards marked as not rotatable show a grain.
        if (b.forgathato == u"0"_s)
            c.Grain(colour);
        WriteFile(panels + u'/' + SafeFileName(b.sorszama) + u".bmp"_s,
                  BmpImage(c.width(), c.height(), c.pixels()));
    }
    // Handles: a bar of the handle's size, or a knob.
    for (const Ttable_w58_raktari_fogok& h : catalogue.handles) {
        Canvas c(64, 32, {250, 250, 250});
        const Rgb metal = h.cikkszam.endsWith(u"2") ? Rgb{40, 40, 44} : Rgb{170, 172, 178};
        if (h.meret == u"gomb"_s) {
            c.Disc(32, 16, 10, metal);
        } else {
            // A third of the handle's size in pixels, limited to fit the 64 pixel canvas: 96 gives
            // 32, while 192 would give 64 and is cut to 60.
            const int length = std::min(60, h.meret.toInt() / 3);
            c.Fill(32 - length / 2, 13, length, 6, metal);
            c.Fill(32 - length / 2, 13, 4, 12, metal);
            c.Fill(32 + length / 2 - 4, 13, 4, 12, metal);
        }
        WriteFile(knobs + u'/' + SafeFileName(h.cikkszam) + u".bmp"_s,
                  BmpImage(c.width(), c.height(), c.pixels()));
    }
    // The four sinks the kitchen editor shows beside its store-article lists.
    const struct
    {
        // File name without extension, then the drawn size in pixels. For the round sink only the
        // width counts, as its diameter.
        const char16_t* file;
        int width, height;
        bool round;
    } sinks[] = {{u"mosogato_440x780", 70, 110, false},
                 {u"mosogato_760x435", 120, 70, false},
                 {u"mosogato_480", 96, 96, true},
                 {u"mosogato_480x480", 96, 96, false}};
    for (const auto& sink : sinks) {
        Canvas c(160, 120, {255, 255, 255});
        const Rgb steel{190, 194, 200};
        const int x = (160 - sink.width) / 2;
        const int y = (120 - sink.height) / 2;
        if (sink.round) {
            c.Disc(80, 60, sink.width / 2, steel);
            // The darker inner disc is 8 pixels smaller in radius, which leaves the rim visible.
            c.Disc(80, 60, sink.width / 2 - 8, Darker(steel, 0.8));
        } else {
            c.Fill(x, y, sink.width, sink.height, steel);
            c.Fill(x + 8, y + 8, sink.width - 16, sink.height - 16, Darker(steel, 0.8));
            c.Frame(x, y, sink.width, sink.height, Darker(steel, 0.6));
        }
        c.Disc(80, 60, 5, Darker(steel, 0.5));
        WriteFile(photos + u'/' + QString::fromUtf16(sink.file) + u".jpg"_s,
                  JpegImage(c.width(), c.height(), c.pixels()));
    }

    WriteFamilyPictures(installFolder);

    // Forest article pictures on the picture server; the last two articles have none.
    for (std::size_t i = 0; i + 2 < catalogue.forestArticles.size(); ++i) {
        // Given the list FillForest builds, the two left out are its last regular article and the
        // discontinued one. Writing the limit as i + 2 avoids an unsigned underflow on a list of
        // fewer than two.
        const Ttable_w58_r_forest_arucikkek& a = catalogue.forestArticles[i];
        Canvas c(120, 90, {255, 255, 255});
        const Rgb colour = a.szin == u"FEKETE"_s ? Rgb{30, 30, 30} : Rgb{160, 165, 175};
        if (a.tipus == u"GOMB"_s) {
            c.Disc(60, 45, 18, colour);
        } else if (a.csoport == u"FOGANTYÚK"_s) {
            c.Fill(20, 40, 80, 8, colour);
            c.Fill(20, 40, 6, 20, colour);
            c.Fill(94, 40, 6, 20, colour);
        } else {
            // Anything that is not a handle, worktops included, is drawn as a wire basket: a frame
            // with seven bars at x = 30 to 90.
            c.Frame(20, 15, 80, 60, colour);
            for (int x = 30; x < 100; x += 10)
                c.Fill(x, 15, 2, 60, colour);
        }
        WriteFile(forest + u'/' + a.cikkszam + u".jpg"_s, JpegImage(c.width(), c.height(), c.pixels()));
    }
}

} // namespace w58admin::demo
