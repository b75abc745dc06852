#include "sites/SiteSheet.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "sites/EntryDialogs.h"

namespace vetra {

bool EditSiteSheet(QWidget *parent, SiteSheetValues &values, const std::vector<std::string> &addressHistory,
                   std::string &password, PasswordAsker *asker)
{
    QDialog sheet(parent);
    sheet.setObjectName("SiteSettingsSheet");
    sheet.setWindowTitle(QString::fromUtf8("站点设置"));
    auto *tabs = new QTabWidget;
    auto *connection = new ConnectionPage(addressHistory);
    connection->setFields(values.connection);
    tabs->addTab(connection, QString::fromUtf8("连线"));
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(box, &QDialogButtonBox::accepted, &sheet, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &sheet, &QDialog::reject);
    auto *layout = new QVBoxLayout(&sheet);
    layout->addWidget(tabs);
    layout->addWidget(box);
    (void)password;
    (void)asker;
    if (sheet.exec() != QDialog::Accepted) return false;
    values.connection = connection->fields();
    return true;
}

} // namespace vetra
