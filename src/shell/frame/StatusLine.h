#pragma once
// The status bar: one line of text 18 pixels high. A TAB in the text centres what follows it, a
// second TAB sets the rest at the right; the progress bar covers the right sixth.
#include <QProgressBar>
#include <QWidget>

namespace vetra {

constexpr int kStatusBarHeight = 18;

class StatusLine : public QWidget {
    Q_OBJECT
public:
    explicit StatusLine(QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const { return text_; }
    QProgressBar *progress() const { return progress_; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QString text_;
    QProgressBar *progress_;
};

} // namespace vetra
