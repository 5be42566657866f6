#include "Clock.h"
#include "DataFolder.h"
#include "Exam32Bank.h"
#include "Exam32Draw.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QTest>

#include <array>

// The bank of today's form that the build lays out in the program folder: our own questions,
// enough for every draw, each with its topic and legal basis and every picture in place.
class TestExam32StarterBank : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsWithoutProblems();
    void holdsEnoughOfEveryWeight();
    void everyQuestionIsComplete();
    void everyPictureIsThereAndLargeEnough();
    void drawsWithoutFallingBack();

private:
    Exam32Bank m_bank;
};

void TestExam32StarterBank::initTestCase()
{
    m_bank = Exam32Bank::ReadFolder(DataFolder(qEnvironmentVariable("VIALTO_PROGRAM_DIR")).Exam32Folder());
}

void TestExam32StarterBank::readsWithoutProblems()
{
    QVERIFY2(m_bank.IsReadable(), qPrintable(m_bank.Problems().join('\n')));
    QVERIFY2(m_bank.Problems().isEmpty(), qPrintable(m_bank.Problems().join('\n')));
    QCOMPARE(m_bank.Source(), QStringLiteral("own32"));
}

void TestExam32StarterBank::holdsEnoughOfEveryWeight()
{
    std::array<int, 3> basic{};
    std::array<int, 3> specialist{};
    for (const Exam32Question &q : m_bank.Questions()) {
        QVERIFY2(q.points >= 1 && q.points <= 3, qPrintable(QString::number(q.number)));
        ++(q.IsBasic() ? basic : specialist)[std::size_t(3 - q.points)];
    }
    // Half as many again as a draw takes of each weight, so that two exams differ.
    QVERIFY2(basic[0] >= 15 && basic[1] >= 9 && basic[2] >= 6,
             qPrintable(QString("%1/%2/%3").arg(basic[0]).arg(basic[1]).arg(basic[2])));
    QVERIFY2(specialist[0] >= 9 && specialist[1] >= 6 && specialist[2] >= 3,
             qPrintable(QString("%1/%2/%3").arg(specialist[0]).arg(specialist[1]).arg(specialist[2])));
}

void TestExam32StarterBank::everyQuestionIsComplete()
{
    for (const Exam32Question &q : m_bank.Questions()) {
        const QByteArray which = QByteArray::number(q.number);
        QVERIFY2(q.InCategory("B"), which);
        QVERIFY2(!q.topic.trimmed().isEmpty(), which);
        // "Source: unit": the act, regulation or guideline, and what of it applies.
        const qsizetype colon = q.basis.indexOf(QLatin1String(": "));
        QVERIFY2(colon > 0 && !q.basis.mid(colon + 2).trimmed().isEmpty(), which);
        // A question, or a sentence the answers of a specialist question complete.
        QVERIFY2(q.text.endsWith('?') || q.text.endsWith('.') || (!q.IsBasic() && q.text.endsWith(':')), which);
        if (!q.IsBasic()) {
            const QSet<QString> answers{q.a, q.b, q.c};
            QVERIFY2(answers.size() == 3, which);
        }
    }
}

void TestExam32StarterBank::everyPictureIsThereAndLargeEnough()
{
    QSet<QString> named;
    int films = 0;
    for (const Exam32Question &q : m_bank.Questions()) {
        if (q.media.isEmpty())
            continue;
        named.insert(q.media);
        if (q.HasFilm()) {
            // An MP4 the build encoded (played in tests/shell, probed by vialto-content check).
            ++films;
            QFile film(m_bank.MediaPath(q));
            QVERIFY2(film.open(QIODevice::ReadOnly), qPrintable(q.media));
            QVERIFY2(film.size() > 1024 && film.read(8).mid(4) == "ftyp", qPrintable(q.media));
            continue;
        }
        QVERIFY2(q.HasPicture(), qPrintable(q.media));
        QImageReader reader(m_bank.MediaPath(q));
        const QSize size = reader.size();
        QVERIFY2(size.width() >= 640 && size.height() >= 360, qPrintable(q.media + ": " + reader.errorString()));
    }
    QVERIFY(named.size() >= 30);
    QVERIFY2(films >= 20, QByteArray::number(films));
    // No picture lies in the folder without a question.
    const QStringList files = QDir(m_bank.Folder() + "media").entryList(QDir::Files);
    QCOMPARE(QSet<QString>(files.begin(), files.end()), named);
}

void TestExam32StarterBank::drawsWithoutFallingBack()
{
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        const Exam32DrawnSet set = Exam32Draw::Draw(m_bank, "B", *RandomSource::Seeded(seed));
        QVERIFY2(set.IsDrawn(), qPrintable(set.refusal));
        for (const Exam32DrawnQuestion &drawn : set.questions)
            QCOMPARE(drawn.points, drawn.question.points);
    }
}

QTEST_GUILESS_MAIN(TestExam32StarterBank)
#include "tst_starterbank.moc"
