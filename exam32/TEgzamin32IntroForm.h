#pragma once

#include "THeaderClassForm.h"

#include <Exam32Bank.h>

#include <array>
#include <memory>

class FlatButton;
class FramedLabel;
class QLabel;

// The start screen of today's exam form: the rules of the form, the bank in use (our own
// questions or the imported catalogue), the language the questions are shown in, START and
// the way back to the main menu. START draws the exam; a bank that cannot give one (too few
// questions of a kind, none installed) says why in a message and nothing starts.
class TEgzamin32IntroForm : public THeaderClassForm
{
    Q_OBJECT

public:
    TEgzamin32IntroForm(QWidget *parent, Station &station);

    FlatButton *StartButton() const { return m_startButton; }
    QLabel *BankLabel() const { return m_bankLabel; }
    FramedLabel *LanguageChoice(int index) const { return m_languages.at(std::size_t(index)); }
    // The code of the language chosen ("pl", "en", "de", "uk").
    QString ChosenLanguage() const { return m_language; }
    const Exam32Bank &Bank() const { return *m_bank; }

    void ChooseLanguage(const QString &code);
    void StartButtonClick();
    void BackButtonClick() override;
    // "Opis klawiatury": what the keypad's keys do during the exam.
    void KlawiaturaLabelClick();

private:
    std::shared_ptr<const Exam32Bank> m_bank;
    QString m_language;
    QLabel *m_bankLabel;
    std::array<FramedLabel *, 4> m_languages{};
    FlatButton *m_startButton;
};
