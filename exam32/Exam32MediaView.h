#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class FilmView;
class QLabel;

// The media area of today's exam form: a question's picture scaled into the area keeping its
// proportions (centred on black), or its film in a FilmView, or nothing. A picture that
// cannot be read shows a placeholder naming the file. The picture of the question to come
// can be decoded ahead (Preload), so that moving on only swaps it in.
class Exam32MediaView : public QWidget
{
    Q_OBJECT

public:
    // The largest picture file read: far above a 640 x 360 JPG or PNG.
    static constexpr qint64 MaxPictureSize = qint64(8) << 20;

    // moduleFolder: handed to the film view (the program folder).
    Exam32MediaView(const QString &moduleFolder, QWidget *parent);

    // Shows a media file by its kind: a film when film is true, a picture otherwise; an
    // empty path clears the area.
    void Show(const QString &path, bool film);
    // Decodes a picture ahead, for the next Show of the same path.
    void Preload(const QString &path);

    FilmView &Film() const { return *m_film; }
    bool ShowsFilm() const { return m_showsFilm; }
    // The picture drawn (scaled to the area), null when none.
    const QImage &Shown() const { return m_shown; }
    QLabel *Placeholder() const { return m_placeholder; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The picture of a file scaled into the area; null when it cannot be read.
    QImage Decode(const QString &path) const;
    void ShowPlaceholder(const QString &text);

    FilmView *m_film;
    QLabel *m_placeholder;
    QString m_shownPath;
    QImage m_shown;
    QString m_preloadedPath;
    QImage m_preloaded;
    bool m_showsFilm = false;
};
