#include "PageCheck.h"

#include <gumbo.h>

#include <QHash>

#include <memory>
#include <vector>

namespace {

bool OneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names) {
        if (name == QLatin1String(candidate))
            return true;
    }
    return false;
}

bool IsVoid(const QString &name)
{
    return OneOf(name,
                 {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source",
                  "track", "wbr", "basefont", "bgsound", "frame", "keygen"});
}

bool IsFormatting(const QString &name)
{
    return OneOf(name,
                 {"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u"});
}

// Elements an end tag never closes past.
bool IsScopeMarker(const QString &name)
{
    return OneOf(name, {"applet", "caption", "html", "table", "td", "th", "marquee", "object", "template"});
}

// Elements that stop the search of an ordinary end tag for its element.
bool IsSpecial(const QString &name)
{
    return IsScopeMarker(name)
        || OneOf(name,
                 {"address", "article", "aside",    "blockquote", "body",   "center", "dd",  "details", "dir", "div",
                  "dl",      "dt",      "fieldset", "figure",     "footer", "form",   "h1",  "h2",      "h3",  "h4",
                  "h5",      "h6",      "header",   "li",         "main",   "menu",   "nav", "ol",      "p",   "pre",
                  "section", "summary", "tbody",    "tfoot",      "thead",  "tr",     "ul",  "select"});
}

// Elements whose start closes an open one of the same group in the same scope.
QString GroupOf(const QString &name)
{
    if (name == QLatin1String("td") || name == QLatin1String("th"))
        return QStringLiteral("td");
    if (name == QLatin1String("dd") || name == QLatin1String("dt"))
        return QStringLiteral("dd");
    if (OneOf(name, {"p", "li", "tr", "option"}))
        return name;
    return {};
}

bool IsRawText(const QString &name)
{
    return OneOf(name, {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "noscript"});
}

bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// A bound on the nesting depth that the HTML parser will build, found in one pass over the
// tags: the parser's own time grows with the square of the depth, so a page is parsed only
// when this bound is small. The bound follows the parser's rules where they close elements
// (end tags stop at scope markers and, for ordinary elements, at special ones; "<p>", "<li>",
// "<td>" close their open sibling) and counts every formatting element not yet ended,
// because the parser may open those again anywhere.
class DepthBound
{
public:
    // False when the bound passes the limit.
    bool Scan(const QString &html, int limit)
    {
        const qsizetype size = html.size();
        qsizetype i = 0;
        while (i < size) {
            if (html[i] != QLatin1Char('<')) {
                ++i;
                continue;
            }
            if (html.mid(i, 4) == QLatin1String("<!--")) {
                const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
                i = end < 0 ? size : end + 3;
                continue;
            }
            const bool endTag = i + 1 < size && html[i + 1] == QLatin1Char('/');
            qsizetype at = i + 1 + (endTag ? 1 : 0);
            if (at < size && (html[at] == QLatin1Char('!') || html[at] == QLatin1Char('?'))) {
                const qsizetype end = html.indexOf(QLatin1Char('>'), at);
                i = end < 0 ? size : end + 1;
                continue;
            }
            if (at >= size || !IsAsciiLetter(html[at])) {
                i = at;
                continue;
            }
            const qsizetype nameStart = at;
            while (at < size && !html[at].isSpace() && html[at] != QLatin1Char('/') && html[at] != QLatin1Char('>'))
                ++at;
            const QString name = html.mid(nameStart, at - nameStart).toLower();
            i = EndOfTag(html, at);
            if (endTag) {
                Close(name);
                continue;
            }
            if (!Open(name) || Bound() > limit)
                return false;
            if (IsRawText(name)) {
                const qsizetype end = html.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
                i = end < 0 ? size : end;
            }
        }
        return true;
    }

private:
    // Past the ">" that ends a tag, quoted attribute values skipped.
    static qsizetype EndOfTag(const QString &html, qsizetype at)
    {
        QChar quote;
        for (; at < html.size(); ++at) {
            const QChar c = html[at];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                return at + 1;
            }
        }
        return at;
    }

    int Bound() const { return static_cast<int>(m_open.size()) + m_unendedFormatting; }

    bool Open(const QString &name)
    {
        if (IsVoid(name))
            return true;
        const QString group = GroupOf(name);
        if (!group.isEmpty()) {
            for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
                if (GroupOf(m_open[i]) == group) {
                    m_open.resize(i);
                    break;
                }
                if (IsScopeMarker(m_open[i]))
                    break;
            }
        }
        m_open.append(name);
        if (IsFormatting(name)) {
            ++m_formatting[name];
            ++m_unendedFormatting;
        }
        return true;
    }

    void Close(const QString &name)
    {
        if (IsFormatting(name)) {
            if (int &open = m_formatting[name]; open > 0) {
                --open;
                --m_unendedFormatting;
            }
            // Only an end tag of the innermost element is sure to close it.
            if (!m_open.isEmpty() && m_open.constLast() == name)
                m_open.removeLast();
            return;
        }
        const bool special = IsSpecial(name);
        for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
            if (m_open[i] == name) {
                m_open.resize(i);
                return;
            }
            if (IsScopeMarker(m_open[i]) || (!special && IsSpecial(m_open[i])))
                return;
        }
    }

    QStringList m_open; // the open elements, innermost last
    QHash<QString, int> m_formatting;
    int m_unendedFormatting = 0;
};

