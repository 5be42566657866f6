// libFuzzer target: any bytes as an INI text, parsed (as the bank resource is) and every
// section and key read back, and read as a hint map, a section list and legal bases (each
// section's rules, a row's set file never a path); then the same bytes as a file of the data folder, read through
// the one reader of outside files with its caps: as an INI file, as the settings file and as
// a set file.
#include "DataFiles.h"
#include "DataFolder.h"
#include "HintMap.h"
#include "IniDocument.h"
#include "InstallationSettings.h"
#include "LegalBases.h"
#include "SectionList.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const IniDocument document = IniDocument::FromBytes(bytes);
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

    const HintMap hints = HintMap::Read(document);
    const LegalBases bases = LegalBases::Read(document);
    for (const HintMap::Question &question : hints.Questions()) {
        if (question.count < 0 || question.rules.contains(QString()))
            __builtin_trap(); // no negative count, no empty rule
        bases.Of(question.name);
    }
    for (const QString &section : sections) {
        const SectionList list = SectionList::Read(document, section);
        if (list.Rows().size() > std::size_t(SectionList::RowCount))
            __builtin_trap();
        for (const SectionList::Section &row : list.Rows()) {
            if (!row.fileName.isEmpty() && !DataFolder::IsPlainFileName(row.fileName))
                __builtin_trap();
        }
    }

    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("vialto.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    const IniDocument fromFile = IniDocument::FromFile(path);
    if (fromFile.SectionCount() != document.SectionCount())
        __builtin_trap(); // the file and the text must read alike within the cap
    const InstallationSettings settings = InstallationSettings::Read(path);
    if (settings.databaseBusyTimeoutMs < 0 || settings.databaseBusyTimeoutMs > InstallationSettings::MaxBusyTimeoutMs)
        __builtin_trap();
    DataFiles::ReadLines(path);
    return 0;
}
