#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Puts an imported bank into the program folder as one step: the bank is written whole into
// a new folder beside "Dane/Katalog" ("Dane/Katalog.nowy-…"), then swapped into place with
// one rename; the bank it replaces becomes "Dane/Katalog.poprzedni" (the one backup kept).
// A failed or interrupted import leaves the installed bank as it was; the half-written folder
// it may leave behind is cleared by the next import. One import runs at a time.
class BankInstaller
{
public:
    // A picture or film for the bank's media folder: its name there and the file it comes from.
    struct MediaFile
    {
        QString name;
        QString source;
    };

    explicit BankInstaller(const QString &programFolder);

    QString BankFolder() const;   // "Dane/Katalog"
    QString BackupFolder() const; // "Dane/Katalog.poprzedni"
    QString LockFile() const;     // "Dane/Katalog.lock", held while an import installs

    // Installs the bank; throws CatalogueError (the installed bank untouched) when the new one
    // cannot be written whole. Media are hard-linked where the file system allows, else copied.
    void Install(const QByteArray &bank, const QByteArray &report, const std::vector<MediaFile> &media);

    int Linked() const { return m_linked; }
    int Copied() const { return m_copied; }
    bool KeptBackup() const { return m_keptBackup; }

private:
    void RemoveUnfinished() const;
    void PutMedia(const QString &folder, const MediaFile &file);

    QString m_dataFolder; // "Dane/" of the program folder
    QString m_bankFolder; // "Dane/Katalog", no separator at the end
    int m_linked = 0;
    int m_copied = 0;
    bool m_keptBackup = false;
};
