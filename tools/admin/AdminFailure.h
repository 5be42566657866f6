#pragma once

#include <QString>

#include <stdexcept>

// Why a command of the administration tool did not do what it was asked: refused input, a
// learner or exam that does not exist, a database or file that failed. The message is
// shown to the school as it is; whatever the command had begun is rolled back.
class AdminFailure : public std::runtime_error
{
public:
    explicit AdminFailure(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {}
    const QString &Message() const { return m_message; }

private:
    QString m_message;
};
