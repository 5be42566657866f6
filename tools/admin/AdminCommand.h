#pragma once

#include "Learners.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVector>

#include <memory>
#include <optional>

class Clock;
class SchoolDatabase;

// The command line of vialto-admin, the school's tool for its learners, organised exams
// and results (see Help()). Each command works on the database of the program folder
// exactly as the program connects to it, checks its input before it writes anything, and
// makes its change in one transaction, so that a refused or failed command changes nothing.
// Output is UTF-8; the exit status is 0 on success, 1 when the command failed or was
// refused, 2 for a command line it does not understand.
class AdminCommand
{
public:
    // programFolder ends in a separator.
    AdminCommand(QString programFolder, QTextStream &out, QTextStream &err, const Clock &clock);
    ~AdminCommand();

    // The arguments after the options before the command (ToolOptions::TakeProgramFolder).
    int Run(const QStringList &arguments);

private:
    struct Command;
    static const QVector<Command> &Commands();
    QString HelpText(const QStringList &path) const;
    int Usage(const QString &problem, const QStringList &path);
    SchoolDatabase &Database();
    int UserIdArgument(const QString &text) const;
    // The result-sheet templates of Dane/Wydruki: their paths in the program folder, their bytes.
    QVector<QPair<QString, QByteArray>> SheetTemplates() const;

    // The commands.
    void LearnersList(bool readiness);
    void LearnersExport(const QString &file);
    void LearnersAdd(const LearnerInput &input);
    void LearnersEdit(int id, const LearnerInput &input, bool pin);
    void LearnersShow(int id);
    void LearnersForget(int id);
    void ExamOpen(const QString &name, const QString &date, const QString &time);
    void ExamClose();
    void ExamList();
    void Print(bool on);
    void PrintTest(const QString &printer);
    void ResultsList(const QString &exam);
    void ResultsExport(const QString &exam, const QString &format, const QString &file,
                       const std::optional<QString> &separator);
    void ResultsImport(const QString &file, int exam);
    void Progress(int id);
    void Mistakes(int id);
    void Station(int id);

    QString m_programFolder;
    QTextStream &m_out;
    QTextStream &m_err;
    const Clock &m_clock;
    std::unique_ptr<SchoolDatabase> m_database;
};
