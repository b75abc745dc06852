#pragma once
// The work area's widget until the terminal view takes its place: an empty black field.
#include <QWidget>

namespace vetra {

class PlaceholderView : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderView(QWidget *parent = nullptr);
};

} // namespace vetra
