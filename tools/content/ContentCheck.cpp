#include "ContentCheck.h"

#include "BasisText.h"
#include "Category.h"
#include "Cp1250.h"
#include "DataFiles.h"
#include "DataFolder.h"
#include "DrawnText.h"
#include "ExamSets.h"
#include "HintMap.h"
#include "LegalBases.h"
#include "PictureSources.h"
#include "QuestionBank.h"
#include "SectionList.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <array>

namespace {

// The screens use category B.
const QString kCode = Category::B().Code();

bool representable(const QString &text)
{
    return !text.contains(QChar(QChar::ReplacementCharacter));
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

bool ContentCheck::Run(QTextStream &out)
{
    m_failures.clear();
    m_found = {};
    const std::optional<QByteArray> bankText = m_resources(Languages::BankResource(Language::Polish));
    if (!bankText)
        fail(QStringLiteral("the program carries no question bank (PYTANIA)"));
    const TQuestionBank bank = TQuestionBank::FromText(bankText.value_or(QByteArray()));
    const QStringList numbers = bank.Numbers();

    checkQuestions(bank);
    checkPictures();
    checkExamSets();
    checkSections();
    checkLegalBases(numbers);
    checkBasesGiveNoAnswer(bank);
    checkHintMap(numbers);
    checkRules();
    report(out, int(numbers.size()));
    return m_failures.isEmpty();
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

void ContentCheck::checkSetLines(const QString &path, const QStringList &lines)
{
    for (const QString &line : lines) {
        if (!m_found.known.contains(line))
            fail(QStringLiteral("%1: \"%2\" is not a question of the bank").arg(path, line));
    }
}

// The questions of the bank: answers, texts, picture names, and the counts per topic and per
// number of right answers.
void ContentCheck::checkQuestions(const TQuestionBank &bank)
{
    const QStringList numbers = bank.Numbers();
    m_found.known = QSet<QString>(numbers.begin(), numbers.end());
    if (m_found.known.size() != numbers.size())
        fail(QStringLiteral("the bank repeats question numbers"));

    std::array<int, 3> onlyRightLetter{}; // questions with one right answer, by its letter
    static const QRegularExpression pictureName(QStringLiteral("^A[0-9]{4}$"));
    for (const QString &number : numbers) {
        const TQuestion q = bank.GetQuestion(number);
        const QString topic = bank.Text(number, QStringLiteral("C1"));
        ++m_found.perTopic[topic.isEmpty() ? QStringLiteral("(no topic)") : topic];
        const int correct = int(q.V1) + int(q.V2) + int(q.V3);
        ++m_found.perCorrect[correct];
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
            if (!pictureName.match(q.Img).hasMatch())
                fail(QStringLiteral("question %1: picture name \"%2\" is not A and four digits").arg(number, q.Img));
            m_found.ownPictures.insert(q.Img);
            if (m_pictureSources)
                checkDrawnTexts(number, q);
        }
    }
    // A letter that is the one right answer of most such questions gives the answers away.
    const int single = m_found.perCorrect.value(1);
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
    for (auto it = m_found.perTopic.cbegin(); it != m_found.perTopic.cend(); ++it) {
        if (it.value() < m_requirements.minimumPerTopic)
            fail(QStringLiteral("topic \"%1\" has %2 questions, fewer than %3")
                     .arg(it.key())
                     .arg(it.value())
                     .arg(m_requirements.minimumPerTopic));
    }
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

// Every picture a question names is a member of img.db (names without letter case).
void ContentCheck::checkPictures()
{
    QString archiveError;
    const std::optional<QStringList> members = m_archive(m_folder + QStringLiteral("img.db"), &archiveError);
    if (!members) {
        fail(QStringLiteral("img.db: %1").arg(archiveError));
        return;
    }
    QSet<QString> memberNames;
    for (const QString &name : *members)
        memberNames.insert(name.toUpper());
    for (const QString &picture : std::as_const(m_found.ownPictures)) {
        if (!memberNames.contains((picture + QStringLiteral(".jpg")).toUpper()))
            fail(QStringLiteral("img.db: no picture %1.jpg").arg(picture));
    }
}

// The sets the draw chooses from are there, as long as the exam asks, of questions of the
// bank; a numbered set the draw never reaches is named.
void ContentCheck::checkExamSets()
{
    const ExamSets sets(m_folder, kCode);
    const TExamSettings settings = sets.Settings();
    m_found.setCount = sets.Count();
    if (m_found.setCount == 0)
        fail(QStringLiteral("no exam set %1 in %2").arg(sets.FileName(1), DataFolder(m_folder).ExamFolder()));
    const QString examFolder = DataFolder(m_folder).ExamFolder();
    for (const ExamSets::NumberedFile &file : sets.NeverDrawn()) {
        if (file.number > ExamSets::LargestSetNumber)
            fail(QStringLiteral("%1: the draw counts only the sets %2_1 to %2_%3")
                     .arg(examFolder + file.name, kCode)
                     .arg(ExamSets::LargestSetNumber));
        else
            fail(QStringLiteral("%1: never drawn: the draw reads only %2_1.txt to %2_%3.txt")
                     .arg(examFolder + file.name, kCode)
                     .arg(m_found.setCount));
    }
    for (int set = 1; set <= m_found.setCount; ++set) {
        const QString path = sets.FilePath(set);
        const QStringList lines = readSetFile(path);
        if (QFile::exists(path) && lines.size() != settings.QuestionCount)
            fail(QStringLiteral("%1: %2 questions, the exam asks %3")
                     .arg(path)
                     .arg(lines.size())
                     .arg(settings.QuestionCount));
        checkSetLines(path, lines);
    }
}

// The sections the menu shows, each with a caption and a set file of the learning folder
// whose lines are questions of the bank.
void ContentCheck::checkSections()
{
    const DataFolder data(m_folder);
    const QString learnFolder = data.LearnFolder();
    const SectionList sections = SectionList::ReadFile(data.SectionListFile(Language::Polish), kCode);
    // A count beyond the entries is named once; the menu's rows bound what is read anyway.
    if (sections.Count() > sections.EntryCount())
        fail(QStringLiteral("Działy.ini: Razem: %1, but its section [%2] has only %3 entries")
                 .arg(sections.Count())
                 .arg(kCode)
                 .arg(sections.EntryCount()));
    else if (sections.Count() > SectionList::RowCount)
        fail(QStringLiteral("Działy.ini: Razem=%1, but the section menu has %2 rows")
                 .arg(sections.Count())
                 .arg(SectionList::RowCount));
    if (sections.Count() == 0)
        fail(QStringLiteral("%1Działy.ini: no learning sections for %2").arg(learnFolder, kCode));
    // Rows beyond the entries follow from the count reported above: not named again.
    for (const SectionList::Section &section : sections.Rows()) {
        if (section.number > sections.EntryCount())
            break;
        if (section.writtenName.isEmpty() || section.caption.isEmpty()) {
            fail(QStringLiteral("Działy.ini: section %1 lacks its caption or file").arg(section.number));
            continue;
        }
        if (section.writtenName.size() > SectionList::MaxFileNameLength)
            fail(QStringLiteral("Działy.ini: set file name of section %1 is longer than %2 characters")
                     .arg(section.number)
                     .arg(SectionList::MaxFileNameLength));
        if (section.fileName.isEmpty()) {
            fail(QStringLiteral("Działy.ini: set file name of section %1 is not a file of %2")
                     .arg(section.number)
                     .arg(learnFolder));
            continue;
        }
        checkSetLines(learnFolder + section.fileName, readSetFile(data.LearnSetFile(section.fileName)));
    }
}

void ContentCheck::checkLegalBases(const QStringList &numbers)
{
    const LegalBases bases = LegalBases::ReadFile(DataFolder(m_folder).LegalBasisFile(Language::Polish));
    for (const QString &number : numbers) {
        if (!bases.Has(number))
            fail(QStringLiteral("question %1: no legal basis in Podstawy.ini").arg(number));
    }
}

// The learning screen shows a question's basis before its answers: a basis that repeats an
// answer gives it away.
void ContentCheck::checkBasesGiveNoAnswer(const TQuestionBank &bank)
{
    const LegalBases bases = LegalBases::ReadFile(DataFolder(m_folder).LegalBasisFile(Language::Polish));
    for (const QString &number : bank.Numbers()) {
        const QString basis = bases.Of(number);
        if (basis.isEmpty())
            continue; // named by checkLegalBases
        if (const std::optional<QString> revealed = BasisText::Revealed(basis, bank.GetQuestion(number)))
            fail(QStringLiteral("question %1: its legal basis \"%2\" repeats %3").arg(number, basis, *revealed));
    }
}

// Every question of the map is one of the bank, its Count within its entries; the rules it
// names are gathered for checkRules. A question has hints as the learning screen decides it.
void ContentCheck::checkHintMap(const QStringList &numbers)
{
    const HintMap hints = HintMap::ReadFile(DataFolder(m_folder).HintMapFile());
    for (const HintMap::Question &question : hints.Questions()) {
        if (!m_found.known.contains(question.name))
            fail(QStringLiteral("Zasady.ini: \"%1\" is not a question of the bank").arg(question.name));
        if (question.count > question.entries)
            fail(QStringLiteral("Zasady.ini: Count: %1, but its section [%2] has only %3 entries")
                     .arg(question.count)
                     .arg(question.name)
                     .arg(question.entries));
        for (const QString &rule : question.rules)
            m_found.rulesNamed.insert(rule);
    }
    for (const QString &number : numbers) {
        if (hints.HasHints(number))
            ++m_found.questionsWithHints;
        else if (m_requirements.everyQuestionHinted)
            fail(QStringLiteral("question %1: no rule hint in Zasady.ini").arg(number));
    }
}

// The rules the program carries (HTML_1, HTML_2, ... up to the first missing one) with their
// pictures, every rule the hint map names, and the page template of the hint window.
void ContentCheck::checkRules()
{
    static const QRegularExpression picturePattern(QStringLiteral("src\\s*=\\s*\"([0-9]+)_([0-9]+)\\.jpg\""),
                                                   QRegularExpression::CaseInsensitiveOption);
    for (int n = 1;; ++n) {
        const std::optional<QByteArray> fragment =
            m_resources(Languages::HintResource(Language::Polish, QString::number(n)));
        if (!fragment)
            break;
        ++m_found.rules;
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
    for (const QString &rule : std::as_const(m_found.rulesNamed)) {
        if (!m_resources(Languages::HintResource(Language::Polish, rule)))
            fail(QStringLiteral("Zasady.ini names rule %1, which the program does not carry").arg(rule));
    }
    if (!QFile::exists(DataFolder(m_folder).HintTemplateFile()))
        fail(QStringLiteral("no page template Dane/Zasady/Zasady.html"));
}

void ContentCheck::report(QTextStream &out, int questions) const
{
    out << "questions per topic:\n";
    for (auto it = m_found.perTopic.cbegin(); it != m_found.perTopic.cend(); ++it)
        out << "  " << it.key() << ": " << it.value() << '\n';
    out << "questions per number of correct answers:\n";
    for (auto it = m_found.perCorrect.cbegin(); it != m_found.perCorrect.cend(); ++it)
        out << "  " << it.key() << ": " << it.value() << '\n';
    for (const QString &failure : std::as_const(m_failures))
        out << "FAIL: " << failure << '\n';
    out << "questions: " << questions << '\n'
        << "own pictures: " << m_found.ownPictures.size() << '\n'
        << "exam sets: " << m_found.setCount << '\n'
        << "rules: " << m_found.rules << '\n'
        << "questions with hints: " << m_found.questionsWithHints << '\n'
        << (m_failures.isEmpty() ? QStringLiteral("content check passed")
                                 : QStringLiteral("content check failed: %1 problem(s)").arg(m_failures.size()))
        << '\n';
}
