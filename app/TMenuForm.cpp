#include "TMenuForm.h"

#include "ControlTable.h"
#include "FlatButton.h"
#include "Fonts.h"
#include "LinkLabel.h"
#include "ScreenRelease.h"
#include "ShowMessageWindow.h"
#include "Station.h"
#include "TKlawiaturaEgzaminacyjnaForm.h"
#include "TWyborKursantaForm.h"
#include "TextUnderLink.h"

#include <Database.h>
#include <Language.h>

#include <QFontMetrics>
#include <QLabel>

namespace {

QString WithoutScheme(const QString &address)
{
    QString shown = address;
    for (const QLatin1String scheme : {QLatin1String("https://"), QLatin1String("http://")}) {
        if (shown.startsWith(scheme, Qt::CaseInsensitive))
            shown = shown.mid(scheme.size());
    }
    while (shown.endsWith(QLatin1Char('/')))
        shown.chop(1);
    return shown;
}

// The addresses come from the settings file: shown as plain text (never as markup), at most
// this many characters of them, and elided to the room left of the end button.
constexpr int MaxShownAddressLength = 60;
constexpr int AddressLeft = 134;
constexpr int AddressRoom = 448 - 8 - AddressLeft;

QString ShownAddress(const QString &address, const QFont &font)
{
    QString shown = address.left(MaxShownAddressLength + 1);
    // Line breaks and other control characters would break the one line of the link.
    for (QChar &c : shown) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    if (shown.size() > MaxShownAddressLength)
        shown = shown.left(MaxShownAddressLength - 1) + QChar(0x2026);
    QFont underlined = font;
    underlined.setUnderline(true);
    return QFontMetrics(underlined).elidedText(shown, Qt::ElideRight, AddressRoom);
}

} // namespace

