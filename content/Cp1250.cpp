#include "Cp1250.h"

#include <QChar>

#include <array>
#include <memory>

namespace {

// Windows-1250 bytes 0x80 to 0xFF as Unicode; the five bytes the code page leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98) as U+FFFD. Bytes below 0x80 are ASCII. Written out rather than
// asked of ICU at run time: loading a converter costs start-up a millisecond and a few hundred
// kilobytes, and the table is checked against an independent codec by the tests.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 0x88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // 0xF8
};

constexpr char16_t ToUnicode(unsigned char byte)
{
    return byte < 0x80 ? char16_t(byte) : kHighHalf[byte - 0x80];
}

// The byte of a code unit, or 0 when the code page has none (NUL itself is handled apart).
// Only encoding needs it, so it is made on the first encoding.
const std::array<unsigned char, 65536> &FromUnicode()
{
    static const std::unique_ptr<const std::array<unsigned char, 65536>> table = [] {
        auto made = std::make_unique<std::array<unsigned char, 65536>>();
        made->fill(0);
        for (int b = 1; b < 256; ++b) {
            const char16_t unit = ToUnicode(static_cast<unsigned char>(b));
            if (unit != 0xFFFD)
                (*made)[unit] = static_cast<unsigned char>(b);
        }
        return std::unique_ptr<const std::array<unsigned char, 65536>>(std::move(made));
    }();
    return *table;
}

// Each byte's upper-case byte: the byte of its character's upper case, when the code page
// has one, else the byte itself.
const std::array<unsigned char, 256> &UpperTable()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> made{};
        for (int b = 0; b < 256; ++b) {
            made[b] = static_cast<unsigned char>(b);
            const char16_t unit = ToUnicode(static_cast<unsigned char>(b));
            const char16_t up = QChar(unit).toUpper().unicode();
            if (up == unit)
                continue;
            for (int other = 1; other < 256; ++other) {
                if (ToUnicode(static_cast<unsigned char>(other)) == up) {
                    made[b] = static_cast<unsigned char>(other);
                    break;
                }
            }
        }
        return made;
    }();
    return table;
}

} // namespace

namespace Cp1250 {

QString Decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(ToUnicode(static_cast<unsigned char>(bytes[i])));
    return text;
}

QChar DecodeByte(unsigned char byte)
{
    return QChar(ToUnicode(byte));
}

std::optional<QByteArray> Encode(QStringView text)
{
    const std::array<unsigned char, 65536> &fromUnicode = FromUnicode();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const unsigned char byte = fromUnicode[unit];
        if (byte == 0 && unit != 0)
            return std::nullopt;
        bytes[i] = static_cast<char>(byte);
    }
    return bytes;
}

QByteArray EncodeLossy(QStringView text)
{
    const std::array<unsigned char, 65536> &fromUnicode = FromUnicode();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const unsigned char byte = fromUnicode[unit];
        bytes[i] = (byte == 0 && unit != 0) ? '?' : static_cast<char>(byte);
    }
    return bytes;
}

unsigned char UpperByte(unsigned char byte)
{
    return UpperTable()[byte];
}

QByteArray Upper(QByteArrayView bytes)
{
    const std::array<unsigned char, 256> &upper = UpperTable();
    QByteArray result(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        result[i] = static_cast<char>(upper[static_cast<unsigned char>(bytes[i])]);
    return result;
}

} // namespace Cp1250
