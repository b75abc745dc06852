#pragma once
// Command 32790: a fixed text, the program icon and three buttons; it changes nothing.
#include <QDialog>

namespace vetra {

inline constexpr uint16_t kAboutCommand = 32790;

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
};

void ShowAboutDialog(QWidget *parent);

} // namespace vetra
