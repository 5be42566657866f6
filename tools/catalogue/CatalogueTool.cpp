#include "CatalogueTool.h"

#include "CatalogueDiff.h"
#include "CatalogueError.h"
#include "CatalogueImport.h"
#include "CatalogueReader.h"
#include "DataFolder.h"
#include "Exam32Bank.h"
#include "Exam32BankText.h"
#include "XlsxWorkbook.h"

#include <QCommandLineParser>
#include <QDir>

namespace {

const QString ProgramFolderHelp =
    QStringLiteral("  --program-folder DIR   folder programu (domyślnie folder, w którym stoi narzędzie)\n");

QString Usage()
{
    return QStringLiteral("użycie:\n"
                          "  vialto-catalogue [--program-folder DIR] import KATALOG.xlsx [--media FOLDER] "
                          "[--category B]\n"
                          "  vialto-catalogue diff STARY.xlsx NOWY.xlsx [--category B]\n"
                          "  vialto-catalogue show NUMER [--program-folder DIR]\n"
                          "  vialto-catalogue POLECENIE --help\n");
}

QString ImportUsage()
{
    return QStringLiteral(
               "użycie: vialto-catalogue [--program-folder DIR] import KATALOG.xlsx [--media FOLDER] [--category B]\n"
               "Przenosi katalog pytań egzaminacyjnych (skoroszyt XLSX i folder zdjęć i filmów) do banku pytań\n"
               "dzisiejszego egzaminu w folderze programu (Dane/Katalog). Poprzedni bank zostaje jako\n"
               "Dane/Katalog.poprzedni. Nieudany lub przerwany import nie zmienia zainstalowanego banku.\n"
               "  --media FOLDER         folder zdjęć i filmów katalogu (domyślnie folder skoroszytu)\n"
               "  --category KAT         kategoria prawa jazdy, której pytania przyjąć (domyślnie B)\n")
        + ProgramFolderHelp
        + QStringLiteral("Limity: część XML skoroszytu do %1 MiB po rozpakowaniu, komórka do %2 znaków.\n")
              .arg(XlsxWorkbook::MaxPartSize >> 20)
              .arg(XlsxWorkbook::MaxCellLength);
}

QString DiffUsage()
{
    return QStringLiteral("użycie: vialto-catalogue diff STARY.xlsx NOWY.xlsx [--category KAT]\n"
                          "Porównuje dwie wersje katalogu pytanie po pytaniu (po numerze): pytania dodane,\n"
                          "usunięte i zmienione (treść, odpowiedzi, poprawna odpowiedź, media, punkty, kategorie).\n"
                          "  --category KAT         tylko pytania tej kategorii (domyślnie wszystkie)\n");
}

QString ShowUsage()
{
    return QStringLiteral("użycie: vialto-catalogue show NUMER [--program-folder DIR]\n"
                          "Pokazuje jedno pytanie zainstalowanego katalogu (Dane/Katalog) tak, jak czyta je program:\n"
                          "wiersze klucz=wartość w UTF-8.\n")
        + ProgramFolderHelp;
}

QString WithSeparator(const QString &folder)
{
    const QString absolute = QDir(folder).absolutePath();
    return absolute.endsWith(QLatin1Char('/')) ? absolute : absolute + QLatin1Char('/');
}

} // namespace

CatalogueTool::CatalogueTool(FILE *out, FILE *err, const QString &programFolder)
    : m_out(out)
    , m_err(err)
    , m_programFolder(programFolder)
{}

void CatalogueTool::Print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

int CatalogueTool::Run(const QStringList &arguments)
{
    const QString command = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    try {
        if (command == QLatin1String("import"))
            return Import(rest);
        if (command == QLatin1String("diff"))
            return Diff(rest);
        if (command == QLatin1String("show"))
            return Show(rest);
        if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
            Print(m_out, Usage());
            return 0;
        }
    } catch (const CatalogueError &error) {
        Print(m_err, error.Message() + QLatin1Char('\n'));
        return 1;
    }
    Print(m_err, command.isEmpty() ? Usage() : QStringLiteral("nieznane polecenie: %1\n").arg(command) + Usage());
    return 2;
}

bool CatalogueTool::Parse(QCommandLineParser &parser, const QStringList &arguments, const QString &usage, int expected,
                          int *status)
{
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption folder(QStringLiteral("program-folder"), {}, QStringLiteral("DIR"));
    parser.addOption(help);
    parser.addOption(folder);
    if (!parser.parse(QStringList{QStringLiteral("vialto-catalogue")} + arguments)) {
        Print(m_err, parser.errorText() + QLatin1Char('\n') + usage);
        *status = 2;
        return false;
    }
    if (parser.isSet(help)) {
        Print(m_out, usage);
        *status = 0;
        return false;
    }
    if (parser.positionalArguments().size() != expected) {
        Print(m_err, usage);
        *status = 2;
        return false;
    }
    if (parser.isSet(folder))
        m_programFolder = WithSeparator(parser.value(folder));
    return true;
}

