#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The window shown while the program starts. It refuses to be closed by the user; the
// program entry destroys it.
class TSplashScreenForm : public QWidget
{
    Q_OBJECT

public:
    TSplashScreenForm();

    QProgressBar *PG() const { return m_pg; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *m_image1;
    QProgressBar *m_pg;
};
