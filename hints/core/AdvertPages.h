#pragma once

#include <DataFolder.h>

#include <QByteArray>
#include <QString>

#include <optional>

// The advert pages: a start page in the advert folder "Dane/Reklama/", and the pages and
// pictures that the pages name, relative to that folder.
//
// A name in a page is outside input that becomes a path. It is taken only when it leads to
// a file inside the advert folder or one of its subfolders: no "..", no absolute path or
// drive, no scheme, and no symbolic link whose target lies outside. Links are told apart by
// their scheme, compared without regard to case: web addresses ("http://", "https://")
// belong to the desktop's browser, "mailto:" to its mail program, other schemes to nobody,
// and a name without a scheme is a local page.
class AdvertPages
{
public:
    enum class LinkKind {
        Local, // a page of the advert folder
        Web,   // http:// or https://
        Mail,  // mailto:
        Other, // any other scheme: neither opened nor loaded
    };

    explicit AdvertPages(const DataFolder &folder);

    static LinkKind Classify(const QString &target);

    // The file inside the advert folder that a name of a page leads to (percent-escapes
    // decoded, a "#fragment" or "?query" left out, "\" taken as "/"); nothing when no
    // such file exists or the name would lead outside.
    std::optional<QString> FileOf(const QString &name) const;

    // The page of a name as text (Windows-1250 decoded), or a page that says it is missing
    // (also when the page fails the page check, with the reason; the name cut short).
    QString Page(const QString &name) const;
    QString StartPage() const { return Page(QStringLiteral("Reklama.html")); }

    // The bytes of a picture a page names, or nothing.
    std::optional<QByteArray> Picture(const QString &source) const;

private:
    QString Missing(const QString &name, const QString &fault = {}) const;

    QString m_folder;      // the advert folder, ending in "/"
    QString m_shownFolder; // the same, relative to the program folder, for the messages
};
