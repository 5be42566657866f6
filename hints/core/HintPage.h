#pragma once

#include <DataFolder.h>
#include <HintMap.h>
#include <Language.h>

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The pages of the rule hint window. A question's list page holds every rule that the hint
// map gives for the question (HintMap::RulesOf: rules N whose texts are the resources "HTML_N"), put into the page template "Dane/Zasady/Zasady.html"
// in place of its first "%text%". A link "K.html" in a rule gives the page of rule K alone,
// in the chosen language. Pictures "N_M.jpg" are the resources "JPEG_N_M".
//
// Nothing that is missing stops a page: a missing template, rule or picture shows as a
// readable note that says what is missing. A filled template that fails the page check
// (PageCheck) is shown as a missing one, with the reason.
class HintPage
{
public:
    // Gives the bytes of a named resource, or nothing when there is no such resource.
    using Resources = std::function<std::optional<QByteArray>(const QString &name)>;

    // resources: the program's own (RcData::Load) unless a test gives others.
    HintPage(DataFolder folder, Language language, Resources resources = {});

    // The rule texts of the question, each followed by CR LF (empty when it has none).
    QString ListText(const HintMap &map, const QString &questionKey) const;
    // The rule text a link leads to (the language's variant; the Polish text when the
    // program carries no variant), or a note that names the missing rule.
    QString LinkText(const QString &linkTarget) const;
    // The template with the text in place of its first "%text%", lines ending in CR LF.
    QString Fill(const QString &text) const;

    // The list page and a link's page, whole.
    QString ListPage(const HintMap &map, const QString &questionKey) const { return Fill(ListText(map, questionKey)); }
    QString LinkPage(const QString &linkTarget) const { return Fill(LinkText(linkTarget)); }

    // The bytes of a picture named in a page ("8_3.jpg"), or nothing when there is none.
    std::optional<QByteArray> Picture(const QString &source) const;

    // The rule a link names: its target up to the first "." ("7.html" gives "7"; a target
    // without "." names none).
    static QString RuleOfLink(const QString &linkTarget);
    // The resource of a picture source: "JPEG_" and the source up to its first ".".
    static QString PictureResource(const QString &source);

private:
    QString RuleText(const QString &resource, const QString &rule) const;
    static QString MissingRule(const QString &rule, const QString &resource);
    // A page of the program's own: the note, then the text (or, when the text fails the page
    // check, a second note instead of it).
    static QString Plain(const QString &note, const QString &text);

    DataFolder m_folder;
    Language m_language;
    Resources m_resources;
};
