// One exam station for the multi-station tests, working as user 1 like every station.
//   store_station exams DB --go FILE --exams N --station S
//     waits for FILE to appear, then finishes N exams (exam set, learning position, result
//     with its participant) and prints "abandoned K", the changes the database refused.
//   store_station endless DB
//     stores results until it is killed, printing "posted N" after each one is committed.
// DB is "--sqlite FILE" or "--postgresql HOST PORT NAME USER".

#include "Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <optional>

namespace {

std::optional<DatabaseSettings> DatabaseFrom(const QStringList &args, int &at)
{
    if (args.value(at) == QLatin1String("--sqlite") && at + 1 < args.size()) {
        at += 2;
        return DatabaseSettings::Sqlite(args.at(at - 1));
    }
    if (args.value(at) == QLatin1String("--postgresql") && at + 4 < args.size()) {
        at += 5;
        return DatabaseSettings::Postgresql(args.at(at - 4), args.at(at - 3).toInt(), args.at(at - 2), args.at(at - 1));
    }
    return std::nullopt;
}

void Say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Why a change was refused, for the log of the test that started the station.
void Complain(const QString &table, const QString &error)
{
    std::fputs(qPrintable(table + QStringLiteral(": ") + error + QLatin1Char('\n')), stderr);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    int at = 2;
    const std::optional<DatabaseSettings> settings = DatabaseFrom(args, at);
    QString goFile;
    int exams = 0;
    int station = 0;
    for (; at + 1 < args.size(); at += 2) {
        if (args.at(at) == QLatin1String("--go"))
            goFile = args.at(at + 1);
        else if (args.at(at) == QLatin1String("--exams"))
            exams = args.at(at + 1).toInt();
        else if (args.at(at) == QLatin1String("--station"))
            station = args.at(at + 1).toInt();
    }
    if (!settings || (mode != QLatin1String("exams") && mode != QLatin1String("endless")))
        return 64;

    Database database(settings);
    if (!database.Open()) {
        Say(QStringLiteral("open failed: ") + database.LastError());
        return 2;
    }
    database.UzytkownicyTable().Locate(QStringLiteral("id"), 1);
    const int egzaminId = database.ConfigTable().AsInteger(QStringLiteral("egzamin_id"));

    if (mode == QLatin1String("endless")) {
        // A sheet of some size, so that a kill often lands while it is being written.
        const QString padding(64 * 1024, QLatin1Char('x'));
        for (int n = 1;; ++n) {
            if (database.StoreExamResult(egzaminId, 1, QDateTime::currentDateTime(),
                                         QStringLiteral("kill %1 ").arg(n) + padding))
                Say(QStringLiteral("posted %1").arg(n));
        }
    }

    while (!goFile.isEmpty() && !QFile::exists(goFile))
        QThread::msleep(5);
    for (int n = 1; n <= exams; ++n) {
        if (!database.SaveExamSet(1, 2, n))
            Complain(QStringLiteral("egzamin"), database.LastError());
        if (!database.SaveLearnPosition(1, QStringLiteral("B_dzial1.txt"), n))
            Complain(QStringLiteral("nauka"), database.LastError());
        if (!database.StoreExamResult(egzaminId, 1, QDateTime::currentDateTime(),
                                      QStringLiteral("<html>stacja %1, egzamin %2</html>").arg(station).arg(n)))
            Complain(QStringLiteral("wyniki"), database.LastError());
    }
    Say(QStringLiteral("abandoned %1").arg(database.AbandonedChanges()));
    return 0;
}