bool IsInline(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_A:
    case GUMBO_TAG_ABBR:
    case GUMBO_TAG_B:
    case GUMBO_TAG_BDI:
    case GUMBO_TAG_BDO:
    case GUMBO_TAG_BIG:
    case GUMBO_TAG_CITE:
    case GUMBO_TAG_CODE:
    case GUMBO_TAG_DFN:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_FONT:
    case GUMBO_TAG_I:
    case GUMBO_TAG_KBD:
    case GUMBO_TAG_MARK:
    case GUMBO_TAG_NOBR:
    case GUMBO_TAG_Q:
    case GUMBO_TAG_S:
    case GUMBO_TAG_SAMP:
    case GUMBO_TAG_SMALL:
    case GUMBO_TAG_SPAN:
    case GUMBO_TAG_STRIKE:
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_SUB:
    case GUMBO_TAG_SUP:
    case GUMBO_TAG_TT:
    case GUMBO_TAG_U:
    case GUMBO_TAG_VAR:
        return true;
    default:
        return false;
    }
}

bool IsBreak(unsigned char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f';
}

// The checks on the parsed tree, in document order, without recursion.
class TreeCheck
{
public:
    PageCheck::Fault Walk(const GumboNode *root)
    {
        struct Step
        {
            const GumboNode *node;
            int depth;
            int tables;
            unsigned next; // the next child to visit
        };
        std::vector<Step> path{{root, 0, 0, 0}};
        while (!path.empty()) {
            Step &step = path.back();
            const GumboNode *node = step.node;
            if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT) {
                if (!Text(node->v.text.text))
                    return PageCheck::Fault::RunTooLong;
                path.pop_back();
                continue;
            }
            const GumboVector &children =
                node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
            if (step.next == 0 && node->type == GUMBO_NODE_ELEMENT) {
                if (step.depth > PageCheck::MaxDepth)
                    return PageCheck::Fault::TooDeep;
                if (step.tables > PageCheck::MaxTableNesting)
                    return PageCheck::Fault::TablesTooDeep;
                if (!AttributesFit(node->v.element.attributes))
                    return PageCheck::Fault::ValueTooLong;
                if (!IsInline(node->v.element.tag))
                    m_run = 0;
            }
            // The text of a style sheet or a script is never laid out.
            const bool hidden = node->type == GUMBO_NODE_ELEMENT
                && (node->v.element.tag == GUMBO_TAG_STYLE || node->v.element.tag == GUMBO_TAG_SCRIPT);
            if (!hidden && step.next < children.length) {
                const auto *child = static_cast<const GumboNode *>(children.data[step.next++]);
                const bool table = child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_TABLE;
                path.push_back({child, step.depth + 1, step.tables + (table ? 1 : 0), 0});
                continue;
            }
            if (node->type == GUMBO_NODE_ELEMENT && !IsInline(node->v.element.tag))
                m_run = 0;
            path.pop_back();
        }
        return PageCheck::Fault::None;
    }

private:
    // Counts the characters (not the bytes) of UTF-8 text since the last break.
    bool Text(const char *text)
    {
        for (const char *at = text; *at; ++at) {
            const auto byte = static_cast<unsigned char>(*at);
            if (IsBreak(byte))
                m_run = 0;
            else if ((byte & 0xC0) != 0x80 && ++m_run > PageCheck::MaxRun)
                return false;
        }
        return true;
    }

    static bool AttributesFit(const GumboVector &attributes)
    {
        for (unsigned i = 0; i < attributes.length; ++i) {
            const auto *attribute = static_cast<const GumboAttribute *>(attributes.data[i]);
            if (QByteArrayView(attribute->value).size() > PageCheck::MaxAttribute)
                return false;
        }
        return true;
    }

    int m_run = 0;
};

} // namespace

PageCheck::Fault PageCheck::Check(const QString &html)
{
    if (html.size() > MaxCharacters)
        return Fault::TooLong;
    if (!DepthBound().Scan(html, 2 * MaxDepth))
        return Fault::TooDeep;

    const QByteArray text = html.toUtf8();
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0; // each recorded error copies the open elements: no list of them
    const auto destroy = [&options](GumboOutput *output) { gumbo_destroy_output(&options, output); };
    const std::unique_ptr<GumboOutput, decltype(destroy)> parsed(
        gumbo_parse_with_options(&options, text.constData(), static_cast<size_t>(text.size())), destroy);
    return TreeCheck().Walk(parsed->document);
}

QString PageCheck::Describe(Fault fault)
{
    switch (fault) {
    case Fault::None:
        return {};
    case Fault::TooLong:
        return QStringLiteral("strona ma ponad %1 znaków").arg(MaxCharacters);
    case Fault::TooDeep:
        return QStringLiteral("elementy strony są zagnieżdżone głębiej niż na %1 poziomów").arg(MaxDepth);
    case Fault::TablesTooDeep:
        return QStringLiteral("tabele strony są zagnieżdżone głębiej niż na %1 poziomów").arg(MaxTableNesting);
    case Fault::RunTooLong:
        return QStringLiteral("strona ma ciąg ponad %1 znaków bez odstępu").arg(MaxRun);
    case Fault::ValueTooLong:
        return QStringLiteral("atrybut znacznika strony ma ponad %1 znaków").arg(MaxAttribute);
    }
    return {};
}

QString PageCheck::Echoed(const QString &name)
{
    // Counted in characters: a pair of UTF-16 units is one character and is never split.
    qsizetype end = 0;
    int characters = 0;
    while (end < name.size()) {
        const qsizetype next = end + (name[end].isHighSurrogate() && end + 1 < name.size() ? 2 : 1);
        if (++characters > MaxEchoedName - 1 && next < name.size())
            return name.left(end) + QChar(0x2026);
        end = next;
    }
    return name;
}
