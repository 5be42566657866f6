#include "Exam32Bank.h"

#include "DataFiles.h"

#include <QSet>
#include <QStringDecoder>

#include <utility>

namespace {

const QString kFormat = QStringLiteral("vialto-exam32");
const QString kVersion = QStringLiteral("1");
const QStringList kSources{QStringLiteral("own32"), QStringLiteral("catalogue")};
const QStringList kLanguages{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("uk")};
const QStringList kPictureTypes{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
const QStringList kFilmTypes{QStringLiteral("mp4"), QStringLiteral("wmv")};

QString extensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
}

// "\n" is a line break and "\\" a backslash; any other backslash stays as written.
QString unescape(const QString &value)
{
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value.at(i + 1);
            if (next == QLatin1Char('n')) {
                text.append(QLatin1Char('\n'));
                ++i;
                continue;
            }
            if (next == QLatin1Char('\\')) {
                text.append(QLatin1Char('\\'));
                ++i;
                continue;
            }
        }
        text.append(c);
    }
    return text;
}

struct Entry
{
    int line;
    QString value; // unescaped
};

// One block of key=value lines, as read; a fault found while reading it (a line without
// '=', the same key twice, text that is not UTF-8) is kept with its line.
struct Block
{
    int firstLine = 0;
    QMap<QString, Entry> entries;
    int faultLine = 0;
    QString fault;

    void Fail(int line, const QString &why)
    {
        if (fault.isEmpty()) {
            faultLine = line;
            fault = why;
        }
    }
};

std::vector<Block> splitBlocks(QByteArray text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    std::vector<Block> blocks;
    bool inBlock = false;
    int lineNumber = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArray bytes = text.mid(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString line = decoder.decode(bytes);
        if (line.trimmed().isEmpty()) {
            inBlock = false;
            continue;
        }
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (!inBlock) {
            blocks.emplace_back();
            blocks.back().firstLine = lineNumber;
            inBlock = true;
        }
        Block &block = blocks.back();
        if (decoder.hasError()) {
            block.Fail(lineNumber, QStringLiteral("tekst nie jest w UTF-8"));
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            block.Fail(lineNumber, QStringLiteral("wiersz bez znaku „=”"));
            continue;
        }
        const QString key = line.left(equals).trimmed();
        if (block.entries.contains(key)) {
            block.Fail(lineNumber, QStringLiteral("klucz „%1” drugi raz w bloku").arg(key));
            continue;
        }
        block.entries.insert(key, Entry{lineNumber, unescape(line.mid(equals + 1))});
    }
    return blocks;
}

// The fault of one question block: where and why.
struct Fault
{
    int line;
    QString why;
};

// A plain file name of a known type in the media folder, never a path.
std::optional<QString> mediaFault(const QString &name)
{
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral(".."))
        || name.contains(QChar(0)))
        return QStringLiteral("plik mediów „%1” nie jest samą nazwą pliku").arg(name);
    const QString type = extensionOf(name);
    if (!kPictureTypes.contains(type) && !kFilmTypes.contains(type))
        return QStringLiteral("plik mediów „%1” nie jest obrazem (jpg, jpeg, png) ani filmem (mp4, wmv)").arg(name);
    return std::nullopt;
}

class QuestionReader
{
public:
    explicit QuestionReader(const Block &block)
        : m_block(block)
    {}

