// A station started on the learner its settings name ([Station] User): the main window's
// user, the personal data and progress the screens read, and the one message about a
// learner the database does not hold; the section menu and the learning screen of learner 2,
// and vialto-admin's progress of the same learner; a learner chosen at the station in the
// window of the main menu, with a PIN that vialto-admin set, and the banner naming them.
// The first start on a database of an earlier version upgrades it in place.

#include "MainFormFixture.h"
#include "StoreTestDatabase.h"
#include "TMenuForm.h"
#include "TWyborKursantaForm.h"

#include <Cp1250.h>
#include <Database.h>
#include <FlatButton.h>
#include <LinkLabel.h>
#include <QuestionBank.h>
#include <SchemaUpgrade.h>
#include <ShowMessageWindow.h>
#include <TNaukaDzialMenuForm.h>
#include <TNaukaForm.h>
#include <TNaukaMenuForm.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

void WriteCp1250(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(Cp1250::EncodeLossy(text));
}

// Runs what a person does in the learner window once it is open (it runs modally).
void InLearnerWindow(std::function<void(TWyborKursantaForm &)> act)
{
    QTimer::singleShot(0, [act] {
        auto *window = qobject_cast<TWyborKursantaForm *>(QApplication::activeModalWidget());
        if (!window) {
            qWarning("no learner window open");
            return;
        }
        act(*window);
        if (window->isVisible())
            window->reject();
    });
}

QStringList Names(const QListWidget &list)
{
    QStringList names;
    for (int row = 0; row < list.count(); ++row)
        names << list.item(row)->text();
    return names;
}

} // namespace

class TestAdminStation : public QObject
{
    Q_OBJECT

private slots:
    void startsOnTheStationsLearner_data()
    {
        QTest::addColumn<int>("configured");
        QTest::addColumn<bool>("withoutUser1");
        QTest::addColumn<bool>("withoutDatabase");
        QTest::addColumn<int>("userId");
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("pytanie"); // of the section B_dzial1.txt, as the section menu reads it
        QTest::addColumn<QString>("reported");
        QTest::newRow("by default user 1") << 1 << false << false << 1 << QString() << 3 << QString();
        QTest::newRow("learner 2") << 2 << false << false << 2 << QStringLiteral("Jan Kowalski") << 7 << QString();
        QTest::newRow("a learner the database lacks")
            << 5 << false << false << 1 << QString() << 3
            << QStringLiteral("W bazie danych nie ma kursanta nr 5. Stanowisko pracuje jako kursant nr 1.");
        // The move fails without a word; the tables stay on the first user row.
        QTest::newRow("user 1 missing, as quiet as ever")
            << 1 << true << false << 1 << QStringLiteral("Jan Kowalski") << 7 << QString();
        // The database's own failure is reported; nothing is known to deny the learner.
        QTest::newRow("no database") << 2 << false << true << 2 << QString() << 0 << QString();
    }

