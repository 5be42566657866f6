#pragma once

#include <QtGlobal>

// CRC-32 of ISO-HDLC (polynomial 0xEDB88320, as zlib computes it), continued from
// start. No bytes (a null pointer) gives 0.
quint32 Crc32(quint32 start, const void *bytes, qint64 length);
