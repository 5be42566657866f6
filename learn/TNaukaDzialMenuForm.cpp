#include "TNaukaDzialMenuForm.h"

#include "TNaukaForm.h"

#include <SectionList.h>
#include <SectionProgress.h>

#include <ControlTable.h>
#include <FlatButton.h>
#include <Fonts.h>
#include <FramedLabel.h>
#include <Station.h>

#include <DataFolder.h>
#include <Database.h>

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr QRgb ScrollBoxColour = qRgb(228, 224, 254);
constexpr QRgb RowColour = qRgb(234, 233, 254);

// A section row: a single grey frame with a shadow to its lower right.
class SectionRow : public FramedLabel
{
public:
    static constexpr int Shadow = 2;

    using FramedLabel::FramedLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter painter(this);
            const QRect face = rect().adjusted(0, 0, -Shadow, -Shadow);
            painter.fillRect(face.translated(Shadow, Shadow), QColor(160, 160, 176));
            painter.fillRect(face, Background());
            painter.setPen(BorderColour());
            painter.drawRect(face.adjusted(0, 0, -1, -1));
        }
        QLabel::paintEvent(event);
    }
};

} // namespace

TNaukaDzialMenuForm::TNaukaDzialMenuForm(QWidget *parent, Station &station)
    : THeaderClassForm(parent, station)
{
    setObjectName(QStringLiteral("TNaukaDzialMenuForm"));
    CaptionPanel()->setText(QStringLiteral("Nauka - wybór działu"));

    const ControlTable table(this);
    table.Label(
        {QStringLiteral("Label1"),
         {28, 64, 556, 46},
         Fonts::ArialNarrow(14),
         QStringLiteral("Na tym ekranie masz możliwość wyboru działu do nauki. Po prawej stronie każdego działu "
                        "wyświetlona jest informacja czy dany dział był już przeglądany, i jeśli tak, to na jakim "
                        "pytaniu nauka została przerwana. ")},
        Qt::AlignLeft | Qt::AlignVCenter);

    m_scrollBox = new QScrollArea(this);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    m_scrollBox->setGeometry(28, 112, 556, 279);
    m_scrollBox->setFrameShape(QFrame::NoFrame);
    m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollBox->verticalScrollBar()->setTracking(true);
    m_scrollBox->verticalScrollBar()->setSingleStep(11);
    // Only the scroll bar takes a style sheet (flat, in the box's colours): on the box it
    // would restyle every row as well, which costs the opening of the screen.
    m_scrollBox->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: %1; width: 14px; margin: 0; border: none; }"
                       "QScrollBar::handle:vertical { background: rgb(176, 170, 236); min-height: 28px; }"
                       "QScrollBar::handle:vertical:hover { background: rgb(150, 142, 226); }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(QColor(ScrollBoxColour).name()));
    QPalette boxColours = m_scrollBox->palette();
    boxColours.setColor(QPalette::Window, QColor(ScrollBoxColour));
    m_scrollBox->setPalette(boxColours);
    m_scrollBox->viewport()->setAutoFillBackground(true);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("ScrollBox1Content"));
    content->setFixedSize(541, 546);
    content->setAutoFillBackground(true);
    content->setPalette(boxColours);
    for (int n = 1; n <= Rows; ++n) {
        auto *row = new SectionRow(QString(), content);
        row->setObjectName(QStringLiteral("_b%1").arg(n));
        row->setProperty("tag", n);
        row->setGeometry(14, 12 + 44 * (n - 1), 510, 37);
        row->setFont(Fonts::ArialNarrow(16));
        row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        row->setWordWrap(true);
        // The text keeps clear of the progress label at the row's right end.
        row->setContentsMargins(0, 0, 80, SectionRow::Shadow);
        row->SetBackground(QColor(RowColour));
        row->SetClickable(true);
        row->hide();
        connect(row, &FramedLabel::clicked, this, [this, n] { _b_Click(n); });
        m_rows[n - 1] = row;

        auto *progress = new QLabel(QStringLiteral("0 / 0"), content);
        progress->setObjectName(QStringLiteral("_i%1").arg(n));
        progress->setGeometry(454, 20 + 44 * (n - 1), 67, 18);
        progress->setFont(Fonts::ArialNarrow(15, true));
        progress->setAlignment(Qt::AlignCenter);
        progress->setAttribute(Qt::WA_TranslucentBackground);
        // A click on the figures is a click on the row beneath.
        progress->setAttribute(Qt::WA_TransparentForMouseEvents);
        progress->hide();
        m_progress[n - 1] = progress;
    }
    auto *panel1 = new QWidget(content);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setGeometry(0, 533, 300, 13);
    m_scrollBox->setWidget(content);

    m_egzaminButton = table.Button(
        {QStringLiteral("EgzaminButton"), {330, 415, 111, 25}, Fonts::Arial(13, true), QStringLiteral("EGZAMIN")});
    connect(m_egzaminButton, &QPushButton::clicked, this, &TNaukaDzialMenuForm::EgzaminButtonClick);

    // Widened like the learning menu's, so that the caption fits.
    BackButton()->setText(QStringLiteral("ZAKOŃCZ PROGRAM"));
    BackButton()->setGeometry(448, 415, 157, 25);
}

void TNaukaDzialMenuForm::SetForm()
{
    const Station &station = GetStation();
    const DataFolder folder = station.Data();
    const SectionList sections =
        SectionList::ReadFile(folder.SectionListFile(station.Language()), station.Category().Code());
    const SectionProgress progress(folder, station.DB().NaukaTable());
    for (const SectionList::Section &section : sections.Rows()) {
        FramedLabel *row = Row(section.number);
        row->setText(QStringLiteral("  ") + section.caption);
        row->show();
        QLabel *figures = Progress(section.number);
        figures->setText(progress.Text(section.fileName));
        figures->show();
        figures->raise();
    }
}

void TNaukaDzialMenuForm::_b_Click(int tag)
{
    Station &station = GetStation();
    const DataFolder folder = station.Data();
    const QString setName =
        SectionList::ReadFile(folder.SectionListFile(station.Language()), station.Category().Code()).FileName(tag);
    station.State().learnSetName = setName;
    auto *learn = SwitchTo<TNaukaForm>(ScreenId::Learn);
    if (!learn)
        return;
    const SectionProgress progress(folder, station.DB().NaukaTable());
    learn->LoadZestaw(setName, progress.StoredQuestion(setName).value_or(1));
}

void TNaukaDzialMenuForm::EgzaminButtonClick()
{
    GetStation().State().category = Category::B();
    SwitchTo(ScreenId::ExamStart);
}

void TNaukaDzialMenuForm::BackButtonClick()
{
    EndProgram();
}
