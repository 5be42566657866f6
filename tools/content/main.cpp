// vialto-content: a tool for the people who maintain a school's content.
//   vialto-content question NUMBER [--bank FILE]
//   vialto-content draw [--program-folder DIR] [--category N]
//   vialto-content check [--program-folder DIR] [--pictures DIR] [--minimum-questions N]
//                        [--minimum-per-topic N] [--require-hints]
//                        [--exam32-minimum-basic N] [--exam32-minimum-specialist N]
//                        [--exam32-minimum-per-weight B,S]
//   vialto-content review [--program-folder DIR] [--pictures DIR] [--topic T] OUT.html
//   vialto-content review --exam32 [--program-folder DIR] OUT.html
// check also checks the installed bank of today's exam form (Exam32Check); review --exam32
// shows that bank instead of the classic one, its films as their first and last frames.
// --program-folder DIR may stand anywhere (by default the folder the tool stands in).
//   vialto-content exam32 list [--program-folder DIR]
//   vialto-content exam32 draw [--program-folder DIR] [--seed N]
// exam32 prints the installed bank of today's exam form, or one draw of it, one question a
// line: NUMBER<TAB>KIND<TAB>POINTS<TAB>ANSWER<TAB>MEDIA (docs/exam32.md); scripts read these
// columns, so they stay as they are.
// --pictures names the picture sources (data/pictures: map.tsv and the drawings); the check
// then fails a drawing whose text repeats an answer, and the review names each drawing.
#include "Category.h"
#include "Clock.h"
#include "ContentCheck.h"
#include "DataFiles.h"
#include "DataFolder.h"
#include "Exam32Bank.h"
#include "Exam32Check.h"
#include "Exam32Draw.h"
#include "Exam32Media.h"
#include "Exam32Review.h"
#include "ExamRules.h"
#include "ExamSets.h"
#include "InstallationSettings.h"
#include "PictureSources.h"
#include "QuestionBank.h"
#include "RcData.h"
#include "ReviewSheet.h"
#include "TEncryptedArchive.h"
#include "ToolOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

void printLine(const QString &key, const QString &value)
{
    std::fputs((key + QLatin1Char('=') + value + QLatin1Char('\n')).toUtf8().constData(), stdout);
}

int fail(const QString &message)
{
    std::fputs((QStringLiteral("vialto-content: ") + message + QLatin1Char('\n')).toUtf8().constData(), stderr);
    return 1;
}

int usage()
{
    std::fputs("usage: vialto-content question NUMBER [--bank FILE]\n"
               "       vialto-content draw [--program-folder DIR] [--category N]\n"
               "       vialto-content check [--program-folder DIR] [--pictures DIR] [--minimum-questions N]\n"
               "                            [--minimum-per-topic N] [--require-hints]\n"
               "                            [--exam32-minimum-basic N] [--exam32-minimum-specialist N]\n"
               "                            [--exam32-minimum-per-weight B,S]\n"
               "       vialto-content review [--program-folder DIR] [--pictures DIR] [--topic T] OUT.html\n"
               "       vialto-content review --exam32 [--program-folder DIR] OUT.html\n"
               "       vialto-content exam32 list [--program-folder DIR]\n"
               "       vialto-content exam32 draw [--program-folder DIR] [--seed N]\n",
               stderr);
    return 2;
}

// A parser for one command with its options; false when the arguments do not fit.
bool parse(QCommandLineParser &parser, const QStringList &args, qsizetype positional)
{
    return parser.parse(args) && parser.positionalArguments().size() == positional;
}

// The program folder of the command line (ToolOptions), or nothing, with the message given,
// when it is not a folder.
std::optional<QString> existingFolder(const QString &folder)
{
    if (!QFileInfo(folder).isDir()) {
        fail(QStringLiteral("no program folder %1").arg(folder));
        return std::nullopt;
    }
    return folder;
}

int question(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption bankOption(QStringLiteral("bank"), QStringLiteral("A Windows-1250 bank file."),
                                        QStringLiteral("FILE"));
    parser.addOption(bankOption);
    if (!parse(parser, args, 2))
        return usage();
    std::optional<TQuestionBank> bank;
    if (parser.isSet(bankOption)) {
        const QString bankFile = parser.value(bankOption);
        std::optional<QByteArray> text = DataFiles::Read(bankFile, DataFiles::Kind::Bank);
        if (!text)
            return fail(QStringLiteral("cannot read the bank file %1").arg(bankFile));
        bank = TQuestionBank::FromText(std::move(*text));
    } else {
        bank.emplace(Language::Polish);
    }
    const TQuestion q = bank->GetQuestion(parser.positionalArguments().at(1));
    printLine(QStringLiteral("Number"), q.Number);
    printLine(QStringLiteral("Q"), q.Q);
    printLine(QStringLiteral("A1"), q.A1);
    printLine(QStringLiteral("A2"), q.A2);
    printLine(QStringLiteral("A3"), q.A3);
    printLine(QStringLiteral("V1"), QString::number(int(q.V1)));
    printLine(QStringLiteral("V2"), QString::number(int(q.V2)));
    printLine(QStringLiteral("V3"), QString::number(int(q.V3)));
    printLine(QStringLiteral("Img"), q.Img);
    return 0;
}