int CatalogueTool::Import(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption media(QStringLiteral("media"), {}, QStringLiteral("FOLDER"));
    const QCommandLineOption category(QStringLiteral("category"), {}, QStringLiteral("KAT"), QStringLiteral("B"));
    parser.addOption(media);
    parser.addOption(category);
    int status = 0;
    if (!Parse(parser, arguments, ImportUsage(), 1, &status))
        return status;

    CatalogueImport::Options options;
    options.programFolder = m_programFolder;
    options.workbook = parser.positionalArguments().at(0);
    options.mediaFolder = parser.value(media);
    options.category = parser.value(category);
    const CatalogueImport::Result result = CatalogueImport::Run(options);
    Print(m_out, result.report.Text());
    Print(m_out,
          QStringLiteral("Zainstalowano: %1 (media: %2 dowiązane, %3 skopiowane)\n")
              .arg(result.bankFolder)
              .arg(result.linked)
              .arg(result.copied));
    if (!result.backupFolder.isEmpty())
        Print(m_out, QStringLiteral("Poprzedni bank: %1\n").arg(result.backupFolder));
    return 0;
}

int CatalogueTool::Diff(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption category(QStringLiteral("category"), {}, QStringLiteral("KAT"));
    parser.addOption(category);
    int status = 0;
    if (!Parse(parser, arguments, DiffUsage(), 2, &status))
        return status;
    const CatalogueContent older = CatalogueReader::Read(parser.positionalArguments().at(0), parser.value(category));
    const CatalogueContent newer = CatalogueReader::Read(parser.positionalArguments().at(1), parser.value(category));
    for (const CatalogueContent *content : {&older, &newer})
        if (!content->problems.empty())
            Print(m_err,
                  QStringLiteral("%1: %2 wierszy pominiętych (zob. raport importu)\n")
                      .arg(content->path)
                      .arg(content->problems.size()));
    Print(m_out, CatalogueDiff::Text(CatalogueDiff::Compare(older.questions, newer.questions)));
    return 0;
}

int CatalogueTool::Show(const QStringList &arguments)
{
    QCommandLineParser parser;
    int status = 0;
    if (!Parse(parser, arguments, ShowUsage(), 1, &status))
        return status;
    bool ok = false;
    const int number = parser.positionalArguments().at(0).toInt(&ok);
    if (!ok || number <= 0) {
        Print(m_err,
              QStringLiteral("numer pytania „%1” nie jest liczbą dodatnią\n").arg(parser.positionalArguments().at(0)));
        return 2;
    }
    const QString folder = DataFolder(m_programFolder).CatalogueFolder();
    const Exam32Bank bank = Exam32Bank::ReadFolder(folder);
    if (!bank.IsReadable())
        throw CatalogueError(QStringLiteral("Brak zaimportowanego katalogu w %1: %2")
                                 .arg(folder, bank.Problems().join(QStringLiteral("; "))));
    const Exam32Question *question = bank.Find(number);
    if (!question) {
        // A question the reader left out is named in its problems.
        const QString mark = QStringLiteral("pytanie %1:").arg(number);
        QString why;
        for (const QString &problem : bank.Problems())
            if (problem.contains(mark))
                why += problem + QLatin1Char('\n');
        throw CatalogueError(QStringLiteral("Nie ma pytania %1 w %2pytania.txt").arg(number).arg(folder)
                             + (why.isEmpty() ? QString() : QStringLiteral("\n") + why.trimmed()));
    }
    QString text;
    const auto line = [&text](const QString &key, const QString &value) {
        if (!value.isEmpty())
            text += key + QLatin1Char('=') + Exam32BankText::Escaped(value) + QLatin1Char('\n');
    };
    line(QStringLiteral("number"), QString::number(question->number));
    line(QStringLiteral("kind"), question->IsBasic() ? QStringLiteral("basic") : QStringLiteral("specialist"));
    line(QStringLiteral("text"), question->text);
    line(QStringLiteral("a"), question->a);
    line(QStringLiteral("b"), question->b);
    line(QStringLiteral("c"), question->c);
    line(QStringLiteral("answer"), QString(question->answer));
    if (question->points > 0)
        line(QStringLiteral("points"), QString::number(question->points));
    line(QStringLiteral("media"), question->media);
    line(QStringLiteral("categories"), question->categories.join(QLatin1Char(',')));
    line(QStringLiteral("topic"), question->topic);
    line(QStringLiteral("basis"), question->basis);
    for (auto it = question->translations.constBegin(); it != question->translations.constEnd(); ++it)
        line(it.key(), it.value());
    Print(m_out, text);
    return 0;
}
