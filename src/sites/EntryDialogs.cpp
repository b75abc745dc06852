#include "sites/EntryDialogs.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "conn/ConnAddress.h"
#include "options/SiteOptionsModel.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UiLanguage.h"

namespace vetra {

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }
std::string Program(const QString &text) { return ToProgramText(text); }

QDialogButtonBox *OkCancel(QDialog *d)
{
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    // OK starts disabled while a field is empty; without this, Cancel would be the button Enter
    // presses once the field is filled in.
    box->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(box, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return box;
}

} // namespace

std::vector<std::string> HostChoices(const std::vector<std::string> &addressHistory)
{
    std::vector<std::string> out;
    for (const std::string &a : addressHistory) out.push_back(a.substr(0, a.rfind(':')));
    return out;
}

std::optional<std::string> AskName(QWidget *parent, const std::string &start)
{
    QDialog d(parent);
    d.setObjectName("NameDialog");
    d.setWindowTitle(QCoreApplication::translate("EntryDialogs", "编辑"));
    auto *field = new QLineEdit(FromProgramText(start));
    field->setObjectName("name");
    auto *box = OkCancel(&d);
    auto *layout = new QVBoxLayout(&d);
    layout->addWidget(new QLabel(QCoreApplication::translate("EntryDialogs", "请键入名称：")));
    layout->addWidget(field);
    layout->addWidget(box);
    auto update = [&] { box->button(QDialogButtonBox::Ok)->setEnabled(!field->text().isEmpty()); };
    QObject::connect(field, &QLineEdit::textChanged, &d, update);
    update();
    // The buttons were made first; the field is where typing goes.
    field->setFocus();
    field->selectAll();
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return Program(field->text());
}

std::optional<WebPageFields> AskWebPage(QWidget *parent, const WebPageFields &start)
{
    QDialog d(parent);
    d.setObjectName("WebPageDialog");
    d.setWindowTitle(QCoreApplication::translate("EntryDialogs", "网页"));
    auto *name = new QLineEdit(FromProgramText(start.name));
    name->setObjectName("name");
    auto *url = new QLineEdit(FromProgramText(start.url));
    url->setObjectName("url");
    auto *box = OkCancel(&d);
    auto *form = new QFormLayout(&d);
    form->addRow(QCoreApplication::translate("EntryDialogs", "网站名称："), name);
    form->addRow(QCoreApplication::translate("EntryDialogs", "网址："), url);
    form->addRow(box);
    auto update = [&] { box->button(QDialogButtonBox::Ok)->setEnabled(!name->text().isEmpty() && !url->text().isEmpty()); };
    QObject::connect(name, &QLineEdit::textChanged, &d, update);
    QObject::connect(url, &QLineEdit::textChanged, &d, update);
    update();
    name->setFocus();
    d.resize(420, d.sizeHint().height());
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return WebPageFields{Program(name->text()), Program(url->text())};
}

std::string ConnectFields::takenUrl() const
{
    const std::string url = BbsUrl(host); // ssh://, ws:// and wss:// keep their scheme
    // GB leaves whatever the typed address says.
    return codePage == SiteCodePage::Gb ? url : WithCodePage(url, codePage);
}

ConnectionPage::ConnectionPage(const std::vector<std::string> &addressHistory, QWidget *parent, bool withCodePage)
    : QWidget(parent)
{
    setObjectName("ConnectionPage");
    host_ = new QComboBox;
    host_->setObjectName("host");
    host_->setEditable(true);
    for (const std::string &h : HostChoices(addressHistory)) host_->addItem(FromProgramText(h));
    host_->setCurrentIndex(-1);
    host_->setEditText({});
    port_ = new QLineEdit("23");
    port_->setObjectName("port");
    port_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), port_));
    name_ = new QLineEdit;
    name_->setObjectName("connectionName");
    auto *form = new QFormLayout(this);
    form->addRow(tr("主机地址 :"), host_);
    form->addRow(tr("端口："), port_);
    form->addRow(tr("连线名称："), name_);
    if (withCodePage) {
        codePage_ = new QComboBox;
        codePage_->setObjectName("codePage");
        for (const std::string &c : SiteOptionsModel::codePageChoices()) codePage_->addItem(UiProgramText(c));
        form->addRow(tr("站点内码："), codePage_);
    }
    connect(host_, &QComboBox::editTextChanged, this, &ConnectionPage::changed);
}

void ConnectionPage::setFields(const ConnectFields &f)
{
    host_->setEditText(FromProgramText(f.host));
    port_->setText(FromProgramText(f.port));
    name_->setText(FromProgramText(f.name));
    if (codePage_) codePage_->setCurrentIndex(int(f.codePage));
}

ConnectFields ConnectionPage::fields() const
{
    ConnectFields f{Program(host_->currentText()), Program(port_->text()), Program(name_->text())};
    if (codePage_ && codePage_->currentIndex() > 0) f.codePage = SiteCodePage(codePage_->currentIndex());
    return f;
}

ConnectDialog::ConnectDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("ConnectDialog");
    setWindowTitle(tr("连线"));
}

std::optional<ConnectFields> ConnectDialog::ask(const std::vector<std::string> &addressHistory)
{
    delete layout();
    delete page_;
    page_ = new ConnectionPage(addressHistory, nullptr, true);
    page_->setFields({"", lastPort_, "", lastCodePage_});
    auto *box = OkCancel(this);
    ok_ = box->button(QDialogButtonBox::Ok);
    auto *v = new QVBoxLayout(this);
    v->addWidget(page_);
    v->addWidget(box);
    auto update = [this] { ok_->setEnabled(!page_->hostBox()->currentText().isEmpty()); };
    connect(page_, &ConnectionPage::changed, this, update);
    update();
    page_->hostBox()->setFocus();
    const bool accepted = exec() == QDialog::Accepted;
    ConnectFields f = page_->fields();
    lastPort_ = f.port;
    lastCodePage_ = f.codePage;
    delete box;
    if (!accepted) return std::nullopt;
    return f;
}

} // namespace vetra