int draw(const QStringList &args, const QString &programFolder)
{
    QCommandLineParser parser;
    const QCommandLineOption categoryOption(QStringLiteral("category"), QStringLiteral("The category index."),
                                            QStringLiteral("N"), QString::number(Category::B().Index()));
    parser.addOption(categoryOption);
    if (!parse(parser, args, 1))
        return usage();
    // A category typed on the command line is checked, not taken as B as a stored one is.
    bool ok = false;
    const int index = parser.value(categoryOption).toInt(&ok);
    if (!ok || index < 0 || index >= Category::Count)
        return fail(QStringLiteral("the category must be a number from 0 to %1").arg(Category::Count - 1));
    const std::optional<QString> folder = existingFolder(programFolder);
    if (!folder)
        return 1;
    const DataFolder data(*folder);
    if (!QFileInfo(data.ExamFolder()).isDir())
        return fail(QStringLiteral("no exam folder %1").arg(QDir::toNativeSeparators(data.ExamFolder())));

    const ExamSets sets(*folder, Category::FromIndex(index).Code());
    // What the exam runs with: the settings read, fitted to the screen as the exam fits them.
    const TExamSettings settings = ExamRules::Fit(sets.Settings());
    const TDrawnSet set = sets.Draw(RandomSource::System());
    printLine(QStringLiteral("seconds"), QString::number(settings.TimeLimitSeconds));
    printLine(QStringLiteral("questions"), QString::number(settings.QuestionCount));
    printLine(QStringLiteral("set"), QString::number(set.SetNumber));
    printLine(QStringLiteral("file"), QDir::toNativeSeparators(data.ExamSetFile(set.FileName)));
    return 0;
}

