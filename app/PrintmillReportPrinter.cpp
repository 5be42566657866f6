#include "PrintmillReportPrinter.h"

#include "ShowMessageWindow.h"

#include <Printmill.h>

#include <QDir>
#include <QLibrary>

#include <optional>
#include <type_traits>

// The entry's type is spelled here, so the program does not link the library; the header
// keeps the two in step.
static_assert(std::is_same_v<decltype(&PrintReport), void (*)(const char *, const char *, const char *, int, int)>,
              "PrintReport changed its signature");

namespace {

// The printers the print system offers, asked of the CUPS library that the printing library
// uses (loaded here by name, so that the program does not link it); nothing when it cannot
// be asked. The printing library returns at once without a word when there are none.
std::optional<int> InstalledPrinters()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    QLibrary cups(QStringLiteral("cups"), 2);
    struct Destination;
    using GetDests = int (*)(void *http, Destination **dests);
    using FreeDests = void (*)(int count, Destination *dests);
    const auto getDests = reinterpret_cast<GetDests>(cups.resolve("cupsGetDests2"));
    const auto freeDests = reinterpret_cast<FreeDests>(cups.resolve("cupsFreeDests"));
    if (!getDests || !freeDests)
        return std::nullopt;
    Destination *destinations = nullptr;
    const int count = getDests(nullptr, &destinations);
    freeDests(count, destinations);
    return count;
#else
    return std::nullopt;
#endif
}

} // namespace

PrintmillReportPrinter::PrintmillReportPrinter(QString libraryFolder)
    : m_libraryFolder(std::move(libraryFolder))
{}

// The library stays loaded to the end of the process: a preview it showed may still be
// going away in the event loop.
PrintmillReportPrinter::~PrintmillReportPrinter() = default;

QString PrintmillReportPrinter::Load()
{
    if (m_tried)
        return m_failure;
    m_tried = true;
    m_library = std::make_unique<QLibrary>(QDir(m_libraryFolder).filePath(QStringLiteral("printmill")));
    if (!m_library->load()) {
        m_failure = m_library->errorString();
        return m_failure;
    }
    m_entry = reinterpret_cast<Entry>(m_library->resolve(EntryName));
    if (!m_entry)
        m_failure = m_library->errorString();
    return m_failure;
}

void PrintmillReportPrinter::Print(const QByteArray &utf8Html)
{
    QString failure = Load();
    if (failure.isEmpty() && InstalledPrinters() == 0)
        failure = QStringLiteral("system drukowania nie zna żadnej drukarki.");
    if (!failure.isEmpty()) {
        ShowMessageWindow(QStringLiteral("Egzamin"),
                          QStringLiteral("Nie udało się wydrukować arkusza: %1").arg(failure), MessageButtons::Ok);
        return;
    }
    m_entry(utf8Html.constData(), "", "", 0, 1);
}
