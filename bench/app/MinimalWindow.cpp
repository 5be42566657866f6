// The floor of the start-up measurement: a Qt Widgets program that shows one window and
// ends when it is first painted.
#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

class FirstPaintLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (!m_painted) {
            m_painted = true;
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    FirstPaintLabel window(QStringLiteral("Okno"));
    window.resize(744, 502);
    window.show();
    return QApplication::exec();
}
