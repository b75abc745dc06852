#pragma once
// The small dialogs of the site list: the name dialog (165 "编辑"), the web page dialog (135
// "网页"), the connection page (130) and the connect dialog (167 "连线").
#include <QDialog>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "sites/ConnectFields.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vetra {

// The name dialog: the new text, or nothing on Cancel. OK is refused while the field is empty.
std::optional<std::string> AskName(QWidget *parent, const std::string &start);

struct WebPageFields {
    std::string name, url;
};
// The web page dialog: OK is refused unless both fields hold something.
std::optional<WebPageFields> AskWebPage(QWidget *parent, const WebPageFields &start);

// Host (an editable list of the address history's hosts), port (digits only) and name.
class ConnectionPage : public QWidget {
    Q_OBJECT
public:
    // withCodePage: a list of the code pages under the name (the connect dialog's; a site keeps
    // its code page on its options page).
    ConnectionPage(const std::vector<std::string> &addressHistory, QWidget *parent = nullptr,
                   bool withCodePage = false);
    void setFields(const ConnectFields &f);
    ConnectFields fields() const;
    QComboBox *hostBox() const { return host_; }
    QLineEdit *portField() const { return port_; }
    QLineEdit *nameField() const { return name_; }
    QComboBox *codePageList() const { return codePage_; } // null without the list

signals:
    void changed();

private:
    QComboBox *host_;
    QLineEdit *port_;
    QLineEdit *name_;
    QComboBox *codePage_ = nullptr;
};

// Command 32772's dialog: lives for the run, starts with port "23", refuses OK while the host is
// empty; after OK or Cancel host and name are cleared and the port and code page keep their last
// values.
class ConnectDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConnectDialog(QWidget *parent = nullptr);
    // The fields on OK, nothing on Cancel.
    std::optional<ConnectFields> ask(const std::vector<std::string> &addressHistory);
    ConnectionPage *page() const { return page_; }

private:
    ConnectionPage *page_ = nullptr;
    QPushButton *ok_ = nullptr;
    std::string lastPort_ = "23";
    SiteCodePage lastCodePage_ = SiteCodePage::Gb;
};

} // namespace vetra
