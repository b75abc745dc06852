#include "sites/SiteSheet.h"

#include <QCoreApplication>
#include <QTabWidget>

#include "formats/Password.h"
#include "options/SiteSettingsSheet.h"
#include "sites/EntryDialogs.h"

namespace vetra {

namespace {

// The connection page's fields go back into the values on OK, like every other page's.
class ConnectionBinding : public SheetPage {
public:
    ConnectionBinding(ConnectionPage &page, ConnectFields &out) : page_(page), out_(out) {}
    void applyPage() override { out_ = page_.fields(); }

private:
    ConnectionPage &page_;
    ConnectFields &out_;
};

// A sheet without an asker refuses protected replies' passwords, as the reader does.
class RefusingAsker : public PasswordAsker {
public:
    std::optional<std::string> askOnce(const std::string &) override { return std::nullopt; }
    void showMismatch() override {}
};

} // namespace

bool EditSiteSheet(QWidget *parent, SiteSheetValues &values, const std::vector<std::string> &addressHistory,
                   std::string &password, PasswordAsker *asker)
{
    RefusingAsker refusing;
    SiteSettingsSheet sheet(QCoreApplication::translate("SiteSheet", "站点设置"), values.settings, values.replies, password,
                            asker ? *asker : refusing, parent);
    sheet.setObjectName("SiteSettingsSheet");
    auto *connection = new ConnectionPage(addressHistory);
    connection->setFields(values.connection);
    ConnectFields taken = values.connection;
    ConnectionBinding binding(*connection, taken);
    sheet.insertPage(0, connection, &binding, QCoreApplication::translate("SiteSheet", "连线"));
    sheet.tabs()->setCurrentIndex(0);
    if (sheet.exec() != QDialog::Accepted) return false;
    values.connection = taken;
    values.settings = sheet.settings();
    values.replies = sheet.replies();
    return true;
}

} // namespace vetra
