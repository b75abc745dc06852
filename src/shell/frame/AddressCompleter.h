#pragma once
// The completion pop-up under the address bar's edit field: the visited addresses that hold the
// typed text, in CompletionOrder, in a borderless list that never takes the focus. Up and Down
// walk it and copy the row into the field; Enter and Esc close it (Enter then navigates as usual);
// a click copies, closes and navigates. It closes when the field loses the focus, when the program
// loses activation and on a mouse press outside it.
#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace vetra {

class AddressCompleter : public QObject {
    Q_OBJECT
public:
    using Source = std::function<const std::vector<std::string> &()>; // program code page
    AddressCompleter(QComboBox *bar, Source source, QObject *parent = nullptr);
    ~AddressCompleter() override;

    bool isShowing() const;
    void close();
    QListWidget *popup() const { return list_; }

    // Runs after a click on a row has copied it into the field.
    std::function<void()> navigate;

    static constexpr int kGap = 4;
    static constexpr int kHeight = 320;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textEdited();
    void showBelowField();
    void select(int row);
    void rowClicked(int row);
    bool fieldKey(int key);
    bool outsidePress(QObject *watched, QEvent *event) const;

    QComboBox *bar_;
    QLineEdit *field_;
    Source source_;
    QListWidget *list_;
};

} // namespace vetra
