#include "ScriptedAnswers.h"

ModalResult ScriptedAnswers::TakeAnswer()
{
    const ModalResult result = m_answers.front();
    m_answers.pop_front();
    return result;
}

void ScriptedAnswers::Reset()
{
    m_answers.clear();
    m_shown.clear();
}

ScriptedAnswers &MessageWindowAnswers()
{
    static ScriptedAnswers answers;
    return answers;
}

ScriptedAnswers &SystemMessageBoxAnswers()
{
    static ScriptedAnswers answers;
    return answers;
}