std::optional<QStringList> archiveMembers(const QString &path, QString *error)
{
    if (!QFileInfo::exists(path)) {
        *error = QStringLiteral("missing");
        return std::nullopt;
    }
    try {
        TEncryptedArchive archive;
        archive.Open(path);
        QStringList names;
        for (const TArchiveEntry &entry : archive.Files())
            names.append(entry.Name);
        return names;
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

const QCommandLineOption &picturesOption()
{
    static const QCommandLineOption option(QStringLiteral("pictures"),
                                           QStringLiteral("The picture sources: map.tsv and the drawings."),
                                           QStringLiteral("DIR"));
    return option;
}

// Reads the picture sources named on the command line into sources; false, with the message
// given, when the folder has no picture list. Without the option sources stays empty.
bool pictureSources(const QCommandLineParser &parser, std::optional<PictureSources> *sources)
{
    if (!parser.isSet(picturesOption()))
        return true;
    const QString folder = QDir(parser.value(picturesOption())).absolutePath() + QLatin1Char('/');
    sources->emplace(folder);
    if (!(*sources)->IsRead()) {
        fail(QStringLiteral("no picture list %1map.tsv").arg(folder));
        return false;
    }
    return true;
}

// A whole number of at least zero from an option, or nothing with the message given.
std::optional<int> count(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    if (!ok || value < 0) {
        fail(QStringLiteral("--%1 takes a whole number of at least 0").arg(option.names().first()));
        return std::nullopt;
    }
    return value;
}

int check(const QStringList &args, const QString &programFolder)
{
    QCommandLineParser parser;
    const QCommandLineOption minimumQuestions(QStringLiteral("minimum-questions"),
                                              QStringLiteral("Fewer questions in the bank are a failure."),
                                              QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption minimumPerTopic(QStringLiteral("minimum-per-topic"),
                                             QStringLiteral("Fewer questions in a topic are a failure."),
                                             QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption requireHints(QStringLiteral("require-hints"),
                                          QStringLiteral("A question without a rule hint is a failure."));
    const QCommandLineOption exam32Basic(
        QStringLiteral("exam32-minimum-basic"), QStringLiteral("Fewer basic questions of today's form are a failure."),
        QStringLiteral("N"), QString::number(Exam32Check::Requirements().minimumBasic));
    const QCommandLineOption exam32Specialist(
        QStringLiteral("exam32-minimum-specialist"), QStringLiteral("Fewer specialist questions are a failure."),
        QStringLiteral("N"), QString::number(Exam32Check::Requirements().minimumSpecialist));
    const QCommandLineOption exam32PerWeight(QStringLiteral("exam32-minimum-per-weight"),
                                             QStringLiteral("Fewer basic,specialist questions of a weight fail."),
                                             QStringLiteral("B,S"), QStringLiteral("0,0"));
    parser.addOptions({picturesOption(), minimumQuestions, minimumPerTopic, requireHints, exam32Basic, exam32Specialist,
                       exam32PerWeight});
    if (!parse(parser, args, 1))
        return usage();
    const std::optional<QString> folder = existingFolder(programFolder);
    if (!folder)
        return 1;
    std::optional<PictureSources> sources;
    if (!pictureSources(parser, &sources))
        return 1;
    const std::optional<int> questions = count(parser, minimumQuestions);
    const std::optional<int> perTopic = count(parser, minimumPerTopic);
    if (!questions || !perTopic)
        return 1;

    Exam32Check::Requirements exam32;
    const std::optional<int> basic = count(parser, exam32Basic);
    const std::optional<int> specialist = count(parser, exam32Specialist);
    const QStringList perWeight = parser.value(exam32PerWeight).split(QLatin1Char(','));
    bool basicOk = false, specialistOk = false;
    if (perWeight.size() == 2) {
        exam32.minimumBasicPerWeight = perWeight.at(0).toInt(&basicOk);
        exam32.minimumSpecialistPerWeight = perWeight.at(1).toInt(&specialistOk);
    }
    if (!basicOk || !specialistOk || exam32.minimumBasicPerWeight < 0 || exam32.minimumSpecialistPerWeight < 0)
        return fail(QStringLiteral("--exam32-minimum-per-weight takes two whole numbers, B,S"));
    if (!basic || !specialist)
        return 1;
    exam32.minimumBasic = *basic;
    exam32.minimumSpecialist = *specialist;

    ContentCheck contentCheck(*folder, RcData::Load, archiveMembers);
    contentCheck.SetRequirements({*questions, *perTopic, parser.isSet(requireHints)});
    if (sources)
        contentCheck.SetPictureSources(&*sources);
    QTextStream out(stdout);
    const bool classicPassed = contentCheck.Run(out);

    // The bank of today's form the program would use; a folder without one is checked only
    // when its counts were asked for.
    const InstallationSettings settings = InstallationSettings::Read(InstallationSettings::FileFor(*folder));
    const Exam32Bank bank = Exam32Bank::ReadInstalled(DataFolder(*folder), settings.exam32Bank);
    const bool asked = parser.isSet(exam32Basic) || parser.isSet(exam32Specialist) || parser.isSet(exam32PerWeight);
    if (!bank.IsReadable() && !asked) {
        out << "bank of today's exam form: none installed\n";
        return classicPassed ? 0 : 1;
    }
    Exam32Check exam32Check(bank, Exam32Media::Probe);
    exam32Check.SetRequirements(exam32);
    const bool exam32Passed = exam32Check.Run(out);
    return classicPassed && exam32Passed ? 0 : 1;
}

int writePage(const QString &outName, const QString &page, int questions)
{
    QFile out(outName);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(page.toUtf8()) < 0 || !out.flush())
        return fail(QStringLiteral("cannot write %1: %2").arg(outName, out.errorString()));
    std::fputs(QStringLiteral("review sheet: %1 questions in %2\n").arg(questions).arg(outName).toUtf8().constData(),
               stdout);
    return 0;
}

int reviewExam32(const QString &folder, const QString &outName)
{
    const InstallationSettings settings = InstallationSettings::Read(InstallationSettings::FileFor(folder));
    const Exam32Bank bank = Exam32Bank::ReadInstalled(DataFolder(folder), settings.exam32Bank);
    if (!bank.IsReadable())
        return fail(QStringLiteral("no readable bank of the 32-question exam"));
    const Exam32Review sheet(bank, Exam32Media::FilmFrame, Exam32Media::FilmSeconds);
    int questions = 0;
    const QString page = sheet.Build(&questions);
    return writePage(outName, page, questions);
}

int review(const QStringList &args, const QString &programFolder)
{
    QCommandLineParser parser;
    const QCommandLineOption topicOption(QStringLiteral("topic"), QStringLiteral("Only the questions of this topic."),
                                         QStringLiteral("T"));
    const QCommandLineOption exam32Option(QStringLiteral("exam32"), QStringLiteral("The bank of today's exam form."));
    parser.addOptions({picturesOption(), topicOption, exam32Option});
    if (!parse(parser, args, 2))
        return usage();
    const std::optional<QString> folder = existingFolder(programFolder);
    if (!folder)
        return 1;
    if (parser.isSet(exam32Option))
        return reviewExam32(*folder, parser.positionalArguments().at(1));
    std::optional<PictureSources> sources;
    if (!pictureSources(parser, &sources))
        return 1;

    const InstallationSettings settings = InstallationSettings::Read(InstallationSettings::FileFor(*folder));
    TEncryptedArchive archive(settings);
    try {
        archive.Open(*folder + QStringLiteral("img.db"));
    } catch (const std::exception &e) {
        return fail(QStringLiteral("cannot read img.db: %1").arg(QString::fromUtf8(e.what())));
    }
    ReviewSheet sheet(*folder, RcData::Load, [&archive](const QString &picture) -> std::optional<QByteArray> {
        const int index = archive.FindFile(picture + QStringLiteral(".jpg"));
        if (index < 0)
            return std::nullopt;
        QByteArray jpeg;
        try {
            archive.ExtractFile(index, jpeg);
        } catch (const std::exception &) {
            return std::nullopt;
        }
        return jpeg;
    });
    sheet.SetTopic(parser.value(topicOption));
    if (sources)
        sheet.SetPictureSources(&*sources);

    int questions = 0;
    const QString page = sheet.Build(&questions);
    const QString outName = parser.positionalArguments().at(1);
    QFile out(outName);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(page.toUtf8()) < 0 || !out.flush())
        return fail(QStringLiteral("cannot write %1: %2").arg(outName, out.errorString()));
    std::fputs(QStringLiteral("review sheet: %1 questions in %2\n").arg(questions).arg(outName).toUtf8().constData(),
               stdout);
    return 0;
}

void printExam32Line(const Exam32Question &q, int points)
{
    const QString line =
        QStringList{QString::number(q.number), q.IsBasic() ? QStringLiteral("basic") : QStringLiteral("specialist"),
                    points > 0 ? QString::number(points) : QStringLiteral("-"), QString(q.answer),
                    q.media.isEmpty() ? QStringLiteral("-") : q.media}
            .join(QLatin1Char('\t'));
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
}

int exam32(const QStringList &args, const QString &programFolder)
{
    QCommandLineParser parser;
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("The seed of the draw."),
                                        QStringLiteral("N"));
    const bool drawing = args.size() > 2 && args.at(2) == QLatin1String("draw");
    if (drawing)
        parser.addOption(seedOption);
    if (!parse(parser, args, 2) || (!drawing && parser.positionalArguments().at(1) != QLatin1String("list")))
        return usage();
    const std::optional<QString> folder = existingFolder(programFolder);
    if (!folder)
        return 1;
    std::unique_ptr<RandomSource> seeded;
    if (drawing && parser.isSet(seedOption)) {
        bool ok = false;
        const qulonglong seed = parser.value(seedOption).toULongLong(&ok);
        if (!ok)
            return fail(QStringLiteral("--seed takes a whole number of at least 0"));
        seeded = RandomSource::Seeded(seed);
    }

    const InstallationSettings settings = InstallationSettings::Read(InstallationSettings::FileFor(*folder));
    const Exam32Bank bank = Exam32Bank::ReadInstalled(DataFolder(*folder), settings.exam32Bank);
    for (const QString &problem : bank.Problems())
        std::fputs((QStringLiteral("vialto-content: ") + problem + QLatin1Char('\n')).toUtf8().constData(), stderr);
    if (!bank.IsReadable())
        return fail(QStringLiteral("no readable bank of the 32-question exam"));

    if (!drawing) {
        for (const Exam32Question &q : bank.Questions())
            printExam32Line(q, q.points);
        return 0;
    }
    const Exam32DrawnSet set = Exam32Draw::Draw(bank, QStringLiteral("B"), seeded ? *seeded : RandomSource::System());
    if (!set.IsDrawn())
        return fail(set.refusal);
    for (const Exam32DrawnQuestion &drawn : set.questions)
        printExam32Line(drawn.question, drawn.points);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const QString folder = ToolOptions::TakeProgramFolder(arguments);
    if (const QString problem = ToolOptions::PrepareProgramFolder(folder); !problem.isEmpty())
        return fail(problem);
    // The commands' parsers take the program's name first.
    const QStringList args = QStringList{app.arguments().first()} + arguments;
    if (args.size() < 2)
        return usage();
    const QString command = args.at(1);
    if (command == QLatin1String("question"))
        return question(args);
    if (command == QLatin1String("draw"))
        return draw(args, folder);
    if (command == QLatin1String("check"))
        return check(args, folder);
    if (command == QLatin1String("review"))
        return review(args, folder);
    if (command == QLatin1String("exam32"))
        return exam32(args, folder);
    return usage();
}
