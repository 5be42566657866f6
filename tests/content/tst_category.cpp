// The licence category of a stored or configured index: one rule for an unknown index.
#include "Category.h"

#include <QTest>

#include <limits>

class TestCategory : public QObject
{
    Q_OBJECT

private slots:
    void categoryOfAnIndex_data();
    void categoryOfAnIndex();
};

void TestCategory::categoryOfAnIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("category"); // the index of the category it gives
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::newRow("-1: category B") << -1 << 2 << "B"
                                    << "B";
    QTest::newRow("0") << 0 << 0 << "Podstawowe"
                       << "PO";
    QTest::newRow("2") << 2 << 2 << "B"
                       << "B";
    QTest::newRow("6") << 6 << 6 << "B+A"
                       << "B_A";
    QTest::newRow("8") << 8 << 8 << "B+T"
                       << "B_T";
    QTest::newRow("9: category B") << 9 << 2 << "B"
                                   << "B";
    QTest::newRow("lowest int: category B") << std::numeric_limits<int>::min() << 2 << "B"
                                            << "B";
    QTest::newRow("highest int: category B") << std::numeric_limits<int>::max() << 2 << "B"
                                             << "B";
}

void TestCategory::categoryOfAnIndex()
{
    QFETCH(int, index);
    QFETCH(int, category);
    QFETCH(QString, name);
    QFETCH(QString, code);
    const Category read = Category::FromIndex(index);
    QCOMPARE(read.Index(), category);
    QCOMPARE(read.Name(), name);
    QCOMPARE(read.Code(), code);
    QCOMPARE(read == Category::B(), category == Category::IndexB);
}

QTEST_APPLESS_MAIN(TestCategory)
#include "tst_category.moc"
