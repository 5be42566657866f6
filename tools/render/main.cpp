// vialto-render IN.svg OUT.jpg [--size WxH] [--quality Q]
// vialto-render IN.svg OUT.raw --raw
// vialto-render IN_DIR OUT_DIR [--size WxH] [--quality Q]
// The one program that renders the project's vector drawings at build time: question and
// rule pictures into the JPEGs the program shows, and the windows' own drawings (banner,
// backgrounds, splash, keypad) at their own size into raw pictures for the resources; and a
// film's frames, every IN_DIR/NAME.svg to OUT_DIR/NAME.jpg, in one run.
#include "SvgPicture.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>
#include <exception>

namespace {

// Build machines have no session, so QStandardPaths warns about XDG_RUNTIME_DIR on
// every run; that says nothing about the picture and only buries real errors.
void QuietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith("QStandardPaths:"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: vialto-render IN.svg OUT.jpg [--size WxH] [--quality 1-100]\n"
                 "       vialto-render IN.svg OUT.raw --raw\n"
                 "       vialto-render IN_DIR OUT_DIR [--size WxH] [--quality 1-100]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // Text in the drawings needs the font database, which needs a platform;
    // offscreen works on build machines without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietHandler);
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Picture size."), QStringLiteral("WxH"),
                                        QStringLiteral("380x285"));
    const QCommandLineOption qualityOption(QStringLiteral("quality"), QStringLiteral("JPEG quality."),
                                           QStringLiteral("Q"), QStringLiteral("90"));
    const QCommandLineOption rawOption(QStringLiteral("raw"), QStringLiteral("A raw picture at the drawing's size."));
    parser.addOptions({sizeOption, qualityOption, rawOption});
    if (!parser.parse(app.arguments()) || parser.positionalArguments().size() != 2)
        return Usage();
    const QStringList files = parser.positionalArguments();

    const auto match = QRegularExpression("^(\\d{1,4})x(\\d{1,4})$").match(parser.value(sizeOption));
    if (!match.hasMatch())
        return Usage();
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    bool ok = false;
    const int quality = parser.value(qualityOption).toInt(&ok);
    if (size.isEmpty() || !ok || quality < 1 || quality > 100)
        return Usage();

    try {
        if (QFileInfo(files.at(0)).isDir()) {
            const QDir in(files.at(0));
            QDir().mkpath(files.at(1));
            const QDir out(files.at(1));
            for (const QString &name : in.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
                const SvgPicture frame(in.filePath(name));
                SvgPicture::SaveJpeg(frame.Render(size), out.filePath(QFileInfo(name).completeBaseName() + ".jpg"),
                                     quality);
            }
            return 0;
        }
        const SvgPicture picture(files.at(0));
        if (parser.isSet(rawOption))
            SvgPicture::SaveRaw(picture.RenderAtOwnSize(), files.at(1));
        else
            SvgPicture::SaveJpeg(picture.Render(size), files.at(1), quality);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "vialto-render: %s\n", error.what());
        return 1;
    }
    return 0;
}
