// The worst outside inputs against ordinary inputs of the same kind, each run in a process of
// its own so that its peak memory is its own: median wall time and peak resident memory of
// both, and their ratios (goal: close to 1, the hostile input refused or read as cheaply as an
// ordinary one).
//
//   bench_hostile_inputs [runs [case]]   (runs: default 3; case: only the cases whose name
//                                        starts so; QT_QPA_PLATFORM defaults to offscreen)
//
// Cases:
//   archive users     TEncryptedArchive::Open of a 50 MB img.db of 25 million empty user
//                     records, against a 50 MB archive of four members
//   archive member    extraction of a 0.3 MB member that states 300 MB, against a 0.3 MB member
//   archive overlap   vialto-archive verify of 2000 members sharing one such member's bytes,
//                     against an archive of the same size holding one member
//   settings line     the program's start-up to the main menu with a settings file of one
//                     150 MB line, against the delivered settings file
//   settings device   the same with the settings file linked to /dev/zero
//   settings flood    the same with a settings file of 9,000 section names made to collide under
//                     an unkeyed hash (just under the INI cap), against random names of the same size
//   INI flood         IniDocument of 400,000 such names (32 MB, as the bank resource is read),
//                     against 400,000 random names of the same size
//   sheet tables      a result sheet laid out into the pages of the print preview (TForma,
//                     ReportPager), with tables nested 3000 deep, against a sheet of the same
//                     size holding the same cells one after the other
//   sheet word        the same with one word of 1 MiB, against 1 MiB of words
//   sheet picture     the same with <img src="/dev/zero"> in a 64 KiB sheet, against the
//                     sheet without it
#include "ArchiveErrors.h"
#include "ArchiveFormat.h"
#include "Crc32.h"
#include "IniDocument.h"
#include "ProcessSample.h"
#include "TArchiveWriter.h"
#include "TEncryptedArchive.h"

#include <PageImages.h>
#include <ReportPager.h>
#include <TForma.h>

#include <QApplication>
#include <QPrinter>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Where the children's output goes (the tool's list of failing members is not part of the
// report).
std::string g_childOutput = "/tmp/bench_hostile_inputs.log";

using BenchProcess::Median;
using BenchProcess::Sample;

// Runs a child with VIALTO_SETTINGS set to settings (or unset); a non-zero exit status is
// expected of some hostile cases (a refused archive).
Sample RunOnce(const std::vector<std::string> &arguments, const std::string &settings = {})
{
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        if (std::string(*entry).rfind("VIALTO_SETTINGS=", 0) != 0)
            environment.emplace_back(*entry);
    }
    if (!settings.empty())
        environment.push_back("VIALTO_SETTINGS=" + settings);
    BenchProcess::Options options;
    options.environment = &environment;
    options.outputFile = g_childOutput;
    options.mustSucceed = false;
    return BenchProcess::Run(arguments, options);
}

