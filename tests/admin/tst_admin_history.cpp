// vialto-admin and the learner's history, on the engine of this run (VIALTO_TEST_ENGINE):
// "Moje błędy" as SOURCE:NUMBER lines, progress with mastery per topic, mistakes and
// readiness, the class list with readiness and its CSV, and forget leaving no answer.

#include "AdminFixture.h"

#include <AnswerLog.h>
#include <DataFiles.h>
#include <DataFolder.h>
#include <Exam32Bank.h>
#include <MainDB.h>
#include <SectionList.h>

#include <QRegularExpression>
#include <QTest>

namespace {

// Answered today: nothing is due for repetition yet.
const QDateTime kWhen = QDateTime::currentDateTime();

void CopyFile(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    QVERIFY2(QFile::copy(from, to), qPrintable(from));
}

} // namespace

class TestAdminHistory : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StoreTestDatabase> m_db;
    std::unique_ptr<AdminProgramFolder> m_folder;
    QStringList m_section; // the first section's question numbers
    QString m_sectionCaption;
    std::vector<int> m_bank; // today's form's own bank, category B

    void Record(const std::vector<AnswerRecord> &answers)
    {
        MainDB db(m_db->Settings());
        QVERIFY(db.Open());
        QString error;
        QCOMPARE(AnswerLog::Record(db, answers, &error), StoreStatus::Done);
    }

    AnswerRecord Classic(int user, int index, bool right)
    {
        return {user, AnswerLog::Classic, m_section.at(index).toInt(), AnswerLog::Learning, {}, right, kWhen};
    }

    int AnswersOf(int user)
    {
        return m_db->Scalar(QStringLiteral("SELECT COUNT(*) FROM odpowiedzi WHERE user_id = ?"), {user}).toInt();
    }

