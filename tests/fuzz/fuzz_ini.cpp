// libFuzzer target: any bytes as an INI text, parsed and every section and key read back.
#include "IniDocument.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const IniDocument document =
        IniDocument::FromBytes(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    const QStringList sections = document.SectionNames();
    for (const QString &section : sections) {
        document.HasSection(section);
        for (const QString &key : document.UpperKeys(section)) {
            document.ReadString(section, key, QStringLiteral("-"));
            document.ReadInteger(section, key, 7);
            document.ReadBool(section, key);
        }
    }
    document.ReadString(QStringLiteral("Egzamin"), QStringLiteral("Czas"));
    return 0;
}
