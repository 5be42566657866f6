#include "Fonts.h"

#include <DataFiles.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QSet>

#include <optional>

namespace Fonts {
namespace {

const QString SansFamily = QStringLiteral("Liberation Sans");
const QString NarrowFamily = QStringLiteral("Liberation Sans Narrow");
const QString TahomaFamily = QStringLiteral("Tahoma");
const QString DisplayFamily = QStringLiteral("Jura");
// Where Debian's fonts-wine puts its Tahoma; fontconfig does not scan it.
const QString Regular = QStringLiteral("Regular");
const QString Bold = QStringLiteral("Bold");
const QString SystemWineFonts = QStringLiteral("/usr/share/wine/fonts");

// Far above the faces delivered (well under 1 MiB each).
constexpr qint64 MaxFontFileSize = 32 * 1024 * 1024;

QString &FontFolder()
{
    static QString folder;
    return folder;
}

// Whether the system has the face. Looked up in the list of families as it is, not with
// QFontDatabase::hasFamily, which first resolves the name as an alias through fontconfig's
// substitution rules: a third of the start-up's work, for names that are never aliases.
bool SystemHas(const QString &family, const QString &style)
{
    static const QStringList families = QFontDatabase::families();
    return families.contains(family) && QFontDatabase::styles(family).contains(style);
}

// Makes a face available the first time a font of it is asked for. A face the system
// already has is used as it is: registering a file makes Qt rebuild its font database,
// which costs start-up time. Otherwise the copy in the program folder is registered, or
// the one beside the system's fonts (Wine's Tahoma is not scanned by fontconfig).
void EnsureLoaded(const QString &family, const QString &style, const char *file)
{
    static QSet<QString> tried;
    const QString name = QString::fromLatin1(file);
    if (tried.contains(name))
        return;
    tried.insert(name);
    if (SystemHas(family, style))
        return;
    const QString bundled = QDir(FontFolder()).filePath(name);
    if (!FontFolder().isEmpty() && QFile::exists(bundled)) {
        // From the program folder: only a regular file of a font's size is read.
        if (const std::optional<QByteArray> face = DataFiles::ReadAtMost(bundled, MaxFontFileSize))
            QFontDatabase::addApplicationFontFromData(*face);
        return;
    }
    const QString system = QDir(SystemWineFonts).filePath(name);
    if (QFile::exists(system))
        QFontDatabase::addApplicationFont(system);
}

QFont Make(const QString &family, const QString &designed, int pixelSize, QFont::Weight weight,
           int stretch = QFont::Unstretched)
{
    QFont font(family);
    font.setFamilies({family, designed});
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setStretch(stretch);
    // Every face the screens use holds all the letters of their texts, Polish ones included,
    // and the texts are Latin script: so no fallback faces are looked for, no text shaping is
    // done and the outlines are drawn unhinted (working out fallbacks through fontconfig,
    // shaping and hinting the glyphs were most of the first paint's cost). Kerning stays.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferNoShaping));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

void Load(const QString &folder)
{
    FontFolder() = folder;
    QFont::insertSubstitution(QStringLiteral("Arial"), SansFamily);
    QFont::insertSubstitution(QStringLiteral("Arial Narrow"), NarrowFamily);
    QFont::insertSubstitution(QStringLiteral("BankGothic Md BT"), DisplayFamily);
    QFont::insertSubstitution(QStringLiteral("BankGothic Lt BT"), DisplayFamily);
}

QFont Arial(int pixelSize, bool bold)
{
    EnsureLoaded(SansFamily, bold ? Bold : Regular, bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf");
    return Make(SansFamily, QStringLiteral("Arial"), pixelSize, bold ? QFont::Bold : QFont::Normal);
}

QFont ArialNarrow(int pixelSize, bool bold)
{
    EnsureLoaded(NarrowFamily, bold ? Bold : Regular,
                 bold ? "LiberationSansNarrow-Bold.ttf" : "LiberationSansNarrow-Regular.ttf");
    // The narrow face is registered with a condensed width and is only chosen when asked so.
    return Make(NarrowFamily, QStringLiteral("Arial Narrow"), pixelSize, bold ? QFont::Bold : QFont::Normal,
                QFont::Condensed);
}

QFont Tahoma(int pixelSize, bool bold)
{
    EnsureLoaded(TahomaFamily, bold ? Bold : Regular, bold ? "tahomabd.ttf" : "tahoma.ttf");
    return Make(TahomaFamily, QStringLiteral("Tahoma"), pixelSize, bold ? QFont::Bold : QFont::Normal);
}

QFont BankGothicMd(int pixelSize)
{
    EnsureLoaded(DisplayFamily, QStringLiteral("Medium"), "Jura-Medium.otf");
    return Make(DisplayFamily, QStringLiteral("BankGothic Md BT"), pixelSize, QFont::Medium);
}

QFont BankGothicLt(int pixelSize)
{
    EnsureLoaded(DisplayFamily, QStringLiteral("Light"), "Jura-Light.otf");
    return Make(DisplayFamily, QStringLiteral("BankGothic Lt BT"), pixelSize, QFont::Light);
}

} // namespace Fonts
