#include "AnswerTime.h"

namespace {

constexpr qint64 DayMs = 86'400'000;

} // namespace

AnswerTime::AnswerTime(const QDateTime &when)
    : AnswerTime(when.isValid() ? Of(when.date(), when.time()) : AnswerTime())
{}

AnswerTime AnswerTime::Of(const QDate &date, const QTime &time)
{
    AnswerTime made;
    if (date.isValid() && time.isValid() && date.toJulianDay() >= 0)
        made.m_ms = date.toJulianDay() * DayMs + time.msecsSinceStartOfDay();
    return made;
}

AnswerTime AnswerTime::FromText(QStringView text)
{
    // Read by hand: QDateTime's parser of a format costs a hundred times more.
    if (text.size() < 19 || text[4] != u'-' || text[7] != u'-' || text[13] != u':' || text[16] != u':')
        return {};
    bool allRead = true;
    const auto number = [&](qsizetype from, qsizetype length) {
        bool ok = false;
        const int value = text.mid(from, length).toInt(&ok);
        allRead = allRead && ok;
        return value;
    };
    const int ms = text.size() >= 23 ? number(20, 3) : 0;
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2), ms);
    return allRead ? Of(date, time) : AnswerTime();
}

QDate AnswerTime::date() const
{
    return isNull() ? QDate() : QDate::fromJulianDay(m_ms / DayMs);
}

QTime AnswerTime::time() const
{
    return isNull() ? QTime() : QTime::fromMSecsSinceStartOfDay(int(m_ms % DayMs));
}

QDateTime AnswerTime::toDateTime() const
{
    return isNull() ? QDateTime() : QDateTime(date(), time());
}

QString AnswerTime::Text() const
{
    if (isNull())
        return {};
    const QDate day = date();
    const QTime at = time();
    const auto two = [](int value) { return QString::number(value).rightJustified(2, u'0'); };
    return QString::number(day.year()).rightJustified(4, u'0') + u'-' + two(day.month()) + u'-' + two(day.day()) + u' '
        + two(at.hour()) + u':' + two(at.minute()) + u':' + two(at.second()) + u'.'
        + QString::number(at.msec()).rightJustified(3, u'0');
}
