#include "MediaFolder.h"

#include <QDir>
#include <QFileInfo>

MediaFolder::MediaFolder(const QString &folder)
{
    const QFileInfo info(folder);
    m_exists = info.isDir();
    if (!m_exists)
        return;
    m_folder = info.canonicalFilePath() + QLatin1Char('/');
    QStringList names = QDir(m_folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        m_names.insert(name);
        const QString folded = name.toCaseFolded();
        if (!m_byFoldedName.contains(folded))
            m_byFoldedName.insert(folded, name);
    }
}

bool MediaFolder::IsMediaName(const QString &name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("png")
        || suffix == QLatin1String("mp4") || suffix == QLatin1String("wmv");
}

MediaFolder::Lookup MediaFolder::Find(const QString &name) const
{
    Lookup lookup;
    const auto quoted = QStringLiteral("„%1”").arg(name);
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String(".."))
        || name.contains(QChar(0)) || (name.size() > 1 && name.at(1) == QLatin1Char(':'))) {
        lookup.problem = QStringLiteral("plik %1 leży poza folderem mediów").arg(quoted);
        return lookup;
    }
    if (!IsMediaName(name)) {
        lookup.problem = QStringLiteral("plik %1 nie jest zdjęciem ani filmem (jpg, jpeg, png, mp4, wmv)").arg(quoted);
        return lookup;
    }
    QString onDisk = m_names.contains(name) ? name : m_byFoldedName.value(name.toCaseFolded());
    if (!m_exists || onDisk.isEmpty()) {
        lookup.problem = QStringLiteral("brak pliku %1 w folderze mediów").arg(quoted);
        lookup.missing = true;
        return lookup;
    }
    // The folder's own path is canonical: only a link needs resolving.
    const QFileInfo file(m_folder + onDisk);
    QString target = file.filePath();
    if (file.isSymLink()) {
        target = file.canonicalFilePath();
        if (target.isEmpty()) {
            lookup.problem = QStringLiteral("plik %1 wskazuje nieistniejący plik").arg(quoted);
            lookup.missing = true;
            return lookup;
        }
        if (!target.startsWith(m_folder)) {
            lookup.problem = QStringLiteral("plik %1 jest dowiązaniem poza folder mediów").arg(quoted);
            return lookup;
        }
    }
    if (!(file.isSymLink() ? QFileInfo(target).isFile() : file.isFile())) {
        lookup.problem = QStringLiteral("plik %1 nie jest zwykłym plikiem").arg(quoted);
        return lookup;
    }
    lookup.found = {onDisk, target};
    return lookup;
}
