#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// The folder of the catalogue's pictures and films, looked up by the names the workbook gives:
// the exact name first, then case-blind (the catalogue's names and its files differ in case
// between versions). A name is only ever a file of this folder: a path, "..", or a link that
// points out of the folder is refused, never followed.
class MediaFolder
{
public:
    // A media file found: its name in the folder and the file to copy (links resolved).
    struct Found
    {
        QString name;
        QString source;
    };
    struct Lookup
    {
        Found found;
        QString problem; // empty when found
        bool missing = false;
    };

    explicit MediaFolder(const QString &folder);

    bool Exists() const { return m_exists; }
    Lookup Find(const QString &name) const;

    // Whether a name has an extension the bank takes (jpg, jpeg, png, mp4, wmv).
    static bool IsMediaName(const QString &name);

private:
    QString m_folder; // canonical, ending in '/'
    bool m_exists = false;
    QSet<QString> m_names;                  // as on disk
    QHash<QString, QString> m_byFoldedName; // case-folded → on disk (the first in order)
};