QByteArray Noise(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray Header(qint32 directorySize, qint32 fileCount, qint32 userCount)
{
    QByteArray bytes("\x08QUERNO.2", 9);
    char number[4];
    for (const qint32 value : {directorySize, qint32(0), fileCount}) {
        qToLittleEndian<qint32>(value, number);
        bytes.append(number, 4);
    }
    bytes.append('\x01');
    qToLittleEndian<qint32>(userCount, number);
    bytes.append(number, 4);
    return bytes;
}

TPackedMember StoredMember(const QString &name, const QByteArray &stream, qint32 size)
{
    TPackedMember member;
    member.Name = name;
    member.Item.Size = size;
    member.Item.Encrypted = 0;
    member.Item.Crc = Crc32(0, stream.constData(), std::min<qint64>(stream.size(), ArchiveFormat::CrcSpan));
    member.Stored = stream;
    member.Item.PackedSize = static_cast<qint32>(stream.size());
    return member;
}

// Section names whose FNV-1a hashes under a fixed seed (what the INI reader used) are all
// equal: pairs of 8-letter blocks that collide from the same state, joined in every way.
std::vector<QByteArray> CollidingNames(int count)
{
    const auto step = [](quint32 h, const QByteArray &block) {
        for (const char c : block) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return h;
    };
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QRandomGenerator generator(7);
    int blocks = 0;
    while ((1 << blocks) < count)
        ++blocks;
    quint32 state = 2166136261u ^ 0x9E3779B9u;
    std::vector<std::pair<QByteArray, QByteArray>> pairs;
    for (int b = 0; b < blocks; ++b) {
        std::unordered_map<quint32, QByteArray> seen;
        for (;;) {
            QByteArray block(8, ' ');
            for (char &c : block)
                c = alphabet[generator.bounded(36)];
            const quint32 h = step(state, block);
            const auto found = seen.find(h);
            if (found != seen.end() && found->second != block) {
                pairs.emplace_back(found->second, block);
                state = h;
                break;
            }
            seen.emplace(h, block);
        }
    }
    std::vector<QByteArray> names;
    for (int i = 0; i < count; ++i) {
        QByteArray name;
        for (int b = 0; b < blocks; ++b)
            name += (i >> b) & 1 ? pairs[b].second : pairs[b].first;
        names.push_back(name);
    }
    return names;
}

std::vector<QByteArray> RandomNames(int count, int length)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QRandomGenerator generator(11);
    std::vector<QByteArray> names;
    for (int i = 0; i < count; ++i) {
        QByteArray name(length, ' ');
        for (char &c : name)
            c = alphabet[generator.bounded(36)];
        names.push_back(name);
    }
    return names;
}

QByteArray Sections(const std::vector<QByteArray> &names)
{
    QByteArray text;
    for (const QByteArray &name : names)
        text += '[' + name + "]\r\n";
    return text;
}

// The work of one case in this process (the measured child).
int RunCase(const QString &name, const QString &path)
{
    if (name == QLatin1String("open")) {
        TEncryptedArchive archive;
        try {
            archive.Open(path);
        } catch (const EArchiveFailure &) {
        }
        return 0;
    }
    if (name == QLatin1String("extract")) {
        TEncryptedArchive archive;
        try {
            archive.Open(path);
            QByteArray buffer;
            archive.ExtractFile(1, buffer);
        } catch (const EArchiveFailure &) {
        }
        return 0;
    }
    if (name == QLatin1String("ini")) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const IniDocument ini = IniDocument::FromBytes(file.readAll());
        return ini.SectionCount() > 0 ? 0 : 1;
    }
    return 2;
}

// A result sheet laid out into the preview's page images, as the print preview does.
int RunSheet(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const ReportHeaderSettings settings;
    TForma host(settings);
    host.LoadReport(QString::fromUtf8(file.readAll()));
    const ReportPager pager(host.Report(), ReportPager::Bands{});
    PageImages pages(PageGeometry::FromPrinter(QPrinter(QPrinter::ScreenResolution)));
    return pager.BuildPageImages(pages, nullptr) && pages.PageCount() > 0 ? 0 : 1;
}

QByteArray Sheet(const QByteArray &body)
{
    return "<html><body><h1>Arkusz wynik\xC3\xB3w</h1>" + body + "</body></html>";
}

