#include "ImportReport.h"

#include <map>

QString ImportReport::Text() const
{
    int basic = 0, specialist = 0, pictures = 0, films = 0, noMedia = 0;
    std::map<int, int> byPoints;
    std::map<QString, int> translated;
    for (const CatalogueQuestion &question : content.questions) {
        (question.kind == CatalogueQuestion::Kind::Basic ? basic : specialist) += 1;
        ++byPoints[question.points];
        if (question.media.isEmpty())
            ++noMedia;
        else
            (question.IsFilm() ? films : pictures) += 1;
        for (const auto &[language, translation] : question.translations)
            ++translated[language];
    }

    QString text;
    const auto line = [&text](const QString &caption, const QString &value) {
        text += caption + QStringLiteral(": ") + value + QLatin1Char('\n');
    };
    line(QStringLiteral("Katalog"), content.path);
    line(QStringLiteral("Arkusz"),
         QStringLiteral("„%1”, nagłówek w wierszu %2").arg(content.sheet).arg(content.headerRow));
    line(QStringLiteral("Folder mediów"), mediaFolder);
    line(QStringLiteral("Wiersze przeczytane"), QString::number(content.rowsRead));
    line(QStringLiteral("Poza kategorią %1").arg(category), QString::number(content.outsideCategory));
    line(QStringLiteral("Przyjęte"), QString::number(content.questions.size()));
    line(QStringLiteral("Pominięte"), QString::number(content.problems.size()));
    for (const CatalogueProblem &problem : content.problems)
        text += QStringLiteral("  %1: %2\n").arg(problem.Where(), problem.reason);
    line(QStringLiteral("Rodzaje"), QStringLiteral("podstawowe %1, specjalistyczne %2").arg(basic).arg(specialist));
    QStringList points;
    for (const auto &[value, count] : byPoints)
        points.append(value == 0 ? QStringLiteral("bez punktów %1").arg(count)
                                 : QStringLiteral("%1 pkt %2").arg(value).arg(count));
    line(QStringLiteral("Punkty"), points.isEmpty() ? QStringLiteral("-") : points.join(QStringLiteral(", ")));
    if (!content.hasPoints)
        text += QStringLiteral("  (katalog nie podaje punktów: losowanie przydziela je według miejsca w zestawie)\n");
    line(QStringLiteral("Media"),
         QStringLiteral("zdjęcia %1, filmy %2, bez mediów %3").arg(pictures).arg(films).arg(noMedia));
    line(QStringLiteral("Brakujące media"), QString::number(mediaMissing));
    line(QStringLiteral("Powtórzone numery"), QString::number(content.duplicates));
    QStringList languages;
    for (const auto &[language, count] : translated)
        languages.append(QStringLiteral("%1 %2").arg(language).arg(count));
    line(QStringLiteral("Tłumaczenia"),
         languages.isEmpty() ? QStringLiteral("brak") : languages.join(QStringLiteral(", ")));
    return text;
}
