#pragma once

// PDF files from the test printer (cups-pdf) and the poppler tools that read them, for the
// tests that print for real.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

namespace PrintedPdf {

// The standard output of a tool that ended well within a minute, else empty.
inline QString ToolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Pages of a PDF file (pdfinfo), -1 when it cannot be read (yet).
inline int Pages(const QString &file)
{
    for (const QString &line : ToolOutput(QStringLiteral("pdfinfo"), {file}).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// The PDF files in a folder now.
inline QStringList In(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

// A PDF file that appears in the folder (not among before) and is whole, within the time;
// empty when none does. cups-pdf writes the file when the job has passed its filters.
inline QString WaitForNew(const QString &folder, const QStringList &before, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    do {
        for (const QString &name : In(folder)) {
            const QString file = QDir(folder).filePath(name);
            if (!before.contains(name) && Pages(file) > 0)
                return file;
        }
        QTest::qWait(250);
    } while (clock.elapsed() < timeoutMs);
    return {};
}

} // namespace PrintedPdf
