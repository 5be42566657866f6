#include "ReportEntry.h"

#include "ComponentTranslator.h"
#include "PrinterChoice.h"
#include "ReportHeaderSettings.h"
#include "ReportPager.h"
#include "TForma.h"
#include "TPreviewForm.h"
#include "Translations.h"

#include <QApplication>
#include <QPrinter>
#include <QScreen>

#include <memory>
#include <optional>

namespace {
// The header and footer of the last call; the only state kept between calls.
ReportHeaderSettings &LastHeaderSettings()
{
    static ReportHeaderSettings settings;
    return settings;
}

// Filled only while one call translates its preview window.
std::optional<Translations> &LoadedTranslations()
{
    static std::optional<Translations> translations;
    return translations;
}

void LoadTranslations()
{
    if (!LoadedTranslations())
        LoadedTranslations() = Translations::FromFolder(QCoreApplication::applicationDirPath());
}

void TranslateComponent(QObject *component)
{
    if (LoadedTranslations())
        ComponentTranslator::TranslateComponent(component, *LoadedTranslations());
}

void FreeTranslations()
{
    LoadedTranslations().reset();
}
} // namespace

namespace Printmill {

void ShowReport(const QString &html, const QString &leftText, const QString &rightText, bool pageNumbers,
                bool maximized)
{
    // The preview needs the calling program's widget application and at least one printer.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    if (!PrinterChoice::AnyPrinterInstalled())
        return;

    ReportHeaderSettings &settings = LastHeaderSettings();
    auto host = std::make_unique<TForma>(settings);
    settings.m_headerRight = rightText;
    settings.m_headerLeft = leftText;
    settings.m_pageNumbers = pageNumbers;

    host->LoadReport(html);
    const TForma &forma = *host;
    ReportPager viewer(forma.Report(),
                       {[&forma](QPainter &canvas, int page, int width, int height, bool &stop) {
                            forma.PrintHeader(canvas, page, width, height, stop);
                        },
                        [&forma](QPainter &canvas, int page, int width, int height, bool &stop) {
                            forma.PrintFooter(canvas, page, width, height, stop);
                        }});

    bool cancelled = false;
    auto preview = std::make_unique<TPreviewForm>(nullptr, viewer, PrinterChoice::DefaultPrinter(), cancelled);
    LoadTranslations();
    TranslateComponent(preview.get());
    if (LoadedTranslations())
        preview->SetTranslations(*LoadedTranslations());
    FreeTranslations();

    if (!cancelled) {
        if (maximized) {
            // Also sized to the screen, for desktops without a window manager to do it.
            if (const QScreen *screen = QGuiApplication::primaryScreen())
                preview->setGeometry(screen->availableGeometry());
            preview->setWindowState(preview->windowState() | Qt::WindowMaximized);
        }
        preview->exec();
    }
    // Freed in this order: the preview, then the viewer, then the host.
    preview.reset();
    host.reset();
}

} // namespace Printmill
