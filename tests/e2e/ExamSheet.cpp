#include "ExamSheet.h"

#include "ProgramDriver.h"

#include <QHash>

#include <iconv.h>

namespace E2e {

namespace {

QByteArray Marker(const QByteArray &name)
{
    return "<!-- " + name + " -->";
}

void FillBoxes(QByteArray &sheet, char letter, const QList<QByteArray> &boxes, int count)
{
    for (int i = 1; i <= std::min(int(boxes.size()), count); ++i)
        sheet.replace(Marker(letter + QByteArray::number(i)) + "&nbsp;", boxes[i - 1]);
}

void ReplaceFirst(QByteArray &sheet, const QByteArray &what, const QByteArray &by)
{
    const qsizetype at = sheet.indexOf(what);
    if (at >= 0)
        sheet.replace(at, what.size(), by);
}

QList<QByteArray> Ascii(const char *text)
{
    QList<QByteArray> boxes;
    for (const char *c = text; *c; ++c)
        boxes << QByteArray(1, *c);
    return boxes;
}

} // namespace

Learner Learner::Polish()
{
    Learner learner;
    learner.nazwisko = QStringLiteral("Żółkiewska-Dąb");
    learner.imie = QStringLiteral("Łucja");
    learner.pesel = QStringLiteral("02270803628");
    learner.rejestr = QStringLiteral("K&Ł/07");
    // Windows-1250: Ż AF, ó F3, ł B3, ą B9, Ł A3.
    learner.nazwiskoBoxes = {"\xAF", "\xF3", "\xB3", "k", "i", "e", "w", "s", "k", "a", "-", "D", "\xB9", "b"};
    learner.imieBoxes = {"\xA3", "u", "c", "j", "a"};
    learner.peselBoxes = Ascii("02270803628");
    learner.rejestrBoxes = {"K", "&amp;", "\xA3", "/", "0", "7"};
    return learner;
}

QString Learner::Update()
{
    return QStringLiteral("UPDATE uzytkownicy SET nazwisko = ?, imie = ?, pesel = ?, rejestr = ? WHERE id = 1");
}

std::array<bool, 3> QuestionKey(int number)
{
    static QHash<int, std::array<bool, 3>> known;
    if (const auto it = known.constFind(number); it != known.cend())
        return *it;
    std::array<bool, 3> key{};
    const QString printed =
        RunTool(Tool(QStringLiteral("vialto-content")), {QStringLiteral("question"), QString::number(number)});
    for (const QString &line : printed.split(QLatin1Char('\n'))) {
        for (int k = 0; k < 3; ++k) {
            if (line == QStringLiteral("V%1=1").arg(k + 1))
                key[size_t(k)] = true;
        }
    }
    known.insert(number, key);
    return key;
}

bool IsRight(int number, const QString &marks)
{
    const std::array<bool, 3> key = QuestionKey(number);
    for (int k = 0; k < 3; ++k) {
        if (key[size_t(k)] != marks.contains(QLatin1Char('a' + k)))
            return false;
    }
    return true;
}

QList<int> SetQuestions(const QByteArray &setFile)
{
    QList<int> numbers;
    for (QByteArray line : setFile.split('\n')) {
        line = line.trimmed();
        if (!line.isEmpty())
            numbers << line.toInt();
    }
    return numbers;
}

Verdicts Judge(const QList<int> &numbers, const Marks &marks)
{
    Verdicts verdicts;
    verdicts.numbers = numbers;
    for (int i = 0; i < numbers.size(); ++i)
        verdicts.right << IsRight(numbers[i], marks.value(i));
    return verdicts;
}

QByteArray ExpectedSheet(const QByteArray &templateFile, const Learner &learner, const QDate &date,
                         const Verdicts &verdicts)
{
    QList<QByteArray> lines = templateFile.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QByteArray sheet;
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        sheet += line + "\r\n";
    }
    FillBoxes(sheet, 'R', learner.rejestrBoxes, 6);
    FillBoxes(sheet, 'D', Ascii(date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1().constData()), 10);
    FillBoxes(sheet, 'P', learner.peselBoxes, 11);
    FillBoxes(sheet, 'N', learner.nazwiskoBoxes, 21);
    FillBoxes(sheet, 'I', learner.imieBoxes, 14);
    FillBoxes(sheet, 'K', {"B"}, 3);
    for (int n = 1; n <= verdicts.numbers.size(); ++n) {
        sheet.replace(Marker("B_" + QByteArray::number(n)) + "&nbsp;",
                      QByteArray::number(verdicts.numbers[n - 1]) + (verdicts.right[n - 1] ? " (+)" : " (&mdash;)"));
    }
    ReplaceFirst(sheet, Marker("_B_"), QByteArray::number(verdicts.Wrong()));
    ReplaceFirst(sheet, Marker(verdicts.Wrong() <= 2 ? "WNP" : "WNN"), "B");
    return sheet;
}

Marks MarksWithWrong(const QList<int> &numbers, const QList<int> &wrongPositions)
{
    Marks marks;
    for (int i = 0; i < numbers.size(); ++i) {
        const std::array<bool, 3> key = QuestionKey(numbers[i]);
        QString right;
        for (int k = 0; k < 3; ++k) {
            if (key[size_t(k)])
                right += QLatin1Char('a' + k);
        }
        if (wrongPositions.contains(i)) // A turned over: one answer too many or too few
            right = right.contains(QLatin1Char('a')) ? right.mid(1) : QLatin1Char('a') + right;
        marks << right;
    }
    return marks;
}

QStringList AnswerKeys(const QString &marks, int position)
{
    static const char *const letters[] = {"a", "b", "c"};
    static const char *const functionKeys[] = {"F5", "F6", "F7"};
    QStringList keys;
    for (const QChar mark : marks)
        keys << QString::fromLatin1(position % 2 ? functionKeys[mark.unicode() - 'a'] : letters[mark.unicode() - 'a']);
    return keys;
}

QByteArray AnswerBytes(const QString &marks)
{
    QByteArray bytes;
    for (const QChar mark : marks)
        bytes += char(3 + (mark.unicode() - 'a'));
    return bytes;
}

QString FromCp1250(const QByteArray &bytes)
{
    iconv_t convert = ::iconv_open("UTF-8", "CP1250");
    if (convert == iconv_t(-1))
        return {};
    QByteArray in = bytes;
    QByteArray out(bytes.size() * 3 + 4, '\0');
    char *from = in.data();
    char *to = out.data();
    size_t left = size_t(in.size());
    size_t room = size_t(out.size());
    const bool whole = ::iconv(convert, &from, &left, &to, &room) != size_t(-1);
    ::iconv_close(convert);
    return whole ? QString::fromUtf8(out.constData(), out.size() - qsizetype(room)) : QString();
}

QString FirstDifference(const QByteArray &actual, const QByteArray &expected)
{
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (int i = 0; i < std::max(a.size(), e.size()); ++i) {
        if (a.value(i) != e.value(i)) {
            return QStringLiteral("line %1:\n  written:  %2\n  expected: %3")
                .arg(i + 1)
                .arg(QString::fromLatin1(a.value(i).toPercentEncoding(" <>!-=/\"&;:().#", "")),
                     QString::fromLatin1(e.value(i).toPercentEncoding(" <>!-=/\"&;:().#", "")));
        }
    }
    return QStringLiteral("sizes %1 and %2").arg(actual.size()).arg(expected.size());
}

} // namespace E2e
