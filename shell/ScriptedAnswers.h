#pragma once

#include "ModalResult.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>

// A test hook for windows that wait for a person: answers given in advance are used, one
// per window, instead of waiting, and every window shown meanwhile is recorded with what it
// showed. With no answer queued the window waits as usual. ShowMessageWindow and the
// start-up system message box each have one.
class ScriptedAnswers
{
public:
    struct Shown
    {
        QString caption;
        QString message;
        QStringList buttons;           // captions of the visible buttons, left to right
        bool wasCurrentScreen = false; // the window was the main window's current screen
    };

    // Queues the modal result of the next window.
    void AnswerNext(ModalResult result) { m_answers.push_back(result); }
    bool HasAnswer() const { return !m_answers.empty(); }
    ModalResult TakeAnswer();

    void Record(const Shown &shown) { m_shown.append(shown); }
    const QList<Shown> &ShownWindows() const { return m_shown; }

    // Forgets queued answers and records (between tests).
    void Reset();

private:
    std::deque<ModalResult> m_answers;
    QList<Shown> m_shown;
};

// The hook of ShowMessageWindow.
ScriptedAnswers &MessageWindowAnswers();
// The hook of the system message box shown when the database cannot be opened.
ScriptedAnswers &SystemMessageBoxAnswers();