private slots:
    void init()
    {
        STORE_REQUIRE_ENGINE();
        m_db = std::make_unique<StoreTestDatabase>();
        QVERIFY2(m_db->IsReady(), qPrintable(m_db->Error()));
        m_folder = std::make_unique<AdminProgramFolder>(*m_db);
        // The delivered sections and the bank of today's form, as the program folder has them.
        const DataFolder delivered(qEnvironmentVariable("VIALTO_PROGRAM_DIR"));
        const DataFolder ours(m_folder->Path());
        const SectionList sections = SectionList::ReadFile(delivered.SectionListFile(Language::Polish), "B");
        QVERIFY(!sections.Rows().empty());
        CopyFile(delivered.SectionListFile(Language::Polish), ours.SectionListFile(Language::Polish));
        for (const SectionList::Section &section : sections.Rows()) {
            if (!section.fileName.isEmpty())
                CopyFile(delivered.LearnSetFile(section.fileName), ours.LearnSetFile(section.fileName));
        }
        m_sectionCaption = sections.Rows().front().caption;
        m_section =
            DataFiles::ReadLines(delivered.LearnSetFile(sections.Rows().front().fileName)).value_or(QStringList());
        QVERIFY(m_section.size() >= 10);
        CopyFile(delivered.Exam32Folder() + "pytania.txt", ours.Exam32Folder() + "pytania.txt");
        m_bank.clear();
        const Exam32Bank bank = Exam32Bank::ReadFolder(ours.Exam32Folder());
        for (const Exam32Question &question : bank.Questions()) {
            if (question.InCategory("B"))
                m_bank.push_back(question.number);
        }
        QVERIFY(m_bank.size() >= 100);
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO uzytkownicy (imie, nazwisko) VALUES ('Jan', 'Kowalski')")));
    }

    void cleanup()
    {
        m_folder.reset();
        m_db.reset();
    }

    // Ten questions learnt, three wrong, one put right (two right in a row) and one right only
    // once since: "Moje błędy" lists the four still wrong, in the order first answered.
    void mistakesAsSourceNumberLines()
    {
        std::vector<AnswerRecord> answers;
        for (int i = 0; i < 10; ++i)
            answers.push_back(Classic(2, i, i != 2 && i != 5 && i != 7 && i != 8 && i != 9));
        answers.push_back(Classic(2, 8, true)); // one right after wrong: still a mistake
        answers.push_back(Classic(2, 9, true));
        answers.push_back(Classic(2, 9, true)); // two right in a row: put right
        answers.push_back({2, AnswerLog::Own32, m_bank.front(), AnswerLog::Exam32, "T", false, kWhen});
        answers.push_back(Classic(1, 0, false)); // another learner's
        Record(answers);

        const ToolRun run = m_folder->Admin({"mistakes", "2"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(run.out,
                 QStringLiteral("classic:%1\nclassic:%2\nclassic:%3\nclassic:%4\nown32:%5\n")
                     .arg(m_section[2], m_section[5], m_section[7], m_section[8])
                     .arg(m_bank.front()));
        QCOMPARE(m_folder->Admin({"mistakes", "1"}).out, QStringLiteral("classic:%1\n").arg(m_section[0]));
        QCOMPARE(m_folder->Admin({"mistakes", "99"}).exitCode, 1);
    }

    // progress: the first section's mastery (last answer right, never seen), the counts and
    // the readiness on the answers to today's form's bank.
    void progressShowsMasteryMistakesAndReadiness()
    {
        std::vector<AnswerRecord> answers;
        for (int i = 0; i < 10; ++i)
            answers.push_back(Classic(2, i, i >= 3));
        for (const int number : m_bank)
            answers.push_back({2, AnswerLog::Own32, number, AnswerLog::Exam32, "T", true, kWhen});
        Record(answers);

        const ToolRun run = m_folder->Admin({"progress", "2"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const int share = qRound(700.0 / m_section.size());
        const QRegularExpression section(QStringLiteral("\\n%1 +%2 +7 +%3 +%4%\\n")
                                             .arg(QRegularExpression::escape(m_sectionCaption))
                                             .arg(m_section.size())
                                             .arg(m_section.size() - 10)
                                             .arg(share));
        QVERIFY2(run.out.contains(section), qPrintable(run.out));
        QVERIFY2(run.out.contains(QStringLiteral("Moje błędy: 3\n")), qPrintable(run.out));
        QVERIFY2(run.out.contains(QStringLiteral("Powtórki na dziś: ")), qPrintable(run.out));
        QVERIFY2(
            run.out.contains(QStringLiteral("Gotowość do egzaminu: 100% (±1 pkt proc.), na podstawie %1 odpowiedzi")
                                 .arg(m_bank.size())),
            qPrintable(run.out));

        // Too few answers for a readiness: said, with the basis.
        const ToolRun first = m_folder->Admin({"progress", "1"});
        QVERIFY2(first.out.contains(QStringLiteral("Gotowość do egzaminu: za mało odpowiedzi (0 z 100 potrzebnych)")),
                 qPrintable(first.out));
    }

    // The class: the list with readiness, and the CSV for the instructor (never over a file).
    void classListAndCsv()
    {
        std::vector<AnswerRecord> answers;
        for (const int number : m_bank)
            answers.push_back({2, AnswerLog::Own32, number, AnswerLog::Exam32, "T", true, kWhen});
        answers.push_back(Classic(2, 0, false));
        Record(answers);

        const ToolRun list = m_folder->Admin({"learners", "list", "--readiness"});
        QVERIFY2(list.exitCode == 0, qPrintable(list.err));
        QVERIFY2(list.out.contains(QRegularExpression(QStringLiteral("\\n1 .* — +0 *\\n"))), qPrintable(list.out));
        QVERIFY2(list.out.contains(
                     QRegularExpression(QStringLiteral("\\n2 +Jan +Kowalski .* 100% +%1 *\\n").arg(m_bank.size()))),
                 qPrintable(list.out));
        QVERIFY(!m_folder->Admin({"learners", "list"}).out.contains(QStringLiteral("Gotowość")));

        const QString file = m_folder->Path() + QStringLiteral("klasa.csv");
        const ToolRun exported = m_folder->Admin({"learners", "export", file});
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].startsWith(QStringLiteral("Numer ID,Imię,Nazwisko,Odpowiedzi,Moje błędy,Powtórki na dziś,"
                                                    "Gotowość (%),Gotowość: odpowiedzi,")),
                 qPrintable(lines[0]));
        QVERIFY2(lines[2].startsWith(
                     QStringLiteral("2,Jan,Kowalski,%1,1,0,100,%2,0,").arg(m_bank.size() + 1).arg(m_bank.size())),
                 qPrintable(lines[2]));
        QVERIFY2(lines[1].startsWith(QStringLiteral("1,,,0,0,0,,0,")), qPrintable(lines[1]));
        // A second export never writes over the first.
        QCOMPARE(m_folder->Admin({"learners", "export", file}).exitCode, 1);
    }

    // forget erases every answer of the learner, and only the learner's.
    void forgetLeavesNoAnswer()
    {
        Record({Classic(2, 0, false), Classic(2, 1, true), Classic(1, 0, false)});
        const ToolRun run = m_folder->Admin({"learners", "forget", "2"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(AnswersOf(2), 0);
        QCOMPARE(AnswersOf(1), 1);
        QCOMPARE(m_folder->Admin({"mistakes", "2"}).out, QString());
    }
};

QTEST_GUILESS_MAIN(TestAdminHistory)
#include "tst_admin_history.moc"
