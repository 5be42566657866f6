#include "TNaukaMenuForm.h"

#include "TNaukaDzialMenuForm.h"
#include "TNaukaForm.h"

#include <Clock.h>
#include <Database.h>
#include <HistoryKeys.h>

#include <ControlTable.h>
#include <FlatButton.h>
#include <Fonts.h>
#include <KeyLegend.h>
#include <LinkLabel.h>
#include <ScreenRelease.h>
#include <ShowMessageWindow.h>
#include <Station.h>
#include <TOpisPrzyciskowForm.h>
#include <TReklamaForm.h>
#include <TextUnderLink.h>

#include <QLabel>

TNaukaMenuForm::TNaukaMenuForm(QWidget *parent, Station &station)
    : THeaderClassForm(parent, station)
{
    setObjectName(QStringLiteral("TNaukaMenuForm"));
    CaptionPanel()->setText(QStringLiteral("Nauka - kategoria B"));

    const ControlTable table(this);
    const QFont text = Fonts::ArialNarrow(15);
    table.Label({QStringLiteral("Label1"),
                 {48, 72, 529, 40},
                 text,
                 QStringLiteral("W części Nauka możesz odpowiadać na wszystkie pytania dotyczące danej kategorii prawa "
                                "jazdy lub na pytania z poszczególnych działów.")});
    table.Label(
        {QStringLiteral("Label3"),
         {48, 116, 529, 80},
         text,
         QStringLiteral("Program wskazuje także podstawę prawną. Ilekroć używa słowa „Ustawa” - chodzi o „Ustawę "
                        "prawo o ruchu drogowym”. A ilekroć używa słowa „Rozporządzenie” – chodzi o "
                        "„Rozporządzenie Ministra Infrastruktury i Ministra Spraw Wewnętrznych i Administracji o "
                        "znakach i sygnałach drogowych”.")});
    table.Label(
        {QStringLiteral("Label4"),
         {48, 198, 529, 40},
         text,
         QStringLiteral("Naukę możesz przerwać w dowolnym momencie. Po przerwie program zacznie naukę od miejsca, "
                        "w którym zakończyłeś poprzednią sesję.")});
    // Label5 ends in the word that the handbooks link lies over.
    auto *label5 = new TextUnderLink(QStringLiteral("Wyjaśnienie zagadnień zawartych w pytaniach i uzasadnienie "
                                                    "poprawnych odpowiedzi znajdziesz w Podręcznikach."),
                                     this);
    label5->setObjectName(QStringLiteral("Label5"));
    label5->setFont(text);
    label5->setGeometry(48, 240, 529, 40);

    m_podrecznikiLabel = new LinkLabel(QStringLiteral("Podręcznikach"), text, this);
    m_podrecznikiLabel->setObjectName(QStringLiteral("PodrecznikiLabel"));
    connect(m_podrecznikiLabel, &LinkLabel::clicked, this, &TNaukaMenuForm::PodrecznikiLabelClick);

    m_cxLabel1 = new LinkLabel(QStringLiteral("Zobacz opis przycisków"), text, this);
    m_cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    m_cxLabel1->move(48, 290);
    connect(m_cxLabel1, &LinkLabel::clicked, this, &TNaukaMenuForm::cxLabel1Click);

    // The learner's own sets, left of START, where the Parts place nothing.
    m_bledyLabel = new LinkLabel(QStringLiteral("Moje błędy"), text, this);
    m_bledyLabel->setObjectName(QStringLiteral("BledyLabel"));
    m_bledyLabel->move(48, 336);
    connect(m_bledyLabel, &LinkLabel::clicked, this, &TNaukaMenuForm::BledyLabelClick);
    m_powtorkiLabel = new LinkLabel(QStringLiteral("Powtórki na dziś"), text, this);
    m_powtorkiLabel->setObjectName(QStringLiteral("PowtorkiLabel"));
    m_powtorkiLabel->move(48, 362);
    connect(m_powtorkiLabel, &LinkLabel::clicked, this, &TNaukaMenuForm::PowtorkiLabelClick);
    m_postepyLabel = new LinkLabel(QStringLiteral("Postępy"), text, this);
    m_postepyLabel->setObjectName(QStringLiteral("PostepyLabel"));
    m_postepyLabel->move(48, 388);
    connect(m_postepyLabel, &LinkLabel::clicked, this, &TNaukaMenuForm::PostepyLabelClick);

    m_startButton = table.Button(
        {QStringLiteral("StartButton"), {230, 330, 161, 49}, Fonts::Arial(24), QStringLiteral("START (F8)")});
    m_startButton->setProperty("tag", StartTag);
    connect(m_startButton, &QPushButton::clicked, this, &TNaukaMenuForm::NaukaWybierzKategorie);
    m_egzaminButton = table.Button(
        {QStringLiteral("EgzaminButton"), {330, 415, 111, 25}, Fonts::Arial(13, true), QStringLiteral("EGZAMIN")});
    connect(m_egzaminButton, &QPushButton::clicked, this, &TNaukaMenuForm::EgzaminButtonClick);

    BackButton()->setText(QStringLiteral("ZAKOŃCZ PROGRAM"));
    BackButton()->setGeometry(448, 415, 157, 25);

    // FormCreate: the handbooks are offered in Polish only; otherwise the label's word
    // stays plain text.
    if (station.Language() == Language::Polish)
        label5->PlaceLink(m_podrecznikiLabel);
    else
        m_podrecznikiLabel->hide();
}

