#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

class QCommandLineParser;

// The commands of vialto-catalogue. Each gives the process's exit status (0 done, 1 refused
// or failed, 2 wrong use) and writes its messages (UTF-8) to the given streams.
class CatalogueTool
{
public:
    CatalogueTool(FILE *out, FILE *err, const QString &programFolder);

    int Run(const QStringList &arguments);

private:
    int Import(const QStringList &arguments);
    int Diff(const QStringList &arguments);
    int Show(const QStringList &arguments);

    // Parses a command's arguments; false when the command is done (help shown or wrong use:
    // *status says which).
    bool Parse(QCommandLineParser &parser, const QStringList &arguments, const QString &usage, int expected,
               int *status);
    void Print(FILE *stream, const QString &text);

    FILE *m_out;
    FILE *m_err;
    QString m_programFolder;
};
