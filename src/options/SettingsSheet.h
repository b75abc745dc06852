#pragma once
// A tabbed property sheet: pages in order, OK and Cancel. A page in an edit mode disables the
// sheet's OK, Cancel and close until it leaves it; OK asks every page to store its fields.
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QDialogButtonBox;
class QTabWidget;

namespace vetra {

class SheetPage {
public:
    virtual ~SheetPage() = default;
    virtual void applyPage() = 0; // OK: the page's fields back into its record
};

class SettingsSheet : public QDialog {
    Q_OBJECT
public:
    explicit SettingsSheet(const QString &title, QWidget *parent = nullptr);

    // Pages show in the order added (or at `index`); the sheet owns them.
    void addPage(QWidget *page, SheetPage *binding, const QString &caption);
    void insertPage(int index, QWidget *page, SheetPage *binding, const QString &caption);
    QTabWidget *tabs() const { return tabs_; }
    QDialogButtonBox *buttons() const { return buttons_; }

    void setSheetButtonsEnabled(bool on);
    bool sheetButtonsEnabled() const { return buttonsOn_; }

    // Runs before the pages store (a page may refuse OK by returning false).
    std::function<bool()> canAccept;

public slots:
    void accept() override;

protected:
    // While a page edits, Esc and the window's close do nothing. reject() itself is left alone:
    // the program closing its dialogs (a request to end) must always get through.
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    // Opens with the focus on the first control of the first page, as property sheets do.
    void showEvent(QShowEvent *e) override;

private:
    QTabWidget *tabs_;
    QDialogButtonBox *buttons_;
    std::vector<std::pair<QWidget *, SheetPage *>> pages_;
    bool buttonsOn_ = true;
    bool focused_ = false;
};

} // namespace vetra
