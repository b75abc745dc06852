#pragma once
// The site settings sheet's "看板浏览" page over BoardOptionsModel. It works on a copy of the
// site's extras; the sheet lays its fields over the site options page's record after OK.
#include <QWidget>

#include "options/BoardOptionsModel.h"
#include "options/SettingsSheet.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QRadioButton;

namespace vetra {

class BoardOptionsPage : public QWidget, public SheetPage {
    Q_OBJECT
public:
    explicit BoardOptionsPage(const SiteExtras &extras, QWidget *parent = nullptr);
    void applyPage() override;
    // The page's fields over `extras`: what OK left (what was given until then).
    void layOver(SiteExtras &extras) const { model_.readBack(extras); }
    BoardOptionsModel &model() { return model_; }

    QCheckBox *browsingBox() const { return browsing_; }
    QCheckBox *previewBox() const { return previews_; }
    QRadioButton *byLineButton() const { return byLine_; }
    QPlainTextEdit *highlightEdit() const { return highlight_; }
    QComboBox *colourList() const { return colour_; }
    QPlainTextEdit *hiddenEdit() const { return hidden_; }

private:
    BoardOptionsModel model_;
    QCheckBox *browsing_, *previews_;
    QRadioButton *byPage_, *byLine_;
    QPlainTextEdit *highlight_, *hidden_;
    QComboBox *colour_;
};

} // namespace vetra
