// The floor of a start with Qt Widgets on this machine: a bare window that paints the welcome's
// bright yellow line, nothing else (no network, no settings, no menus). bench/memory_at_rest.py
// times its first frame and reads its memory beside Vetra's and xterm's.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class Floor : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.setPen(QColor(255, 255, 0));
        p.drawText(8, 20, QStringLiteral("Welcome to the loopback board"));
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Floor window;
    window.resize(640, 400);
    window.show();
    return app.exec();
}
