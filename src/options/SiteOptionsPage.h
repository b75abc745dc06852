#pragma once
// The site options page (dialog 390, "站点选项") over SiteOptionsModel, with the key map list and
// its four buttons. It works on a copy; the sheet's owner takes settings() after OK.
#include <QWidget>
#include <functional>
#include <optional>

#include "options/SettingsSheet.h"
#include "options/SiteOptionsModel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QLabel;
class QPushButton;

namespace vetra {

struct KeyMap;
class NumberField;

class SiteOptionsPage : public QWidget, public SheetPage {
    Q_OBJECT
public:
    explicit SiteOptionsPage(const SiteSettings &record, QWidget *parent = nullptr);
    void applyPage() override;
    // The record as OK left it (the record given until then).
    const SiteSettings &settings() const { return result_; }
    SiteOptionsModel &model() { return model_; }

    QComboBox *keyMapList() const { return keyMaps_; }
    QPushButton *keyMapButton(int i) const { return keyMapButtons_[i]; } // 新建, 编辑, 改名, 删除
    NumberField *rowsField() const { return rows_; }
    NumberField *columnsField() const { return columns_; }
    QComboBox *escList() const { return esc_; }
    QComboBox *displayConversionList() const { return display_; }
    QComboBox *inputConversionList() const { return input_; }
    QLineEdit *loginScriptField() const { return loginScript_; }
    QLineEdit *scriptOutputField() const { return scriptOutput_; }
    QLineEdit *downloadFolderField() const { return downloadFolder_; }
    QComboBox *downloadsList() const { return downloads_; }
    QComboBox *codePageList() const { return codePage_; }
    QLabel *dbcsStepLabel() const { return dbcsStep_; }
    QPushButton *dbcsRedetectButton() const { return dbcsRedetect_; }

    // What the page asks of the user (UTF-8 texts); tests answer instead.
    std::function<bool(const QString &question)> confirm;
    std::function<void(const QString &text)> error;
    std::function<std::optional<QString>(const QString &current)> askName; // nullopt: cancelled
    std::function<bool(KeyMap &map)> editKeyMap;                             // true: saved
    std::function<QString(const QString &current)> pickScript;               // empty: cancelled
    std::function<QString(const QString &current)> pickFolder;               // empty: cancelled

private:
    void fill();
    void showDbcsStep();
    void fillKeyMaps(const std::string &select);
    void keyMapChanged();
    void newKeyMap();
    void editSelectedKeyMap();
    void renameKeyMap();
    void deleteKeyMap();
    std::optional<std::string> askKeyMapName(const std::string &current);

    SiteOptionsModel model_;
    SiteSettings result_;
    QCheckBox *reconnectAlways_;
    NumberField *reconnectRetries_;
    QCheckBox *idle_, *reconnect_, *pasteWrap_, *scrollBar_, *autoWrap_, *localEcho_;
    QCheckBox *dbcsMouse_, *dbcsArrows_, *dbcsBackspace_, *dbcsDelete_;
    QLabel *dbcsStep_;
    QPushButton *dbcsRedetect_;
    NumberField *idleSeconds_, *reconnectWithin_, *reconnectDelay_, *pasteColumns_, *scrollback_, *columns_, *rows_;
    QLineEdit *idleString_, *loginScript_, *scriptOutput_, *downloadFolder_;
    QComboBox *downloads_;
    QComboBox *esc_, *terminal_, *keyMaps_, *display_, *input_, *codePage_;
    QPushButton *keyMapButtons_[4];
};

} // namespace vetra
