#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Windows-1250, the code page of every text file and resource the program reads.
// Decoding, encoding and case folding are table look-ups, cheap enough for the question
// bank's hot paths; the code page's table is part of the program (the tests hold it against
// an independent codec).
namespace Cp1250 {

// Decodes every byte; the five bytes the code page leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98) give U+FFFD.
QString Decode(QByteArrayView bytes);

// The character of one byte (U+FFFD for the undefined ones).
QChar DecodeByte(unsigned char byte);

// Encodes the text; nothing when a character has no byte in the code page.
std::optional<QByteArray> Encode(QStringView text);

// Encodes the text, writing '?' for characters the code page cannot hold.
QByteArray EncodeLossy(QStringView text);

// The upper-case form of a byte as Windows upper-cases it for this code page,
// Polish letters included ("ń" 0xF1 gives "Ń" 0xD1).
unsigned char UpperByte(unsigned char byte);

// Upper-cases a byte string with UpperByte.
QByteArray Upper(QByteArrayView bytes);

} // namespace Cp1250
