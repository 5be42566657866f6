#pragma once

#include <QByteArray>
#include <QImage>
#include <QtEndian>

#include <cstring>

// The program's pictures as the build stores them: a 16-byte header ("VPIC", width, height,
// QImage format, each 32-bit little-endian) followed by the rows, 4 bytes a pixel, no gaps.
// Kept uncompressed in the resources, a picture is shown straight from the program's memory.
namespace PictureFile {

constexpr char Magic[4] = {'V', 'P', 'I', 'C'};
constexpr int HeaderSize = 16;

inline QByteArray Encode(const QImage &image)
{
    QByteArray bytes(HeaderSize, '\0');
    std::memcpy(bytes.data(), Magic, 4);
    qToLittleEndian<quint32>(quint32(image.width()), bytes.data() + 4);
    qToLittleEndian<quint32>(quint32(image.height()), bytes.data() + 8);
    qToLittleEndian<quint32>(quint32(image.format()), bytes.data() + 12);
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
    return bytes;
}

// An image over data (not copied: data must outlive it); a null image when data is not a
// picture of this kind.
inline QImage Decode(const uchar *data, qint64 size)
{
    if (size < HeaderSize || std::memcmp(data, Magic, 4) != 0)
        return {};
    const int width = int(qFromLittleEndian<quint32>(data + 4));
    const int height = int(qFromLittleEndian<quint32>(data + 8));
    const auto format = QImage::Format(qFromLittleEndian<quint32>(data + 12));
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) || width <= 0 || height <= 0
        || size != HeaderSize + qint64(width) * height * 4)
        return {};
    return QImage(data + HeaderSize, width, height, width * 4, format);
}

} // namespace PictureFile
