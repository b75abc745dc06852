#pragma once
// The terminal view ("BBS_View"): one widget for every BBS and editor tab, showing the active
// connection's screen. It composes the layout, the painter, input and selection parts.
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include "board/BoardScreen.h"
#include "board/LineMarks.h"
#include "board/WholeArticle.h"
#include "conn/TelnetConn.h"
#include "core/BufferFind.h"
#include "core/TermScreen.h"
#include "view/LayoutMetrics.h"
#include "view/QPainterSurface.h"
#include "view/Selection.h"

class QScrollBar;

namespace vetra {

struct AppConfig;
struct TelnetConn;
struct KeyPress;
class ViewHost;

class BbsView : public QWidget, public ScreenObserver {
    Q_OBJECT
public:
    explicit BbsView(AppConfig &config, QWidget *parent = nullptr);
    ~BbsView() override;

    void setHost(ViewHost *host) { host_ = host; }
    // The connection shown, or null. The main window calls this on every tab switch and before
    // it destroys the shown connection.
    void SetConnection(TelnetConn *conn);
    TelnetConn *connection() const { return conn_; }

    // Commands the view carries out before the main window sees them.
    bool canHandle(uint16_t command) const;
    bool handleCommand(uint16_t command);

    // Geometry (font, cells, origin) for the client size; after resizes and font changes.
    void LayoutMetrics();
    void ScrollTo(int position); // Find sets the position directly
    void RequestScroll(ScrollRequest code, int trackPos = 0);
    void BlinkStep();

    const ViewGeometry &geometry() const { return geo_; }
    const QFont &termFont() const { return glyphs_.font(); }
    bool blinkOn() const { return blinkOn_; }
    bool caretShown() const { return caretShown_; }
    QRect caretRect() const;
    int clientWidth() const;
    QScrollBar *scrollBar() const { return bar_; }
    // The background picture (none: a null image), ready to be copied from.
    const QImage &picture() const { return picture_; }
    void setPicture(const QImage &picture) { picture_ = picture; update(); }
    // PreparePicture from the settings: at start, after dialog 145, and on resize for the modes that
    // follow the client size. A bitmap that cannot be loaded says so and falls back to mode 0.
    void PrepareBackground();
    // The picture's pixel under client pixel (0, 0).
    QPoint pictureOrigin() const;

    // Find: opening collapses the selection to the live screen's top, so the next search starts
    // afresh. FindNext selects the next match and scrolls the view by pages to it; false when
    // there is none (or no connection), the selection then stays.
    void StartFind();
    bool FindNext(const FindQuery &query);
    const std::string &lastFindText() const { return lastFindText_; }

    // Paints the live screen (no margins, no caret) into an image of cols x rows cells, in the
    // given blink phase and with the selection, if any, shown; the cells in `form`.
    static QImage RenderScreen(const TermScreen &screen, const QFont &font, bool cellPainter,
                               const NormalSelection &selection = {}, bool blinkOn = true,
                               ScreenForm form = ScreenForm::Gb);

    // The board screen recognised on the live screen (recognised again after a change).
    const board::BoardScreen &boardScreen();
    // Whether clicks, the wheel and the back button browse the board (the site's option, on a
    // live connection's own screen, not scrolled back).
    bool boardBrowsing() const;
    // The item under the pointer, underlined; row -1 when none.
    const board::BoardItem &hoverItem() const { return hover_; }
    // The picture preview of image links under the pointer.
    class ImagePreview *imagePreview() const { return preview_; }

    // ScreenObserver.
    void PlaceCaret() override;
    void RepaintAll() override
    {
        ScreenChangedForBoard();
        SchedulePaint(rect());
    }
    void ScrollView(ScrollCode code) override;
    void UpdateScrollBar() override;
    void RepaintChangedRows() override;
    void HideCaret() override {}
    void ShowCaret() override {}

    // The font dialog; replaceable for tests. Returns false when cancelled.
    std::function<bool(QFont &font, bool fixedPitchOnly)> chooseFont;
    // Opens a file for "send a text file"; replaceable for tests. Empty: cancelled.
    std::function<QString()> chooseTextFile;
    // Where and how 保存整篇文章 saves; replaceable for tests. False: cancelled.
    struct ArticleChoice {
        QString path;
        board::ArticleFormat format = board::ArticleFormat::Text;
        bool joinWrapped = false;
    };
    std::function<bool(ArticleChoice &)> chooseArticleFile;
    // Whether a whole article is being gathered (keys other than Esc are held back meanwhile).
    bool gatheringArticle() const { return article_ != nullptr; }
    // How long a board may take to answer a page before the page is taken as it stands.
    int articleAnswerMs = 3000;
    int articleQuietMs = 150;

