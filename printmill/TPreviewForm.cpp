#include "TPreviewForm.h"

#include "ComponentTranslator.h"
#include "PageBox.h"
#include "PageNavigation.h"
#include "PreviewCursors.h"
#include "PreviewLayout.h"
#include "PrintDialogRunner.h"
#include "ReportPager.h"
#include "TGoPageForm.h"
#include "TPrnStatusForm.h"
#include "TestHooks.h"
#include "ZoomRules.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int kToolBarHeight = 35;
constexpr int kStatusBarHeight = 28;
const QColor kSilver(192, 192, 192);
const QColor kShadow(128, 128, 128);

// Small pictures for the tool buttons, drawn rather than shipped.
QIcon DrawnIcon(const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.2));
    draw(painter);
    return QIcon(pixmap);
}

QIcon PrinterIcon()
{
    return DrawnIcon([](QPainter &p) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 2, 8, 6));
        p.setBrush(QColor(170, 170, 170));
        p.drawRoundedRect(QRectF(2, 8, 16, 7), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 13, 8, 5));
    });
}

QIcon PageIcon(bool fitWidth)
{
    return DrawnIcon([fitWidth](QPainter &p) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 2, 10, 16));
        if (fitWidth) {
            p.drawLine(QPointF(1, 10), QPointF(19, 10));
            p.drawLine(QPointF(1, 10), QPointF(4, 7));
            p.drawLine(QPointF(1, 10), QPointF(4, 13));
            p.drawLine(QPointF(19, 10), QPointF(16, 7));
            p.drawLine(QPointF(19, 10), QPointF(16, 13));
        } else {
            p.drawLine(QPointF(10, 0), QPointF(10, 20));
        }
    });
}

QIcon LensIcon()
{
    return DrawnIcon([](QPainter &p) {
        p.setPen(QPen(Qt::black, 1.6));
        p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
        p.setPen(QPen(Qt::black, 2.5));
        p.drawLine(QPointF(12, 12), QPointF(18, 18));
    });
}

QIcon HandIcon()
{
    return DrawnIcon([](QPainter &p) {
        p.setBrush(QColor(255, 224, 189));
        p.drawRoundedRect(QRectF(4, 8, 12, 10), 3, 3);
        for (int finger = 0; finger < 4; ++finger)
            p.drawRoundedRect(QRectF(4.5 + finger * 3, 2 + (finger % 3 == 0 ? 2 : 0), 2.6, 9), 1.2, 1.2);
    });
}

QToolButton *ToolButton(QWidget *parent, const char *name, const QString &hint, bool checkable = false)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    button->setFixedSize(28, 28);
    button->setIconSize(QSize(20, 20));
    return button;
}

void Paint(QWidget *widget, const QColor &colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}
} // namespace

TPreviewForm::TPreviewForm(QWidget *owner, const ReportPager &viewer, std::unique_ptr<QPrinter> printer,
                           bool &cancelled)
    : QDialog(owner,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                  | Qt::WindowCloseButtonHint)
    , m_viewer(viewer)
    , m_printer(std::move(printer))
    , m_PageImages(PageGeometry::FromPrinter(*m_printer))
{
    BuildLayout();
    m_ZoomBox->setCurrentIndex(ZoomRules::FitToPage);
    m_UnitsBox->setCurrentIndex(0);
    ZoomCursorButClick();

    TPrnStatusForm status(this);
    cancelled = status.RunPreview(m_viewer, m_PageImages);
}

TPreviewForm::~TPreviewForm() = default;

void TPreviewForm::BuildLayout()
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("Print Preview"));
    resize(630, 460);
    setMinimumSize(614, 460);
    setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildToolBar());
    layout->addWidget(BuildPageArea(), 1);
    layout->addWidget(BuildStatusBar());
    WatchKeysOf(this);
}

