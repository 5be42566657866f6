#include "AdvertPages.h"

#include <Cp1250.h>
#include <DataFiles.h>
#include <PageCheck.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

// "name:" at the start: a URL scheme, or a drive letter.
bool HasScheme(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return scheme.match(text).hasMatch();
}

} // namespace

AdvertPages::AdvertPages(const DataFolder &folder)
    : m_folder(folder.AdvertFolder())
    , m_shownFolder(m_folder.mid(folder.ProgramFolder().size()))
{}

AdvertPages::LinkKind AdvertPages::Classify(const QString &target)
{
    const QString link = target.trimmed();
    if (link.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || link.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return LinkKind::Web;
    if (link.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return LinkKind::Mail;
    return HasScheme(link) ? LinkKind::Other : LinkKind::Local;
}

std::optional<QString> AdvertPages::FileOf(const QString &name) const
{
    QString relative = QUrl::fromPercentEncoding(name.trimmed().toUtf8());
    const qsizetype end = relative.indexOf(QRegularExpression(QStringLiteral("[#?]")));
    if (end >= 0)
        relative.truncate(end);
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')) || HasScheme(relative))
        return std::nullopt;
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.contains(QStringLiteral("..")))
        return std::nullopt;

    // Where the file really is, symbolic links followed, must still be inside the folder.
    const QString folder = QFileInfo(m_folder).canonicalFilePath();
    const QFileInfo file(m_folder + parts.join(QLatin1Char('/')));
    const QString real = file.canonicalFilePath();
    if (folder.isEmpty() || real.isEmpty() || !file.isFile() || !real.startsWith(folder + QLatin1Char('/')))
        return std::nullopt;
    return real;
}

QString AdvertPages::Page(const QString &name) const
{
    const std::optional<QString> file = FileOf(name);
    const std::optional<QByteArray> page = file ? DataFiles::Read(*file) : std::nullopt;
    if (!page)
        return Missing(name);
    QString text = Cp1250::Decode(*page);
    const PageCheck::Fault fault = PageCheck::Check(text);
    return fault == PageCheck::Fault::None ? text : Missing(name, PageCheck::Describe(fault));
}

std::optional<QByteArray> AdvertPages::Picture(const QString &source) const
{
    const std::optional<QString> file = FileOf(source);
    return file ? DataFiles::Read(*file) : std::nullopt;
}

QString AdvertPages::Missing(const QString &name, const QString &fault) const
{
    const QString what = fault.isEmpty()
        ? QStringLiteral("Nie ma strony „%1” w katalogu %2.")
              .arg(PageCheck::Echoed(name).toHtmlEscaped(), m_shownFolder.toHtmlEscaped())
        : QStringLiteral("Strony „%1” nie można pokazać: %2.")
              .arg(PageCheck::Echoed(name).toHtmlEscaped(), fault.toHtmlEscaped());
    return QStringLiteral("<html><body style=\"font-family: Arial, sans-serif; font-size: 13px;\">"
                          "<h2 style=\"color: #1b5faa;\">Strona niedostępna</h2>"
                          "<p>%1</p></body></html>")
        .arg(what);
}
