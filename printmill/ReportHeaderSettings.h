#pragma once

#include <QString>

// What the page header and footer show; kept by the library from one call to the next.
struct ReportHeaderSettings
{
    QString m_headerLeft;
    QString m_headerRight;
    bool m_pageNumbers = false;
};
