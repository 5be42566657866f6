#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>

class FilmDecoder;
class QLabel;
class QTimer;

// Shows a question's film in its area: loaded when the question comes, played once when its
// phase starts, then held on its last frame. A film that cannot be played (missing file,
// unknown codec, broken file, no film module) shows a placeholder and reports its end at once,
// so the question goes on as a picture question; a back end that stays silent is given up
// after a time-out, so nothing waits for ever. Qt Multimedia is loaded with the first film
// (the module "vialto-film", FilmDecoderLoader), never at start-up.
class FilmView : public QWidget
{
    Q_OBJECT
public:
    // The text shown in place of a film that cannot be played.
    static QString PlaceholderText() { return QStringLiteral("Nie można odtworzyć filmu."); }
    // Without a first frame this long after Play, the film counts as one that cannot be played.
    static constexpr int FirstFrameTimeoutMs = 5000;
    // Without a new frame this long while playing, the film counts as ended on its last frame.
    static constexpr int StallTimeoutMs = 3000;

    // moduleFolder: where the film module lies beside the program (the program folder).
    explicit FilmView(QString moduleFolder, QWidget *parent = nullptr);
    ~FilmView() override;

    // Loads the film of a question (shows its placeholder until it plays); an empty path
    // clears the view.
    void Load(const QString &path);
    // Plays the loaded film once from its start; it stays on its last frame.
    void Play();
    // Stops playing and keeps the frame shown.
    void Stop();
    // True when the loaded film cannot be played (its placeholder is shown).
    bool Failed() const { return m_failed; }
    bool IsPlaying() const { return m_playing; }
    QString Path() const { return m_path; }
    // The frame on the screen (null before the first one).
    QImage Frame() const { return m_frame; }

signals:
    // The first frame of the film is on the screen.
    void FirstFrameShown();
    // The film played to its end, or it cannot be played (then Failed()).
    void Finished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ShowPlaceholder(const QString &text);
    bool EnsureDecoder();
    void OnFrame(const QImage &frame);
    void OnEnd();
    void OnFailed();
    void OnSilence();
    void FinishLater();

    QString m_moduleFolder;
    QString m_path;
    QLabel *m_placeholder = nullptr;
    QTimer *m_watchdog = nullptr;
    std::unique_ptr<FilmDecoder> m_decoder;
    QImage m_frame;
    // Counts loads and plays, so that an end reported later belongs to the film still shown.
    quint64 m_run = 0;
    bool m_failed = false;
    bool m_playing = false;
    // The end was reported; frames of this film still queued then may come, the last among them.
    bool m_endReached = false;
};
