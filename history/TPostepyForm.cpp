#include "TPostepyForm.h"

#include <Clock.h>
#include <Database.h>
#include <Exam32Bank.h>
#include <HistoryTopics.h>

#include <FlatButton.h>
#include <Fonts.h>
#include <Station.h>

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTableWidget>
#include <QValueAxis>

#include <cmath>

namespace {

// Seeded by the learner, as the school's tool does, so that both show the same figure.
constexpr std::uint64_t ReadinessSeed = 0x5eed0000u;

QString Percent(double share)
{
    return QStringLiteral("%1%").arg(std::lround(share * 100));
}

QString FormName(const QString &form)
{
    return form == QLatin1String(AnswerLog::Exam32) ? QStringLiteral("egzamin (32 pytania)")
                                                    : QStringLiteral("egzamin (20 pytań)");
}

QString ResultText(const PastExam &exam)
{
    return exam.form == QLatin1String(AnswerLog::Exam32) ? QStringLiteral("%1 pkt").arg(exam.points)
                                                         : QStringLiteral("%1 błędnych").arg(exam.wrong);
}

double RightShare(const PastExam &exam)
{
    return exam.questions > 0 ? double(exam.questions - exam.wrong) / exam.questions : 0.0;
}

QTableWidget *MakeTable(QWidget *parent, const QString &name, const QStringList &headings, const QRect &geometry)
{
    auto *table = new QTableWidget(0, int(headings.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headings);
    table->setFont(Fonts::ArialNarrow(12));
    table->horizontalHeader()->setFont(Fonts::ArialNarrow(12, true));
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(18);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setGeometry(geometry);
    return table;
}

void SetRow(QTableWidget *table, int row, const QStringList &cells)
{
    for (int column = 0; column < cells.size(); ++column) {
        auto *item = new QTableWidgetItem(cells.at(column));
        if (column > 0)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, column, item);
    }
}

QChartView *MakeChartView(QWidget *parent, const QString &name, QChart *chart, const QRect &geometry)
{
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    auto *view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setGeometry(geometry);
    return view;
}

} // namespace

TPostepyForm::TPostepyForm(QWidget *parent, Station &station, const ProgressRules &rules)
    : THeaderClassForm(parent, station)
{
    setObjectName(QStringLiteral("TPostepyForm"));
    CaptionPanel()->setText(QStringLiteral("Postępy"));
    BackButton()->setText(QStringLiteral("MENU NAUKI"));
    BackButton()->setGeometry(448, 415, 157, 25);

    // The topics: the learning sections of the classic bank and the kinds of today's form.
    const Exam32Bank bank = Exam32Bank::ReadInstalled(station.Data(), station.Settings().exam32Bank);
    std::vector<Topic> topics = HistoryTopics::ClassicSections(station.Data(), station.Language());
    for (Topic &topic : HistoryTopics::Exam32Kinds(bank))
        topics.push_back(std::move(topic));

    ExamMarks marks;
    marks.classicMaxWrong = rules.classicMaxWrong;
    marks.exam32PassPoints = rules.exam32PassPoints;
    marks.exam32Points = [&bank](const QString &source, int number) {
        const Exam32Question *question = source == bank.Source() ? bank.Find(number) : nullptr;
        return question ? question->points : 0;
    };
    ProgressFigures::ReadinessRule readiness;
    readiness.source = bank.Source();
    readiness.passPoints = rules.exam32PassPoints;
    if (rules.exam32DrawOf && !bank.Questions().empty())
        readiness.draw = rules.exam32DrawOf(bank);

    const StoreAnswer<std::vector<AnswerRecord>> answers = AnswerLog::Read(station.DB().Connection(), station.UserId());
    const std::unique_ptr<RandomSource> random =
        RandomSource::Seeded(ReadinessSeed + static_cast<unsigned>(station.UserId()));
    m_figures = ProgressFigures::Of(answers.value, topics, marks, readiness, *random);

    m_readinessLabel = new QLabel(this);
    m_readinessLabel->setObjectName(QStringLiteral("ReadinessLabel"));
    m_readinessLabel->setFont(Fonts::ArialNarrow(15, true));
    m_readinessLabel->setGeometry(14, 66, 592, 22);
    m_readinessLabel->setText(answers.Ok()
                                  ? ReadinessText(m_figures.readiness)
                                  : QStringLiteral("Historii odpowiedzi nie można odczytać: %1").arg(answers.error));

    m_topicTable = MakeTable(this, QStringLiteral("TopicTable"),
                             {QStringLiteral("Dział"), QStringLiteral("Opanowane"), QStringLiteral("Nie widziane")},
                             QRect(14, 92, 300, 130));
    m_topicChart = MakeChartView(this, QStringLiteral("TopicChart"), new QChart, QRect(14, 226, 300, 184));
    m_examTable =
        MakeTable(this, QStringLiteral("ExamTable"),
                  {QStringLiteral("Data"), QStringLiteral("Forma"), QStringLiteral("Wynik"), QStringLiteral("")},
                  QRect(320, 92, 286, 130));
    m_examChart = MakeChartView(this, QStringLiteral("ExamChart"), new QChart, QRect(320, 226, 286, 184));
    ShowTopics();
    ShowExams();
}

