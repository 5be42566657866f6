#pragma once

#include <QString>

// The check of a page from outside the program (an advert page, a hint template, a result
// sheet) before Qt lays it out. Qt's layout time doubles with each level of nested tables,
// its reader and the HTML parser both slow down with the square of the nesting depth, and a
// word of a million letters takes its line breaker minutes; a page that could do any of that
// is refused, and its caller shows what it shows for a missing page.
//
// The limits (docs/content.md, "Limits") are far above any real page: the delivered pages
// nest tables two deep, elements about ten deep, and their longest word has 28 letters.
class PageCheck
{
public:
    static constexpr qsizetype MaxCharacters = 1024 * 1024; // the whole page
    static constexpr int MaxDepth = 64;                     // elements inside each other
    static constexpr int MaxTableNesting = 8;               // tables inside tables
    static constexpr int MaxRun = 1000;                     // characters without a break
    static constexpr int MaxAttribute = 2048;               // one attribute's value
    static constexpr int MaxEchoedName = 80;                // a name repeated in a message

    enum class Fault {
        None,
        TooLong,
        TooDeep,
        TablesTooDeep,
        RunTooLong,
        ValueTooLong,
    };

    static Fault Check(const QString &html);
    static bool Accepts(const QString &html) { return Check(html) == Fault::None; }

    // What is wrong with the page, in the program's words.
    static QString Describe(Fault fault);

    // A name from outside to be shown again: at most MaxEchoedName characters (whole
    // characters, never half a pair), "…" where it was cut.
    static QString Echoed(const QString &name);
};
