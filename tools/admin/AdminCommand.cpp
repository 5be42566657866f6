#include "AdminCommand.h"

#include "AdminFailure.h"
#include "Backup.h"
#include "ClassProgress.h"
#include "LearnerFigures.h"
#include "LearnerProgress.h"
#include "OrganisedExams.h"
#include "ResultFiles.h"
#include "Results.h"
#include "Room.h"
#include "SchoolDatabase.h"
#include "SecretLine.h"
#include "SheetImport.h"
#include "StationSetting.h"
#include "TestPage.h"
#include "TextTable.h"

#include <AnswerLog.h>
#include <Clock.h>
#include <DataFiles.h>
#include <DataFolder.h>
#include <InstallationSettings.h>
#include <LearnerPin.h>
#include <Mistakes.h>
#include <TableSchema.h>

#include <QCommandLineParser>
#include <QDir>
#include <QSysInfo>

#include <cmath>
#include <functional>

namespace {

// Thrown for a command line that cannot be understood (exit status 2).
struct UsageProblem
{
    QString message;
};

QString Caption(const char *field)
{
    return TableSchema::Uzytkownicy().Field(QString::fromLatin1(field))->caption;
}

QString ExamCaption(const char *field)
{
    return TableSchema::ListaEgzaminow().Field(QString::fromLatin1(field))->caption;
}

QCommandLineOption LearnerOption(const char *field, const QString &valueName)
{
    const QString name = QString::fromLatin1(field);
    const FieldDefinition &definition = *TableSchema::Uzytkownicy().Field(name);
    return QCommandLineOption(name,
                              QStringLiteral("%1, najwyżej %2 znaków, nie więcej niż kratek na arkuszu wyników%3.")
                                  .arg(definition.caption)
                                  .arg(definition.size)
                                  .arg(name == QLatin1String("pesel")
                                           ? QStringLiteral(" (11 cyfr z cyfrą kontrolną; pusty: bez numeru PESEL)")
                                           : QString()),
                              valueName);
}

const QCommandLineOption kImie = LearnerOption("imie", QStringLiteral("TEKST"));
const QCommandLineOption kNazwisko = LearnerOption("nazwisko", QStringLiteral("TEKST"));
const QCommandLineOption kPesel = LearnerOption("pesel", QStringLiteral("NUMER"));
const QCommandLineOption kRejestr = LearnerOption("rejestr", QStringLiteral("TEKST"));
const QCommandLineOption kPin(QStringLiteral("pin"),
                              QStringLiteral("Ustawia PIN, którym kursant potwierdza wybór na stanowisku: 4 do 12 "
                                             "cyfr czytanych z wejścia (na terminalu bez echa); pusty wiersz usuwa "
                                             "PIN. W bazie zostaje tylko jego skrót."));
const QCommandLineOption kDate(QStringLiteral("date"), QStringLiteral("Data egzaminu, RRRR-MM-DD (domyślnie dziś)."),
                               QStringLiteral("DATA"));
const QCommandLineOption kTime(QStringLiteral("time"), QStringLiteral("Godzina egzaminu, GG:MM (domyślnie teraz)."),
                               QStringLiteral("GODZINA"));
const QCommandLineOption kExam(QStringLiteral("exam"), QStringLiteral("Numer ID egzaminu (vialto-admin exam list)."),
                               QStringLiteral("ID"));
const QCommandLineOption kFormat(QStringLiteral("format"),
                                 QStringLiteral("csv lub xlsx: tabela wyników; html lub pdf: arkusze wyników, każdy "
                                                "na osobnej stronie."),
                                 QStringLiteral("csv|xlsx|html|pdf"));
const QCommandLineOption kSeparator(QStringLiteral("separator"),
                                    QStringLiteral("Separator pól CSV: , (domyślnie) albo ; (arkusze kalkulacyjne "
                                                   "z polskimi ustawieniami)."),
                                    QStringLiteral("ZNAK"));
const QCommandLineOption kUser(QStringLiteral("user"),
                               QStringLiteral("Numer ID kursanta (vialto-admin learners list)."), QStringLiteral("ID"));
const QCommandLineOption kRoomHost(QStringLiteral("host"),
                                   QStringLiteral("Nazwa lub adres, pod którym stanowiska widzą serwer (domyślnie "
                                                  "nazwa tego komputera)."),
                                   QStringLiteral("NAZWA"));
const QCommandLineOption kRoomPort(QStringLiteral("port"), QStringLiteral("Port serwera PostgreSQL (domyślnie 5432)."),
                                   QStringLiteral("PORT"));
const QCommandLineOption kAdminUser(QStringLiteral("admin-user"),
                                    QStringLiteral("Rola administratora serwera (domyślnie postgres)."),
                                    QStringLiteral("ROLA"));
const QCommandLineOption kAdminHost(QStringLiteral("admin-host"),
                                    QStringLiteral("Gniazdo lub adres serwera dla administratora (domyślnie lokalne "
                                                   "gniazdo)."),
                                    QStringLiteral("KATALOG"));
const QCommandLineOption kPasswordFile(QStringLiteral("password-file"),
                                       QStringLiteral("Plik na hasło stanowisk dla biura (domyślnie "
                                                      "~/.vialto-room-password)."),
                                       QStringLiteral("PLIK"));
const QCommandLineOption kDay(QStringLiteral("date"), QStringLiteral("Dzień, RRRR-MM-DD (domyślnie dziś)."),
                              QStringLiteral("DATA"));
const QCommandLineOption kReadiness(QStringLiteral("readiness"),
                                    QStringLiteral("Dodaje gotowość do egzaminu (szansę zdania dzisiejszego egzaminu) "
                                                   "i liczbę odpowiedzi, na której się opiera."));
const QCommandLineOption kPrinter(QStringLiteral("printer"),
                                  QStringLiteral("Nazwa drukarki w systemie drukowania (domyślnie drukarka "
                                                 "domyślna)."),
                                  QStringLiteral("NAZWA"));
const QCommandLineOption kHelp(QStringList{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Ta pomoc."));

LearnerInput InputFrom(const QCommandLineParser &parser)
{
    LearnerInput input;
    if (parser.isSet(kImie))
        input.imie = parser.value(kImie);
    if (parser.isSet(kNazwisko))
        input.nazwisko = parser.value(kNazwisko);
    if (parser.isSet(kPesel))
        input.pesel = parser.value(kPesel);
    if (parser.isSet(kRejestr))
        input.rejestr = parser.value(kRejestr);
    return input;
}

int PortNumber(const QCommandLineParser &parser)
{
    if (!parser.isSet(kRoomPort))
        return 5432;
    bool ok = false;
    const int port = parser.value(kRoomPort).toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        throw UsageProblem{QStringLiteral("port to liczba od 1 do 65535, a nie „%1”").arg(parser.value(kRoomPort))};
    return port;
}

int PositiveNumber(const QString &text, const QString &what)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < 1)
        throw UsageProblem{QStringLiteral("%1 to liczba większa od zera, a nie „%2”").arg(what, text)};
    return number;
}

QString DateText(const QDate &date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QString TimeText(const QTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
}

} // namespace

struct AdminCommand::Command
{
    QStringList path;
    QString synopsis; // what follows the path
    QString description;
    QList<QCommandLineOption> options;
    int arguments = 0; // positional arguments after the path
    std::function<void(AdminCommand &, const QCommandLineParser &, const QStringList &)> run;
};

const QVector<AdminCommand::Command> &AdminCommand::Commands()
{
    using Args = const QStringList &;
    using Parser = const QCommandLineParser &;
    static const QVector<Command> commands{
        {{QStringLiteral("learners"), QStringLiteral("list")},
         QStringLiteral("[--readiness]"),
         QStringLiteral("Wypisuje wszystkich kursantów."),
         {kReadiness},
         0,
         [](AdminCommand &c, Parser p, Args) { c.LearnersList(p.isSet(kReadiness)); }},
        {{QStringLiteral("learners"), QStringLiteral("export")},
         QStringLiteral("PLIK"),
         QStringLiteral("Zapisuje postępy wszystkich kursantów do nowego pliku CSV: liczba odpowiedzi, błędy, "
                        "powtórki na dziś, gotowość i opanowanie każdego tematu (w procentach)."),
         {},
         1,
         [](AdminCommand &c, Parser, Args a) { c.LearnersExport(a[0]); }},
        {{QStringLiteral("learners"), QStringLiteral("add")},
         QStringLiteral("[--imie TEKST] [--nazwisko TEKST] [--pesel NUMER] [--rejestr TEKST]"),
         QStringLiteral("Dodaje kursanta (data założenia: dziś). W ostatnim wierszu wypisuje sam jego numer ID."),
         {kImie, kNazwisko, kPesel, kRejestr},
         0,
         [](AdminCommand &c, Parser p, Args) { c.LearnersAdd(InputFrom(p)); }},
        {{QStringLiteral("learners"), QStringLiteral("edit")},
         QStringLiteral("ID [--imie TEKST] [--nazwisko TEKST] [--pesel NUMER] [--rejestr TEKST] [--pin]"),
         QStringLiteral("Zmienia podane pola kursanta ID; pozostałe zostają bez zmian."),
         {kImie, kNazwisko, kPesel, kRejestr, kPin},
         1,
         [](AdminCommand &c, Parser p, Args a) {
             c.LearnersEdit(c.UserIdArgument(a[0]), InputFrom(p), p.isSet(kPin));
         }},
        {{QStringLiteral("learners"), QStringLiteral("show")},
         QStringLiteral("ID"),
         QStringLiteral("Pokazuje dane kursanta ID i liczbę jego zapisanych wyników."),
         {},
         1,
         [](AdminCommand &c, Parser, Args a) { c.LearnersShow(c.UserIdArgument(a[0])); }},
        {{QStringLiteral("learners"), QStringLiteral("forget")},
         QStringLiteral("ID"),
         QStringLiteral(
             "Usuwa dane osobowe kursanta ID: jego imię, nazwisko, PESEL i numer w rejestrze, także z "
             "zapisanych arkuszy wyników, oraz wszystkie jego zapisane odpowiedzi. Wyniki (liczba błędów, wynik) i "
             "liczby uczestników zostają."),
         {},
         1,
         [](AdminCommand &c, Parser, Args a) { c.LearnersForget(c.UserIdArgument(a[0])); }},
        {{QStringLiteral("exam"), QStringLiteral("open")},
         QStringLiteral("NAZWA [--date RRRR-MM-DD] [--time GG:MM]"),
         QStringLiteral("Dodaje egzamin organizowany i czyni go bieżącym: stanowiska zapisują wyniki w bazie pod jego "
                        "numerem. W ostatnim wierszu wypisuje sam numer ID egzaminu."),
         {kDate, kTime},
         1,
         [](AdminCommand &c, Parser p, Args a) { c.ExamOpen(a[0], p.value(kDate), p.value(kTime)); }},
        {{QStringLiteral("exam"), QStringLiteral("close")},
         {},
         QStringLiteral("Kończy egzamin organizowany: stanowiska znów eksportują wyniki do plików."),
         {},
         0,
         [](AdminCommand &c, Parser, Args) { c.ExamClose(); }},
        {{QStringLiteral("exam"), QStringLiteral("list")},
         {},
         QStringLiteral("Wypisuje egzaminy organizowane z liczbą uczestników."),
         {},
         0,
         [](AdminCommand &c, Parser, Args) { c.ExamList(); }},
        {{QStringLiteral("print")},
         QStringLiteral("on|off"),
         QStringLiteral("Włącza (on) lub wyłącza (off) drukowanie arkusza po każdym egzaminie."),
         {},
         1,
         [](AdminCommand &c, Parser, Args a) {
             if (a[0] != QLatin1String("on") && a[0] != QLatin1String("off"))
                 throw UsageProblem{QStringLiteral("print przyjmuje on albo off, a nie „%1”").arg(a[0])};
             c.Print(a[0] == QLatin1String("on"));
         }},
        {{QStringLiteral("print"), QStringLiteral("test")},
         QStringLiteral("[--printer NAZWA]"),
         QStringLiteral("Drukuje stronę próbną na drukarce, na której stanowiska drukują arkusze (domyślnej "
                        "drukarce systemu), albo na drukarce NAZWA, i mówi, czy system drukowania ją przyjął."),
         {kPrinter},
         0,
         [](AdminCommand &c, Parser p, Args) { c.PrintTest(p.value(kPrinter)); }},
        {{QStringLiteral("results"), QStringLiteral("list")},
         QStringLiteral("[--exam ID]"),
         QStringLiteral("Wypisuje zapisane wyniki (wszystkie albo jednego egzaminu): egzamin, kursant, data i "
                        "godzina, liczba błędnych odpowiedzi (egzamin klasyczny) albo punkty i forma „2013” "
                        "(egzamin w dzisiejszej formie), wynik."),
         {kExam},
         0,
         [](AdminCommand &c, Parser p, Args) { c.ResultsList(p.value(kExam)); }},
        {{QStringLiteral("results"), QStringLiteral("export")},
         QStringLiteral("--exam ID --format csv|xlsx|html|pdf [--separator ;] PLIK"),
         QStringLiteral("Zapisuje wyniki egzaminu ID do pliku: tabelę CSV (UTF-8) lub XLSX (PESEL, numer w "
                        "rejestrze i data jako tekst) albo arkusze wyników, jeden na stronę, jako HTML lub PDF."),
         {kExam, kFormat, kSeparator},
         1,
         [](AdminCommand &c, Parser p, Args a) {
             c.ResultsExport(p.value(kExam), p.value(kFormat), a[0],
                             p.isSet(kSeparator) ? std::optional<QString>(p.value(kSeparator)) : std::nullopt);
         }},
        {{QStringLiteral("results"), QStringLiteral("import")},
         QStringLiteral("PLIK.weo --exam ID"),
         QStringLiteral("Zapisuje w bazie pod egzaminem organizowanym ID arkusz wyników, który stanowisko "
                        "wyeksportowało do pliku, bo baza danych go nie przyjęła: kursant i czas z nazwy pliku, "
                        "liczba błędnych odpowiedzi i wynik z arkusza; liczy uczestnika."),
         {kExam},
         1,
         [](AdminCommand &c, Parser p, Args a) {
             if (!p.isSet(kExam))
                 throw UsageProblem{QStringLiteral("results import potrzebuje --exam ID")};
             c.ResultsImport(a[0], PositiveNumber(p.value(kExam), QStringLiteral("--exam")));
         }},
        {{QStringLiteral("progress")},
         QStringLiteral("ID"),
         QStringLiteral("Pokazuje postęp nauki kursanta ID w każdym dziale („x / y” jak w menu działów), "
                        "opanowanie każdego tematu, liczbę błędów, powtórki na dziś i gotowość do egzaminu."),
         {},
         1,
         [](AdminCommand &c, Parser, Args a) { c.Progress(c.UserIdArgument(a[0])); }},
        {{QStringLiteral("mistakes")},
         QStringLiteral("ID"),
         QStringLiteral("Wypisuje pytania z „Moje błędy” kursanta ID, po jednym ŹRÓDŁO:NUMER w wierszu (źródło: "
                        "classic, own32 albo catalogue)."),
         {},
         1,
         [](AdminCommand &c, Parser, Args a) { c.Mistakes(c.UserIdArgument(a[0])); }},
        {{QStringLiteral("station")},
         QStringLiteral("--user ID"),
         QStringLiteral("Ustawia kursanta stanowiska: program w tym katalogu używa danych osobowych i postępu "
                        "kursanta ID (zapis [Station] User w pliku vialto.ini)."),
         {kUser},
         0,
         [](AdminCommand &c, Parser p, Args) {
             if (!p.isSet(kUser))
                 throw UsageProblem{QStringLiteral("station potrzebuje --user ID")};
             c.Station(c.UserIdArgument(p.value(kUser)));
         }},
        {{QStringLiteral("backup")},
         QStringLiteral("PLIK"),
         QStringLiteral("Zapisuje kopię całej bazy danych do nowego pliku PLIK (SQLite: kopia pliku bazy zrobiona "
                        "w czasie pracy stanowisk; PostgreSQL: pg_dump)."),
         {},
         1,
         [](AdminCommand &c, Parser, Args a) {
             Backup::Save(SchoolDatabase::SettingsOf(c.m_programFolder), a[0]);
             c.m_out << QStringLiteral("Zapisano kopię bazy danych w %1\n").arg(a[0]);
         }},
        {{QStringLiteral("restore")},
         QStringLiteral("PLIK"),
         QStringLiteral("Zastępuje zawartość bazy danych kopią z pliku PLIK (zrobioną przez backup)."),
         {},
         1,
         [](AdminCommand &c, Parser, Args a) {
             Backup::Restore(SchoolDatabase::SettingsOf(c.m_programFolder), a[0]);
             c.m_out << QStringLiteral("Odtworzono bazę danych z %1\n").arg(a[0]);
         }},
        {{QStringLiteral("room"), QStringLiteral("setup")},
         QStringLiteral(
             "[--host NAZWA] [--port PORT] [--admin-user ROLA] [--admin-host KATALOG] [--password-file PLIK]"),
         QStringLiteral("Na serwerze sali egzaminacyjnej: tworzy rolę i bazę vialto na lokalnym serwerze PostgreSQL "
                        "z nowym hasłem, tabele programu, i wypisuje wiersz dla stanowisk. Hasło trafia tylko do "
                        "pliku dla biura (i na terminal)."),
         {kRoomHost, kRoomPort, kAdminUser, kAdminHost, kPasswordFile},
         0,
         [](AdminCommand &c, Parser p, Args) {
             Room::Server server;
             server.stationHost = p.isSet(kRoomHost) ? p.value(kRoomHost) : QSysInfo::machineHostName();
             server.port = PortNumber(p);
             if (p.isSet(kAdminUser))
                 server.adminUser = p.value(kAdminUser);
             server.adminHost = p.value(kAdminHost);
             server.passwordFile = p.isSet(kPasswordFile) ? p.value(kPasswordFile)
                                                          : QDir::homePath() + QStringLiteral("/.vialto-room-password");
             Room::Setup(server, c.m_out);
         }},
        {{QStringLiteral("room"), QStringLiteral("join")},
         QStringLiteral("SERWER [--port PORT]"),
         QStringLiteral("Na stanowisku: pyta o hasło (albo czyta je z wejścia), zapisuje je w ~/.pgpass, sprawdza "
                        "połączenie i ustawia [Database] w pliku vialto.ini katalogu programu."),
         {kRoomPort},
         1,
         [](AdminCommand &c, Parser p, Args a) { Room::Join(c.m_programFolder, a[0], PortNumber(p), c.m_out); }},
        {{QStringLiteral("room"), QStringLiteral("status")},
         QStringLiteral("[--date RRRR-MM-DD]"),
         QStringLiteral("Wypisuje wyniki, które stanowiska zapisały danego dnia (domyślnie dziś)."),
         {kDay},
         0,
         [](AdminCommand &c, Parser p, Args) {
             QDate day = c.m_clock.Now().date();
             if (p.isSet(kDay)) {
                 day = QDate::fromString(p.value(kDay), Qt::ISODate);
                 if (!day.isValid())
                     throw UsageProblem{QStringLiteral("data to RRRR-MM-DD, a nie „%1”").arg(p.value(kDay))};
             }
             Room::Status(c.Database(), day, c.m_out);
         }},
    };
    return commands;
}

AdminCommand::AdminCommand(QString programFolder, QTextStream &out, QTextStream &err, const Clock &clock)
    : m_programFolder(std::move(programFolder))
    , m_out(out)
    , m_err(err)
    , m_clock(clock)
{}

AdminCommand::~AdminCommand() = default;

QString AdminCommand::HelpText(const QStringList &path) const
{
    const QString tool = QStringLiteral("vialto-admin [--program-folder KATALOG]");
    QString text;
    const Command *exact = nullptr;
    QVector<const Command *> below;
    for (const Command &command : Commands()) {
        if (command.path == path)
            exact = &command;
        else if (command.path.mid(0, path.size()) == path)
            below.append(&command);
    }
    if (exact) {
        text +=
            QStringLiteral("Użycie: %1 %2%3\n\n%4\n\nOpcje:\n")
                .arg(tool, exact->path.join(QLatin1Char(' ')),
                     exact->synopsis.isEmpty() ? QString() : QLatin1Char(' ') + exact->synopsis, exact->description);
        QList<QCommandLineOption> options = exact->options;
        options.append(kHelp);
        for (const QCommandLineOption &option : options) {
            QStringList names;
            for (const QString &name : option.names())
                names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
            const QString left = names.join(QStringLiteral(", "))
                + (option.valueName().isEmpty() ? QString() : QLatin1Char(' ') + option.valueName());
            text += QStringLiteral("  %1  %2\n").arg(left.leftJustified(24), option.description());
        }
        return text;
    }
    text += QStringLiteral("Użycie: %1 %2%3POLECENIE …\n\n")
                .arg(tool, path.join(QLatin1Char(' ')), path.isEmpty() ? QString() : QStringLiteral(" "));
    if (path.isEmpty()) {
        text += QStringLiteral("Kursanci, egzaminy organizowane i wyniki szkoły, w bazie danych programu z "
                               "katalogu KATALOG (domyślnie katalogu, w którym stoi vialto-admin), tak jak łączy "
                               "się z nią program.\n\n");
    }
    text += QStringLiteral("Polecenia:\n");
    for (const Command *command : below) {
        text += QStringLiteral("  %1%2\n      %3\n")
                    .arg(command->path.join(QLatin1Char(' ')),
                         command->synopsis.isEmpty() ? QString() : QLatin1Char(' ') + command->synopsis,
                         command->description);
    }
    text += QStringLiteral("\nPomoc do polecenia: %1 POLECENIE --help\n").arg(QStringLiteral("vialto-admin"));
    return text;
}

int AdminCommand::Usage(const QString &problem, const QStringList &path)
{
    m_err << "vialto-admin: " << problem << "\n\n" << HelpText(path);
    m_err.flush();
    return 2;
}

int AdminCommand::Run(const QStringList &arguments)
{
    const bool askedForHelp = !arguments.isEmpty()
        && (arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h"));
    if (askedForHelp) {
        m_out << HelpText({});
        return 0;
    }
    // The longest command path that the arguments start with.
    const Command *command = nullptr;
    for (const Command &candidate : Commands()) {
        if (arguments.mid(0, candidate.path.size()) == candidate.path
            && (!command || candidate.path.size() > command->path.size()))
            command = &candidate;
    }
    if (!command) {
        // A group without its command ("learners"), its help; anything else, the tool's.
        QStringList group;
        for (const Command &candidate : Commands()) {
            if (!arguments.isEmpty() && candidate.path.size() > 1 && candidate.path.first() == arguments.first())
                group = {arguments.first()};
        }
        if (!group.isEmpty() && arguments.size() >= 2
            && (arguments[1] == QLatin1String("--help") || arguments[1] == QLatin1String("-h"))) {
            m_out << HelpText(group);
            return 0;
        }
        if (arguments.isEmpty())
            return Usage(QStringLiteral("brak polecenia"), {});
        if (!group.isEmpty() && arguments.size() == 1)
            return Usage(QStringLiteral("po „%1” brakuje polecenia").arg(group.first()), group);
        return Usage(QStringLiteral("nieznane polecenie „%1”")
                         .arg(arguments.mid(0, group.isEmpty() ? 1 : 2).join(QLatin1Char(' '))),
                     group);
    }

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(command->options);
    parser.addOption(kHelp);
    if (!parser.parse(QStringList{QStringLiteral("vialto-admin")} + arguments.mid(command->path.size()))) {
        const QStringList unknown = parser.unknownOptionNames();
        return Usage(unknown.isEmpty() ? parser.errorText()
                                       : QStringLiteral("nieznana opcja „%1”").arg(unknown.first()),
                     command->path);
    }
    if (parser.isSet(kHelp)) {
        m_out << HelpText(command->path);
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != command->arguments) {
        return Usage(positional.size() < command->arguments
                         ? QStringLiteral("za mało argumentów")
                         : QStringLiteral("niepotrzebny argument „%1”").arg(positional.value(command->arguments)),
                     command->path);
    }
    try {
        command->run(*this, parser, positional);
    } catch (const UsageProblem &problem) {
        return Usage(problem.message, command->path);
    } catch (const AdminFailure &failure) {
        m_out.flush();
        m_err << "vialto-admin: " << failure.Message() << '\n';
        m_err.flush();
        return 1;
    }
    m_out.flush();
    return 0;
}

SchoolDatabase &AdminCommand::Database()
{
    if (!m_database) {
        m_database = std::make_unique<SchoolDatabase>(SchoolDatabase::SettingsOf(m_programFolder));
        if (!m_database->Upgraded().isEmpty())
            m_err << "vialto-admin: baza danych uaktualniona (" << m_database->Upgraded().join(QStringLiteral(", "))
                  << ")\n";
        if (!m_database->UpgradeError().isEmpty())
            m_err << "vialto-admin: nie można uaktualnić bazy danych (" << m_database->UpgradeError()
                  << "); wyniki bez liczby błędów\n";
        m_err.flush();
    }
    return *m_database;
}

int AdminCommand::UserIdArgument(const QString &text) const
{
    return PositiveNumber(text, QStringLiteral("ID kursanta"));
}

void AdminCommand::LearnersList(bool readiness)
{
    QStringList headings{QStringLiteral("Numer ID"), Caption("imie"),    Caption("nazwisko"),
                         Caption("pesel"),           Caption("rejestr"), QStringLiteral("Data założenia")};
    if (readiness)
        headings << QStringLiteral("Gotowość") << QStringLiteral("Odpowiedzi");
    TextTable table(headings);
    std::unique_ptr<LearnerFiguresSource> figures;
    if (readiness)
        figures = std::make_unique<LearnerFiguresSource>(Database(), m_programFolder, m_clock.Now().date());
    for (const Learner &learner : Learners(Database()).List()) {
        QStringList row{QString::number(learner.id),    learner.imie, learner.nazwisko, learner.pesel, learner.rejestr,
                        DateText(learner.dataZalozenia)};
        if (figures) {
            const LearnerFigures of = figures->Of(learner.id);
            row << of.ReadinessText() << QString::number(of.readiness.basis);
        }
        table.AddRow(row);
    }
    m_out << table.Text();
}

void AdminCommand::LearnersExport(const QString &file)
{
    SchoolDatabase &db = Database();
    LearnerFiguresSource source(db, m_programFolder, m_clock.Now().date());
    QVector<ClassProgress::Row> rows;
    for (const Learner &learner : Learners(db).List())
        rows.append({learner, source.Of(learner.id)});
    ResultFiles::WriteFile(file, ClassProgress::Csv(rows));
    m_out << QStringLiteral("Zapisano postępy %1 kursantów do pliku %2.\n").arg(rows.size()).arg(file);
}

QVector<QPair<QString, QByteArray>> AdminCommand::SheetTemplates() const
{
    QVector<QPair<QString, QByteArray>> templates;
    const QDir sheets(DataFolder(m_programFolder).Root() + QStringLiteral("Wydruki"));
    for (const QString &name : sheets.entryList({QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files)) {
        if (const std::optional<QByteArray> text = DataFiles::Read(sheets.filePath(name)))
            templates.append({QDir(m_programFolder).relativeFilePath(sheets.filePath(name)), *text});
    }
    return templates;
}

void AdminCommand::LearnersAdd(const LearnerInput &input)
{
    const QDate today = m_clock.Now().date();
    const LearnerLimits limits = LearnerLimits::FromTemplates(SheetTemplates());
    input.Checked(today, limits); // refused before the database is even opened
    Learners learners(Database());
    const int id = learners.Add(input, today, limits);
    m_out << QStringLiteral("Dodano kursanta nr %1: %2\n").arg(id).arg(learners.Get(id).Login()) << id << '\n';
}

void AdminCommand::LearnersEdit(int id, const LearnerInput &input, bool pin)
{
    const bool fields = input.imie || input.nazwisko || input.pesel || input.rejestr;
    if (!fields && !pin)
        throw UsageProblem{QStringLiteral("podaj co najmniej jedno z --imie, --nazwisko, --pesel, --rejestr, --pin")};
    const QDate today = m_clock.Now().date();
    const LearnerLimits limits = LearnerLimits::FromTemplates(SheetTemplates());
    input.Checked(today, limits);
    std::optional<QString> pinHash;
    if (pin) {
        const QString given = SecretLine::Read(QStringLiteral("PIN kursanta nr %1 (pusty: bez PIN-u): ").arg(id));
        if (const std::optional<QString> problem = given.isEmpty() ? std::nullopt : LearnerPin::Problem(given))
            throw AdminFailure(QStringLiteral("PIN (--pin): %1; nic nie zapisano").arg(*problem));
        pinHash = given.isEmpty() ? QString() : LearnerPin::Hash(given);
        if (!given.isEmpty() && pinHash->isEmpty())
            throw AdminFailure(QStringLiteral("PIN (--pin): nie można utworzyć skrótu PIN-u; nic nie zapisano"));
    }
    Learners learners(Database());
    if (fields)
        learners.Edit(id, input, today, limits);
    if (pinHash)
        learners.SetPin(id, *pinHash);
    m_out << QStringLiteral("Zmieniono dane kursanta nr %1: %2%3\n")
                 .arg(id)
                 .arg(learners.Get(id).Login(),
                      !pinHash                 ? QString()
                          : pinHash->isEmpty() ? QStringLiteral(" (bez PIN-u)")
                                               : QStringLiteral(" (ustawiono PIN)"));
}

void AdminCommand::LearnersShow(int id)
{
    Learners learners(Database());
    const Learner learner = learners.Get(id);
    const QStringList lines{
        QStringLiteral("Numer ID: %1").arg(learner.id),
        QStringLiteral("%1: %2").arg(Caption("imie"), learner.imie),
        QStringLiteral("%1: %2").arg(Caption("nazwisko"), learner.nazwisko),
        QStringLiteral("%1: %2").arg(Caption("pesel"), learner.pesel),
        QStringLiteral("%1: %2").arg(Caption("rejestr"), learner.rejestr),
        QStringLiteral("Data założenia: %1").arg(DateText(learner.dataZalozenia)),
        QStringLiteral("Widoczny: %1").arg(learner.widoczny),
        QStringLiteral("Zapisane wyniki: %1").arg(learners.ResultCount(id)),
    };
    m_out << lines.join(QLatin1Char('\n')) << '\n';
}

void AdminCommand::LearnersForget(int id)
{
    // Every template of the data folder shows where a sheet made from it holds personal data.
    QVector<QByteArray> templates;
    for (const auto &sheetTemplate : SheetTemplates())
        templates.append(sheetTemplate.second);
    const Learners::Forgotten forgotten = Learners(Database()).Forget(id, templates);
    m_out << QStringLiteral("Usunięto dane osobowe kursanta nr %1. Arkusze wyników: %2 bez danych osobowych, %3 "
                            "zastąpione notatką (nie pasowały do żadnego wzoru z Dane/Wydruki). Wyniki i liczby "
                            "uczestników zostają.\n")
                 .arg(id)
                 .arg(forgotten.sheetsCleaned)
                 .arg(forgotten.sheetsReplaced);
}

void AdminCommand::ExamOpen(const QString &name, const QString &date, const QString &time)
{
    const QDateTime now = m_clock.Now();
    const QDate day = date.isEmpty() ? now.date() : QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        throw UsageProblem{QStringLiteral("--date: data RRRR-MM-DD, a nie „%1”").arg(date)};
    const QTime hour = time.isEmpty() ? QTime(now.time().hour(), now.time().minute())
                                      : QTime::fromString(time, QStringLiteral("H:mm"));
    if (!hour.isValid())
        throw UsageProblem{QStringLiteral("--time: godzina GG:MM, a nie „%1”").arg(time)};
    OrganisedExams exams(Database());
    const int previous = exams.Current();
    const int id = exams.Open(name, day, hour);
    if (previous >= 1 && previous != id)
        m_out << QStringLiteral("Egzamin nr %1 przestał być bieżący.\n").arg(previous);
    m_out << QStringLiteral("Otwarto egzamin nr %1 „%2” (%3 %4); stanowiska zapisują wyniki w bazie danych.\n")
                 .arg(id)
                 .arg(name.trimmed(), DateText(day), TimeText(hour))
          << id << '\n';
}

void AdminCommand::ExamClose()
{
    OrganisedExams exams(Database());
    const int previous = exams.Current();
    exams.Close();
    m_out << (previous >= 1 ? QStringLiteral("Zamknięto egzamin nr %1").arg(previous)
                            : QStringLiteral("Żaden egzamin nie był otwarty"))
          << QStringLiteral("; stanowiska eksportują wyniki do plików.\n");
}

void AdminCommand::ExamList()
{
    OrganisedExams exams(Database());
    const int current = exams.Current();
    TextTable table({ExamCaption("id"), ExamCaption("data"), ExamCaption("godzina"), ExamCaption("nazwa"),
                     ExamCaption("uczestnikow"), QStringLiteral("Bieżący")});
    for (const OrganisedExam &exam : exams.List()) {
        table.AddRow({QString::number(exam.id), DateText(exam.data), TimeText(exam.godzina), exam.nazwa,
                      QString::number(exam.uczestnikow), exam.id == current ? QStringLiteral("tak") : QString()});
    }
    m_out << table.Text();
}

void AdminCommand::Print(bool on)
{
    OrganisedExams(Database()).SetPrinting(on);
    m_out << (on ? QStringLiteral("Drukowanie arkusza po każdym egzaminie włączone.\n")
                 : QStringLiteral("Drukowanie arkuszy wyłączone.\n"));
}

void AdminCommand::ResultsList(const QString &exam)
{
    std::optional<int> only;
    if (!exam.isEmpty())
        only = PositiveNumber(exam, QStringLiteral("--exam"));
    SchoolDatabase &db = Database();
    const QVector<StoredResult> results = Results(db).List(only, false);
    if (only && results.isEmpty() && !OrganisedExams(db).Exists(*only))
        throw AdminFailure(QStringLiteral("nie ma egzaminu nr %1").arg(*only));
    TextTable table({QStringLiteral("Egzamin"), QStringLiteral("Kursant"), Caption("imie"), Caption("nazwisko"),
                     QStringLiteral("Data i godzina"), QStringLiteral("Błędne odpowiedzi"), QStringLiteral("Punkty"),
                     QStringLiteral("Forma"), QStringLiteral("Wynik")});
    for (const StoredResult &result : results) {
        // The classic exam is judged by its wrong answers, today's form by its points: the
        // column of the other form stays empty.
        const QString wrong = result.IsExam32() ? QString()
            : result.bledne                     ? QString::number(*result.bledne)
                                                : QStringLiteral("?");
        const QString points = !result.IsExam32() ? QString()
            : result.punkty                       ? QString::number(*result.punkty)
                                                  : QStringLiteral("?");
        table.AddRow({QString::number(result.egzaminId), QString::number(result.userId), result.imie, result.nazwisko,
                      result.dataGodz.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), wrong, points, result.forma,
                      result.Verdict()});
    }
    m_out << table.Text();
}

void AdminCommand::ResultsExport(const QString &exam, const QString &format, const QString &file,
                                 const std::optional<QString> &separator)
{
    if (exam.isEmpty())
        throw UsageProblem{QStringLiteral("results export potrzebuje --exam ID")};
    const int id = PositiveNumber(exam, QStringLiteral("--exam"));
    const QStringList formats{QStringLiteral("csv"), QStringLiteral("xlsx"), QStringLiteral("html"),
                              QStringLiteral("pdf")};
    if (!formats.contains(format))
        throw UsageProblem{QStringLiteral("--format: csv, xlsx, html albo pdf, a nie „%1”").arg(format)};
    const bool table = format == QLatin1String("csv") || format == QLatin1String("xlsx");
    if (separator && format != QLatin1String("csv"))
        throw UsageProblem{QStringLiteral("--separator jest tylko dla --format csv")};
    if (separator && *separator != QLatin1String(",") && *separator != QLatin1String(";"))
        throw UsageProblem{QStringLiteral("--separator: , albo ;, a nie „%1”").arg(*separator)};
    SchoolDatabase &db = Database();
    const QVector<StoredResult> results = Results(db).List(id, !table);
    if (results.isEmpty()) {
        throw AdminFailure(OrganisedExams(db).Exists(id)
                               ? QStringLiteral("egzamin nr %1 nie ma zapisanych wyników; nic nie zapisano").arg(id)
                               : QStringLiteral("nie ma egzaminu nr %1; nic nie zapisano").arg(id));
    }
    if (format == QLatin1String("csv"))
        ResultFiles::WriteFile(file, ResultFiles::Csv(results, separator ? separator->front() : QLatin1Char(',')));
    else if (format == QLatin1String("xlsx"))
        ResultFiles::WriteFile(file, ResultFiles::Xlsx(results));
    else if (format == QLatin1String("html"))
        ResultFiles::WriteFile(file, ResultFiles::Html(results));
    else
        ResultFiles::WriteFile(file, ResultFiles::Pdf(results));
    m_out << QStringLiteral("Zapisano wyniki egzaminu nr %1 (%2) do pliku %3.\n").arg(id).arg(results.size()).arg(file);
}

void AdminCommand::PrintTest(const QString &printer)
{
    const TestPage::Outcome outcome = TestPage::Print(printer, m_clock.Now());
    if (!outcome.taken)
        throw AdminFailure(QStringLiteral("nie wydrukowano strony próbnej: %1").arg(outcome.problem));
    m_out << QStringLiteral("System drukowania przyjął stronę próbną dla drukarki „%1”.\n").arg(outcome.printer);
}

void AdminCommand::ResultsImport(const QString &file, int exam)
{
    const std::optional<QByteArray> sheetTemplate =
        DataFiles::Read(DataFolder(m_programFolder).ResultSheetTemplate(QStringLiteral("B")), DataFiles::Kind::Page);
    const ImportedSheet sheet = SheetImport::Read(file, sheetTemplate.value_or(QByteArray()));
    const qint64 id = SheetImport::Store(Database(), exam, sheet);
    StoredResult shown;
    shown.bledne = sheet.bledne;
    shown.zdany = sheet.zdany;
    m_out << QStringLiteral("Zapisano arkusz kursanta nr %1 z %2 jako wynik nr %3 egzaminu nr %4: błędne odpowiedzi "
                            "%5, wynik %6.\n")
                 .arg(sheet.userId)
                 .arg(sheet.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                 .arg(id)
                 .arg(exam)
                 .arg(sheet.bledne ? QString::number(*sheet.bledne) : QStringLiteral("?"), shown.Verdict());
}

void AdminCommand::Progress(int id)
{
    SchoolDatabase &db = Database();
    const Learner learner = Learners(db).Get(id);
    TextTable table({QStringLiteral("Dział"), QStringLiteral("Nazwa"), QStringLiteral("Postęp")});
    for (const SectionRow &row : LearnerProgress::Of(db, id, m_programFolder))
        table.AddRow({QString::number(row.number), row.caption, row.progress});
    m_out << QStringLiteral("Kursant nr %1: %2\n").arg(id).arg(learner.Login()) << table.Text();

    const LearnerFigures figures = LearnerFiguresSource(db, m_programFolder, m_clock.Now().date()).Of(id);
    TextTable topics({QStringLiteral("Temat"), QStringLiteral("Pytań"), QStringLiteral("Opanowane"),
                      QStringLiteral("Nigdy nie widziane"), QStringLiteral("Opanowanie")});
    for (const TopicMastery &topic : figures.topics) {
        topics.AddRow({topic.name, QString::number(topic.questions), QString::number(topic.lastRight),
                       QString::number(topic.NeverSeen()),
                       QStringLiteral("%1%").arg(std::lround(topic.Share() * 100))});
    }
    m_out << QStringLiteral("\nOpanowanie tematów (ostatnia odpowiedź prawidłowa):\n") << topics.Text()
          << QStringLiteral("\nOdpowiedzi: %1\n").arg(figures.answers)
          << QStringLiteral("Moje błędy: %1\n").arg(figures.mistakes.size())
          << QStringLiteral("Powtórki na dziś: %1\n").arg(figures.dueToday) << figures.ReadinessLine() << '\n';
}

void AdminCommand::Mistakes(int id)
{
    SchoolDatabase &db = Database();
    Learners(db).Get(id); // an unknown learner is refused
    const StoreAnswer<std::vector<AnswerRecord>> answers = AnswerLog::Read(db.Connection(), id);
    if (!answers.Ok())
        throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(answers.error));
    for (const QuestionRef &ref : ::Mistakes::Of(AnswerHistory(answers.value)))
        m_out << ref.Text() << '\n';
}

void AdminCommand::Station(int id)
{
    // User 1 is every station's learner by default and may be set back even when the
    // database has no row for it (the program then stays as quiet as ever).
    Learners learners(Database());
    const std::optional<Learner> learner = id == 1 ? learners.Find(id) : learners.Get(id);
    const QString file = InstallationSettings::FileFor(m_programFolder);
    StationSetting::WriteStationUser(file, id);
    m_out << QStringLiteral("Stanowisko używa kursanta nr %1: %2 (zapisano w %3).\n")
                 .arg(id)
                 .arg(learner ? learner->Login() : QString(), QDir::toNativeSeparators(file));
}
