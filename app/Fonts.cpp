#include "Fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QSet>

namespace Fonts {
namespace {

const QString SansFamily = QStringLiteral("Liberation Sans");
const QString NarrowFamily = QStringLiteral("Liberation Sans Narrow");
const QString TahomaFamily = QStringLiteral("Tahoma");
const QString DisplayFamily = QStringLiteral("Jura");
// Where Debian's fonts-wine puts its Tahoma; fontconfig does not scan it.
const QString SystemWineFonts = QStringLiteral("/usr/share/wine/fonts");

QString &FontFolder()
{
    static QString folder;
    return folder;
}

// Registers a face file the first time a font of it is asked for: start-up pays only for
// the faces the first screen uses. A file missing from the program folder is looked for
// beside the system's fonts (Wine's Tahoma is not scanned by fontconfig).
void EnsureLoaded(const char *file)
{
    static QSet<QString> tried;
    const QString name = QString::fromLatin1(file);
    if (tried.contains(name))
        return;
    tried.insert(name);
    const QString bundled = QDir(FontFolder()).filePath(name);
    if (!FontFolder().isEmpty() && QFile::exists(bundled)) {
        QFontDatabase::addApplicationFont(bundled);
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
    EnsureLoaded(bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf");
    return Make(SansFamily, QStringLiteral("Arial"), pixelSize, bold ? QFont::Bold : QFont::Normal);
}

QFont ArialNarrow(int pixelSize, bool bold)
{
    EnsureLoaded(bold ? "LiberationSansNarrow-Bold.ttf" : "LiberationSansNarrow-Regular.ttf");
    // The narrow face is registered with a condensed width and is only chosen when asked so.
    return Make(NarrowFamily, QStringLiteral("Arial Narrow"), pixelSize, bold ? QFont::Bold : QFont::Normal,
                QFont::Condensed);
}

QFont Tahoma(int pixelSize, bool bold)
{
    EnsureLoaded(bold ? "tahomabd.ttf" : "tahoma.ttf");
    return Make(TahomaFamily, QStringLiteral("Tahoma"), pixelSize, bold ? QFont::Bold : QFont::Normal);
}

QFont BankGothicMd(int pixelSize)
{
    EnsureLoaded("Jura-Medium.otf");
    return Make(DisplayFamily, QStringLiteral("BankGothic Md BT"), pixelSize, QFont::Medium);
}

QFont BankGothicLt(int pixelSize)
{
    EnsureLoaded("Jura-Light.otf");
    return Make(DisplayFamily, QStringLiteral("BankGothic Lt BT"), pixelSize, QFont::Light);
}

} // namespace Fonts
