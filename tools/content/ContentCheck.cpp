#include "ContentCheck.h"

#include "Categories.h"
#include "Cp1250.h"
#include "DataFiles.h"
#include "DataFolder.h"
#include "DrawnText.h"
#include "ExamSets.h"
#include "IniDocument.h"
#include "PictureSources.h"
#include "QuestionBank.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>

#include <array>

namespace {

const QString kCode = CategoryCodes()[CategoryB];

bool representable(const QString &text)
{
    return !text.contains(QChar(QChar::ReplacementCharacter));
}

// A count taken from an INI section cannot be more than the section's entries; a larger one
// is reported once and the checks go no further than the entries, so that a count such as
// 2147483647 costs nothing.
int boundedCount(int count, const IniDocument &ini, const QString &section, const QString &what,
                 const std::function<void(const QString &)> &fail)
{
    const int entries = static_cast<int>(ini.UpperKeys(section).size());
    if (count <= entries)
        return count;
    fail(QStringLiteral("%1: %2, but its section [%3] has only %4 entries")
             .arg(what)
             .arg(count)
             .arg(section)
             .arg(entries));
    return entries;
}

// A set file named in Działy.ini must be a file of the learning folder itself, by the rule
// the program reads it with.
bool plainFileName(const QString &name)
{
    return name.isEmpty() || DataFolder::IsPlainFileName(name);
}

} // namespace

ContentCheck::ContentCheck(QString programFolder, ResourceLoader resources, ArchiveLister archive)
    : m_folder(std::move(programFolder))
    , m_resources(std::move(resources))
    , m_archive(std::move(archive))
{}

void ContentCheck::fail(const QString &what)
{
    m_failures.append(what);
}

void ContentCheck::checkDrawnTexts(const QString &number, const TQuestion &question)
{
    QString error;
    const std::optional<QStringList> texts = m_pictureSources->TextsOf(question.Img, &error);
    if (!texts) {
        fail(QStringLiteral("question %1: picture %2: %3").arg(number, question.Img, error));
        return;
    }
    for (const QString &text : *texts) {
        if (const std::optional<QString> revealed = DrawnText::Revealed(text, question))
            fail(QStringLiteral("question %1: drawing %2 writes \"%3\", which repeats %4")
                     .arg(number, m_pictureSources->DrawingOf(question.Img), text, *revealed));
    }
}

QStringList ContentCheck::readSetFile(const QString &path)
{
    const std::optional<QByteArray> bytes = DataFiles::Read(path, DataFiles::Kind::Set);
    if (!bytes) {
        fail(QStringLiteral("%1: cannot be read").arg(path));
        return {};
    }
    if (!representable(Cp1250::Decode(*bytes)))
        fail(QStringLiteral("%1: bytes outside Windows-1250").arg(path));
    return DataFiles::SplitLines(*bytes);
}

