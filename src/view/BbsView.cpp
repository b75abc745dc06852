#include "view/BbsView.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <QWheelEvent>
#include <algorithm>

#include "conn/TelnetConn.h"
#include "formats/AppConfig.h"
#include "view/ArticleJob.h"
#include "view/ImagePreview.h"
#include "view/Painter.h"
#include "view/TermFont.h"

namespace vetra {
namespace {

constexpr int kBlinkPeriodMs = 1000;
constexpr int kDragPeriodMs = 100;
constexpr int kFrameMs = 16;

QRect ToQRect(const PixelRect &r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

PaintSettings SettingsFor(const AppConfig &config, const TelnetConn *conn, bool blinkOn, bool picture)
{
    PaintSettings p;
    p.palette = &config.palette;
    p.picture = picture;
    p.blinkOn = blinkOn;
    p.selectionActive = conn && conn->selStart != conn->selEnd;
    p.form = conn ? ScreenFormOf(conn->settings.extras.codePage) : ScreenForm::Gb;
    p.displayConversion = conn ? conn->settings.displayConversion() : 0;
    p.cellPainter = !config.noCharByCharOutput;
    p.underlineLinks = config.underlineLinks;
    p.linkKinds = &config.linkHandlers;
    return p;
}

} // namespace

BbsView::BbsView(AppConfig &config, QWidget *parent) : QWidget(parent), config_(config)
{
    setObjectName("BBS_View");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->setRange(0, 0);
    bar_->hide();
    connect(bar_, &QScrollBar::actionTriggered, this, [this](int action) {
        using A = QAbstractSlider::SliderAction;
        switch (A(action)) {
        case A::SliderSingleStepAdd: RequestScroll(ScrollRequest::LineDown); break;
        case A::SliderSingleStepSub: RequestScroll(ScrollRequest::LineUp); break;
        case A::SliderPageStepAdd: RequestScroll(ScrollRequest::PageDown); break;
        case A::SliderPageStepSub: RequestScroll(ScrollRequest::PageUp); break;
        case A::SliderMove: RequestScroll(ScrollRequest::ThumbTrack, bar_->sliderPosition()); break;
        default: break;
        }
        // The view decides the position; keep the bar where it put it.
        bar_->setSliderPosition(conn_ ? conn_->screen.viewTop : 0);
    });
    InstallFontSubstitutions();
    ApplyFixedFont();
    frameTimer_.setSingleShot(true);
    connect(&frameTimer_, &QTimer::timeout, this, [this] { PaintPendingRows(); });
    blinkTimer_.setInterval(kBlinkPeriodMs);
    connect(&blinkTimer_, &QTimer::timeout, this, [this] { BlinkStep(); });
    blinkTimer_.start();
    dragTimer_.setInterval(kDragPeriodMs);
    // Every tick drags to where the pointer was last seen, so resting above or below keeps scrolling.
    connect(&dragTimer_, &QTimer::timeout, this, [this] { DragTo(lastDragPos_); });
    UpdateScrollBar();
    preview_ = new ImagePreview(this);
}

BbsView::~BbsView()
{
    if (conn_ && conn_->screen.observer == this) conn_->screen.observer = nullptr;
}

int BbsView::rows() const { return conn_ ? conn_->screen.rows : config_.defaultSite.rows; }
int BbsView::cols() const { return conn_ ? conn_->screen.cols : config_.defaultSite.columns; }

// isHidden, not isVisible: before the window is first shown every child counts as invisible, and a
// tab opened then (home pages, the last session's tabs) would lay the grid out under the bar.
int BbsView::clientWidth() const { return width() - (bar_->isHidden() ? 0 : bar_->sizeHint().width()); }

void BbsView::SetConnection(TelnetConn *conn)
{
    if (conn_ && conn_->screen.observer == this) conn_->screen.observer = nullptr;
    if (conn != conn_) article_.reset(); // a gathering belongs to the connection it started on
    if (preview_) preview_->Leave();
    conn_ = conn;
    if (conn_) conn_->screen.observer = this;
    boardStale_ = true;
    SetHover(nullptr);
    UpdateScrollBar();
    if (cols() != lastCols_ || rows() != lastRows_) LayoutMetrics();
    MoveCaret(false);
    update();
}

void BbsView::ApplyFont(const QFont &font)
{
    glyphs_.SetFont(font);
    const CellSize cell = MeasureCell(font);
    geo_.cellWidth = cell.width;
    geo_.cellHeight = cell.height;
}

void BbsView::ApplyFixedFont() { ApplyFont(FontFromRecord(config_.termFont)); }

void BbsView::LayoutMetrics()
{
    const int w = clientWidth(), h = clientHeight(), c = cols(), r = rows();
    if (config_.fontFollowsWindow && w > 0 && h > 0) {
        const FollowedFontSize size = FontSizeForWindow(w, h, c, r);
        // Saved settings follow the window.
        config_.termFont.height = size.height;
        config_.termFont.width = size.width;
        if (size.height > 0) ApplyFont(FontFromRecord(config_.termFont));
    }
    CentreGrid(geo_, w, h, c, r);
    lastCols_ = c;
    lastRows_ = r;
    MoveCaret(false);
    update();
}

void BbsView::resizeEvent(QResizeEvent *)
{
    bar_->setGeometry(width() - bar_->sizeHint().width(), 0, bar_->sizeHint().width(), height());
    ComposeBackground();
    LayoutMetrics();
}

QRect BbsView::caretRect() const
{
    const TermScreen *screen = conn_ ? &conn_->screen : nullptr;
    const CaretPlace c = vetra::PlaceCaret(screen, geo_, rows());
    return QRect(c.x, c.y, geo_.cellWidth, 2);
}

void BbsView::PlaceCaret() { MoveCaret(true); }

// paintNow false where the whole view is about to be repainted (a new layout, another
// connection): the caret waits for that paint instead of painting its two places at once, which
// would paint the view twice for one resize.
void BbsView::MoveCaret(bool paintNow)
{
    const TermScreen *screen = conn_ ? &conn_->screen : nullptr;
    const bool shown = hasFocus() && vetra::PlaceCaret(screen, geo_, rows()).shown;
    const QRect now = caretRect();
    const QRect before = caretLast_;
    const bool changed = shown != caretShown_ || now != before;
    // The input method's candidate window follows the caret; told once a paint, not once a read.
    if (shown && now != before) caretMovedForIme_ = true;
    // The new place first: the paint may run at once, and it draws the caret where caretLast_ is.
    caretLast_ = now;
    caretShown_ = shown;
    if (!changed) return;
    if (paintNow) {
        SchedulePaint(QRegion(before) + now, true);
        return;
    }
    update();
    if (caretMovedForIme_) {
        caretMovedForIme_ = false;
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
    }
}

void BbsView::focusInEvent(QFocusEvent *)
{
    PlaceCaret();
}

void BbsView::focusOutEvent(QFocusEvent *)
{
    caretShown_ = false;
    update(caretLast_);
}

void BbsView::UpdateScrollBar()
{
    const bool wasShown = !bar_->isHidden();
    if (!conn_) {
        bar_->setRange(0, 0);
        bar_->setEnabled(false);
        bar_->hide();
    } else {
        const TermScreen &s = conn_->screen;
        bar_->setRange(0, ScrollMaximum(s));
        bar_->setPageStep(s.rows);
        bar_->setValue(s.viewTop);
        bar_->setEnabled(s.lineCount > s.rows);
        bar_->setVisible(conn_->settings.showScrollBar || s.localMode);
    }
    // A new terminal size (the site's options changed) or a bar that came or went moves the grid.
    if (wasShown != !bar_->isHidden() || cols() != lastCols_ || rows() != lastRows_) LayoutMetrics();
}

void BbsView::SetViewTop(int position)
{
    if (!conn_ || position == conn_->screen.viewTop) return;
    conn_->screen.viewTop = position;
    bar_->setValue(position);
    if (conn_->screen.localMode) PlaceCaret();
    update();
}

void BbsView::RequestScroll(ScrollRequest code, int trackPos)
{
    if (!conn_) return;
    const TermScreen &s = conn_->screen;
    SetViewTop(ScrollTarget(code, s.viewTop, ScrollMaximum(s), s.rows, trackPos));
}

void BbsView::ScrollTo(int position) { RequestScroll(ScrollRequest::ThumbTrack, position); }

void BbsView::ScrollView(ScrollCode code)
{
    RequestScroll(code == ScrollCode::LineUp ? ScrollRequest::LineUp : ScrollRequest::LineDown);
}

void BbsView::wheelEvent(QWheelEvent *event)
{
    if (conn_) {
        // Small steps add up to whole notches; a turn the other way starts afresh. The delta
        // already has the desktop's direction (natural scrolling turned it round).
        const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
        int delta = event->angleDelta().y();
        if (delta == 0 && shift) delta = event->angleDelta().x(); // some platforms turn Shift+wheel sideways
        wheelRest_ = (delta > 0) == (wheelRest_ > 0) ? wheelRest_ + delta : delta;
        const int notches = wheelRest_ / 120 * 120;
        wheelRest_ -= notches;
        // On a recognised board screen the wheel turns the board's pages; Shift scrolls back.
        if (!shift && BoardWheel(notches / 120)) {
            event->accept();
            return;
        }
        const TermScreen &s = conn_->screen;
        if (notches != 0) SetViewTop(WheelTarget(notches, s.viewTop, ScrollMaximum(s)));
    }
    event->ignore();
}

void BbsView::RepaintChangedRows()
{
    if (!conn_) return;
    ScreenChangedForBoard();
    QRegion changed;
    for (const PixelRect &r : ChangedRowRects(conn_->screen, geo_)) changed += ToQRect(r);
    if (changed.isEmpty() || !isVisible()) return;
    SchedulePaint(changed);
}

// Host data is painted at once; during a burst of it at most once a frame, so painting never
// holds back reading. The caret's two places alone wait for the end of the event (a read that
// moved it usually changed rows too, painted with it) and at most once a frame of their own, and
// start no frame for the rows: the host's screen never waits behind a caret just drawn.

void BbsView::SchedulePaint(const QRegion &region, bool caretOnly)
{
    pendingCaretOnly_ = (pendingRows_.isEmpty() || pendingCaretOnly_) && caretOnly;
    pendingRows_ += region;
    const auto wait = [](const QElapsedTimer &clock) { return clock.isValid() ? std::max<qint64>(0, kFrameMs - clock.elapsed()) : 0; };
    if (pendingCaretOnly_) {
        if (!frameTimer_.isActive()) frameTimer_.start(int(wait(caretClock_)));
        return;
    }
    const qint64 rowsWait = wait(frameClock_);
    if (rowsWait == 0) PaintPendingRows();
    else frameTimer_.start(int(rowsWait)); // also over a caret's shorter wait: rows keep their frame
}

void BbsView::PaintPendingRows()
{
    frameTimer_.stop();
    const QRegion rows = pendingRows_;
    pendingRows_ = QRegion();
    (pendingCaretOnly_ ? caretClock_ : frameClock_).restart();
    pendingCaretOnly_ = false;
    if (!rows.isEmpty() && isVisible()) repaint(rows);
    if (caretMovedForIme_) {
        caretMovedForIme_ = false;
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
    }
}

void BbsView::BlinkStep()
{
    if (Connections().empty() && !conn_) return;
    blinkOn_ = !blinkOn_;
    if (!conn_ || conn_->selStart != conn_->selEnd) return;
    for (const PixelRect &r : BlinkRects(conn_->screen, geo_)) update(ToQRect(r));
}

void BbsView::PaintInto(QPainter &painter, const QRegion &region)
{
    const QRect area = region.boundingRect();
    painter.setClipRegion(region);
    QPainterSurface surface(painter, glyphs_, geo_.cellWidth, picture_.isNull() ? nullptr : &picture_, pictureOrigin());
    PaintSettings p = SettingsFor(config_, conn_, blinkOn_, !picture_.isNull());
    p.lineMark = LineMarks();
    if (conn_) p.markBackground = uint8_t(conn_->settings.extras.highlightColour & 7);
    const TermScreen *screen = conn_ ? &conn_->screen : nullptr;
    const NormalSelection sel = conn_ ? NormaliseSelection(conn_->selStart, conn_->selEnd, conn_->selBlock)
                                      : NormalSelection{};
    const RowSpan span = RowsOfRect({area.left(), area.top(), area.right() + 1, area.bottom() + 1}, geo_, rows());
    PaintView(surface, p, geo_, screen, sel, clientWidth(), clientHeight(), span.first, span.last);
    PaintBoardHover(painter);
    if (caretShown_) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // Where the caret was last placed, not where the cursor is in the middle of an edit: a
        // paint between two steps of an edit would leave a caret nobody erases.
        painter.fillRect(caretLast_, Qt::white);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

QImage BbsView::RenderScreen(const TermScreen &screen, const QFont &font, bool cellPainter,
                             const NormalSelection &selection, bool blinkOn, ScreenForm form)
{
    GlyphCache glyphs;
    glyphs.SetFont(font);
    const CellSize cell = MeasureCell(font);
    ViewGeometry g{cell.width, cell.height, 0, 0};
    QImage image(screen.cols * cell.width, screen.rows * cell.height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QPainterSurface surface(painter, glyphs, cell.width);
    // A picture without a view (vetra-cli, tests): the default palette and link kinds.
    static const AppConfig config;
    PaintSettings p;
    p.palette = &config.palette;
    p.blinkOn = blinkOn;
    p.selectionActive = !selection.empty;
    p.cellPainter = cellPainter;
    p.form = form;
    p.linkKinds = &config.linkHandlers;
    PaintView(surface, p, g, &screen, selection, image.width(), image.height());
    return image;
}

} // namespace vetra
