#include "ReviewSheet.h"

#include "Cp1250.h"
#include "DataFolder.h"
#include "HintMap.h"
#include "Language.h"
#include "LegalBases.h"
#include "PictureSources.h"
#include "QuestionBank.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace {

const QString kCode = QStringLiteral("B");

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString jpegData(const QByteArray &jpeg)
{
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64());
}

const char *const kStyle = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 13px; color: #1a1a40; margin: 16px; }
h1 { font-size: 20px; } h2 { font-size: 17px; margin-top: 28px; }
table.q { border-collapse: collapse; margin: 0 0 10px 0; border: 1px solid #b0b0c8; width: 100%; page-break-inside: avoid; }
table.q td { vertical-align: top; padding: 6px 8px; }
td.pic { width: 384px; }
td.pic img { display: block; border: 1px solid #808090; }
div.none { width: 380px; height: 285px; background: #eeeef4; color: #707088; display: flex; align-items: center; justify-content: center; }
p.head { color: #505070; margin: 0 0 4px 0; } p.head b { color: #1a1a40; font-size: 15px; }
p.question { font-weight: bold; margin: 4px 0 6px 0; }
ol { margin: 0 0 6px 0; padding-left: 22px; }
li { margin: 2px 0; padding: 2px 4px; }
li.right { background: #d8f0d8; font-weight: bold; }
li.right::marker { color: #1f7a36; }
span.key { color: #1f7a36; }
p.basis, p.hints, p.drawing { margin: 3px 0; }
div.rule { border-top: 1px solid #b0b0c8; margin-top: 10px; }
div.rule img { margin: 0 6px; border: 1px solid #a0a0c0; }
)";

} // namespace

ReviewSheet::ReviewSheet(QString programFolder, ResourceLoader resources, PictureLoader pictures)
    : m_folder(std::move(programFolder))
    , m_resources(std::move(resources))
    , m_pictures(std::move(pictures))
{}

QString ReviewSheet::Build(int *questions) const
{
    const TQuestionBank bank =
        TQuestionBank::FromText(m_resources(Languages::BankResource(Language::Polish)).value_or(QByteArray()));
    const DataFolder data(m_folder);
    const LegalBases bases = LegalBases::ReadFile(data.LegalBasisFile(Language::Polish));
    const HintMap hints = HintMap::ReadFile(data.HintMapFile());

    QString body;
    // The rules named, in the order of their numbers; a name that is no number after them.
    const auto ruleOrder = [](const QString &a, const QString &b) {
        bool aNumber = false;
        bool bNumber = false;
        const qlonglong x = a.toLongLong(&aNumber);
        const qlonglong y = b.toLongLong(&bNumber);
        if (aNumber != bNumber)
            return aNumber;
        return aNumber && x != y ? x < y : a < b;
    };
    std::set<QString, decltype(ruleOrder)> rulesNamed(ruleOrder);
    int shown = 0;
    for (const QString &number : bank.Numbers()) {
        const QString topic = bank.Text(number, QStringLiteral("C1"));
        if (!m_topic.isEmpty() && topic.compare(m_topic, Qt::CaseInsensitive) != 0)
            continue;
        ++shown;
        const TQuestion q = bank.GetQuestion(number);

        QString picture;
        if (q.Img.isEmpty() || q.Img == QLatin1String("A0000")) {
            picture = QStringLiteral("<div class=\"none\">bez własnego rysunku</div>");
        } else if (const std::optional<QByteArray> jpeg = m_pictures(q.Img)) {
            picture = QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\">")
                          .arg(jpegData(*jpeg))
                          .arg(PictureWidth)
                          .arg(PictureHeight)
                          .arg(escaped(q.Img));
        } else {
            picture = QStringLiteral("<div class=\"none\">brak rysunku %1 w img.db</div>").arg(escaped(q.Img));
        }
        if (m_sources && !q.Img.isEmpty() && q.Img != QLatin1String("A0000")) {
            const QString drawing = m_sources->DrawingOf(q.Img);
            picture += QStringLiteral("<p class=\"drawing\">%1 – rysunek %2</p>")
                           .arg(escaped(q.Img), drawing.isEmpty() ? QStringLiteral("(nieznany)") : escaped(drawing));
        }

        const QString answers[] = {q.A1, q.A2, q.A3};
        const bool right[] = {q.V1, q.V2, q.V3};
        QString list;
        for (int i = 0; i < 3; ++i) {
            list += right[i] ? QStringLiteral("<li class=\"right\">%1 <span class=\"key\">(dobrze)</span></li>")
                                   .arg(escaped(answers[i]))
                             : QStringLiteral("<li>%1</li>").arg(escaped(answers[i]));
        }

        QStringList ruleLinks;
        for (const QString &rule : hints.RulesOf(number)) {
            rulesNamed.insert(rule);
            ruleLinks.append(QStringLiteral("<a href=\"#r%1\">%1</a>").arg(escaped(rule)));
        }
        const QString basis = bases.Of(number);

        body += QStringLiteral("<table class=\"q\" id=\"q%1\"><tr><td class=\"pic\">%2</td><td>"
                               "<p class=\"head\"><b>Pytanie %1</b> · %3 · %4</p>"
                               "<p class=\"question\">%5</p><ol type=\"A\">%6</ol>"
                               "<p class=\"basis\"><b>Podstawa prawna:</b> %7</p>"
                               "<p class=\"hints\"><b>Zasady:</b> %8</p></td></tr></table>\n")
                    .arg(escaped(number), picture, escaped(topic), escaped(bank.Text(number, QStringLiteral("C2"))),
                         escaped(q.Q), list, basis.isEmpty() ? QStringLiteral("<i>brak</i>") : escaped(basis),
                         ruleLinks.isEmpty() ? QStringLiteral("<i>brak</i>") : ruleLinks.join(QStringLiteral(", ")));
    }

    // The rules named, with their pictures written in and their links to one another kept
    // inside the page.
    static const QRegularExpression rulePicture(QStringLiteral("src\\s*=\\s*\"([0-9]+)_([0-9]+)\\.jpg\""),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ruleLink(QStringLiteral("href\\s*=\\s*\"([0-9]+)\\.html\""),
                                             QRegularExpression::CaseInsensitiveOption);
    QString rules;
    for (const QString &rule : rulesNamed) {
        const std::optional<QByteArray> fragment = m_resources(Languages::HintResource(Language::Polish, rule));
        QString text =
            fragment ? Cp1250::Decode(*fragment) : QStringLiteral("<p><i>brak zasady %1</i></p>").arg(escaped(rule));
        QString inlined;
        qsizetype from = 0;
        for (auto it = rulePicture.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            inlined += text.mid(from, match.capturedStart() - from);
            const std::optional<QByteArray> jpeg =
                m_resources(QStringLiteral("JPEG_%1_%2").arg(match.captured(1), match.captured(2)));
            inlined += QStringLiteral("src=\"%1\"").arg(jpeg ? jpegData(*jpeg) : QString());
            from = match.capturedEnd();
        }
        inlined += text.mid(from);
        inlined.replace(ruleLink, QStringLiteral("href=\"#r\\1\""));
        rules += QStringLiteral("<div class=\"rule\" id=\"r%1\">%2</div>\n").arg(escaped(rule), inlined);
    }

    if (questions)
        *questions = shown;
    const QString scope = m_topic.isEmpty() ? QStringLiteral("wszystkie działy") : escaped(m_topic);
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"pl\"><head><meta charset=\"utf-8\">"
                          "<title>Vialto – arkusz przeglądu pytań</title><style>%1</style></head><body>\n"
                          "<h1>Arkusz przeglądu pytań</h1>\n<p>%2 pytań (%3). Odpowiedzi dobre są "
                          "zaznaczone na zielono; rysunki w rozmiarze, w jakim pokazuje je program.</p>\n"
                          "%4<h2>Zasady</h2>\n%5</body></html>\n")
        .arg(QString::fromLatin1(kStyle), QString::number(shown), scope, body, rules);
}