    // The ANSI editor's own keys (an editor tab): true when the key was the editor's.
    std::function<bool(TelnetConn &, uint16_t vk)> editorKeys;
    // Message boxes and dialog 145; replaceable for tests.
    std::function<void(const QString &title, const QString &text)> showError;
    std::function<bool()> askSmoothDrawing; // the smooth drawing question: true for OK
    std::function<bool(class BackgroundDialog &)> runBackgroundDialog;
    // Captures the whole screen for a see-through background (null when the platform cannot).
    std::function<QImage()> captureScreen;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void inputMethodEvent(QInputMethodEvent *) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery) const override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void leaveEvent(QEvent *) override;
    void contextMenuEvent(QContextMenuEvent *) override;
    void wheelEvent(QWheelEvent *) override;
    void focusInEvent(QFocusEvent *) override;
    void focusOutEvent(QFocusEvent *) override;
    bool focusNextPrevChild(bool) override { return false; } // Tab belongs to the host

private:
    void PaintPendingRows();
    void SchedulePaint(const QRegion &region, bool caretOnly = false);
    void ApplyFixedFont();
    void ApplyFont(const QFont &font);
    void DragTo(QPoint pos);
    void InvalidateSelectionChange(SelPoint oldEnd, SelPoint newEnd);
    void SetViewTop(int position);
    void OpenSelectionAs(uint16_t command);
    void Copy(bool withColours);
    void Paste();
    // The paste path of the clipboard, the primary selection and the like: wrapping, conversion,
    // ESC replacement of coloured text. `block`: the editor pastes the text as a block.
    void PasteText(const std::string &text, bool block);
    void SelectRange(SelPoint start, SelPoint end);
    void SendTextFile();
    void ChooseFont();
    void EditColours();
    void ToggleScrollBar();
    void ToggleDbcsFlag(uint16_t command);
    bool EditorKey(const KeyPress &key);
    void BackgroundCommand();
    void CaptureDesktopAndRestore(QWidget *frame);
    void ToggleSmoothDrawing();
    void ComposeBackground();
    void MoveCaret(bool paintNow);
    void PaintInto(QPainter &painter, const QRegion &region);
    void ShowPopup(QPoint global, QPoint local);
    void OpenLinkText(const std::string &link);
    // Mouse browsing (BbsViewBoard.cpp).
    void ScreenChangedForBoard();
    void HoverBoard(QPoint pos);
    void SetHover(const board::BoardItem *item);
    bool BoardClick(QPoint pos);
    bool BoardBack();
    bool BoardWheel(int notches);
    void SendBoardKeys(const std::string &keys);
    void PaintBoardHover(QPainter &painter);
    // The function the painter asks which lines the site's words mark; null when none do.
    const std::function<int(const TermLine &)> *LineMarks();
    // The whole article (BbsViewArticle.cpp).
    struct ArticleJob;
    void WholeArticleCommand(bool toClipboard);
    void ArticleScreenChanged();
    void ArticleStep();
    void EndArticle(bool cancelled);
    int clientHeight() const { return height(); }
    int rows() const;
    int cols() const;

    AppConfig &config_;
    ViewHost *host_ = nullptr;
    TelnetConn *conn_ = nullptr;
    QScrollBar *bar_ = nullptr;
    QTimer blinkTimer_; // 101: blinking only; the application ticks the connections
    QTimer dragTimer_;
    ViewGeometry geo_;
    GlyphCache glyphs_;
    QImage picture_;
    QImage pictureSource_; // loaded and dimmed; composed again when the client size changes
    std::string lastFindText_; // the previous search; the find dialog starts with it
    bool blinkOn_ = false;
    bool caretMovedForIme_ = false;
    int wheelRest_ = 0; // wheel turn short of a notch (touchpads, fine wheels), kept for the next event
    bool keyConsumed_ = false;
    bool caretShown_ = false;
    bool dragging_ = false;
    int lastCols_ = 0, lastRows_ = 0;
    QRect caretLast_;
    QPoint lastDragPos_;
    QElapsedTimer frameClock_; // the last synchronous repaint after host data
    QElapsedTimer caretClock_; // the last paint of the caret alone
    QTimer frameTimer_;        // paints what a burst changed at the end of the frame
    QRegion pendingRows_;
    bool pendingCaretOnly_ = false; // pendingRows_ holds only the caret's places
    board::BoardScreen board_;
    bool boardStale_ = true;
    board::BoardItem hover_{-1};
    class ImagePreview *preview_ = nullptr;
    // The site's highlight and hidden-push words, made again when the site's lists change.
    std::unique_ptr<board::LineMarker> marker_;
    std::vector<std::string> markerWords_[2];
    std::function<int(const TermLine &)> lineMark_;
    std::unique_ptr<ArticleJob> article_;
    bool articleJoinWrapped_ = false; // the save dialog's last choice, for the copy too
    QPoint pointer_{-1, -1}; // where the pointer was last seen over the view; (-1, -1) after it left
};

} // namespace vetra
