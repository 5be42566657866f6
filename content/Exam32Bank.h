#pragma once

#include "DataFolder.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One question of today's exam form: a basic question answered TAK or NIE, or a specialist
// question with exactly one right answer among A, B and C.
struct Exam32Question
{
    enum class Kind { Basic, Specialist };

    int number = 0; // stable in its bank
    Kind kind = Kind::Basic;
    QString text;
    QString a, b, c; // specialist only
    QChar answer;    // 'T' or 'N' (basic), 'A', 'B' or 'C' (specialist)
    int points = 0;  // 1 to 3; 0 when the bank gives none
    QString media;   // a file name in the bank's media folder, or empty
    QStringList categories{QStringLiteral("B")};
    QString topic;
    QString basis;                       // the legal basis
    QMap<QString, QString> translations; // "text.en", "a.de", ... as written
    int line = 0;                        // where the question's block starts in its file

    bool IsBasic() const { return kind == Kind::Basic; }
    bool HasFilm() const;
    bool HasPicture() const;
    bool InCategory(const QString &code) const;
};

// The bank of today's form as read from one "pytania.txt" (docs/exam32.md, "The bank").
// Reading never throws: a file that cannot be read, or whose header is not the bank's,
// gives no questions and says why; a question block with a fault is left out and named in
// Problems() ("pytania.txt:120: pytanie 1234: brak odpowiedzi"), the rest stays usable.
class Exam32Bank
{
public:
    // The largest question file read: far above a whole catalogue with its translations.
    static constexpr qint64 MaxFileSize = qint64(32) << 20;

    // Reads "pytania.txt" of a bank folder (ending in a separator); the media lie in its
    // "media/" folder.
    static Exam32Bank ReadFolder(const QString &folder);
    // Reads a bank's text; fileName only names the file in the problems.
    static Exam32Bank Parse(const QByteArray &text, const QString &fileName = QStringLiteral("pytania.txt"));

    // The installed bank of a program folder chosen by the setting "[Egzamin32] Bank":
    // "own" our shipped bank, "catalogue" the imported one, anything else (the default
    // "auto") the catalogue when it holds a readable bank with questions, else our own.
    static Exam32Bank ReadInstalled(const DataFolder &data, const QString &choice);

    // True when the file was read and its header is the bank's (even with no question).
    bool IsReadable() const { return m_readable; }
    QString Source() const { return m_source; } // "own32" or "catalogue"
    QString Title() const { return m_title; }
    const QString &Folder() const { return m_folder; }
    const std::vector<Exam32Question> &Questions() const { return m_questions; }
    const QStringList &Problems() const { return m_problems; }

    const Exam32Question *Find(int number) const;
    // The full path of a question's media file; empty when it has none.
    QString MediaPath(const Exam32Question &question) const;

private:
    bool m_readable = false;
    QString m_source;
    QString m_title;
    QString m_folder;
    std::vector<Exam32Question> m_questions;
    QStringList m_problems;
};
