#include "Exam32Review.h"

#include "Exam32Bank.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace {

// A picture written into the page as a JPEG at the review's width.
QString Inline(const QImage &image)
{
    if (image.isNull())
        return QStringLiteral("<p class=\"bad\">(nie można odczytać)</p>");
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.scaledToWidth(Exam32Review::MediaWidth, Qt::SmoothTransformation).save(&buffer, "JPEG", 85);
    return QStringLiteral("<img src=\"data:image/jpeg;base64,%1\">").arg(QString::fromLatin1(jpeg.toBase64()));
}

} // namespace

Exam32Review::Exam32Review(const Exam32Bank &bank, FrameSource frames, LengthSource lengths)
    : m_bank(bank)
    , m_frames(std::move(frames))
    , m_lengths(std::move(lengths))
{}

QString Exam32Review::MediaCell(const QString &path, bool film) const
{
    const QString name = QFileInfo(path).fileName().toHtmlEscaped();
    if (!QFileInfo(path).isFile())
        return QStringLiteral("<p class=\"bad\">%1: brak pliku</p>").arg(name);
    if (!film)
        return Inline(QImageReader(path).read()) + QStringLiteral("<p>%1</p>").arg(name);
    const QString first = Inline(m_frames(path, false));
    const QString last = Inline(m_frames(path, true));
    return QStringLiteral(
               "<div class=\"film\"><div>%1<p>pierwsza klatka</p></div><div>%2<p>ostatnia klatka</p></div></div>"
               "<p>%3, film %4 s</p>")
        .arg(first, last, name, QString::number(m_lengths(path), 'f', 1));
}

QString Exam32Review::Build(int *questions) const
{
    QString page = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"pl\"><head><meta charset=\"utf-8\"><title>Pytania egzaminu 32</title>\n"
        "<style>body{font-family:sans-serif;margin:1em}section{border-top:1px solid #999;padding:.5em 0;"
        "display:flex;gap:1em}.text{max-width:40em}.right{font-weight:bold;color:#060}.bad{color:#b00}"
        ".film{display:flex;gap:.5em}.film p,section p{margin:.2em 0;font-size:90%}.meta{color:#555}</style>"
        "</head><body>\n");
    page += QStringLiteral("<h1>Pytania egzaminu 32 (%1)</h1>\n").arg(m_bank.Source().toHtmlEscaped());
    int count = 0;
    for (const Exam32Question &q : m_bank.Questions()) {
        ++count;
        QString text = QStringLiteral("<p class=\"meta\">%1 · %2 · %3 pkt · %4</p><p>%5</p>")
                           .arg(q.number)
                           .arg(q.IsBasic() ? QStringLiteral("PODSTAWOWY") : QStringLiteral("SPECJALISTYCZNY"))
                           .arg(q.points > 0 ? QString::number(q.points) : QStringLiteral("-"))
                           .arg(q.topic.toHtmlEscaped(), q.text.toHtmlEscaped());
        const auto answer = [&q](QChar key, const QString &caption) {
            return QStringLiteral("<p%1>%2</p>")
                .arg(q.answer == key ? QStringLiteral(" class=\"right\"") : QString(), caption.toHtmlEscaped());
        };
        if (q.IsBasic()) {
            text += answer(QLatin1Char('T'), QStringLiteral("TAK")) + answer(QLatin1Char('N'), QStringLiteral("NIE"));
        } else {
            text += answer(QLatin1Char('A'), QStringLiteral("A. ") + q.a)
                + answer(QLatin1Char('B'), QStringLiteral("B. ") + q.b)
                + answer(QLatin1Char('C'), QStringLiteral("C. ") + q.c);
        }
        if (!q.basis.isEmpty())
            text += QStringLiteral("<p class=\"meta\">%1</p>").arg(q.basis.toHtmlEscaped());
        page +=
            QStringLiteral("<section id=\"q%1\"><div class=\"media\">%2</div><div class=\"text\">%3</div></section>\n")
                .arg(q.number)
                .arg(q.media.isEmpty() ? QString() : MediaCell(m_bank.MediaPath(q), q.HasFilm()), text);
    }
    page += QStringLiteral("</body></html>\n");
    if (questions)
        *questions = count;
    return page;
}
