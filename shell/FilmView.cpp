#include "FilmView.h"

#include "FilmDecoderLoader.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

FilmView::FilmView(QString moduleFolder, QWidget *parent)
    : QWidget(parent)
    , m_moduleFolder(std::move(moduleFolder))
    , m_placeholder(new QLabel(this))
    , m_watchdog(new QTimer(this))
{
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_placeholder->setWordWrap(true);
    m_placeholder->setStyleSheet(QStringLiteral("background: #000000; color: #FFFFFF;"));
    m_placeholder->hide();
    m_watchdog->setSingleShot(true);
    connect(m_watchdog, &QTimer::timeout, this, &FilmView::OnSilence);
}

// The decoder goes first: no callback of it may reach a view being torn down.
FilmView::~FilmView()
{
    m_decoder.reset();
}

void FilmView::Load(const QString &path)
{
    ++m_run;
    m_watchdog->stop();
    if (m_decoder)
        m_decoder->Stop();
    m_path = path;
    m_playing = false;
    m_endReached = false;
    m_failed = false;
    m_frame = QImage();
    ShowPlaceholder(QString());
    update();
    if (path.isEmpty())
        return;
    if (!EnsureDecoder()) {
        OnFailed();
        return;
    }
    m_decoder->Load(path);
}

void FilmView::Play()
{
    if (m_path.isEmpty())
        return;
    ++m_run;
    if (m_failed) {
        FinishLater();
        return;
    }
    m_playing = true;
    m_endReached = false;
    m_frame = QImage();
    m_watchdog->start(FirstFrameTimeoutMs);
    m_decoder->Play();
}

void FilmView::Stop()
{
    ++m_run;
    m_watchdog->stop();
    m_playing = false;
    m_endReached = false;
    if (m_decoder)
        m_decoder->Stop();
}

bool FilmView::EnsureDecoder()
{
    if (!m_decoder) {
        FilmDecoder::Listener listener;
        listener.frame = [this](const QImage &frame) { OnFrame(frame); };
        listener.finished = [this] { OnEnd(); };
        listener.failed = [this](const QString &reason) {
            qWarning("Film %s: %s", qUtf8Printable(m_path), qUtf8Printable(reason));
            OnFailed();
        };
        m_decoder = FilmDecoderLoader::NewDecoder(m_moduleFolder, std::move(listener));
        if (!m_decoder)
            qWarning("Film module %s not found in %s", FilmDecoderLoader::ModuleName, qUtf8Printable(m_moduleFolder));
    }
    return m_decoder != nullptr;
}

void FilmView::OnFrame(const QImage &frame)
{
    if (!m_playing && !m_endReached)
        return;
    const bool first = m_frame.isNull();
    m_frame = frame;
    if (m_playing)
        m_watchdog->start(StallTimeoutMs);
    if (first && m_playing) {
        repaint(); // on the screen before anyone is told so
        emit FirstFrameShown();
    } else {
        update();
    }
}

void FilmView::OnEnd()
{
    if (!m_playing)
        return;
    // A film that ends without a single frame is one that cannot be played.
    if (m_frame.isNull()) {
        OnFailed();
        return;
    }
    m_watchdog->stop();
    m_playing = false;
    m_endReached = true;
    emit Finished();
}

void FilmView::OnFailed()
{
    // A film that broke after showing frames (a cut-off file) ends on the last of them.
    if (m_playing && !m_frame.isNull()) {
        if (m_decoder)
            m_decoder->Stop();
        OnEnd();
        return;
    }
    m_watchdog->stop();
    const bool wasPlaying = m_playing;
    m_playing = false;
    m_failed = true;
    ShowPlaceholder(PlaceholderText());
    if (wasPlaying)
        FinishLater();
}

void FilmView::OnSilence()
{
    if (!m_playing)
        return;
    if (m_frame.isNull()) {
        qWarning("Film %s: no frame within %d ms", qUtf8Printable(m_path), FirstFrameTimeoutMs);
        if (m_decoder)
            m_decoder->Stop();
        OnFailed();
        return;
    }
    if (m_decoder)
        m_decoder->Stop();
    OnEnd();
}

void FilmView::FinishLater()
{
    // Reported after the call that found it out has returned, as a film's real end would be.
    QTimer::singleShot(0, this, [this, run = m_run] {
        if (run == m_run)
            emit Finished();
    });
}

void FilmView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_frame.isNull())
        return;
    // The whole frame, as large as fits, keeping its proportions.
    QSize size = m_frame.size();
    size.scale(this->size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_frame);
}

void FilmView::resizeEvent(QResizeEvent *event)
{
    m_placeholder->setGeometry(QRect(QPoint(0, 0), event->size()));
    QWidget::resizeEvent(event);
}

void FilmView::ShowPlaceholder(const QString &text)
{
    m_placeholder->setText(text);
    m_placeholder->setVisible(!text.isEmpty());
}
