#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// Shows a question's film in its area: loaded when the question comes, played once when its
// phase starts, then held on its last frame. A film that cannot be played (missing file,
// unknown codec, broken file) shows a placeholder and reports its end at once, so the
// question goes on as a picture question. Qt Multimedia is loaded with the first film, never
// at start-up.
class FilmView : public QWidget
{
    Q_OBJECT
public:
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

signals:
    // The first frame of the film is on the screen.
    void FirstFrameShown();
    // The film played to its end, or it cannot be played (then Failed()).
    void Finished();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ShowPlaceholder(const QString &text);

    QString m_moduleFolder;
    QString m_path;
    QLabel *m_placeholder = nullptr;
    bool m_failed = false;
    bool m_playing = false;
};
