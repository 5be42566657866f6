#include "XlsxWorkbook.h"

#include "CatalogueError.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <zip.h>

namespace {

const QString RelationshipsNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

QString CapText(qint64 bytes)
{
    return QString::number(bytes >> 20) + QStringLiteral(" MiB");
}

// One XML part of the container, inflated piece by piece into a stream reader: the part is
// never held whole, and reading stops as soon as it passes the cap.
class XmlPart
{
public:
    XmlPart(zip *archive, const QString &workbook, const QString &member)
        : m_workbook(workbook)
        , m_member(member)
    {
        const QByteArray name = member.toUtf8();
        zip_int64_t index = zip_name_locate(archive, name.constData(), 0);
        if (index < 0)
            index = zip_name_locate(archive, name.constData(), ZIP_FL_NOCASE);
        if (index < 0)
            throw CatalogueError(QStringLiteral("%1: brak części %2 skoroszytu").arg(workbook, member));
        m_file = zip_fopen_index(archive, zip_uint64_t(index), 0);
        if (!m_file)
            throw CatalogueError(QStringLiteral("%1: nie można otworzyć części %2: %3")
                                     .arg(workbook, member, QString::fromUtf8(zip_strerror(archive))));
    }
    ~XmlPart() { zip_fclose(m_file); }
    XmlPart(const XmlPart &) = delete;
    XmlPart &operator=(const XmlPart &) = delete;

    static bool Exists(zip *archive, const QString &member)
    {
        const QByteArray name = member.toUtf8();
        return zip_name_locate(archive, name.constData(), 0) >= 0
            || zip_name_locate(archive, name.constData(), ZIP_FL_NOCASE) >= 0;
    }

    // The next token; EndDocument at the end. Malformed XML, a damaged member or a part
    // beyond the cap throws.
    QXmlStreamReader::TokenType Next()
    {
        for (;;) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token != QXmlStreamReader::Invalid)
                return token;
            if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !m_ended) {
                Feed();
                continue;
            }
            throw CatalogueError(QStringLiteral("%1: uszkodzony XML w części %2 (wiersz %3: %4)")
                                     .arg(m_workbook, m_member)
                                     .arg(m_xml.lineNumber())
                                     .arg(m_xml.errorString()));
        }
    }

    QXmlStreamReader &Xml() { return m_xml; }

    // Appends text to a cell's value, refusing a cell beyond the cap.
    void AppendText(QString &value) const
    {
        if (value.size() + m_xml.text().size() > XlsxWorkbook::MaxCellLength)
            throw CatalogueError(QStringLiteral("%1: komórka dłuższa niż %2 znaków w części %3 (wiersz XML %4)")
                                     .arg(m_workbook)
                                     .arg(XlsxWorkbook::MaxCellLength)
                                     .arg(m_member)
                                     .arg(m_xml.lineNumber()));
        value += m_xml.text();
    }

private:
    void Feed()
    {
        QByteArray chunk(256 * 1024, Qt::Uninitialized);
        const zip_int64_t read = zip_fread(m_file, chunk.data(), zip_uint64_t(chunk.size()));
        if (read < 0)
            throw CatalogueError(QStringLiteral("%1: uszkodzona część %2: %3")
                                     .arg(m_workbook, m_member, QString::fromUtf8(zip_file_strerror(m_file))));
        if (read == 0) {
            m_ended = true;
            return;
        }
        m_inflated += read;
        if (m_inflated > XlsxWorkbook::MaxPartSize)
            throw CatalogueError(QStringLiteral("%1: część %2 rozpakowuje się do ponad %3; to nie jest katalog pytań")
                                     .arg(m_workbook, m_member, CapText(XlsxWorkbook::MaxPartSize)));
        chunk.truncate(int(read));
        m_xml.addData(chunk);
    }

    QString m_workbook;
    QString m_member;
    zip_file_t *m_file = nullptr;
    QXmlStreamReader m_xml;
    qint64 m_inflated = 0;
    bool m_ended = false;
};

// A target of a relationship as a member name: relative to the folder of the part that
// names it, or absolute from the container's root.
QString ResolveTarget(const QString &baseFolder, const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QStringList parts = baseFolder.isEmpty() ? QStringList() : baseFolder.split(QLatin1Char('/'));
    for (const QString &part : target.split(QLatin1Char('/'))) {
        if (part == QLatin1String("..")) {
            if (!parts.isEmpty()) // a target above the container's root stays at the root
                parts.removeLast();
        } else if (part != QLatin1String(".") && !part.isEmpty()) {
            parts.append(part);
        }
    }
    return parts.join(QLatin1Char('/'));
}

