#include "HintPage.h"

#include <Cp1250.h>
#include <DataFiles.h>
#include <PageCheck.h>
#include <RcData.h>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Every line break as CR LF.
QString WithCrLf(QString text)
{
    text.replace(CrLf, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), CrLf);
    return text;
}

QString Note(const QString &text)
{
    return QStringLiteral("<p class=\"z\"><b>%1</b></p>").arg(text.toHtmlEscaped()) + CrLf;
}

} // namespace

HintPage::HintPage(DataFolder folder, Language language, Resources resources)
    : m_folder(std::move(folder))
    , m_language(language)
    , m_resources(resources ? std::move(resources) : Resources(&RcData::Load))
{}

QString HintPage::ListText(const HintMap &map, const QString &questionKey) const
{
    QString text;
    // The list is always made of the Polish texts.
    for (const QString &rule : map.RulesOf(questionKey))
        text += RuleText(Languages::HintResource(Language::Polish, rule), rule) + CrLf;
    return text;
}

QString HintPage::LinkText(const QString &linkTarget) const
{
    const QString rule = RuleOfLink(linkTarget);
    if (rule.isEmpty())
        return Note(QStringLiteral("Ten odnośnik nie wskazuje żadnej zasady (%1).").arg(PageCheck::Echoed(linkTarget)));
    const QString resource = Languages::HintResource(m_language, rule);
    if (m_language != Language::Polish && !m_resources(resource))
        return RuleText(Languages::HintResource(Language::Polish, rule), rule);
    return RuleText(resource, rule);
}

QString HintPage::Fill(const QString &text) const
{
    const QString path = m_folder.HintTemplateFile();
    const QString name = path.mid(m_folder.ProgramFolder().size());
    const std::optional<QByteArray> page = DataFiles::Read(path);
    if (!page)
        return Plain(QStringLiteral("Brak szablonu strony wskazówek: %1.").arg(name), text);
    QString filled = DataFiles::SplitLines(*page).join(CrLf);
    const qsizetype at = filled.indexOf(QStringLiteral("%text%"));
    if (at >= 0)
        filled.replace(at, 6, text);
    filled = WithCrLf(filled);
    const PageCheck::Fault fault = PageCheck::Check(filled);
    if (fault == PageCheck::Fault::None)
        return filled;
    return Plain(
        QStringLiteral("Szablonu strony wskazówek %1 nie można użyć: %2.").arg(name, PageCheck::Describe(fault)), text);
}

QString HintPage::Plain(const QString &note, const QString &text)
{
    const auto page = [&note](const QString &body) {
        return WithCrLf(QStringLiteral("<html><body>\n") + Note(note) + body + QStringLiteral("</body></html>\n"));
    };
    const QString whole = page(text);
    const PageCheck::Fault fault = PageCheck::Check(whole);
    if (fault == PageCheck::Fault::None)
        return whole;
    return page(Note(QStringLiteral("Tekstu zasad nie można pokazać: %1.").arg(PageCheck::Describe(fault))));
}

std::optional<QByteArray> HintPage::Picture(const QString &source) const
{
    return m_resources(PictureResource(source));
}

QString HintPage::RuleOfLink(const QString &linkTarget)
{
    const qsizetype dot = linkTarget.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : linkTarget.left(dot);
}

QString HintPage::PictureResource(const QString &source)
{
    const qsizetype dot = source.indexOf(QLatin1Char('.'));
    return QStringLiteral("JPEG_") + (dot < 0 ? QString() : source.left(dot));
}

QString HintPage::RuleText(const QString &resource, const QString &rule) const
{
    const std::optional<QByteArray> text = m_resources(resource);
    return text ? Cp1250::Decode(*text) : MissingRule(rule, resource);
}

QString HintPage::MissingRule(const QString &rule, const QString &resource)
{
    return QStringLiteral("<p class=\"n\">Zasada %1</p>").arg(PageCheck::Echoed(rule).toHtmlEscaped()) + CrLf
        + Note(QStringLiteral("Brak tekstu tej zasady w programie (%1).").arg(PageCheck::Echoed(resource)));
}