    // The question, or the first fault of its block.
    std::optional<Fault> Read(Exam32Question &q)
    {
        q.line = m_block.firstLine;
        if (!m_block.fault.isEmpty())
            return Fault{m_block.faultLine, m_block.fault};

        const auto number = value("number");
        if (!number)
            return missing("numeru (number)");
        bool ok = false;
        const QString digits = number->value.trimmed();
        q.number = digits.toInt(&ok);
        if (!ok || q.number <= 0 || !digits.at(0).isDigit()) {
            q.number = 0;
            return Fault{number->line, QStringLiteral("numer „%1” nie jest liczbą dodatnią").arg(number->value)};
        }

        const auto kind = value("kind");
        if (!kind)
            return missing("rodzaju (kind)");
        const QString kindName = kind->value.trimmed();
        if (kindName == QLatin1String("basic"))
            q.kind = Exam32Question::Kind::Basic;
        else if (kindName == QLatin1String("specialist"))
            q.kind = Exam32Question::Kind::Specialist;
        else
            return Fault{kind->line, QStringLiteral("nieznany rodzaj „%1” (basic albo specialist)").arg(kind->value)};

        const auto text = value("text");
        if (!text || text->value.trimmed().isEmpty())
            return missing("treści (text)");
        q.text = text->value;

        if (std::optional<Fault> fault = readAnswers(q))
            return fault;

        if (const auto points = value("points")) {
            q.points = points->value.trimmed().toInt(&ok);
            if (!ok || q.points < 1 || q.points > 3)
                return Fault{points->line, QStringLiteral("punkty „%1” spoza 1–3").arg(points->value)};
        }
        if (const auto media = value("media")) {
            q.media = media->value.trimmed();
            if (!q.media.isEmpty()) {
                if (const std::optional<QString> fault = mediaFault(q.media))
                    return Fault{media->line, *fault};
            }
        }
        if (const auto categories = value("categories")) {
            q.categories.clear();
            for (const QString &part : categories->value.split(QLatin1Char(','))) {
                const QString code = part.trimmed().toUpper();
                if (code.isEmpty())
                    return Fault{categories->line,
                                 QStringLiteral("pusta kategoria na liście „%1”").arg(categories->value)};
                q.categories.append(code);
            }
        }
        if (const auto topic = value("topic"))
            q.topic = topic->value;
        if (const auto basis = value("basis"))
            q.basis = basis->value;
        for (const QString &language : kLanguages) {
            for (const char *field : {"text", "a", "b", "c"}) {
                const QString key = QString::fromLatin1(field) + QLatin1Char('.') + language;
                if (const auto translated = value(key))
                    q.translations.insert(key, translated->value);
            }
        }
        return std::nullopt;
    }

private:
    std::optional<Entry> value(const QString &key) const
    {
        const auto found = m_block.entries.constFind(key);
        if (found == m_block.entries.constEnd())
            return std::nullopt;
        return *found;
    }
    std::optional<Entry> value(const char *key) const { return value(QString::fromLatin1(key)); }

    Fault missing(const char *what) const
    {
        return Fault{m_block.firstLine, QStringLiteral("brak ") + QString::fromUtf8(what)};
    }

    std::optional<Fault> readAnswers(Exam32Question &q) const
    {
        const auto a = value("a");
        const auto b = value("b");
        const auto c = value("c");
        const auto answer = value("answer");
        if (q.IsBasic()) {
            for (const auto &choice : {a, b, c}) {
                if (choice)
                    return Fault{choice->line, QStringLiteral("pytanie podstawowe nie ma odpowiedzi A, B, C")};
            }
        } else {
            if (!a || a->value.trimmed().isEmpty())
                return missing("odpowiedzi A (a)");
            if (!b || b->value.trimmed().isEmpty())
                return missing("odpowiedzi B (b)");
            if (!c || c->value.trimmed().isEmpty())
                return missing("odpowiedzi C (c)");
            q.a = a->value;
            q.b = b->value;
            q.c = c->value;
        }
        if (!answer)
            return missing("odpowiedzi (answer)");
        const QString given = answer->value.trimmed();
        const QString allowed = q.IsBasic() ? QStringLiteral("TN") : QStringLiteral("ABC");
        if (given.size() != 1 || !allowed.contains(given.at(0)))
            return Fault{answer->line,
                         QStringLiteral("odpowiedź „%1” nie jest jedną z %2")
                             .arg(answer->value, q.IsBasic() ? QStringLiteral("T, N") : QStringLiteral("A, B, C"))};
        q.answer = given.at(0);
        return std::nullopt;
    }

    const Block &m_block;
};

} // namespace

bool Exam32Question::HasFilm() const
{
    return kFilmTypes.contains(extensionOf(media));
}

bool Exam32Question::HasPicture() const
{
    return kPictureTypes.contains(extensionOf(media));
}

bool Exam32Question::InCategory(const QString &code) const
{
    return categories.contains(code.trimmed().toUpper());
}