QWidget *TPreviewForm::BuildToolBar()
{
    m_ToolBarPanel = new QFrame(this);
    m_ToolBarPanel->setObjectName(QStringLiteral("ToolBarPanel"));
    m_ToolBarPanel->setFixedHeight(kToolBarHeight);
    m_ToolBarPanel->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(m_ToolBarPanel);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);

    m_SpeedButton1 = ToolButton(m_ToolBarPanel, "SpeedButton1", QStringLiteral("Print"));
    m_SpeedButton1->setIcon(PrinterIcon());
    connect(m_SpeedButton1, &QToolButton::clicked, this, &TPreviewForm::PrintButClick);

    m_ZoomBox = new QComboBox(m_ToolBarPanel);
    m_ZoomBox->setObjectName(QStringLiteral("ZoomBox"));
    m_ZoomBox->addItems(ZoomRules::ItemTexts());
    m_ZoomBox->setMinimumWidth(110);
    m_ZoomBox->setMaxVisibleItems(12);
    connect(m_ZoomBox, &QComboBox::currentIndexChanged, this, &TPreviewForm::ZoomBoxChange);

    m_FitPageBut = ToolButton(m_ToolBarPanel, "FitPageBut", QStringLiteral("Fit to Page"), true);
    m_FitPageBut->setIcon(PageIcon(false));
    connect(m_FitPageBut, &QToolButton::clicked, this, &TPreviewForm::FitPageButClick);
    m_FitWidthBut = ToolButton(m_ToolBarPanel, "FitWidthBut", QStringLiteral("Fit to Width"), true);
    m_FitWidthBut->setIcon(PageIcon(true));
    connect(m_FitWidthBut, &QToolButton::clicked, this, &TPreviewForm::FitWidthButClick);

    m_ZoomCursorBut = ToolButton(m_ToolBarPanel, "ZoomCursorBut", QStringLiteral("Enable the Zoom Mode"), true);
    m_ZoomCursorBut->setIcon(LensIcon());
    m_ZoomCursorBut->setChecked(true);
    m_HandCursorBut = ToolButton(m_ToolBarPanel, "HandCursorBut", QStringLiteral("Enable the Pan Mode"), true);
    m_HandCursorBut->setIcon(HandIcon());
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_ZoomCursorBut);
    modes->addButton(m_HandCursorBut);
    connect(m_ZoomCursorBut, &QToolButton::clicked, this, &TPreviewForm::ZoomCursorButClick);
    connect(m_HandCursorBut, &QToolButton::clicked, this, &TPreviewForm::HandCursorButClick);

    m_OnePageBut = ToolButton(m_ToolBarPanel, "OnePageBut", QStringLiteral("Display One Page at a time"), true);
    m_OnePageBut->setText(QStringLiteral("1"));
    m_OnePageBut->setChecked(true);
    m_TwoPageBut = ToolButton(m_ToolBarPanel, "TwoPageBut", QStringLiteral("Display Two Pages side by side"), true);
    m_TwoPageBut->setText(QStringLiteral("2"));
    auto *pagesShown = new QButtonGroup(this);
    pagesShown->addButton(m_OnePageBut);
    pagesShown->addButton(m_TwoPageBut);
    connect(m_OnePageBut, &QToolButton::clicked, this, &TPreviewForm::OnePageButMouseUp);
    connect(m_TwoPageBut, &QToolButton::clicked, this, &TPreviewForm::TwoPageButClick);

    m_Button1 = new QPushButton(QStringLiteral("&Close"), m_ToolBarPanel);
    m_Button1->setObjectName(QStringLiteral("Button1"));
    m_Button1->setAutoDefault(false);
    connect(m_Button1, &QPushButton::clicked, this, &TPreviewForm::CloseButClick);

    // Kept for a helper grid that the window never offers.
    m_GridBut = ToolButton(m_ToolBarPanel, "GridBut", QStringLiteral("Wyświetlenie/Ukrycie siatki pomocniczej"), true);
    m_GridBut->hide();
    connect(m_GridBut, &QToolButton::clicked, this, &TPreviewForm::GridButClick);
    m_UnitsBox = new QComboBox(m_ToolBarPanel);
    m_UnitsBox->setObjectName(QStringLiteral("UnitsBox"));
    m_UnitsBox->addItems({QStringLiteral("Cale"), QStringLiteral("Centymetry")});
    m_UnitsBox->hide();
    connect(m_UnitsBox, &QComboBox::currentIndexChanged, this, &TPreviewForm::UnitsBoxChange);

    row->addWidget(m_SpeedButton1);
    row->addSpacing(6);
    row->addWidget(m_ZoomBox);
    row->addWidget(m_FitPageBut);
    row->addWidget(m_FitWidthBut);
    row->addSpacing(6);
    row->addWidget(m_ZoomCursorBut);
    row->addWidget(m_HandCursorBut);
    row->addSpacing(6);
    row->addWidget(m_OnePageBut);
    row->addWidget(m_TwoPageBut);
    row->addSpacing(6);
    row->addWidget(m_Button1);
    row->addStretch(1);
    return m_ToolBarPanel;
}