TMenuForm::TMenuForm(QWidget *parent, Station &station)
    : THeaderClassForm(parent, station)
{
    setObjectName(QStringLiteral("TMenuForm"));
    CaptionPanel()->setText(QStringLiteral("Menu"));

    const ControlTable table(this);
    const QFont text = Fonts::ArialNarrow(15);
    table.Label({QStringLiteral("Label2"),
                 {48, 72, 294, 20},
                 text,
                 QStringLiteral("Program składa się z dwóch części: Egzamin i Nauka.")},
                Qt::AlignLeft | Qt::AlignTop, false);
    // Label3 ends in the words that the keypad link lies over.
    auto *label3 = new TextUnderLink(
        QStringLiteral("W części Egzamin program generuje zestawy pytań podobnie, jak w czasie prawdziwego "
                       "egzaminu. Przebieg egzaminu jest też podobny do państwowego, przy czym tu masz "
                       "możliwość natychmiastowego przeanalizowania błędów. Do obsługi programu możesz użyć "
                       "Klawiatury egzaminacyjnej. "),
        this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setFont(text);
    label3->setGeometry(48, 104, 505, 80);
    table.Label({QStringLiteral("Label4"),
                 {48, 200, 492, 80},
                 text,
                 QStringLiteral("W części Nauka możesz odpowiadać na wszystkie pytania lub na pytania z poszczególnych "
                                "działów w zakresie wybranej kategorii. Po każdym pytaniu możesz sprawdzić poprawność "
                                "odpowiedzi. Naukę możesz przerwać w dowolnym momencie. Po powrocie program zacznie "
                                "naukę od miejsca, w którym zakończyłeś poprzednią sesję.")});
    table.Label(
        {QStringLiteral("Label5"), {48, 288, 195, 20}, text, QStringLiteral("Program zapamiętuje Twoje wyniki.")},
        Qt::AlignLeft | Qt::AlignTop, false);

    m_wwwLabel = new LinkLabel(QStringLiteral("Klawiatury egzaminacyjnej"), Fonts::ArialNarrow(15), this);
    m_wwwLabel->setObjectName(QStringLiteral("WwwLabel"));
    label3->PlaceLink(m_wwwLabel);
    connect(m_wwwLabel, &LinkLabel::clicked, this, &TMenuForm::WwwLabelClick);

    const QFont addressFont = Fonts::ArialNarrow(13);
    m_cxLabel1 = new LinkLabel(ShownAddress(WithoutScheme(WebAddress()), addressFont), addressFont, this);
    m_cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    m_cxLabel1->move(AddressLeft, 410);
    connect(m_cxLabel1, &LinkLabel::clicked, this, &TMenuForm::cxLabel1Click);

    m_emailLabel = new LinkLabel(ShownAddress(EmailAddress(), addressFont), addressFont, this);
    m_emailLabel->setObjectName(QStringLiteral("EmailLabel"));
    m_emailLabel->move(AddressLeft, 426);
    connect(m_emailLabel, &LinkLabel::clicked, this, &TMenuForm::EmailLabelClick);

    // Today's exam form: a link in the free row between Label4 and the EGZAMIN and NAUKA
    // buttons, at most 250 pixels wide (the row's right half holds another link).
    m_egzamin32Label =
        new LinkLabel(QStringLiteral("Egzamin państwowy: 32 pytania, 25 minut"), Fonts::ArialNarrow(15), this);
    m_egzamin32Label->setObjectName(QStringLiteral("Egzamin32Label"));
    m_egzamin32Label->move(48, 312);
    m_egzamin32Label->setMaximumWidth(250);
    connect(m_egzamin32Label, &LinkLabel::clicked, this, &TMenuForm::Egzamin32LabelClick);
    m_learnerLabel = new LinkLabel(QStringLiteral("Wybierz kursanta"), Fonts::ArialNarrow(15), this);
    m_learnerLabel->setObjectName(QStringLiteral("LearnerLabel"));
    m_learnerLabel->move(310, 312);
    m_learnerLabel->setMaximumWidth(240);
    connect(m_learnerLabel, &LinkLabel::clicked, this, &TMenuForm::LearnerLabelClick);

    m_cxButton1 =
        table.Button({QStringLiteral("cxButton1"), {130, 336, 161, 49}, Fonts::Arial(24), QStringLiteral("EGZAMIN")});
    connect(m_cxButton1, &QPushButton::clicked, this, &TMenuForm::EgzaminButtonClick);
    m_cxButton2 =
        table.Button({QStringLiteral("cxButton2"), {330, 336, 161, 49}, Fonts::Arial(24), QStringLiteral("NAUKA")});
    connect(m_cxButton2, &QPushButton::clicked, this, &TMenuForm::NaukaButtonClick);

    BackButton()->setText(QStringLiteral("ZAKOŃCZ PROGRAM"));
    BackButton()->setGeometry(448, 415, 157, 25);

    AddLanguageChoice();
}

QString TMenuForm::WebAddress() const
{
    return GetStation().Settings().webAddress;
}

QString TMenuForm::EmailAddress() const
{
    return GetStation().Settings().emailAddress;
}

// Three small buttons carry the language numbers 1 to 3. A language whose data the
// installation does not carry cannot be chosen, so the program stays usable.
void TMenuForm::AddLanguageChoice()
{
    struct Choice
    {
        int language;
        const char *code;
    };
    int left = 20;
    for (const Choice choice : {Choice{1, "PL"}, Choice{2, "EN"}, Choice{3, "DE"}}) {
        auto *button = new FlatButton(QString::fromLatin1(choice.code), this);
        button->setObjectName(QStringLiteral("Language%1Button").arg(choice.language));
        button->setProperty("tag", choice.language);
        button->setFont(Fonts::Arial(13, true)); // the face of the frame's buttons
        button->setGeometry(left, 414, 32, 22);
        button->setEnabled(Languages::IsCarried(*Languages::FromNumber(choice.language)));
        if (!button->isEnabled())
            button->setToolTip(QStringLiteral("Brak danych w tym języku"));
        connect(button, &QPushButton::clicked, this, [this, language = choice.language] { SetLanguageBtn(language); });
        left += 34;
    }
}

void TMenuForm::EgzaminButtonClick()
{
    GetStation().State().category = Category::B();
    SwitchTo(ScreenId::ExamStart);
}

void TMenuForm::Egzamin32LabelClick()
{
    GetStation().State().category = Category::B();
    SwitchTo(ScreenId::Exam32Start);
}

void TMenuForm::NaukaButtonClick()
{
    // The category is left to the learning menu's START.
    SwitchTo(ScreenId::LearnMenu);
}

void TMenuForm::BackButtonClick()
{
    EndProgram();
}

void TMenuForm::WwwLabelClick()
{
    // The menu's text offers the keypad for the exam: the keys as they act there.
    TKlawiaturaEgzaminacyjnaForm window(KeyLegend::Of(ScreenId::Exam));
    ScreenRelease::ExecModal(window, this);
}

void TMenuForm::cxLabel1Click()
{
    GetStation().OpenUrl(QUrl::fromUserInput(WebAddress()));
}

void TMenuForm::EmailLabelClick()
{
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(EmailAddress());
    GetStation().OpenUrl(mail);
}

void TMenuForm::LearnerLabelClick()
{
    Station &station = GetStation();
    TWyborKursantaForm window(station.DB().Connection(), station.UserId());
    if (ScreenRelease::ExecModal(window, this) != ModalResult::Ok || !window.Chosen())
        return;
    station.State().userId = window.Chosen()->id;
    station.State().learnerName = window.Chosen()->name;
    // The menu opened again shows the banner with the learner chosen.
    SwitchTo(ScreenId::MainMenu);
}

void TMenuForm::SetLanguageBtn(int language)
{
    const std::optional<Language> chosen = Languages::FromNumber(language);
    if (!chosen)
        return;
    GetStation().State().language = *chosen;
    SwitchTo(ScreenId::MainMenu);
}
