#pragma once
// The work area's widget until the terminal view takes its place: a black field that passes typed
// characters on (Enter as CR) so a connection can be driven at all.
#include <QWidget>
#include <functional>
#include <string>

namespace vetra {

class PlaceholderView : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderView(QWidget *parent = nullptr);
    std::function<void(const std::string &bytes)> typed; // program code page bytes

protected:
    void keyPressEvent(QKeyEvent *) override;
};

} // namespace vetra
