#pragma once

#include <InstallationSettings.h>

#include <QByteArray>
#include <QStringList>

#include <cstdio>

class TEncryptedArchive;

// The commands of vialto-archive. Each gives the process's exit status and writes its
// messages (UTF-8) to the given streams.
class ArchiveTool
{
public:
    ArchiveTool(FILE *out, FILE *err, const InstallationSettings &settings);

    int Run(const QStringList &arguments);

private:
    int Pack(const QStringList &arguments);
    int List(const QStringList &arguments);
    int Extract(const QStringList &arguments);
    int Verify(const QStringList &arguments);
    int Usage();
    static void OpenExisting(TEncryptedArchive &archive, const QString &path);

    void Print(FILE *stream, const QString &text);

    FILE *m_out;
    FILE *m_err;
    // The installation's archive settings: the password, and the temporary folder of reading.
    const InstallationSettings m_settings;
};