QWidget *TPreviewForm::BuildStatusBar()
{
    m_StatBarPanel = new QFrame(this);
    m_StatBarPanel->setObjectName(QStringLiteral("StatBarPanel"));
    m_StatBarPanel->setFixedHeight(kStatusBarHeight);
    m_StatBarPanel->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(m_StatBarPanel);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(4);

    m_MoveButPanel = new QFrame(m_StatBarPanel);
    m_MoveButPanel->setObjectName(QStringLiteral("MoveButPanel"));
    auto *moves = new QHBoxLayout(m_MoveButPanel);
    moves->setContentsMargins(0, 0, 0, 0);
    moves->setSpacing(0);
    auto moveButton = [this, moves](const char *name, const QString &hint, QStyle::StandardPixmap picture) {
        QToolButton *button = ToolButton(m_MoveButPanel, name, hint);
        button->setFixedSize(26, 24);
        button->setIconSize(QSize(16, 16));
        button->setIcon(style()->standardIcon(picture));
        moves->addWidget(button);
        return button;
    };
    m_FirstPageSpeed = moveButton("FirstPageSpeed", QStringLiteral("Go to First Page"), QStyle::SP_MediaSkipBackward);
    m_PrevPageSpeed = moveButton("PrevPageSpeed", QStringLiteral("Go to Previous Page"), QStyle::SP_MediaSeekBackward);
    m_NextPageSpeed = moveButton("NextPageSpeed", QStringLiteral("Go to Next Page"), QStyle::SP_MediaSeekForward);
    m_LastPageSpeed = moveButton("LastPageSpeed", QStringLiteral("Go to Last Page"), QStyle::SP_MediaSkipForward);
    m_PageNumSpeed =
        moveButton("PageNumSpeed", QStringLiteral("Go to Specified Page"), QStyle::SP_FileDialogContentsView);
    connect(m_FirstPageSpeed, &QToolButton::clicked, this, &TPreviewForm::FirstPageSpeedClick);
    connect(m_PrevPageSpeed, &QToolButton::clicked, this, &TPreviewForm::PrevPageButClick);
    connect(m_NextPageSpeed, &QToolButton::clicked, this, &TPreviewForm::NextPageButClick);
    connect(m_LastPageSpeed, &QToolButton::clicked, this, &TPreviewForm::LastPageSpeedClick);
    connect(m_PageNumSpeed, &QToolButton::clicked, this, &TPreviewForm::PageNumSpeedClick);

    auto label = [this](const char *name, const QString &text, int width) {
        auto *shown = new QLabel(text, m_StatBarPanel);
        shown->setObjectName(QLatin1String(name));
        shown->setFrameShape(QFrame::Panel);
        shown->setFrameShadow(QFrame::Sunken);
        shown->setAlignment(Qt::AlignCenter);
        if (width > 0)
            shown->setFixedWidth(width);
        return shown;
    };
    m_CurPageLabel = label("CurPageLabel", QString(), 80);
    m_ZoomLabel = label("ZoomLabel", QString(), 70);
    m_HintLabel = label("HintLabel", QStringLiteral("Hint Label"), 0);
    m_HintLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    row->addWidget(m_MoveButPanel);
    row->addWidget(m_CurPageLabel);
    row->addWidget(m_ZoomLabel);
    row->addWidget(m_HintLabel, 1);
    return m_StatBarPanel;
}

QWidget *TPreviewForm::BuildPageArea()
{
    m_ScrollBox1 = new QScrollArea(this);
    m_ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    m_ScrollBox1->setWidgetResizable(false);
    m_ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ScrollBox1->setBackgroundRole(QPalette::Window);
    Paint(m_ScrollBox1->viewport(), kSilver);

    m_ContainPanel = new QWidget;
    m_ContainPanel->setObjectName(QStringLiteral("ContainPanel"));
    Paint(m_ContainPanel, kShadow);

    auto page = [this](const char *panelName, PageBox *&box) {
        auto *panel = new QWidget(m_ContainPanel);
        panel->setObjectName(QLatin1String(panelName));
        Paint(panel, Qt::white);
        box = new PageBox(panel);
        box->setToolTip(QStringLiteral("Page View"));
        box->m_onPaint = [this](PageBox &shown, QPainter &painter) { PBPaint(shown, painter); };
        return panel;
    };
    m_PagePanel = page("PagePanel", m_PB1);
    m_PB1->setObjectName(QStringLiteral("PB1"));
    m_PagePanel2 = page("PagePanel2", m_PB2);
    m_PB2->setObjectName(QStringLiteral("PB2"));
    m_PagePanel2->hide();

    connect(m_PB1, &PageBox::MouseDown, this, &TPreviewForm::PB1MouseDown);
    connect(m_PB1, &PageBox::MouseMove, this, &TPreviewForm::PB1MouseMove);
    connect(m_PB1, &PageBox::MouseUp, this, [this] { PB1MouseUp(); });

    m_ScrollBox1->setWidget(m_ContainPanel);
    m_ScrollBox1->installEventFilter(this);
    return m_ScrollBox1;
}

