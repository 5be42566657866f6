#pragma once

#include "PageImages.h"
#include "Translations.h"

#include <QDialog>

#include <memory>

class PageBox;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QPainter;
class QPrinter;
class QPushButton;
class QScrollArea;
class QToolButton;
class ReportPager;

// The print preview window: page images of the report at a chosen scale, one or two at a
// time, with paging, zoom and pan by mouse, and printing of a page range.
class TPreviewForm : public QDialog
{
    Q_OBJECT

public:
    // Builds the window and all page images for `printer` while a progress window shows;
    // `cancelled` tells whether the user stopped that. The viewer is not owned.
    TPreviewForm(QWidget *owner, const ReportPager &viewer, std::unique_ptr<QPrinter> printer, bool &cancelled);
    ~TPreviewForm() override;

    int PageIndex() const { return m_pageIndex; }
    int PageCount() const { return m_PageImages.PageCount(); }
    double Zoom() const { return m_zoom; }
    const PageImages &Pages() const { return m_PageImages; }

    // Lays out the page area for its present size and the chosen scale.
    void ScrollBox1Resize();

    // The translate.dat texts for the windows the preview opens later (the message that a
    // print was refused); the preview's own controls are translated once, from outside.
    void SetTranslations(Translations translations) { m_translations = std::move(translations); }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildLayout();
    QWidget *BuildToolBar();
    QWidget *BuildStatusBar();
    QWidget *BuildPageArea();
    void WatchKeysOf(QWidget *root);

    void FormShow();
    void FormClose();
    bool FormKeyDown(int key);
    void OnePageButMouseUp();
    void TwoPageButClick();
    void ZoomBoxChange();
    void FitPageButClick();
    void FitWidthButClick();
    void ZoomCursorButClick();
    void HandCursorButClick();
    void GridButClick();
    void UnitsBoxChange();
    void PBPaint(PageBox &box, QPainter &painter);
    void PB1MouseDown(Qt::MouseButton button, int x, int y);
    void PB1MouseMove(int x, int y);
    void PB1MouseUp();
    void FirstPageSpeedClick();
    void PrevPageButClick();
    void NextPageButClick();
    void LastPageSpeedClick();
    void PageNumSpeedClick();
    void PrintButClick();
    void ShowPrintRefused(const QString &reason);
    void CloseButClick();

    void ShowPage(int index);
    void UpdateButtons();
    void DrawPageImage(QPainter &painter, int index, const QRectF &target) const;
    void ShowHintText(const QString &hint);
    void SelectZoomItem(int item);
    void SetPageCursor(const QCursor &cursor);

    const ReportPager &m_viewer;
    Translations m_translations;
    std::unique_ptr<QPrinter> m_printer;
    PageImages m_PageImages;
    int m_pageIndex = 0;
    double m_zoom = 1.0;
    bool m_dragging = false;
    int m_dragStartX = 0;
    int m_dragStartY = 0;
    bool m_shownOnce = false;
    QString m_currentHint;

    QFrame *m_ToolBarPanel = nullptr;
    QToolButton *m_SpeedButton1 = nullptr;
    QComboBox *m_ZoomBox = nullptr;
    QToolButton *m_FitPageBut = nullptr;
    QToolButton *m_FitWidthBut = nullptr;
    QToolButton *m_ZoomCursorBut = nullptr;
    QToolButton *m_HandCursorBut = nullptr;
    QToolButton *m_OnePageBut = nullptr;
    QToolButton *m_TwoPageBut = nullptr;
    QPushButton *m_Button1 = nullptr;
    QToolButton *m_GridBut = nullptr;
    QComboBox *m_UnitsBox = nullptr;
    QFrame *m_StatBarPanel = nullptr;
    QFrame *m_MoveButPanel = nullptr;
    QToolButton *m_FirstPageSpeed = nullptr;
    QToolButton *m_PrevPageSpeed = nullptr;
    QToolButton *m_NextPageSpeed = nullptr;
    QToolButton *m_LastPageSpeed = nullptr;
    QToolButton *m_PageNumSpeed = nullptr;
    QLabel *m_CurPageLabel = nullptr;
    QLabel *m_ZoomLabel = nullptr;
    QLabel *m_HintLabel = nullptr;
    QScrollArea *m_ScrollBox1 = nullptr;
    QWidget *m_ContainPanel = nullptr;
    QWidget *m_PagePanel = nullptr;
    PageBox *m_PB1 = nullptr;
    QWidget *m_PagePanel2 = nullptr;
    PageBox *m_PB2 = nullptr;
};
