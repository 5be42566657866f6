#include "PageNavigation.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

PageNavigation PageNavigation::For(int pageIndex, int pageCount)
{
    PageNavigation state;
    state.m_nextEnabled = pageIndex + 1 < pageCount;
    state.m_previousEnabled = pageIndex > 0;
    state.m_firstEnabled = state.m_previousEnabled;
    state.m_lastEnabled = state.m_nextEnabled;
    state.m_goToPageEnabled = pageCount > 1;
    state.m_twoPagesEnabled = pageCount > 1;
    return state;
}

QString PageNumbering::CounterText(int pageIndex, int pageCount)
{
    return QStringLiteral("%1 / %2").arg(pageIndex + 1).arg(pageCount);
}

int PageNumbering::PageIndexForTypedValue(double typed, int pageCount)
{
    if (pageCount < 1)
        return 0;
    const double rounded = std::round(typed);
    const int page = rounded < 1.0 ? 1 : (rounded > pageCount ? pageCount : static_cast<int>(rounded));
    return page - 1;
}

PrintRange PrintRange::Pages(int fromPage, int toPage, int pageCount)
{
    const int last = std::max(pageCount, 1);
    int first = std::clamp(fromPage, 1, last);
    int final = std::clamp(toPage, 1, last);
    if (final < first)
        std::swap(first, final);
    return {first, final};
}