// Makes every input in folder; run in a process of its own, so that the measuring process
// stays small (a spawned process starts with the peak memory of the one that spawns it).
void MakeInputs(const QString &folder)
{
    const auto file = [&](const char *name) { return folder + QLatin1Char('/') + QString::fromLatin1(name); };
    // 25 million empty user records: a hole of zero bytes after the header, then an empty
    // directory; the ordinary archive of the same size holds four members of 12.5 MB.
    {
        QFile users(file("users.db"));
        users.open(QIODevice::WriteOnly);
        users.write(Header(0, 0, 25000000));
        users.resize(26 + 2 * qint64(25000000));
        users.seek(users.size());
        users.write(ZlibCompress(QByteArray()));
    }
    TArchiveWriter ordinaryArchive;
    for (int i = 0; i < 4; ++i)
        ordinaryArchive.AddPacked(StoredMember(QStringLiteral("A%1.jpg").arg(i), Noise(12500000, i + 1), 12500000));
    ordinaryArchive.WriteTo(file("ordinary.db"));

    // A member of 0.3 MB that states (and holds) 300 MB of zeros, against a 0.3 MB picture.
    const QByteArray zeros = ZlibCompress(QByteArray(300000000, '\0'));
    TArchiveWriter claim;
    claim.AddMember(QStringLiteral("A0000.jpg"), "first");
    claim.AddPacked(StoredMember(QStringLiteral("B1.jpg"), zeros, 300000000));
    claim.WriteTo(file("claim.db"));
    TArchiveWriter picture;
    picture.AddMember(QStringLiteral("A0000.jpg"), "first");
    picture.AddPacked(StoredMember(QStringLiteral("B1.jpg"), ZlibCompress(Noise(zeros.size(), 3)), zeros.size()));
    picture.WriteTo(file("picture.db"));

    // 2000 members all pointing at that member's bytes, against one member of the same size.
    QByteArray directory;
    for (int i = 0; i < 2000; ++i) {
        const QByteArray name = QStringLiteral("A%1.jpg").arg(i, 4, 10, QLatin1Char('0')).toLatin1();
        directory += char(name.size()) + name;
        char number[4];
        for (const qint32 value : {qint32(300000000), qint32(0), qint32(zeros.size()), qint32(0), qint32(0)}) {
            qToLittleEndian<qint32>(value, number);
            directory.append(number, 4);
        }
        directory.append('\0');
        qToLittleEndian<quint32>(Crc32(0, zeros.constData(), ArchiveFormat::CrcSpan), number);
        directory.append(number, 4);
    }
    const QByteArray overlap = Header(static_cast<qint32>(directory.size()), 2000, 0) + ZlibCompress(directory) + zeros;
    WriteFile(file("overlap.db"), overlap);
    TArchiveWriter single;
    single.AddPacked(StoredMember(QStringLiteral("A0000.jpg"), ZlibCompress(Noise(overlap.size(), 4)),
                                  static_cast<qint32>(overlap.size())));
    single.WriteTo(file("single.db"));

    // Settings: one line of 150 MB; a link to /dev/zero; flooding section names.
    {
        QFile line(file("line.ini"));
        line.open(QIODevice::WriteOnly);
        line.write("[Links]\r\nWebAddress=https://");
        const QByteArray block(1 << 20, 'w');
        for (int i = 0; i < 143; ++i)
            line.write(block);
        line.write("\r\n");
    }
    QFile::link(QStringLiteral("/dev/zero"), file("zero.ini"));
    // 9,000 names of 112 letters: just under the 1 MiB cap of a settings file.
    const std::vector<QByteArray> settingsNames = CollidingNames(9000);
    WriteFile(file("flood.ini"), Sections(settingsNames));
    WriteFile(file("random.ini"), Sections(RandomNames(9000, int(settingsNames.front().size()))));
    const std::vector<QByteArray> crafted = CollidingNames(400000);
    WriteFile(file("flood400k.ini"), Sections(crafted));
    WriteFile(file("random400k.ini"), Sections(RandomNames(400000, int(crafted.front().size()))));

    // Sheets: tables nested 3000 deep, against the same cells in a row; a word of 1 MiB,
    // against words of the same size; a picture of /dev/zero, against none.
    const int depth = 3000;
    const QByteArray open = "<table><tr><td>", close = "</td></tr></table>";
    WriteFile(file("nested.html"), Sheet(open.repeated(depth) + "x" + close.repeated(depth)));
    WriteFile(file("cells.html"), Sheet((open + "x" + close).repeated(depth)));
    const qsizetype wordSize = (1 << 20) - 100; // with the sheet around it, within the page cap
    WriteFile(file("word.html"), Sheet("<p>" + QByteArray(wordSize, 'a') + "</p>"));
    WriteFile(file("words.html"), Sheet("<p>" + QByteArray("abcdefg ").repeated(wordSize / 8) + "</p>"));
    const QByteArray text = QByteArray("Pytanie i odpowied\xC5\xBA. ").repeated(64 * 1024 / 28);
    WriteFile(file("zero.html"), Sheet("<img src=\"/dev/zero\"><p>" + text + "</p>"));
    WriteFile(file("plain.html"), Sheet("<p>" + text + "</p>"));
}

