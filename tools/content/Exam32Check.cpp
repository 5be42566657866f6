#include "Exam32Check.h"

#include "Exam32Bank.h"

#include <QFileInfo>
#include <QSet>
#include <QTextStream>

namespace {

QString KindName(bool basic)
{
    return basic ? QStringLiteral("basic") : QStringLiteral("specialist");
}

} // namespace

Exam32Check::Exam32Check(const Exam32Bank &bank, MediaProbe probe)
    : m_bank(bank)
    , m_probe(std::move(probe))
{}

bool Exam32Check::Run(QTextStream &out)
{
    m_failures.clear();
    m_counts.clear();
    m_pictures = m_films = 0;
    if (!m_bank.IsReadable()) {
        fail(QStringLiteral("the bank of today's exam form cannot be read"));
    } else {
        // A block the reader leaves out is a question the learners never get.
        for (const QString &problem : m_bank.Problems())
            fail(problem);
        checkCounts();
        checkAnswers();
        checkMedia();
    }

    out << "bank of today's exam form (" << m_bank.Source() << "): " << m_bank.Questions().size() << " questions\n";
    for (const bool basic : {true, false}) {
        out << "  " << KindName(basic) << ": " << m_counts.value(KindName(basic));
        for (int weight = 1; weight <= 3; ++weight)
            out << ", weight " << weight << ": " << m_counts.value(KindName(basic) + QString::number(weight));
        out << ", without points: " << m_counts.value(KindName(basic) + QLatin1Char('0')) << '\n';
    }
    out << "  keys: TAK " << m_counts.value(QStringLiteral("key T")) << ", NIE "
        << m_counts.value(QStringLiteral("key N")) << "; A " << m_counts.value(QStringLiteral("key A")) << ", B "
        << m_counts.value(QStringLiteral("key B")) << ", C " << m_counts.value(QStringLiteral("key C")) << '\n';
    out << "  media: " << m_pictures << " pictures, " << m_films << " films\n";
    for (const QString &failure : std::as_const(m_failures))
        out << "FAIL: " << failure << '\n';
    out << (m_failures.isEmpty() ? QStringLiteral("exam32 check passed")
                                 : QStringLiteral("exam32 check failed: %1 problem(s)").arg(m_failures.size()))
        << '\n';
    return m_failures.isEmpty();
}

void Exam32Check::checkCounts()
{
    for (const Exam32Question &q : m_bank.Questions()) {
        const QString kind = KindName(q.IsBasic());
        ++m_counts[kind];
        ++m_counts[kind + QString::number(q.points)];
        ++m_counts[QStringLiteral("key ") + q.answer];
    }
    const auto atLeast = [this](const QString &what, int found, int minimum) {
        if (found < minimum)
            fail(QStringLiteral("too few %1: %2 (at least %3)").arg(what).arg(found).arg(minimum));
    };
    atLeast(QStringLiteral("basic questions"), m_counts.value(QStringLiteral("basic")), m_requirements.minimumBasic);
    atLeast(QStringLiteral("specialist questions"), m_counts.value(QStringLiteral("specialist")),
            m_requirements.minimumSpecialist);
    for (int weight = 1; weight <= 3; ++weight) {
        atLeast(QStringLiteral("basic questions of weight %1").arg(weight),
                m_counts.value(QStringLiteral("basic") + QString::number(weight)),
                m_requirements.minimumBasicPerWeight);
        atLeast(QStringLiteral("specialist questions of weight %1").arg(weight),
                m_counts.value(QStringLiteral("specialist") + QString::number(weight)),
                m_requirements.minimumSpecialistPerWeight);
    }
    const int basic = m_counts.value(QStringLiteral("basic"));
    for (const QChar key : {QChar('T'), QChar('N')}) {
        const int keyed = m_counts.value(QStringLiteral("key ") + key);
        if (basic > 0 && keyed > MaximumKeyShare * basic)
            fail(QStringLiteral("TAK and NIE unbalanced: %1 of %2 basic questions are %3")
                     .arg(keyed)
                     .arg(basic)
                     .arg(key == QLatin1Char('T') ? QStringLiteral("TAK") : QStringLiteral("NIE")));
    }
}

void Exam32Check::checkAnswers()
{
    for (const Exam32Question &q : m_bank.Questions()) {
        const QString which = QStringLiteral("question %1").arg(q.number);
        if (q.IsBasic()) {
            if (q.answer != QLatin1Char('T') && q.answer != QLatin1Char('N'))
                fail(which + QStringLiteral(": a basic question is answered T or N"));
            continue;
        }
        if (q.answer != QLatin1Char('A') && q.answer != QLatin1Char('B') && q.answer != QLatin1Char('C'))
            fail(which + QStringLiteral(": no right answer among A, B, C"));
        // Two answers alike would make two of them right.
        const QSet<QString> answers{q.a.trimmed().toLower(), q.b.trimmed().toLower(), q.c.trimmed().toLower()};
        if (answers.size() != 3 || answers.contains(QString()))
            fail(which + QStringLiteral(": the answers A, B, C must be three different texts, so that one is right"));
    }
}

void Exam32Check::checkMedia()
{
    for (const Exam32Question &q : m_bank.Questions()) {
        if (q.media.isEmpty())
            continue;
        const QString path = m_bank.MediaPath(q);
        const QString which = QStringLiteral("question %1: %2").arg(q.number).arg(q.media);
        const bool film = q.HasFilm();
        ++(film ? m_films : m_pictures);
        if (!QFileInfo(path).isFile()) {
            fail(which + QStringLiteral(": missing"));
            continue;
        }
        if (const QString problem = m_probe(path, film); !problem.isEmpty())
            fail(which + QStringLiteral(": ") + problem);
    }
}
