#include "Fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>

namespace Fonts {
namespace {

const QString SansFamily = QStringLiteral("Liberation Sans");
const QString NarrowFamily = QStringLiteral("Liberation Sans Narrow");
const QString TahomaFamily = QStringLiteral("Tahoma");
const QString DisplayFamily = QStringLiteral("Jura");
// Where Debian's fonts-wine puts its Tahoma; fontconfig does not scan it.
const QString SystemTahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");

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

int Load(const QString &folder)
{
    int loaded = 0;
    bool haveTahoma = false;
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    for (const QString &file : files) {
        if (QFontDatabase::addApplicationFont(dir.filePath(file)) < 0)
            continue;
        ++loaded;
        haveTahoma = haveTahoma || file.startsWith(QLatin1String("tahoma"), Qt::CaseInsensitive);
    }
    if (!haveTahoma && QFile::exists(SystemTahoma) && QFontDatabase::addApplicationFont(SystemTahoma) >= 0)
        ++loaded;

    QFont::insertSubstitution(QStringLiteral("Arial"), SansFamily);
    QFont::insertSubstitution(QStringLiteral("Arial Narrow"), NarrowFamily);
    QFont::insertSubstitution(QStringLiteral("BankGothic Md BT"), DisplayFamily);
    QFont::insertSubstitution(QStringLiteral("BankGothic Lt BT"), DisplayFamily);
    return loaded;
}

QFont Arial(int pixelSize, bool bold)
{
    return Make(SansFamily, QStringLiteral("Arial"), pixelSize, bold ? QFont::Bold : QFont::Normal);
}

QFont ArialNarrow(int pixelSize, bool bold)
{
    // The narrow face is registered with a condensed width and is only chosen when asked so.
    return Make(NarrowFamily, QStringLiteral("Arial Narrow"), pixelSize, bold ? QFont::Bold : QFont::Normal,
                QFont::Condensed);
}

QFont Tahoma(int pixelSize, bool bold)
{
    return Make(TahomaFamily, QStringLiteral("Tahoma"), pixelSize, bold ? QFont::Bold : QFont::Normal);
}

QFont BankGothicMd(int pixelSize)
{
    return Make(DisplayFamily, QStringLiteral("BankGothic Md BT"), pixelSize, QFont::Medium);
}

QFont BankGothicLt(int pixelSize)
{
    return Make(DisplayFamily, QStringLiteral("BankGothic Lt BT"), pixelSize, QFont::Light);
}

} // namespace Fonts