Exam32Bank Exam32Bank::ReadFolder(const QString &folder)
{
    const QString fileName = QStringLiteral("pytania.txt");
    const std::optional<QByteArray> text = DataFiles::ReadAtMost(folder + fileName, MaxFileSize);
    Exam32Bank bank;
    if (text) {
        bank = Parse(*text, fileName);
    } else {
        bank.m_problems.append(
            QStringLiteral("%1: nie można odczytać pliku (brak go, nie jest zwykłym plikiem albo ma ponad 32 MiB)")
                .arg(folder + fileName));
    }
    bank.m_folder = folder;
    return bank;
}

Exam32Bank Exam32Bank::Parse(const QByteArray &text, const QString &fileName)
{
    Exam32Bank bank;
    const std::vector<Block> blocks = splitBlocks(text);
    const auto problem = [&](int line, const QString &why) {
        bank.m_problems.append(QStringLiteral("%1:%2: %3").arg(fileName).arg(line).arg(why));
    };
    if (blocks.empty()) {
        problem(1, QStringLiteral("plik jest pusty, brak nagłówka banku"));
        return bank;
    }

    const Block &header = blocks.front();
    const auto headerValue = [&](const char *key) {
        return header.entries.value(QString::fromLatin1(key), Entry{header.firstLine, QString()});
    };
    if (!header.fault.isEmpty()) {
        problem(header.faultLine, QStringLiteral("nagłówek: ") + header.fault);
        return bank;
    }
    const Entry format = headerValue("format");
    if (format.value.trimmed() != kFormat) {
        problem(format.line, QStringLiteral("to nie jest bank pytań (nagłówek bez format=%1)").arg(kFormat));
        return bank;
    }
    const Entry version = headerValue("version");
    if (version.value.trimmed() != kVersion) {
        problem(
            version.line,
            QStringLiteral("nieobsługiwana wersja banku „%1” (czytana jest wersja %2)").arg(version.value, kVersion));
        return bank;
    }
    const Entry source = headerValue("source");
    if (!kSources.contains(source.value.trimmed())) {
        problem(source.line, QStringLiteral("nieznane źródło banku „%1” (own32 albo catalogue)").arg(source.value));
        return bank;
    }
    bank.m_readable = true;
    bank.m_source = source.value.trimmed();
    bank.m_title = headerValue("title").value;

    QMap<int, int> firstLineOfNumber;
    for (auto block = blocks.begin() + 1; block != blocks.end(); ++block) {
        Exam32Question question;
        std::optional<Fault> fault = QuestionReader(*block).Read(question);
        if (!fault && firstLineOfNumber.contains(question.number))
            fault = Fault{
                block->firstLine,
                QStringLiteral("numer powtórzony (pierwszy w wierszu %1)").arg(firstLineOfNumber[question.number])};
        if (fault) {
            problem(fault->line,
                    question.number > 0 ? QStringLiteral("pytanie %1: %2").arg(question.number).arg(fault->why)
                                        : fault->why);
            continue;
        }
        firstLineOfNumber.insert(question.number, block->firstLine);
        bank.m_questions.push_back(std::move(question));
    }
    return bank;
}

Exam32Bank Exam32Bank::ReadInstalled(const DataFolder &data, const QString &choice)
{
    const QString chosen = choice.trimmed().toLower();
    if (chosen == QLatin1String("own"))
        return ReadFolder(data.Exam32Folder());
    if (chosen == QLatin1String("catalogue"))
        return ReadFolder(data.CatalogueFolder());
    Exam32Bank catalogue = ReadFolder(data.CatalogueFolder());
    if (catalogue.IsReadable() && !catalogue.Questions().empty())
        return catalogue;
    return ReadFolder(data.Exam32Folder());
}

const Exam32Question *Exam32Bank::Find(int number) const
{
    for (const Exam32Question &question : m_questions) {
        if (question.number == number)
            return &question;
    }
    return nullptr;
}

QString Exam32Bank::MediaPath(const Exam32Question &question) const
{
    return question.media.isEmpty() ? QString() : m_folder + QStringLiteral("media/") + question.media;
}
