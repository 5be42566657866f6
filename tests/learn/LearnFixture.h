#pragma once

// A program folder of a test's own for the learning and hint screens: data files written by
// the test (in Windows-1250, as the program reads them), a copy of the delivered baza.db,
// optionally a small img.db, and the main window started on it with the program's own
// start-up steps and screens (web addresses recorded instead of opened).

#include "ProgramEntry.h"
#include "ScreenCatalogue.h"
#include "ScriptedAnswers.h"
#include "Station.h"
#include "TMainForm.h"

#include <Cp1250.h>
#include <Database.h>
#include <QuestionBank.h>
#include <TArchiveWriter.h>

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

class LearnFixture
{
public:
    QTemporaryDir folder;
    ScreenCatalogue catalogue = ScreenCatalogue::Program();
    std::unique_ptr<Station> station;
    std::unique_ptr<TMainForm> main;
    QList<QUrl> openedUrls;
    // Where the main window's key preview hands its keys (a key router of the test's own).
    std::function<void(int key)> keyDown;
    // The key router's legends, when a test wires one.
    std::function<KeyLegend(const QWidget *)> keyLegendOfScreen;
    std::function<KeyLegend(ScreenId)> keyLegendOfId;

    LearnFixture()
    {
        MessageWindowAnswers().Reset();
        SystemMessageBoxAnswers().Reset();
        QFile::copy(qEnvironmentVariable("VIALTO_PROGRAM_DIR") + QStringLiteral("baza.db"), Path("baza.db"));
        QFile(Path("baza.db")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    ~LearnFixture()
    {
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        station.reset();
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    }

    QString ProgramFolder() const { return folder.path() + QLatin1Char('/'); }
    QString Path(const QString &relative) const { return ProgramFolder() + relative; }

    // A text file of the data folder, written in Windows-1250.
    void Write(const QString &relative, const QString &text) const { WriteBytes(relative, Cp1250::EncodeLossy(text)); }
    void WriteBytes(const QString &relative, const QByteArray &bytes) const
    {
        const QString path = Path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // A statement on baza.db beside the program (a second user, stored progress).
    void Sql(const QString &statement, const QVariantList &values = {}) const
    {
        QSqlQuery query = Query(statement, values);
        QVERIFY2(query.isActive(), qPrintable(query.lastError().text()));
    }
    // The pytanie stored for user and set, or -1 when there is no row.
    int Stored(int user, const QString &set) const
    {
        QSqlQuery query =
            Query(QStringLiteral("SELECT pytanie FROM nauka WHERE user_id = ? AND zestaw = ?"), {user, set});
        return query.next() ? query.value(0).toInt() : -1;
    }
    // How many progress rows the set has, of all users.
    int Rows(const QString &set) const
    {
        QSqlQuery query = Query(QStringLiteral("SELECT COUNT(*) FROM nauka WHERE zestaw = ?"), {set});
        return query.next() ? query.value(0).toInt() : -1;
    }

    // A section list of category B with these captions and set files.
    void Sections(const QList<QPair<QString, QString>> &sections, const QString &file = QStringLiteral("Działy.ini"))
    {
        QString text = QStringLiteral("[B]\r\nRazem=%1\r\n").arg(sections.size());
        for (int n = 1; n <= sections.size(); ++n)
            text += QStringLiteral("C%1=%2\r\nF%1=%3\r\n").arg(n).arg(sections[n - 1].first, sections[n - 1].second);
        Write(QStringLiteral("Dane/Nauka/") + file, text);
    }
    // A learning set of these question keys.
    void Set(const QString &name, const QStringList &keys) const
    {
        Write(QStringLiteral("Dane/Nauka/") + name, keys.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }

    // An img.db whose first member is blue and which holds the named pictures in green.
    void Archive(const QStringList &greenPictures) const
    {
        TArchiveWriter writer;
        writer.AddMember(QStringLiteral("A0000.jpg"), Jpeg(Qt::blue));
        for (const QString &name : greenPictures)
            writer.AddMember(name + QStringLiteral(".jpg"), Jpeg(Qt::green));
        writer.WriteTo(Path("img.db"));
    }
    static QByteArray Jpeg(const QColor &colour, const QSize &size = {40, 30})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 95);
        return bytes;
    }

    // Starts a station and the main window on the folder, in the language given.
    void Start(Language language = Language::Polish)
    {
        MainFormServices services = ProgramServices();
        services.createScreen = [this](ScreenId id, QWidget *panel, Station &station) {
            return catalogue.Create(id, panel, station);
        };
        services.hasScreen = [this](ScreenId id) { return catalogue.Has(id); };
        services.openKeypad = nullptr;
        services.keyDown = [this](int key) {
            if (keyDown)
                keyDown(key);
        };
        services.keyLegendOfScreen = [this](const QWidget *screen) {
            return keyLegendOfScreen ? keyLegendOfScreen(screen) : KeyLegend();
        };
        services.keyLegendOfId = [this](ScreenId id) { return keyLegendOfId ? keyLegendOfId(id) : KeyLegend(); };
        Station::Services devices;
        devices.openUrl = [this](const QUrl &url) { openedUrls << url; };
        station = std::make_unique<Station>(ProgramFolder(), InstallationSettings(), std::move(devices));
        main = std::make_unique<TMainForm>(*station, services);
        station->State().language = language;
    }

    template <class Screen>
    Screen *Current() const
    {
        return qobject_cast<Screen *>(main->CurrentScreen());
    }

    // What the event loop does after the running handler has returned.
    static void FreeReleasedScreens() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A statement of the test on a connection of its own.
    QSqlQuery Query(const QString &statement, const QVariantList &values) const
    {
        const QString name = QStringLiteral("fixture");
        QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                       : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.close();
        db.setDatabaseName(Path("baza.db"));
        db.open();
        QSqlQuery query(db);
        query.prepare(statement);
        for (const QVariant &value : values)
            query.addBindValue(value);
        query.exec();
        return query;
    }

    // Messages shown so far, texts only.
    static QStringList Messages()
    {
        QStringList texts;
        for (const ScriptedAnswers::Shown &shown : MessageWindowAnswers().ShownWindows())
            texts << shown.message;
        return texts;
    }
};

// Keys of the delivered bank chosen by what a test needs of them, so that tests do not
// depend on which questions the content holds.
namespace BankKeys {

inline const TQuestionBank &Bank()
{
    static const TQuestionBank bank(Language::Polish);
    return bank;
}

// The first n keys whose question satisfies the condition.
inline QStringList Where(const std::function<bool(const TQuestion &)> &condition, int n)
{
    QStringList keys;
    for (const QString &key : Bank().Numbers()) {
        if (keys.size() == n)
            break;
        if (condition(Bank().GetQuestion(key)))
            keys << key;
    }
    return keys;
}

inline QStringList Any(int n)
{
    return Where([](const TQuestion &) { return true; }, n);
}

} // namespace BankKeys

// Runs check on the next modal window that opens, then closes it with result OK, as a
// person would from inside its modal loop.
inline void OnNextModalWindow(std::function<void(QDialog *)> check)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, check = std::move(check)] {
        auto *window = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        check(window);
        if (window->isVisible())
            window->done(1);
    });
    poll->start();
}
