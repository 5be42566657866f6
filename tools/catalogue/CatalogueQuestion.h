#pragma once

#include <QString>
#include <QStringList>

#include <map>

// One question of the catalogue as the bank of today's exam form holds it.
struct CatalogueQuestion
{
    enum class Kind { Basic, Specialist }; // TAK/NIE, or A/B/C

    // The question and its answers in one more language.
    struct Translation
    {
        QString text;
        QString a, b, c;

        bool operator==(const Translation &other) const
        {
            return text == other.text && a == other.a && b == other.b && c == other.c;
        }
    };

    qint64 number = 0; // the catalogue's "Numer pytania", stable across its versions
    Kind kind = Kind::Basic;
    QString text;
    QString a, b, c; // specialist only
    QChar answer;    // T or N; A, B or C
    int points = 0;  // 1, 2 or 3; 0 when the catalogue gives none
    QString media;   // the file name as the catalogue gives it; empty: none
    QStringList categories;
    QString basis;                               // the legal basis ("Źródło pytania")
    std::map<QString, Translation> translations; // by language: "en", "de", "uk"
    int row = 0;                                 // the row of the sheet it came from

    bool IsFilm() const
    {
        const QString lower = media.toLower();
        return lower.endsWith(QLatin1String(".mp4")) || lower.endsWith(QLatin1String(".wmv"));
    }
};
