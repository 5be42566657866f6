#pragma once

#include <QImage>
#include <QTextBrowser>

#include <functional>

// The HTML view of the hint and advert windows: shows a page given as text, asks its owner
// for every picture by the source name the page gives (the page has no folder of its own,
// and no file is ever read by a name the page gives), and reports a click on a link by the
// link's target as written, without following it. A page that fails the page check
// (PageCheck) is not laid out; a short note stands in its place.
class HtmlView : public QTextBrowser
{
    Q_OBJECT

public:
    // The picture of a source name; a null image when there is none.
    using PictureSource = std::function<QImage(const QString &source)>;

    explicit HtmlView(QWidget *parent);

    void SetPictureSource(PictureSource source) { m_pictures = std::move(source); }
    // Shows a page, from its top.
    void ShowPage(const QString &html);

    // What stands in for a picture that cannot be had: a small framed note naming it.
    static QImage MissingPicture(const QString &source);

signals:
    void linkClicked(const QString &target);

private:
    QImage Picture(const QString &source) const;

    PictureSource m_pictures;
};
