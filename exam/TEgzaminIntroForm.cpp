#include "TEgzaminIntroForm.h"

#include "TEgzaminForm.h"

#include "ControlTable.h"
#include "FlatButton.h"
#include "Fonts.h"
#include "Station.h"

#include <ExamRules.h>
#include <ExamSets.h>

#include <QLabel>

TEgzaminIntroForm::TEgzaminIntroForm(QWidget *parent, Station &station)
    : THeaderClassForm(parent, station)
{
    setObjectName(QStringLiteral("TEgzaminIntroForm"));
    CaptionPanel()->setText(QStringLiteral("Egzamin"));

    const ControlTable table(this);
    const QFont text = Fonts::ArialNarrow(13);
    table.Label({QStringLiteral("Label1"),
                 {48, 64, 512, 48},
                 text,
                 QStringLiteral("Twój egzamin wewnętrzny rozpocznie się kiedy użyjesz przycisku Start. Wtedy pojawi "
                                "się pierwsze pytanie w aktualnie wylosowanym zestawie i włączy się zegar. Na pytania "
                                "możesz odpowiadać w dowolnej kolejności. Używając przycisków A, B lub C zaznacz "
                                "poprawne odpowiedzi.")});
    table.Label({QStringLiteral("Label3"),
                 {48, 123, 516, 32},
                 text,
                 QStringLiteral("Nie zapominaj o tym, że spośród podanych możliwości odpowiedzi prawidłowe mogą być "
                                "jedna, dwie lub trzy. Musisz wskazać wszystkie poprawne.")});
    table.Label({QStringLiteral("Label4"),
                 {48, 170, 537, 64},
                 text,
                 QStringLiteral("Zegar pokazuje czas, jaki pozostał Ci na rozwiązanie danego testu. Na minutę przed "
                                "końcem pojawi się sygnał ponaglający. Zakończenie czasu egzaminu spowoduje przerwanie "
                                "testu, a pytania, na które nie udzielono odpowiedzi zaliczone zostaną jako błędne. "
                                "Możesz oczywiście wcześniej zakończyć rozwiązywanie testu używając przycisku "
                                "Koniec.")});
    table.Label({QStringLiteral("Label6"),
                 {48, 246, 538, 32},
                 text,
                 QStringLiteral("Wówczas pojawi się Twój wynik. Jeżeli chcesz, program pokaże Ci wszystkie poprawne "
                                "odpowiedzi w teście, który właśnie zakończyłeś.")});
    table.Label({QStringLiteral("Label7"),
                 {48, 290, 506, 32},
                 text,
                 QStringLiteral("Jeżeli kolejne wylosowane zestawy pytań rozwiązujesz bez żadnego błędu, jesteś dobrze "
                                "przygotowany do egzaminu państwowego. Gratulujemy.")});

    // What this exam will be, from the exam settings: questions, time and the pass rule.
    m_zasadyLabel = table.Label({QStringLiteral("ZasadyLabel"), {48, 322, 540, 18}, Fonts::ArialNarrow(13, true), {}},
                                Qt::AlignLeft | Qt::AlignTop, false);

    m_startButton = table.Button(
        {QStringLiteral("StartButton"), {219, 341, 183, 49}, Fonts::Arial(24), QStringLiteral("START (F8)")});
    connect(m_startButton, &QPushButton::clicked, this, &TEgzaminIntroForm::StartButtonClick);
    m_naukaButton = table.Button(
        {QStringLiteral("NaukaButton"), {278, 415, 157, 25}, Fonts::Arial(13, true), QStringLiteral("NAUKA")});
    connect(m_naukaButton, &QPushButton::clicked, this, &TEgzaminIntroForm::NaukaButtonClick);

    BackButton()->setText(QStringLiteral("ZAKOŃCZ PROGRAM"));
    BackButton()->setGeometry(448, 415, 157, 25);
}

void TEgzaminIntroForm::showEvent(QShowEvent *event)
{
    THeaderClassForm::showEvent(event);
    FormShow();
}

void TEgzaminIntroForm::FormShow()
{
    const Station &station = GetStation();
    CaptionPanel()->setText(QStringLiteral("Egzamin - kategoria ") + station.Category().Name());
    m_zasadyLabel->setText(
        ExamRules::Summary(ExamRules::Fit(CzytajUstawienia(station.ProgramFolder(), station.Category().Code()))));
}

void TEgzaminIntroForm::StartButtonClick()
{
    TEgzaminForm::RozpocznijEgzamin(*this);
}

void TEgzaminIntroForm::NaukaButtonClick()
{
    SwitchTo(ScreenId::LearnMenu);
}

void TEgzaminIntroForm::BackButtonClick()
{
    EndProgram();
}
