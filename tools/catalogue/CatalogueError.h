#pragma once

#include <QString>

#include <stdexcept>

// A catalogue that cannot be read or installed as a whole, with the message the school sees
// (Polish, naming the file and what is wrong). Problems of single rows are no errors: they
// leave the row out and go into the report.
class CatalogueError : public std::runtime_error
{
public:
    explicit CatalogueError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {}

    const QString &Message() const { return m_message; }

private:
    QString m_message;
};
