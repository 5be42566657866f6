#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class PictureSources;
class QTextStream;
class TQuestionBank;
struct TQuestion;

// Checks a program folder's content against the program's own bank and resources:
// set files, exam set lengths and the sets the draw can reach, pictures in img.db, legal
// bases (present, and repeating no answer), hint map, rules and their pictures, the learning sections the menu can show, the
// code page, and the answers of every question. Given the picture sources, it also fails a
// picture whose drawn text repeats an answer. Prints counts and a summary; every failure is
// named.
//
// Each data file is read by the program's own reader (ExamSets, SectionList, LegalBases,
// HintMap), so the check judges the content by the rules the program applies to it.
class ContentCheck
{
public:
    using ResourceLoader = std::function<std::optional<QByteArray>(const QString &name)>;
    // The member names of the picture archive, or nothing with an error text.
    using ArchiveLister = std::function<std::optional<QStringList>(const QString &path, QString *error)>;

    // What a delivered bank must reach beyond being sound; the defaults ask nothing more.
    struct Requirements
    {
        int minimumQuestions = 0;
        int minimumPerTopic = 0;
        bool everyQuestionHinted = false;
    };

    ContentCheck(QString programFolder, ResourceLoader resources, ArchiveLister archive);

    void SetRequirements(const Requirements &requirements) { m_requirements = requirements; }
    // The sources the pictures were drawn from; without them the drawn texts are not checked.
    void SetPictureSources(const PictureSources *sources) { m_pictureSources = sources; }

    // Runs every check and writes the report; true when nothing failed.
    bool Run(QTextStream &out);

private:
    // What the checks of one run find and the report counts.
    struct Findings
    {
        QSet<QString> known; // the bank's question numbers
        QMap<QString, int> perTopic;
        QMap<int, int> perCorrect;
        QSet<QString> ownPictures;
        int setCount = 0;
        int rules = 0;
        int questionsWithHints = 0;
        QSet<QString> rulesNamed;
    };

    void fail(const QString &what);
    QStringList readSetFile(const QString &path);
    void checkSetLines(const QString &path, const QStringList &lines);

    void checkQuestions(const TQuestionBank &bank);
    void checkDrawnTexts(const QString &number, const TQuestion &question);
    void checkPictures();
    void checkExamSets();
    void checkSections();
    void checkLegalBases(const QStringList &numbers);
    void checkBasesGiveNoAnswer(const TQuestionBank &bank);
    void checkHintMap(const QStringList &numbers);
    void checkRules();
    void report(QTextStream &out, int questions) const;

    QString m_folder;
    ResourceLoader m_resources;
    ArchiveLister m_archive;
    Requirements m_requirements;
    const PictureSources *m_pictureSources = nullptr;
    QStringList m_failures;
    Findings m_found;
};