struct Relationship
{
    QString id;
    QString type;
    QString target;
};

std::vector<Relationship> ReadRelationships(zip *archive, const QString &workbook, const QString &member)
{
    std::vector<Relationship> relationships;
    if (!XmlPart::Exists(archive, member))
        return relationships;
    XmlPart part(archive, workbook, member);
    for (auto token = part.Next(); token != QXmlStreamReader::EndDocument; token = part.Next()) {
        if (token == QXmlStreamReader::StartElement && part.Xml().name() == QLatin1String("Relationship")) {
            const QXmlStreamAttributes attributes = part.Xml().attributes();
            relationships.push_back({attributes.value(QLatin1String("Id")).toString(),
                                     attributes.value(QLatin1String("Type")).toString(),
                                     attributes.value(QLatin1String("Target")).toString()});
        }
    }
    return relationships;
}

QString FolderOf(const QString &member)
{
    const int slash = member.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : member.left(slash);
}

// "BC12" → 54 (B = 1, so BC = 2 * 26 + 3 = 55, less one); -1 when there are no letters,
// MaxColumns when beyond Excel's last column.
int ColumnOf(QStringView reference)
{
    int column = 0;
    int letters = 0;
    for (const QChar c : reference) {
        const char16_t u = c.toUpper().unicode();
        if (u < 'A' || u > 'Z')
            break;
        column = column * 26 + (u - 'A' + 1);
        if (column > XlsxWorkbook::MaxColumns)
            return XlsxWorkbook::MaxColumns;
        ++letters;
    }
    return letters == 0 ? -1 : column - 1;
}

} // namespace

QString XlsxRow::Cell(int column) const
{
    for (const auto &[at, text] : cells)
        if (at == column)
            return text;
    return QString();
}

QStringList XlsxRow::Dense() const
{
    QStringList dense;
    for (const auto &[column, text] : cells) {
        while (dense.size() <= column)
            dense.append(QString());
        dense[column] = text;
    }
    return dense;
}

bool XlsxRow::IsEmpty() const
{
    for (const auto &cell : cells)
        if (!cell.second.trimmed().isEmpty())
            return false;
    return true;
}

XlsxWorkbook::XlsxWorkbook(const QString &path)
    : m_path(path)
    , m_zip(nullptr, [](zip *archive) { zip_discard(archive); })
{
    const QFileInfo info(path);
    if (!info.exists())
        throw CatalogueError(QStringLiteral("Nie ma pliku %1").arg(path));
    if (!info.isFile())
        throw CatalogueError(QStringLiteral("%1 nie jest zwykłym plikiem").arg(path));
    int error = 0;
    zip *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const QString why = QString::fromUtf8(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        throw CatalogueError(QStringLiteral("%1 nie jest skoroszytem XLSX (%2)").arg(path, why));
    }
    m_zip.reset(archive);
    ReadSheetList();
}

XlsxWorkbook::~XlsxWorkbook() = default;

void XlsxWorkbook::ReadSheetList()
{
    zip *archive = m_zip.get();
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    for (const Relationship &relationship : ReadRelationships(archive, m_path, QStringLiteral("_rels/.rels")))
        if (relationship.type.endsWith(QLatin1String("/officeDocument")))
            workbookPart = ResolveTarget(QString(), relationship.target);
    if (!XmlPart::Exists(archive, workbookPart))
        throw CatalogueError(QStringLiteral("%1 nie jest skoroszytem XLSX (brak części %2)").arg(m_path, workbookPart));

    const QString folder = FolderOf(workbookPart);
    const QString relsPart = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/")
        + workbookPart.mid(folder.isEmpty() ? 0 : folder.size() + 1) + QStringLiteral(".rels");
    const std::vector<Relationship> relationships = ReadRelationships(archive, m_path, relsPart);

    QString sharedStringsPart;
    for (const Relationship &relationship : relationships)
        if (relationship.type.endsWith(QLatin1String("/sharedStrings")))
            sharedStringsPart = ResolveTarget(folder, relationship.target);

    XmlPart part(archive, m_path, workbookPart);
    for (auto token = part.Next(); token != QXmlStreamReader::EndDocument; token = part.Next()) {
        if (token != QXmlStreamReader::StartElement || part.Xml().name() != QLatin1String("sheet"))
            continue;
        const QXmlStreamAttributes attributes = part.Xml().attributes();
        const QString id = attributes.value(RelationshipsNamespace, QLatin1String("id")).toString();
        for (const Relationship &relationship : relationships)
            if (relationship.id == id)
                m_sheets.push_back(
                    {attributes.value(QLatin1String("name")).toString(), ResolveTarget(folder, relationship.target)});
    }
    if (m_sheets.empty())
        throw CatalogueError(QStringLiteral("%1: skoroszyt nie ma żadnego arkusza").arg(m_path));
    if (!sharedStringsPart.isEmpty() && XmlPart::Exists(archive, sharedStringsPart))
        ReadSharedStrings(sharedStringsPart);
}