QString TPostepyForm::ReadinessText(const ReadinessEstimate &readiness)
{
    if (!readiness.shown)
        return QStringLiteral("Gotowość do egzaminu: za mało odpowiedzi (%1 z %2 potrzebnych)")
            .arg(readiness.basis)
            .arg(Readiness::MinimumAnswers);
    return QStringLiteral("Gotowość do egzaminu: %1 (±%2 pkt proc.), na podstawie %3 odpowiedzi")
        .arg(Percent(readiness.chance))
        .arg(std::max(1L, std::lround(2 * readiness.standardError * 100)))
        .arg(readiness.basis);
}

void TPostepyForm::ShowTopics()
{
    const std::vector<TopicMastery> &topics = m_figures.topics;
    m_topicTable->setRowCount(int(topics.size()));
    auto *shares = new QBarSet(QStringLiteral("Opanowane"));
    QStringList names;
    for (int row = 0; row < int(topics.size()); ++row) {
        const TopicMastery &topic = topics[std::size_t(row)];
        SetRow(m_topicTable, row, {topic.name, Percent(topic.Share()), QString::number(topic.NeverSeen())});
    }
    // The chart's categories run bottom up: the first topic on top, as in the table.
    for (auto topic = topics.crbegin(); topic != topics.crend(); ++topic) {
        names << topic->name;
        *shares << topic->Share() * 100;
    }
    m_topicTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_topicTable->resizeColumnToContents(1);
    m_topicTable->resizeColumnToContents(2);

    auto *series = new QHorizontalBarSeries;
    series->append(shares);
    QChart *chart = m_topicChart->chart();
    chart->addSeries(series);
    auto *topicsAxis = new QBarCategoryAxis;
    topicsAxis->append(names);
    topicsAxis->setLabelsFont(Fonts::ArialNarrow(10));
    chart->addAxis(topicsAxis, Qt::AlignLeft);
    series->attachAxis(topicsAxis);
    auto *shareAxis = new QValueAxis;
    shareAxis->setRange(0, 100);
    shareAxis->setLabelFormat(QStringLiteral("%d%%"));
    shareAxis->setLabelsFont(Fonts::ArialNarrow(10));
    chart->addAxis(shareAxis, Qt::AlignBottom);
    series->attachAxis(shareAxis);
}

void TPostepyForm::ShowExams()
{
    const std::vector<PastExam> &exams = m_figures.exams;
    m_examTable->setRowCount(int(exams.size()));
    auto *line = new QLineSeries;
    auto *points = new QScatterSeries;
    points->setMarkerSize(6);
    // The latest exam on top.
    for (int i = 0; i < int(exams.size()); ++i) {
        const PastExam &exam = exams[exams.size() - 1 - std::size_t(i)];
        SetRow(m_examTable, i,
               {exam.when.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")), FormName(exam.form),
                ResultText(exam), exam.passed ? QStringLiteral("zdany") : QStringLiteral("niezdany")});
    }
    for (const PastExam &exam : exams) {
        const qreal at = qreal(exam.when.toDateTime().toMSecsSinceEpoch());
        line->append(at, RightShare(exam) * 100);
        points->append(at, RightShare(exam) * 100);
    }
    m_examTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_examTable->resizeColumnToContents(0);
    m_examTable->resizeColumnToContents(2);
    m_examTable->resizeColumnToContents(3);

    QChart *chart = m_examChart->chart();
    chart->setTitle(QStringLiteral("Poprawne odpowiedzi na egzaminach"));
    chart->setTitleFont(Fonts::ArialNarrow(11));
    chart->addSeries(line);
    chart->addSeries(points);
    auto *timeAxis = new QDateTimeAxis;
    timeAxis->setFormat(QStringLiteral("dd.MM"));
    timeAxis->setLabelsFont(Fonts::ArialNarrow(10));
    timeAxis->setTickCount(4);
    if (!exams.empty()) {
        const QDateTime first = exams.front().when.toDateTime();
        const QDateTime last = exams.back().when.toDateTime();
        timeAxis->setRange(first.addSecs(-3600), last.addSecs(3600));
    }
    chart->addAxis(timeAxis, Qt::AlignBottom);
    line->attachAxis(timeAxis);
    points->attachAxis(timeAxis);
    auto *shareAxis = new QValueAxis;
    shareAxis->setRange(0, 100);
    shareAxis->setLabelFormat(QStringLiteral("%d%%"));
    shareAxis->setLabelsFont(Fonts::ArialNarrow(10));
    chart->addAxis(shareAxis, Qt::AlignLeft);
    line->attachAxis(shareAxis);
    points->attachAxis(shareAxis);
}

void TPostepyForm::BackButtonClick()
{
    SwitchTo(ScreenId::LearnMenu);
}

void TPostepyForm::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves as the back button does (the program's keys route F4 to it).
    if (event->key() == Qt::Key_Escape) {
        BackButtonClick();
        return;
    }
    THeaderClassForm::keyPressEvent(event);
}
