#pragma once

#include <QDateTime>
#include <QString>

// The station's wall-clock time of an answer, to the millisecond, kept as one integer (days
// of the calendar times a day's milliseconds plus the time of day). A learner's history holds
// tens of thousands of answers: a local-time QDateTime per row asks the time zone each time,
// while the history only compares times and takes their calendar days. Convert to a
// QDateTime only for what is shown.
class AnswerTime
{
public:
    AnswerTime() = default;
    // The wall-clock reading of when (an invalid one gives a null time).
    AnswerTime(const QDateTime &when); // NOLINT(google-explicit-constructor): a QDateTime is one
    static AnswerTime Of(const QDate &date, const QTime &time);
    // "yyyy-MM-dd HH:mm:ss.zzz" (the milliseconds may be left out); null when it is not such a text.
    static AnswerTime FromText(QStringView text);

    bool isNull() const { return m_ms < 0; }
    bool isValid() const { return !isNull(); }
    QDate date() const;
    QTime time() const;
    // In the station's local time, as the clock gave it.
    QDateTime toDateTime() const;
    // "yyyy-MM-dd HH:mm:ss.zzz", as the table keeps it.
    QString Text() const;
    QString toString(Qt::DateFormat format = Qt::TextDate) const { return toDateTime().toString(format); }

    bool operator==(const AnswerTime &other) const { return m_ms == other.m_ms; }
    bool operator!=(const AnswerTime &other) const { return m_ms != other.m_ms; }
    bool operator<(const AnswerTime &other) const { return m_ms < other.m_ms; }

private:
    qint64 m_ms = -1; // Julian day * 86,400,000 + milliseconds of the day; -1 for none
};