void TPreviewForm::WatchKeysOf(QWidget *root)
{
    // Page keys reach the window before any of its controls.
    root->installEventFilter(this);
    for (QWidget *child : root->findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool TPreviewForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ScrollBox1 && event->type() == QEvent::Resize && isVisible())
        ScrollBox1Resize();
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent *>(event)->key()))
        return true;
    // The hint of the control under the mouse (empty for one without) goes to the status bar.
    if (event->type() == QEvent::Enter && watched->isWidgetType())
        ShowHintText(static_cast<QWidget *>(watched)->toolTip());
    return QDialog::eventFilter(watched, event);
}

void TPreviewForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            if (const QScreen *screen = QGuiApplication::primaryScreen())
                move(screen->availableGeometry().center() - rect().center());
        }
        FormShow();
        TestHooks::AnnounceShown(this, "TPreviewForm");
    }
}

void TPreviewForm::keyPressEvent(QKeyEvent *event)
{
    // The preview closes by its Close button or the window's close box only.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TPreviewForm::done(int result)
{
    // Every way of closing (the button, the close box, Escape) ends here.
    FormClose();
    QDialog::done(result);
}

void TPreviewForm::FormShow()
{
    ShowPage(0);
    UpdateButtons();
    ScrollBox1Resize();
}

void TPreviewForm::FormClose()
{
    m_PageImages.Clear();
}

bool TPreviewForm::FormKeyDown(int key)
{
    if (key == Qt::Key_PageUp) {
        if (m_PrevPageSpeed->isEnabled())
            PrevPageButClick();
        return true; // also keeps the zoom list from moving
    }
    if (key == Qt::Key_PageDown) {
        if (m_NextPageSpeed->isEnabled())
            NextPageButClick();
        return true;
    }
    return false;
}

void TPreviewForm::ShowPage(int index)
{
    m_pageIndex = index;
    m_CurPageLabel->setText(PageNumbering::CounterText(index, PageCount()));
    m_PB1->update();
    m_PB2->update();
}

void TPreviewForm::UpdateButtons()
{
    const PageNavigation state = PageNavigation::For(m_pageIndex, PageCount());
    m_NextPageSpeed->setEnabled(state.m_nextEnabled);
    m_PrevPageSpeed->setEnabled(state.m_previousEnabled);
    m_FirstPageSpeed->setEnabled(state.m_firstEnabled);
    m_LastPageSpeed->setEnabled(state.m_lastEnabled);
    m_PageNumSpeed->setEnabled(state.m_goToPageEnabled);
    m_TwoPageBut->setEnabled(state.m_twoPagesEnabled);
}

void TPreviewForm::ShowHintText(const QString &hint)
{
    // Like the application's hint: only a change of hint reaches the label.
    if (hint == m_currentHint)
        return;
    m_currentHint = hint;
    m_HintLabel->setText(hint);
}

void TPreviewForm::SelectZoomItem(int item)
{
    const QSignalBlocker quiet(m_ZoomBox);
    m_ZoomBox->setCurrentIndex(item);
}

void TPreviewForm::ScrollBox1Resize()
{
    const PageGeometry &paper = m_PageImages.Geometry();
    PreviewLayoutInput input;
    input.m_zoomItem = m_ZoomBox->currentIndex();
    input.m_zoom = m_zoom;
    input.m_twoPages = m_TwoPageBut->isChecked();
    input.m_viewClient = m_ScrollBox1->viewport()->size();
    input.m_viewOuter = m_ScrollBox1->size();
    input.m_screenDpi = logicalDpiY();
    input.m_paperWidth = paper.m_paper.width();
    input.m_paperHeight = paper.m_paper.height();
    input.m_printerDpiX = paper.m_dpiX;
    input.m_printerDpiY = paper.m_dpiY;
    const PreviewLayoutResult out = PreviewLayoutResult::Compute(input);

    if (m_ZoomBox->currentIndex() != out.m_zoomItem)
        SelectZoomItem(out.m_zoomItem);
    m_FitPageBut->setChecked(out.m_fitPageDown);
    m_FitWidthBut->setChecked(out.m_fitWidthDown);
    if (!out.m_twoPages)
        m_OnePageBut->setChecked(true);

    m_ContainPanel->resize(out.m_container);
    m_PagePanel->setGeometry(out.m_page);
    m_PB1->setGeometry(QRect(QPoint(0, 0), out.m_page.size()));
    m_PagePanel2->setVisible(out.m_secondPageVisible);
    m_PagePanel2->setGeometry(out.m_secondPage);
    m_PB2->setGeometry(QRect(QPoint(0, 0), out.m_secondPage.size()));

    const Qt::ScrollBarPolicy bars = out.m_scrollBarsShown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    m_ScrollBox1->setHorizontalScrollBarPolicy(bars);
    m_ScrollBox1->setVerticalScrollBarPolicy(bars);

    m_zoom = out.m_zoom;
    m_ZoomLabel->setText(ZoomRules::PercentText(out.m_zoom));
    m_PB1->update();
    m_PB2->update();
}

void TPreviewForm::ZoomBoxChange()
{
    // Twice: a fit that made the scroll bars come or go is computed again for the new view.
    ScrollBox1Resize();
    ScrollBox1Resize();
}

void TPreviewForm::FitPageButClick()
{
    SelectZoomItem(ZoomRules::FitToPage);
    ZoomBoxChange();
}

void TPreviewForm::FitWidthButClick()
{
    SelectZoomItem(ZoomRules::FitToWidth);
    ZoomBoxChange();
}

void TPreviewForm::OnePageButMouseUp()
{
    SelectZoomItem(ZoomRules::FitToPage);
    ScrollBox1Resize();
}

void TPreviewForm::TwoPageButClick()
{
    SelectZoomItem(ZoomRules::FitToPage);
    ScrollBox1Resize();
}

void TPreviewForm::ZoomCursorButClick()
{
    SetPageCursor(PreviewCursors::ZoomCursor());
}

void TPreviewForm::HandCursorButClick()
{
    SetPageCursor(PreviewCursors::HandCursor());
}

void TPreviewForm::SetPageCursor(const QCursor &cursor)
{
    m_PB1->setCursor(cursor);
    m_PB2->setCursor(cursor);
}

void TPreviewForm::GridButClick()
{
    m_PB1->update();
    m_PB2->update();
}

void TPreviewForm::UnitsBoxChange()
{
    if (m_GridBut->isChecked())
        GridButClick();
}

void TPreviewForm::PBPaint(PageBox &box, QPainter &painter)
{
    int index = m_pageIndex;
    if (&box == m_PB2) {
        if (!m_TwoPageBut->isChecked())
            return;
        index = m_pageIndex + 1;
    }
    if (index >= PageCount())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawPageImage(painter, index, QRectF(box.rect()));

    if (!m_GridBut->isChecked())
        return;
    const PageGeometry &paper = m_PageImages.Geometry();
    const double perInch = m_UnitsBox->currentIndex() == 1 ? 2.54 : 1.0;
    painter.save();
    painter.scale(box.width() / paper.m_paper.width(), box.height() / paper.m_paper.height());
    painter.setPen(QPen(kSilver, 0));
    const int across = qRound(paper.m_paper.width() / paper.m_dpiX * perInch);
    for (int i = 1; i <= across; ++i) {
        const double x = std::round(i * paper.m_dpiX / perInch);
        painter.drawLine(QPointF(x, 0), QPointF(x, paper.m_paper.height()));
    }
    const int down = qRound(paper.m_paper.height() / paper.m_dpiY * perInch);
    for (int i = 1; i <= down; ++i) {
        const double y = std::round(i * paper.m_dpiY / perInch);
        painter.drawLine(QPointF(0, y), QPointF(paper.m_paper.width(), y));
    }
    painter.restore();
}

void TPreviewForm::DrawPageImage(QPainter &painter, int index, const QRectF &target) const
{
    m_PageImages.DrawPage(painter, index, target);
}

void TPreviewForm::PB1MouseDown(Qt::MouseButton button, int x, int y)
{
    if (m_ZoomCursorBut->isChecked()) {
        const double fx = m_PagePanel->width() > 0 ? double(x) / m_PagePanel->width() : 0.0;
        const double fy = m_PagePanel->height() > 0 ? double(y) / m_PagePanel->height() : 0.0;
        if (button == Qt::LeftButton)
            m_zoom = ZoomRules::ZoomIn(m_zoom);
        else if (button == Qt::RightButton)
            m_zoom = ZoomRules::ZoomOut(m_zoom);
        SelectZoomItem(ZoomRules::Custom);
        ScrollBox1Resize();
        // The clicked point comes to the middle of the view.
        m_ScrollBox1->horizontalScrollBar()->setValue(int(std::trunc(m_PagePanel->width() * fx))
                                                      - m_ScrollBox1->width() / 2);
        m_ScrollBox1->verticalScrollBar()->setValue(int(std::trunc(m_PagePanel->height() * fy))
                                                    - m_ScrollBox1->height() / 2);
    } else {
        m_dragStartX = x;
        m_dragStartY = y;
        m_dragging = true;
    }
}

void TPreviewForm::PB1MouseMove(int x, int y)
{
    if (!m_dragging)
        return;
    QScrollBar *across = m_ScrollBox1->horizontalScrollBar();
    QScrollBar *down = m_ScrollBox1->verticalScrollBar();
    across->setValue(across->value() + m_dragStartX - x);
    down->setValue(down->value() + m_dragStartY - y);
}

void TPreviewForm::PB1MouseUp()
{
    m_dragging = false;
}

void TPreviewForm::FirstPageSpeedClick()
{
    ShowPage(0);
    UpdateButtons();
}

void TPreviewForm::PrevPageButClick()
{
    ShowPage(m_pageIndex - 1);
    UpdateButtons();
}

void TPreviewForm::NextPageButClick()
{
    ShowPage(m_pageIndex + 1);
    UpdateButtons();
}

void TPreviewForm::LastPageSpeedClick()
{
    ShowPage(PageCount() - 1);
    UpdateButtons();
}

void TPreviewForm::PageNumSpeedClick()
{
    TGoPageForm dialog(this);
    dialog.SetPageRange(PageCount(), m_pageIndex + 1);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ShowPage(PageNumbering::PageIndexForTypedValue(dialog.Value(), PageCount()));
    UpdateButtons();
}

void TPreviewForm::PrintButClick()
{
    const PrintDialogChoice choice = PrintDialogRunner::Ask(this, *m_printer, PageCount());
    TPrnStatusForm status(this);
    if (!choice.m_accepted)
        return;
    const PrintRange range = choice.m_allPages ? PrintRange::AllPages(PageCount())
                                               : PrintRange::Pages(choice.m_fromPage, choice.m_toPage, PageCount());
    PrintOutcome outcome;
    if (choice.m_pdfFile.isEmpty()) {
        if (!choice.m_printerName.isEmpty())
            m_printer->setPrinterName(choice.m_printerName);
        outcome = status.RunPrint(m_viewer, *m_printer, range.m_firstPage, range.m_lastPage);
    } else {
        QPrinter pdf(QPrinter::ScreenResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(choice.m_pdfFile);
        pdf.setPageLayout(m_printer->pageLayout());
        outcome = status.RunPrint(m_viewer, pdf, range.m_firstPage, range.m_lastPage);
    }
    if (outcome.m_kind == PrintOutcome::Refused)
        ShowPrintRefused(outcome.m_reason);
}

// A job that the printer or the print system did not take is said so, rather than
// leaving the user to wait for a page that never comes.
void TPreviewForm::ShowPrintRefused(const QString &reason)
{
    // The sentence and the window's caption and button can be translated; the print
    // system's reason stays as it gave it.
    const QString notPrinted = QStringLiteral("The report was not printed.");
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Print"),
                    m_translations.Lookup(notPrinted).value_or(notPrinted) + QLatin1Char('\n') + reason,
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("PrintRefused"));
    ComponentTranslator::TranslateComponent(&box, m_translations);
    TestHooks::AnnounceShown(&box, "PrintRefused");
    box.exec();
}

void TPreviewForm::CloseButClick()
{
    close();
}