struct Pair
{
    const char *label;
    std::vector<std::string> hostile;
    std::string hostileSettings;
    std::vector<std::string> ordinary;
    std::string ordinarySettings;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::string(argv[1]) == "--case" && std::string(argv[2]) == "sheet") {
        QApplication application(argc, argv);
        return RunSheet(QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 4 && std::string(argv[1]) == "--case") {
        QCoreApplication application(argc, argv);
        return RunCase(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 3 && std::string(argv[1]) == "--make") {
        QCoreApplication application(argc, argv);
        MakeInputs(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string only = argc > 2 ? argv[2] : "";
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QCoreApplication application(argc, argv);
    QTemporaryDir work;
    const auto file = [&](const char *name) { return work.filePath(QString::fromLatin1(name)); };
    g_childOutput = file("children.log").toStdString();
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const auto inProcess = [&](const char *what, const QString &path) {
        return std::vector<std::string>{self, "--case", what, path.toStdString()};
    };

    std::printf("making the inputs...\n");
    std::fflush(stdout);
    RunOnce({self, "--make", work.path().toStdString()});
    const QString delivered = QFileInfo(QString::fromLatin1(VIALTO_PROGRAM_FILE)).path() + "/vialto.ini";

    const std::string program = VIALTO_PROGRAM_FILE;
    const std::vector<std::string> start{program, "--quit-on-first-paint"};
    const std::vector<Pair> pairs = {
        {"archive users", inProcess("open", file("users.db")), {}, inProcess("open", file("ordinary.db")), {}},
        {"archive member", inProcess("extract", file("claim.db")), {}, inProcess("extract", file("picture.db")), {}},
        {"archive overlap",
         {VIALTO_ARCHIVE_TOOL, "verify", file("overlap.db").toStdString()},
         {},
         {VIALTO_ARCHIVE_TOOL, "verify", file("single.db").toStdString()},
         {}},
        {"settings line", start, file("line.ini").toStdString(), start, delivered.toStdString()},
        {"settings device", start, file("zero.ini").toStdString(), start, delivered.toStdString()},
        {"settings flood", start, file("flood.ini").toStdString(), start, file("random.ini").toStdString()},
        {"INI flood", inProcess("ini", file("flood400k.ini")), {}, inProcess("ini", file("random400k.ini")), {}},
        {"sheet tables", inProcess("sheet", file("nested.html")), {}, inProcess("sheet", file("cells.html")), {}},
        {"sheet word", inProcess("sheet", file("word.html")), {}, inProcess("sheet", file("words.html")), {}},
        {"sheet picture", inProcess("sheet", file("zero.html")), {}, inProcess("sheet", file("plain.html")), {}},
    };

    std::printf("median of %d runs each; hostile against ordinary input of the same kind\n", runs);
    std::printf("%-16s %12s %12s %7s   %12s %12s %7s\n", "case", "hostile ms", "ordinary ms", "ratio", "hostile MiB",
                "ordinary MiB", "ratio");
    for (const Pair &pair : pairs) {
        if (std::string(pair.label).rfind(only, 0) != 0)
            continue;
        RunOnce(pair.ordinary, pair.ordinarySettings); // warm the file cache for both
        std::vector<double> hostileTimes, ordinaryTimes;
        std::vector<long> hostilePeaks, ordinaryPeaks;
        for (int i = 0; i < runs; ++i) {
            const Sample ordinary = RunOnce(pair.ordinary, pair.ordinarySettings);
            const Sample hostile = RunOnce(pair.hostile, pair.hostileSettings);
            ordinaryTimes.push_back(ordinary.seconds * 1000);
            ordinaryPeaks.push_back(ordinary.peakKiB);
            hostileTimes.push_back(hostile.seconds * 1000);
            hostilePeaks.push_back(hostile.peakKiB);
        }
        const double ht = Median(hostileTimes), ot = Median(ordinaryTimes);
        const double hm = Median(hostilePeaks) / 1024.0, om = Median(ordinaryPeaks) / 1024.0;
        std::printf("%-16s %12.1f %12.1f %7.2f   %12.1f %12.1f %7.2f\n", pair.label, ht, ot, ht / ot, hm, om, hm / om);
        std::fflush(stdout);
    }
    return 0;
}
