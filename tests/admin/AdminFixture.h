#pragma once

#include "StoreTestDatabase.h"

#include <Cp1250.h>
#include <ResultSheet.h>

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// What a finished exam writes into its result sheet: the learner's data, the date, and for
// each question its number and whether it was answered right.
struct SheetData
{
    QString rejestr, pesel, nazwisko, imie;
    QDate date;
    QStringList numbers;
    QList<bool> right;

    int Wrong() const { return int(right.count(false)); }
};

// A small result-sheet template with every kind of marker the exam fills: the character
// boxes (personal data R P N I, date D, category K; the first name and the surname's first
// letter a second time), the answers, the number of wrong answers and the passed / failed
// marks. Windows-1250, as the data folder holds it.
inline QByteArray SheetTemplate()
{
    auto boxes = [](const QString &letter, int count) {
        QString row;
        for (int i = 1; i <= count; ++i)
            row += QStringLiteral("<td class=\"box\"><!-- %1%2 -->&nbsp;</td>").arg(letter).arg(i);
        return row;
    };
    QStringList lines{
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"),
        QStringLiteral("<style>td.box { border: 1px solid #000000; width: 16px; }</style></head>"),
        QStringLiteral("<body><h1>Wynik egzaminu wewnętrznego – kategoria B</h1>"),
        QStringLiteral("<table><tr><td>Nr w rejestrze:</td>%1</tr></table>").arg(boxes(QStringLiteral("R"), 6)),
        QStringLiteral("<table><tr><td>Data:</td>%1</tr></table>").arg(boxes(QStringLiteral("D"), 10)),
        QStringLiteral("<table><tr><td>PESEL:</td>%1</tr></table>").arg(boxes(QStringLiteral("P"), 11)),
        QStringLiteral("<table><tr><td>Nazwisko:</td>%1</tr></table>").arg(boxes(QStringLiteral("N"), 21)),
        QStringLiteral("<table><tr><td>Imię:</td>%1</tr></table>").arg(boxes(QStringLiteral("I"), 14)),
        QStringLiteral("<table><tr><td>Kategoria:</td>%1</tr></table>").arg(boxes(QStringLiteral("K"), 3)),
        QStringLiteral("<table><tr><td><!-- B_1 -->&nbsp;</td><td><!-- B_2 -->&nbsp;</td>"
                       "<td><!-- B_3 -->&nbsp;</td></tr></table>"),
        QStringLiteral("<p>Błędne odpowiedzi: <!-- _B_ --></p>"),
        QStringLiteral("<p>Wynik pozytywny: <!-- WNP --></p><p>Wynik negatywny: <!-- WNN --></p>"),
        QStringLiteral("<p>Podpis: <!-- I1 -->&nbsp;<!-- I2 -->&nbsp;. <!-- N1 -->&nbsp;</p>"),
        QStringLiteral("</body></html>"),
    };
    return *Cp1250::Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The template the program is delivered with (build/Vialto/Dane/Wydruki/B.html).
inline QByteArray DeliveredTemplate()
{
    QFile file(qEnvironmentVariable("VIALTO_PROGRAM_DIR") + QStringLiteral("Dane/Wydruki/B.html"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sheet the exam's own code makes from the template and the data.
inline QString FillSheet(const QByteArray &sheetTemplate, const SheetData &data)
{
    ResultSheetData filled;
    filled.categoryCode = filled.categoryName = QStringLiteral("B");
    filled.date = data.date;
    filled.rejestr = data.rejestr;
    filled.pesel = data.pesel;
    filled.nazwisko = data.nazwisko;
    filled.imie = data.imie;
    filled.questionNumbers = data.numbers;
    filled.right.assign(data.right.cbegin(), data.right.cend());
    return ResultSheet::Fill(ResultSheet::FromTemplate(sheetTemplate), filled);
}

struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// A program folder on the test's database: for SQLite the folder of its baza.db, for
// PostgreSQL a folder whose vialto.ini names the server's database. The delivered result-
// sheet template is in its Dane/Wydruki/.
class AdminProgramFolder
{
public:
    explicit AdminProgramFolder(const StoreTestDatabase &db)
    {
        const DatabaseSettings settings = db.Settings();
        if (settings.engine == DatabaseEngine::Sqlite) {
            m_path = QFileInfo(settings.sqliteFile).absolutePath() + QLatin1Char('/');
        } else {
            m_own = std::make_unique<QTemporaryDir>();
            m_path = m_own->path() + QLatin1Char('/');
            WriteFile(QStringLiteral("vialto.ini"),
                      QStringLiteral("[Database]\r\nDriver=postgresql\r\nHost=%1\r\nPort=%2\r\nName=%3\r\nUser=%4\r\n")
                          .arg(settings.host)
                          .arg(settings.port)
                          .arg(settings.name, settings.user)
                          .toLatin1());
        }
        WriteFile(QStringLiteral("Dane/Wydruki/B.html"), DeliveredTemplate());
    }

    const QString &Path() const { return m_path; }

    void WriteFile(const QString &relative, const QByteArray &contents) const
    {
        const QString file = m_path + relative;
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(contents);
    }

    // Runs a tool of the build on this folder; extra variables of the environment may be
    // given as NAME=value.
    ToolRun Run(const QString &tool, const QStringList &arguments, const QStringList &environment = {}) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("VIALTO_SETTINGS"));
        for (const QString &variable : environment)
            env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        process.setProcessEnvironment(env);
        process.start(tool, QStringList{QStringLiteral("--program-folder"), m_path} + arguments);
        ToolRun run;
        if (!process.waitForFinished(120000))
            return run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    ToolRun Admin(const QStringList &arguments, const QStringList &environment = {}) const
    {
        return Run(qEnvironmentVariable("VIALTO_PROGRAM_DIR") + QStringLiteral("vialto-admin"), arguments, environment);
    }

private:
    std::unique_ptr<QTemporaryDir> m_own;
    QString m_path;
};

// Every row of every table, as text, in the order of their keys: what a refused command must
// leave as it was.
inline QStringList Rows(const QSqlDatabase &connection)
{
    QStringList rows;
    for (const char *table : {"uzytkownicy", "nauka", "egzamin", "config", "lista_egzaminow", "wyniki"}) {
        QSqlQuery query(connection);
        query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(table)));
        while (query.next()) {
            QStringList values{QLatin1String(table)};
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
            rows << values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

// Every text value of every column of every table of the database.
inline QStringList AllTexts(const QSqlDatabase &connection)
{
    QStringList texts;
    for (const QString &table : connection.tables()) {
        QSqlQuery query(connection);
        query.exec(QStringLiteral("SELECT * FROM %1").arg(table));
        while (query.next()) {
            for (int i = 0; i < query.record().count(); ++i) {
                if (!query.isNull(i))
                    texts << query.value(i).toString();
            }
        }
    }
    return texts;
}