void XlsxWorkbook::ReadSharedStrings(const QString &member)
{
    XmlPart part(m_zip.get(), m_path, member);
    QString text;
    bool inText = false;
    int phonetic = 0; // inside <rPh>: a reading aid, not part of the text
    for (auto token = part.Next(); token != QXmlStreamReader::EndDocument; token = part.Next()) {
        const QStringView name = part.Xml().name();
        if (token == QXmlStreamReader::StartElement) {
            if (name == QLatin1String("si"))
                text.clear();
            else if (name == QLatin1String("rPh"))
                ++phonetic;
            else if (name == QLatin1String("t"))
                inText = phonetic == 0;
        } else if (token == QXmlStreamReader::EndElement) {
            if (name == QLatin1String("si"))
                m_sharedStrings.append(text);
            else if (name == QLatin1String("rPh"))
                --phonetic;
            else if (name == QLatin1String("t"))
                inText = false;
        } else if (token == QXmlStreamReader::Characters && inText) {
            part.AppendText(text);
        }
    }
}

QStringList XlsxWorkbook::SheetNames() const
{
    QStringList names;
    for (const Sheet &sheet : m_sheets)
        names.append(sheet.name);
    return names;
}

void XlsxWorkbook::ReadSheet(int index, const std::function<bool(const XlsxRow &)> &onRow) const
{
    const Sheet &sheet = m_sheets.at(size_t(index));
    XmlPart part(m_zip.get(), m_path, sheet.part);
    XlsxRow row;
    int nextColumn = 0;
    int column = 0;
    QString type;
    QString value;
    bool inValue = false;  // <v>: the stored value, also of a formula
    bool inInline = false; // <is>: an inline string
    bool inText = false;   // <t> of an inline string
    int phonetic = 0;

    for (auto token = part.Next(); token != QXmlStreamReader::EndDocument; token = part.Next()) {
        QXmlStreamReader &xml = part.Xml();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            if (name == QLatin1String("row")) {
                bool numbered = false;
                const int number = xml.attributes().value(QLatin1String("r")).toInt(&numbered);
                row.number = numbered ? number : row.number + 1;
                row.cells.clear();
                nextColumn = 0;
            } else if (name == QLatin1String("c")) {
                const QXmlStreamAttributes attributes = xml.attributes();
                const int given = ColumnOf(attributes.value(QLatin1String("r")));
                column = given >= 0 ? given : nextColumn;
                if (column >= MaxColumns)
                    throw CatalogueError(QStringLiteral("%1: komórka poza ostatnią kolumną arkusza (wiersz %2)")
                                             .arg(m_path)
                                             .arg(row.number));
                type = attributes.value(QLatin1String("t")).toString();
                value.clear();
            } else if (name == QLatin1String("v")) {
                inValue = true;
            } else if (name == QLatin1String("is")) {
                inInline = true;
            } else if (name == QLatin1String("t")) {
                inText = inInline;
            } else if (name == QLatin1String("rPh")) {
                ++phonetic;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringView name = xml.name();
            if (name == QLatin1String("c")) {
                QString text = value;
                if (type == QLatin1String("s")) {
                    bool ok = false;
                    const int index = value.trimmed().toInt(&ok);
                    if (!ok || index < 0 || index >= m_sharedStrings.size())
                        throw CatalogueError(QStringLiteral("%1: komórka wiersza %2 wskazuje nieistniejący tekst %3")
                                                 .arg(m_path)
                                                 .arg(row.number)
                                                 .arg(value));
                    text = m_sharedStrings.at(index);
                }
                if (!text.isEmpty())
                    row.cells.emplace_back(column, text);
                nextColumn = column + 1;
            } else if (name == QLatin1String("v")) {
                inValue = false;
            } else if (name == QLatin1String("is")) {
                inInline = false;
            } else if (name == QLatin1String("t")) {
                inText = false;
            } else if (name == QLatin1String("rPh")) {
                --phonetic;
            } else if (name == QLatin1String("row")) {
                if (!row.IsEmpty() && !onRow(row))
                    return;
            }
        } else if (token == QXmlStreamReader::Characters && phonetic == 0) {
            if (inValue || inText)
                part.AppendText(value);
        }
    }
}
