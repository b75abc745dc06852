#pragma once
// Small controls the settings pages share: a number field that keeps what is typed while its
// arrows step within a range, and the colour square that opens the colour chooser.
#include <QAbstractSpinBox>
#include <QPushButton>
#include <cstdint>
#include <optional>
#include <string>

class QLabel;

namespace vetra {

// A caption that names `field` (its buddy), so the caption and the field it counts cannot part.
QLabel *CaptionFor(const char *utf8, QWidget *field); // utf8 marked with VETRA_TR_NOOP

class NumberField : public QAbstractSpinBox {
    Q_OBJECT
public:
    NumberField(int minimum, int maximum, QWidget *parent = nullptr);
    void setValueText(const std::string &text);
    std::string valueText() const;
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    QValidator::State validate(QString &input, int &pos) const override;

private:
    int minimum_;
    int maximum_;
};

// A square painted in its colour (0x00BBGGRR); a click opens the chooser preset to it.
class ColourButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColourButton(QWidget *parent = nullptr);
    void setColour(uint32_t colour);
    void clearColour(); // the button face, as with nothing to show
    uint32_t colour() const { return colour_; }

signals:
    void colourChosen(uint32_t colour);

private:
    void choose();
    void paintEvent(QPaintEvent *) override;

    uint32_t colour_ = 0;
    bool hasColour_ = false;
};

// Colour values as stored (0x00BBGGRR) and as Qt draws them.
QColor ColourOf(uint32_t stored);
uint32_t StoredColour(const QColor &colour);

// The name box of the key map and string page renames ("编辑", "请键入名称："); none on Cancel.
std::optional<QString> AskName(QWidget *parent, const QString &current);

} // namespace vetra
