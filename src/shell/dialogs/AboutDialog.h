#pragma once
// Command kCmdAbout: a fixed text, the program icon and three buttons; it changes nothing.
#include <QDialog>

#include "platform/CommandIds.h"

namespace vetra {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
};

void ShowAboutDialog(QWidget *parent);

} // namespace vetra
