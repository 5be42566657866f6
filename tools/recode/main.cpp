// vialto-recode IN OUT: turns a UTF-8 source file into the Windows-1250 file the program
// reads. Fails, naming the line, when a character has no byte in Windows-1250, so that
// a content mistake stops the build instead of reaching a learner as '?'.
#include "Cp1250.h"
#include "WholeFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    if (!parser.parse(app.arguments()) || parser.positionalArguments().size() != 2) {
        std::fprintf(stderr, "usage: vialto-recode IN.utf8 OUT.cp1250\n");
        return 2;
    }
    const QStringList args = QStringList{app.arguments().first()} + parser.positionalArguments();
    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "vialto-recode: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    QByteArray bytes = in.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        std::fprintf(stderr, "%s: not valid UTF-8\n", qPrintable(args[1]));
        return 1;
    }
    const std::optional<QByteArray> encoded = Cp1250::Encode(text);
    if (!encoded) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            for (const QChar c : lines[i]) {
                if (!Cp1250::Encode(QString(c))) {
                    std::fprintf(stderr, "%s:%d: character U+%04X has no Windows-1250 byte\n", qPrintable(args[1]),
                                 i + 1, c.unicode());
                    return 1;
                }
            }
        }
        return 1;
    }
    if (const WholeFile::Result written = WholeFile::Replace(args[2], *encoded); !written.Ok()) {
        std::fprintf(stderr, "vialto-recode: cannot write %s\n", qPrintable(written.error));
        return 1;
    }
    return 0;
}
