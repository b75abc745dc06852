#pragma once
// The options sheet's own pages over OptionPagesModel: "常规", "其他BBS设置" and "Web 设置".
#include <QWidget>
#include <vector>

#include "options/OptionPagesModel.h"
#include "options/SettingsSheet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vetra {

class ColourButton;
class KeyCaptureEdit;
class NumberField;

// Check boxes made from a table, read and written against the model's copy of AppConfig.
class CheckBinding {
public:
    QCheckBox *add(const CheckOption &option, QWidget *parent);
    void fill(const AppConfig &values) const;
    void read(AppConfig &values) const;
    QCheckBox *box(bool AppConfig::*field) const;

private:
    std::vector<std::pair<QCheckBox *, bool AppConfig::*>> boxes_;
};

class GeneralPage : public QWidget, public SheetPage {
    Q_OBJECT
public:
    explicit GeneralPage(OptionPagesModel &model, QWidget *parent = nullptr);
    void applyPage() override;
    CheckBinding &checks() { return checks_; }
    NumberField *historyField() const { return history_; }
    KeyCaptureEdit *callUpField() const { return callUp_; }
    ColourButton *colourButton() const { return colour_; }
    // Shows, beside the call-up key field, that this desktop will not deliver the key.
    void setCallUpKeyAvailable(bool available);
    QLabel *callUpNote() const { return callUpNote_; }
    QComboBox *languageBox() const { return language_; }

private:
    OptionPagesModel &model_;
    CheckBinding checks_;
    QComboBox *language_;
    ColourButton *colour_;
    NumberField *history_;
    KeyCaptureEdit *callUp_;
    QLabel *callUpNote_;
};

class OtherBbsPage : public QWidget, public SheetPage {
    Q_OBJECT
public:
    explicit OtherBbsPage(OptionPagesModel &model, QWidget *parent = nullptr);
    void applyPage() override;
    CheckBinding &checks() { return checks_; }
    NumberField *columnsField() const { return columns_; }
    NumberField *rowsField() const { return rows_; }
    QRadioButton *soundButton(int sound) const { return sounds_[size_t(sound)]; }
    QLineEdit *wavField() const { return wav_; }

private:
    OptionPagesModel &model_;
    CheckBinding checks_;
    NumberField *columns_;
    NumberField *rows_;
    std::vector<QRadioButton *> sounds_;
    QLineEdit *wav_;
};

class WebOptionsPage : public QWidget, public SheetPage {
    Q_OBJECT
public:
    explicit WebOptionsPage(OptionPagesModel &model, QWidget *parent = nullptr);
    void applyPage() override;
    CheckBinding &checks() { return checks_; }

private:
    OptionPagesModel &model_;
    CheckBinding checks_;
};

} // namespace vetra
