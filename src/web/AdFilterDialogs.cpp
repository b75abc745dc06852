#include "web/AdFilterDialogs.h"
#include "core/UiText.h"
#include "platform/qt/UiLanguage.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"
#include "shell/frame/MainFrame.h"
#include "web/AdFilterModels.h"

namespace vetra {
namespace {

// Captions marked below Qt.
QString U(const char *text) { return UiText(text); }

// The rule's raw text with its TAB, as the list shows it.
QString ListText(const std::string &rule) { return FromProgramText(rule); }

} // namespace

bool RunAdRuleDialog(AdRuleModel &model, QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("AdFilterDialogs", "挡广告字符串"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *url = new QLineEdit(FromProgramText(model.urlPattern));
    url->setObjectName("1004");
    auto *title = new QLineEdit(FromProgramText(model.titlePattern));
    title->setObjectName("1007");
    layout->addWidget(new QLabel(QCoreApplication::translate("AdFilterDialogs", "如果　网页网址包含：")));
    layout->addWidget(url);
    layout->addWidget(new QLabel(QCoreApplication::translate("AdFilterDialogs", "或是　网页标题包含：")));
    layout->addWidget(title);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        AdRuleModel edited{ToProgramText(url->text()), ToProgramText(title->text())};
        std::string error;
        if (!edited.accept(&error)) {
            QMessageBox::critical(&dialog, QString::fromUtf8(kProductTitle), UiText(error.c_str()));
            return; // the dialog stays open
        }
        model = edited;
        dialog.accept();
    });
    dialog.resize(360, dialog.sizeHint().height());
    return dialog.exec() == QDialog::Accepted;
}

void RunAdFilterDialog(std::vector<std::string> &adFilters, QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("AdFilterDialogs", "WWW挡广告设置"));
    AdFilterListModel model(adFilters, [&dialog](AdRuleModel &rule) { return RunAdRuleDialog(rule, &dialog); });
    auto *layout = new QHBoxLayout(&dialog);
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QCoreApplication::translate("AdFilterDialogs", "挡广告字符串设置：")));
    auto *list = new QListWidget;
    list->setObjectName("1017");
    left->addWidget(list);
    layout->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    layout->addLayout(right);
    auto button = [&](const char *text, const char *id) {
        auto *b = new QPushButton(U(text));
        b->setObjectName(id);
        right->addWidget(b);
        return b;
    };
    QPushButton *add = button(VETRA_TR_NOOP("vetra", "新建 (&A)"), "3"), *remove = button(VETRA_TR_NOOP("vetra", "移除 (&R)"), "1072"), *edit = button(VETRA_TR_NOOP("vetra", "编辑 (&E)"), "1001");
    right->addStretch();
    QPushButton *ok = button(VETRA_TR_NOOP("vetra", "确定 (&O)"), "1"), *cancel = button(VETRA_TR_NOOP("vetra", "取消 (&C)"), "2");
    ok->setDefault(true);

    auto show = [&] {
        list->clear();
        for (const std::string &rule : model.rules()) list->addItem(ListText(rule));
        list->setCurrentRow(model.selected());
    };
    show();
    QObject::connect(list, &QListWidget::currentRowChanged, &dialog, [&](int row) { model.select(row); });
    QObject::connect(add, &QPushButton::clicked, &dialog, [&] { model.addNew(); show(); });
    QObject::connect(remove, &QPushButton::clicked, &dialog, [&] { model.remove(); show(); });
    QObject::connect(edit, &QPushButton::clicked, &dialog, [&] { model.edit(); show(); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, [&] { model.edit(); show(); });
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    dialog.resize(480, 300);
    if (dialog.exec() == QDialog::Accepted) model.apply(adFilters);
}

} // namespace vetra
