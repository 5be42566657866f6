#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTextStream;

// Checks a program folder's content against the program's own bank and resources:
// set files, exam set lengths, pictures in img.db, legal bases, hint map, rules and their
// pictures, the code page, and the answers of every question. Prints counts and a
// summary; every failure is named.
class ContentCheck
{
public:
    using ResourceLoader = std::function<std::optional<QByteArray>(const QString &name)>;
    // The member names of the picture archive, or nothing with an error text.
    using ArchiveLister = std::function<std::optional<QStringList>(const QString &path, QString *error)>;

    ContentCheck(QString programFolder, ResourceLoader resources, ArchiveLister archive);

    // Runs every check and writes the report; true when nothing failed.
    bool Run(QTextStream &out);

private:
    void fail(const QString &what);
    QStringList readSetFile(const QString &path);

    QString m_folder;
    ResourceLoader m_resources;
    ArchiveLister m_archive;
    QStringList m_failures;
};