    void startsOnTheStationsLearner()
    {
        QFETCH(int, configured);
        QFETCH(bool, withoutUser1);
        QFETCH(bool, withoutDatabase);
        QFETCH(int, userId);
        QFETCH(QString, login);
        QFETCH(int, pytanie);
        QFETCH(QString, reported);

        StoreTestDatabase db;
        QVERIFY2(db.IsReady(), qPrintable(db.Error()));
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO uzytkownicy (imie, nazwisko) VALUES ('Jan', 'Kowalski')")));
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO nauka (user_id, zestaw, pytanie) VALUES (1, 'B_dzial1.txt', 3), "
                                       "(2, 'B_dzial1.txt', 7)")));
        if (withoutUser1)
            QVERIFY(db.Exec(QStringLiteral("DELETE FROM uzytkownicy WHERE id = 1")));
        QString programFolder = QFileInfo(db.Settings().sqliteFile).absolutePath() + QLatin1Char('/');
        QTemporaryDir empty;
        if (withoutDatabase)
            programFolder = empty.path() + QLatin1Char('/');

        InstallationSettings settings;
        settings.stationUser = configured;
        MessageWindowAnswers().Reset();
        SystemMessageBoxAnswers().Reset();
        // An answer ready for any window, so that one shown unexpectedly is counted, not awaited.
        SystemMessageBoxAnswers().AnswerNext(ModalResult::Ok);
        MessageWindowAnswers().AnswerNext(ModalResult::Ok);
        Station station(programFolder, settings);
        TMainForm main(station, ProgramServices());

        QCOMPARE(main.UserId(), userId);
        QCOMPARE(SystemMessageBoxAnswers().ShownWindows().size(), withoutDatabase ? 1 : 0);
        const auto &shown = MessageWindowAnswers().ShownWindows();
        QCOMPARE(shown.size(), reported.isEmpty() ? 0 : 1);
        if (!reported.isEmpty()) {
            QCOMPARE(shown.first().caption, QStringLiteral("Stanowisko"));
            QCOMPARE(shown.first().message, reported);
            QCOMPARE(shown.first().buttons, QStringList{QStringLiteral("OK")});
        }
        QVERIFY(qobject_cast<TMenuForm *>(main.CurrentScreen()));

        // What the screens read: the sheet's personal data from the current user row, the
        // section menu's progress from its nauka rows.
        StoreTable &users = main.DB().UzytkownicyTable();
        QCOMPARE(users.AsText(QStringLiteral("login")), login);
        if (!withoutDatabase && !withoutUser1)
            QCOMPARE(users.AsInteger(QStringLiteral("id")), userId);
        main.DB().NaukaTable().Locate(QStringLiteral("zestaw"), QStringLiteral("B_dzial1.txt"));
        QCOMPARE(main.DB().NaukaTable().AsInteger(QStringLiteral("pytanie")), pytanie);

        // Reported once only, however often the station goes back to its learner.
        main.ShowLogin();
        QCOMPARE(MessageWindowAnswers().ShownWindows().size(), reported.isEmpty() ? 0 : 1);
        QCOMPARE(main.UserId(), userId);
        MainFormFixture::FreeReleasedScreens();
    }

    // The program's first start on a database of an earlier version brings it up to this one
    // in place: the result stored before keeps its row, the columns beside the results are
    // added.
    void firstStartUpgradesTheDatabase()
    {
        StoreTestDatabase db;
        QVERIFY2(db.IsReady(), qPrintable(db.Error()));
        for (const char *column : {"forma", "punkty", "zdany", "bledne"})
            QVERIFY(db.Exec(QStringLiteral("ALTER TABLE wyniki DROP COLUMN ") + QLatin1String(column)));
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO wyniki (egzamin_id, user_id, wynik) VALUES (3, 1, 'arkusz')")));

        MessageWindowAnswers().Reset();
        SystemMessageBoxAnswers().Reset();
        Station station(QFileInfo(db.Settings().sqliteFile).absolutePath() + QLatin1Char('/'), InstallationSettings());
        TMainForm main(station, ProgramServices());
        QVERIFY(qobject_cast<TMenuForm *>(main.CurrentScreen()));
        QVERIFY(SystemMessageBoxAnswers().ShownWindows().isEmpty());

        QVERIFY(!SchemaUpgrade::Missing(main.DB().Connection().Connection()));
        QCOMPARE(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM wyniki")).toInt(), 1);
        QCOMPARE(db.Scalar(QStringLiteral("SELECT wynik FROM wyniki")).toString(), QStringLiteral("arkusz"));
        QVERIFY(db.Scalar(QStringLiteral("SELECT punkty FROM wyniki")).isNull());
        QVERIFY(db.Exec(QStringLiteral("SELECT bledne, zdany, punkty, forma FROM wyniki")));
        MainFormFixture::FreeReleasedScreens();
    }

    // Learner 2's station: the section menu shows learner 2's progress, the same figures
    // vialto-admin gives for learner 2, and leaving a section stores learner 2's position.
    void learningOnTheStationsLearner()
    {
        StoreTestDatabase db;
        QVERIFY2(db.IsReady(), qPrintable(db.Error()));
        const QString folder = QFileInfo(db.Settings().sqliteFile).absolutePath() + QLatin1Char('/');
        const QStringList keys = TQuestionBank(Language::Polish).Numbers().mid(0, 25);
        WriteCp1250(folder + QStringLiteral("Dane/Nauka/Działy.ini"),
                    QStringLiteral("[B]\r\nRazem=3\r\nC1=Znaki\r\nF1=a.txt\r\nC2=Brak\r\nF2=brak.txt\r\n"
                                   "C3=Skrzyżowania\r\nF3=c.txt\r\n"));
        WriteCp1250(folder + QStringLiteral("Dane/Nauka/a.txt"),
                    keys.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        WriteCp1250(folder + QStringLiteral("Dane/Nauka/c.txt"),
                    keys.mid(0, 5).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO uzytkownicy (imie, nazwisko) VALUES ('Jan', 'Kowalski')")));
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO nauka (user_id, zestaw, pytanie) VALUES (1, 'a.txt', 3), "
                                       "(2, 'a.txt', 7), (2, 'c.txt', 2)")));

        InstallationSettings settings;
        settings.stationUser = 2;
        MessageWindowAnswers().Reset();
        SystemMessageBoxAnswers().Reset();
        MainFormServices services = ProgramServices();
        services.openKeypad = nullptr;
        Station station(folder, settings);
        TMainForm main(station, services);
        qobject_cast<TMenuForm *>(main.CurrentScreen())->NaukaButtonClick();
        qobject_cast<TNaukaMenuForm *>(main.CurrentScreen())->NaukaWybierzKategorie();
        MainFormFixture::FreeReleasedScreens();
        auto *sections = qobject_cast<TNaukaDzialMenuForm *>(main.CurrentScreen());
        QVERIFY(sections);
        const QStringList shown{sections->Progress(1)->text(), sections->Progress(2)->text(),
                                sections->Progress(3)->text()};
        QCOMPARE(shown, QStringList({"7 / 25", "0 / 0", "2 / 5"}));

        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("VIALTO_SETTINGS"));
        tool.setProcessEnvironment(environment);
        tool.start(qEnvironmentVariable("VIALTO_PROGRAM_DIR") + QStringLiteral("vialto-admin"),
                   {QStringLiteral("--program-folder"), folder, QStringLiteral("progress"), QStringLiteral("2")});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        const QStringList lines =
            QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The sections' table comes first; the learner's history follows it.
        QVERIFY2(lines.size() >= 5, qPrintable(lines.join(QLatin1Char('\n'))));
        for (int n = 1; n <= 3; ++n)
            QVERIFY2(lines[n + 1].endsWith(QStringLiteral("  ") + shown[n - 1]), qPrintable(lines[n + 1]));

        // The learning screen opens at learner 2's question and stores learner 2's position.
        sections->_b_Click(1);
        MainFormFixture::FreeReleasedScreens();
        auto *learning = qobject_cast<TNaukaForm *>(main.CurrentScreen());
        QVERIFY(learning);
        MessageWindowAnswers().AnswerNext(ModalResult::Ok); // the verdict on the answer, shown on moving on
        MessageWindowAnswers().AnswerNext(ModalResult::Ok);
        learning->NextButtonClick();
        learning->BackButton()->click();
        MainFormFixture::FreeReleasedScreens();
        QCOMPARE(db.Scalar(QStringLiteral("SELECT pytanie FROM nauka WHERE user_id = 2 AND zestaw = 'a.txt'")).toInt(),
                 8);
        QCOMPARE(db.Scalar(QStringLiteral("SELECT pytanie FROM nauka WHERE user_id = 1 AND zestaw = 'a.txt'")).toInt(),
                 3);
        QCOMPARE(qobject_cast<TNaukaDzialMenuForm *>(main.CurrentScreen())->Progress(1)->text(),
                 QStringLiteral("8 / 25"));
        for (const ScriptedAnswers::Shown &message : MessageWindowAnswers().ShownWindows())
            QVERIFY2(message.caption != QLatin1String("Stanowisko"), qPrintable(message.message));
    }

    // Learner 2 of the settings starts the station; Żaneta chooses herself in the window of
    // the main menu with the PIN vialto-admin gave her (a wrong one is refused there), and the
    // banner names her from then on, while the settings keep learner 2.
    void learnerChosenInTheWindow()
    {
        StoreTestDatabase db;
        QVERIFY2(db.IsReady(), qPrintable(db.Error()));
        const QString folder = QFileInfo(db.Settings().sqliteFile).absolutePath() + QLatin1Char('/');
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO uzytkownicy (imie, nazwisko, widoczny) VALUES ('Jan', 'Kowalski', "
                                       "'yes'), ('Żaneta', 'Żółkiewska', 'yes'), ('Ukryty', 'Adamski', 'no')")));
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("VIALTO_SETTINGS"));
        tool.setProcessEnvironment(environment);
        tool.start(qEnvironmentVariable("VIALTO_PROGRAM_DIR") + QStringLiteral("vialto-admin"),
                   {QStringLiteral("--program-folder"), folder, QStringLiteral("learners"), QStringLiteral("edit"),
                    QStringLiteral("3"), QStringLiteral("--pin")});
        tool.write("1234\n");
        tool.closeWriteChannel();
        QVERIFY(tool.waitForFinished(60000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        const QString stored = db.Scalar(QStringLiteral("SELECT pin FROM uzytkownicy WHERE id = 3")).toString();
        QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$")) && !stored.contains(QStringLiteral("1234")));

        InstallationSettings settings;
        settings.stationUser = 2;
        MessageWindowAnswers().Reset();
        SystemMessageBoxAnswers().Reset();
        MainFormServices services = ProgramServices();
        services.openKeypad = nullptr;
        Station station(folder, settings);
        TMainForm main(station, services);
        QCOMPARE(main.LearnerBanner()->text(), QStringLiteral("Kursant: Jan Kowalski"));
        QVERIFY(!main.LearnerBanner()->isHidden());

        auto *menu = qobject_cast<TMenuForm *>(main.CurrentScreen());
        QVERIFY(menu);
        QStringList listed;
        QString current;
        QString refused;
        InLearnerWindow([&](TWyborKursantaForm &window) {
            listed = Names(*window.LearnerList());
            current = window.LearnerList()->currentItem() ? window.LearnerList()->currentItem()->text() : QString();
            window.LearnerList()->setCurrentRow(1);
            QVERIFY(window.PinEdit()->isEnabled());
            QTest::keyClicks(window.PinEdit(), QStringLiteral("4321"));
            window.ChooseButton()->click();
            refused = window.ProblemLabel()->text();
            QVERIFY(window.isVisible());
            QTest::keyClicks(window.PinEdit(), QStringLiteral("1234"));
            window.ChooseButton()->click();
        });
        menu->LearnerLabel()->clicked();
        MainFormFixture::FreeReleasedScreens();

        QCOMPARE(listed, QStringList({"Jan Kowalski", "Żaneta Żółkiewska"}));
        QCOMPARE(current, QStringLiteral("Jan Kowalski"));
        QVERIFY2(refused.startsWith(QStringLiteral("Błędny PIN")), qPrintable(refused));
        QCOMPARE(main.UserId(), 3);
        QCOMPARE(main.LearnerBanner()->text(), QStringLiteral("Kursant: Żaneta Żółkiewska"));
        QCOMPARE(station.Settings().stationUser, 2);
        menu = qobject_cast<TMenuForm *>(main.CurrentScreen());
        QVERIFY(menu);

        // The window left without a choice changes nothing; a learner without a PIN needs none.
        InLearnerWindow([](TWyborKursantaForm &window) { window.LearnerList()->setCurrentRow(0); });
        menu->LearnerLabel()->clicked();
        MainFormFixture::FreeReleasedScreens();
        QCOMPARE(main.UserId(), 3);
        menu = qobject_cast<TMenuForm *>(main.CurrentScreen());
        InLearnerWindow([](TWyborKursantaForm &window) {
            window.LearnerList()->setCurrentRow(0);
            QVERIFY(!window.PinEdit()->isEnabled());
            window.ChooseButton()->click();
        });
        menu->LearnerLabel()->clicked();
        MainFormFixture::FreeReleasedScreens();
        QCOMPARE(main.UserId(), 2);
        QCOMPARE(main.LearnerBanner()->text(), QStringLiteral("Kursant: Jan Kowalski"));
        QVERIFY(MessageWindowAnswers().ShownWindows().isEmpty());
    }
};

QTEST_MAIN(TestAdminStation)
#include "tst_admin_station.moc"
