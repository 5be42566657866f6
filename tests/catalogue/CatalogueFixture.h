#pragma once

// Small catalogue workbooks made at test time by make_workbook.py with Debian's openpyxl:
// our own rows in the catalogue's layout, one workbook per case.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

namespace CatalogueFixture {

// The catalogue's header row in its current layout.
inline QJsonArray Header()
{
    return {"Lp.",          "Numer pytania", "Pytanie",          "Odpowiedź A",    "Odpowiedź B", "Odpowiedź C",
            "Poprawna odp", "Media",         "Zakres struktury", "Liczba punktów", "Kategorie"};
}

// A TAK/NIE row under Header().
inline QJsonArray Basic(qint64 number, const QString &text, const QString &answer = "T", const QString &media = {},
                        const QJsonValue &points = 3, const QString &categories = "B")
{
    return {double(number),
            double(number),
            text,
            QJsonValue::Null,
            QJsonValue::Null,
            QJsonValue::Null,
            answer,
            media.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(media),
            "PODSTAWOWY",
            points,
            categories};
}

// An A/B/C row under Header().
inline QJsonArray Specialist(qint64 number, const QString &text, const QString &answer = "A", const QString &media = {},
                             const QJsonValue &points = 2, const QString &categories = "B")
{
    return {double(number),
            double(number),
            text,
            text + " A",
            text + " B",
            text + " C",
            answer,
            media.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(media),
            "SPECJALISTYCZNY",
            points,
            categories};
}

// The row with one cell replaced.
inline QJsonArray With(QJsonArray row, int column, const QJsonValue &value)
{
    row[column] = value;
    return row;
}

inline QJsonObject OneSheet(const QJsonArray &rows)
{
    return {{"sheets", QJsonArray{QJsonObject{{"title", "Arkusz1"}, {"rows", rows}}}}};
}

// Writes the workbook the description gives (make_workbook.py); false with why on failure.
inline bool Make(const QJsonObject &description, const QString &path, QString *why)
{
    const QString json = path + ".json";
    QFile file(json);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(description).toJson()) < 0) {
        *why = "cannot write " + json;
        return false;
    }
    file.close();
    QProcess python;
    python.start("/usr/bin/python3",
                 {qEnvironmentVariable("VIALTO_SOURCE_DIR") + "/tests/catalogue/make_workbook.py", json, path});
    if (!python.waitForFinished(300000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        *why = "make_workbook.py failed: " + QString::fromUtf8(python.readAllStandardError());
        return false;
    }
    QFile::remove(json);
    return true;
}

} // namespace CatalogueFixture

#define MAKE_WORKBOOK(description, path)                                                                               \
    do {                                                                                                               \
        QString why_;                                                                                                  \
        if (!CatalogueFixture::Make(description, path, &why_))                                                         \
            QFAIL(qPrintable(why_));                                                                                   \
    } while (false)