bool ContentCheck::Run(QTextStream &out)
{
    m_failures.clear();
    const std::optional<QByteArray> bankText = m_resources(Languages::BankResource(Language::Polish));
    if (!bankText)
        fail(QStringLiteral("the program carries no question bank (PYTANIA)"));
    const TQuestionBank bank = TQuestionBank::FromText(bankText.value_or(QByteArray()));
    const QStringList numbers = bank.Numbers();
    const QSet<QString> known(numbers.begin(), numbers.end());
    if (known.size() != numbers.size())
        fail(QStringLiteral("the bank repeats question numbers"));

    // Questions.
    QMap<QString, int> perTopic;
    QMap<int, int> perCorrect;
    std::array<int, 3> onlyRightLetter{}; // questions with one right answer, by its letter
    QSet<QString> ownPictures;
    for (const QString &number : numbers) {
        const TQuestion q = bank.GetQuestion(number);
        const QString topic = bank.Text(number, QStringLiteral("C1"));
        ++perTopic[topic.isEmpty() ? QStringLiteral("(no topic)") : topic];
        const int correct = int(q.V1) + int(q.V2) + int(q.V3);
        ++perCorrect[correct];
        if (correct == 1)
            ++onlyRightLetter[q.V1 ? 0 : q.V2 ? 1 : 2];
        if (correct == 0)
            fail(QStringLiteral("question %1: no answer is marked correct").arg(number));
        if (q.Q.isEmpty() || q.A1.isEmpty() || q.A2.isEmpty() || q.A3.isEmpty())
            fail(QStringLiteral("question %1: an empty question or answer text").arg(number));
        for (const QString &text : {q.Q, q.A1, q.A2, q.A3, q.Img, topic}) {
            if (!representable(text))
                fail(QStringLiteral("question %1: a character outside Windows-1250").arg(number));
        }
        if (q.Img != QLatin1String("A0000")) {
            if (!QRegularExpression(QStringLiteral("^A[0-9]{4}$")).match(q.Img).hasMatch())
                fail(QStringLiteral("question %1: picture name \"%2\" is not A and four digits").arg(number, q.Img));
            ownPictures.insert(q.Img);
            if (m_pictureSources)
                checkDrawnTexts(number, q);
        }
    }
    // A letter that is the one right answer of most such questions gives the answers away.
    const int single = perCorrect.value(1);
    for (int letter = 0; letter < 3; ++letter) {
        if (single >= 12 && onlyRightLetter[letter] * 2 > single)
            fail(QStringLiteral("answer %1 is the only right answer of %2 of the %3 questions with one right answer: "
                                "the letter gives the answer away")
                     .arg(QChar(u'A' + letter))
                     .arg(onlyRightLetter[letter])
                     .arg(single));
    }
    if (numbers.size() < m_requirements.minimumQuestions)
        fail(QStringLiteral("the bank has %1 questions, fewer than %2")
                 .arg(numbers.size())
                 .arg(m_requirements.minimumQuestions));
    for (auto it = perTopic.cbegin(); it != perTopic.cend(); ++it) {
        if (it.value() < m_requirements.minimumPerTopic)
            fail(QStringLiteral("topic \"%1\" has %2 questions, fewer than %3")
                     .arg(it.key())
                     .arg(it.value())
                     .arg(m_requirements.minimumPerTopic));
    }

    // Pictures.
    QString archiveError;
    const std::optional<QStringList> members = m_archive(m_folder + QStringLiteral("img.db"), &archiveError);
    if (!members) {
        fail(QStringLiteral("img.db: %1").arg(archiveError));
    } else {
        QSet<QString> memberNames;
        for (const QString &name : *members)
            memberNames.insert(name.toUpper());
        for (const QString &picture : std::as_const(ownPictures)) {
            if (!memberNames.contains((picture + QStringLiteral(".jpg")).toUpper()))
                fail(QStringLiteral("img.db: no picture %1.jpg").arg(picture));
        }
    }

    const DataFolder data(m_folder);

    // Exam sets.
    const TExamSettings settings = CzytajUstawienia(m_folder, kCode);
    const int setCount = CountSetFiles(m_folder, kCode);
    if (setCount == 0)
        fail(QStringLiteral("no exam set %1_1.txt in %2").arg(kCode, data.ExamFolder()));
    const QRegularExpression numbered(QStringLiteral("^%1_([0-9]+)\\.txt$").arg(kCode),
                                      QRegularExpression::CaseInsensitiveOption);
    for (const QString &name : QDir(data.ExamFolder()).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = numbered.match(name);
        if (match.hasMatch() && match.captured(1).toLongLong() > MaxExamSets)
            fail(QStringLiteral("%1: the draw counts only the sets %2_1 to %2_%3")
                     .arg(data.ExamSetFile(name), kCode)
                     .arg(MaxExamSets));
    }
    for (int set = 1; set <= setCount; ++set) {
        const QString path = data.ExamSetFile(QStringLiteral("%1_%2.txt").arg(kCode).arg(set));
        const QStringList lines = readSetFile(path);
        if (QFile::exists(path) && lines.size() != settings.QuestionCount)
            fail(QStringLiteral("%1: %2 questions, the exam asks %3")
                     .arg(path)
                     .arg(lines.size())
                     .arg(settings.QuestionCount));
        for (const QString &line : lines) {
            if (!known.contains(line))
                fail(QStringLiteral("%1: \"%2\" is not a question of the bank").arg(path, line));
        }
    }

    // Learning sections.
    const QString learnFolder = data.LearnFolder();
    const IniDocument sections = IniDocument::FromFile(data.SectionListFile(Language::Polish));
    const auto failure = [this](const QString &what) { fail(what); };
    const int sectionCount = boundedCount(sections.ReadInteger(kCode, QStringLiteral("Razem"), 0), sections, kCode,
                                          QStringLiteral("Działy.ini: Razem"), failure);
    if (sectionCount <= 0)
        fail(QStringLiteral("%1Działy.ini: no learning sections for %2").arg(learnFolder, kCode));
    if (sectionCount > MaxSections)
        fail(QStringLiteral("Działy.ini: Razem=%1, but the section menu has %2 rows")
                 .arg(sectionCount)
                 .arg(MaxSections));
    for (int i = 1; i <= sectionCount; ++i) {
        const QString file = sections.ReadString(kCode, QStringLiteral("F%1").arg(i));
        if (file.isEmpty() || sections.ReadString(kCode, QStringLiteral("C%1").arg(i)).isEmpty()) {
            fail(QStringLiteral("Działy.ini: section %1 lacks its caption or file").arg(i));
            continue;
        }
        if (file.size() > 100)
            fail(QStringLiteral("Działy.ini: set file name of section %1 is longer than 100 characters").arg(i));
        if (!plainFileName(file)) {
            fail(QStringLiteral("Działy.ini: set file name of section %1 is not a file of %2").arg(i).arg(learnFolder));
            continue;
        }
        for (const QString &line : readSetFile(data.LearnSetFile(file))) {
            if (!known.contains(line))
                fail(QStringLiteral("%1: \"%2\" is not a question of the bank").arg(learnFolder + file, line));
        }
    }

    // Legal bases.
    const IniDocument bases = IniDocument::FromFile(data.LegalBasisFile(Language::Polish));
    for (const QString &number : numbers) {
        if (bases.ReadString(QStringLiteral("Podstawy"), QStringLiteral("Podst") + number).isEmpty())
            fail(QStringLiteral("question %1: no legal basis in Podstawy.ini").arg(number));
    }

    // Hint map, rules and rule pictures.
    const IniDocument hints = IniDocument::FromFile(data.HintMapFile());
    int questionsWithHints = 0;
    QSet<QString> rulesNamed;
    QSet<QString> hinted;
    for (const QString &question : hints.SectionNames()) {
        if (!known.contains(question))
            fail(QStringLiteral("Zasady.ini: \"%1\" is not a question of the bank").arg(question));
        const int count = boundedCount(hints.ReadInteger(question, QStringLiteral("Count"), 0), hints, question,
                                       QStringLiteral("Zasady.ini: Count"), failure);
        int listed = 0;
        for (int i = 1; i <= count; ++i) {
            const QString rule = hints.ReadString(question, QString::number(i));
            if (rule.isEmpty())
                continue;
            ++listed;
            rulesNamed.insert(rule);
        }
        if (listed > 0) {
            ++questionsWithHints;
            hinted.insert(question);
        }
    }
    if (m_requirements.everyQuestionHinted) {
        for (const QString &number : numbers) {
            if (!hinted.contains(number))
                fail(QStringLiteral("question %1: no rule hint in Zasady.ini").arg(number));
        }
    }
    int rules = 0;
    const QRegularExpression picturePattern(QStringLiteral("src\\s*=\\s*\"([0-9]+)_([0-9]+)\\.jpg\""),
                                            QRegularExpression::CaseInsensitiveOption);
    for (int n = 1;; ++n) {
        const std::optional<QByteArray> fragment =
            m_resources(Languages::HintResource(Language::Polish, QString::number(n)));
        if (!fragment)
            break;
        ++rules;
        const QString text = Cp1250::Decode(*fragment);
        if (!representable(text))
            fail(QStringLiteral("rule %1: bytes outside Windows-1250").arg(n));
        for (auto it = picturePattern.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString resource = QStringLiteral("JPEG_%1_%2").arg(match.captured(1), match.captured(2));
            if (!m_resources(resource))
                fail(QStringLiteral("rule %1: no picture resource %2").arg(n).arg(resource));
        }
    }
    for (const QString &rule : std::as_const(rulesNamed)) {
        if (!m_resources(Languages::HintResource(Language::Polish, rule)))
            fail(QStringLiteral("Zasady.ini names rule %1, which the program does not carry").arg(rule));
    }
    if (!QFile::exists(data.HintTemplateFile()))
        fail(QStringLiteral("no page template Dane/Zasady/Zasady.html"));

    out << "questions per topic:\n";
    for (auto it = perTopic.cbegin(); it != perTopic.cend(); ++it)
        out << "  " << it.key() << ": " << it.value() << '\n';
    out << "questions per number of correct answers:\n";
    for (auto it = perCorrect.cbegin(); it != perCorrect.cend(); ++it)
        out << "  " << it.key() << ": " << it.value() << '\n';
    for (const QString &failure : std::as_const(m_failures))
        out << "FAIL: " << failure << '\n';
    out << "questions: " << numbers.size() << '\n'
        << "own pictures: " << ownPictures.size() << '\n'
        << "exam sets: " << setCount << '\n'
        << "rules: " << rules << '\n'
        << "questions with hints: " << questionsWithHints << '\n'
        << (m_failures.isEmpty() ? QStringLiteral("content check passed")
                                 : QStringLiteral("content check failed: %1 problem(s)").arg(m_failures.size()))
        << '\n';
    return m_failures.isEmpty();
}