void TNaukaMenuForm::NaukaWybierzKategorie()
{
    const int category = m_startButton->property("tag").toInt();
    Station &station = GetStation();
    auto *sections = SwitchTo<TNaukaDzialMenuForm>(ScreenId::SectionMenu);
    station.State().category = Category::FromIndex(category);
    if (sections)
        sections->SetForm();
}

void TNaukaMenuForm::EgzaminButtonClick()
{
    GetStation().State().category = Category::B();
    SwitchTo(ScreenId::ExamStart);
}

void TNaukaMenuForm::PodrecznikiLabelClick()
{
    TReklamaForm window(GetStation());
    ScreenRelease::ExecModal(window, this);
}

void TNaukaMenuForm::cxLabel1Click()
{
    // The keys of the learning screen, as the routing has them.
    TOpisPrzyciskowForm window(KeyLegend::Of(ScreenId::Learn));
    ScreenRelease::ExecModal(window, this);
}

void TNaukaMenuForm::BledyLabelClick()
{
    Station &station = GetStation();
    OpenHistorySet(HistoryKeys::Mistakes(station.DB().Connection(), station.UserId(), station.Bank(station.Language())),
                   QStringLiteral("Nie masz błędów do powtórzenia."));
}

void TNaukaMenuForm::PowtorkiLabelClick()
{
    Station &station = GetStation();
    OpenHistorySet(HistoryKeys::DueToday(station.DB().Connection(), station.UserId(), station.Bank(station.Language()),
                                         station.Clock().Now().date()),
                   QStringLiteral("Na dziś nie ma powtórek."));
}

void TNaukaMenuForm::PostepyLabelClick()
{
    SwitchTo(ScreenId::Progress);
}

void TNaukaMenuForm::OpenHistorySet(const QStringList &keys, const QString &emptyMessage)
{
    if (keys.isEmpty()) {
        ShowMessageWindow(QStringLiteral("Nauka"), emptyMessage, MessageButtons::Ok);
        return;
    }
    Station &station = GetStation();
    station.State().category = Category::B();
    // No set file: the place in these sets is not kept, the answers are.
    station.State().learnSetName.clear();
    if (auto *learn = SwitchTo<TNaukaForm>(ScreenId::Learn))
        learn->LoadPytania(keys);
}

void TNaukaMenuForm::BackButtonClick()
{
    EndProgram();
}
