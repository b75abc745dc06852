#include "options/OptionWidgets.h"

#include <QCoreApplication>
#include <QColorDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>

#include "options/SiteOptionsModel.h"
#include "platform/qt/UiLanguage.h"

namespace vetra {

QLabel *CaptionFor(const char *utf8, QWidget *field)
{
    auto *label = new QLabel(UiText(utf8));
    label->setBuddy(field);
    return label;
}

NumberField::NumberField(int minimum, int maximum, QWidget *parent)
    : QAbstractSpinBox(parent), minimum_(minimum), maximum_(maximum)
{
    setButtonSymbols(UpDownArrows);
    setAccelerated(true);
    lineEdit()->setMaxLength(11);
}

void NumberField::setValueText(const std::string &text) { lineEdit()->setText(QString::fromStdString(text)); }

std::string NumberField::valueText() const { return lineEdit()->text().toStdString(); }

void NumberField::stepBy(int steps)
{
    const long long v = std::clamp<long long>(TypedNumber(valueText()) + (long long)steps, minimum_, maximum_);
    setValueText(std::to_string(v));
}

// Digits and a sign: the page decides later what a typed number means.
QValidator::State NumberField::validate(QString &input, int &) const
{
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input[i];
        if (!c.isDigit() && !(i == 0 && (c == '-' || c == '+')) && c != ' ') return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

QColor ColourOf(uint32_t stored) { return QColor(int(stored & 0xFF), int((stored >> 8) & 0xFF), int((stored >> 16) & 0xFF)); }

uint32_t StoredColour(const QColor &c) { return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16; }

ColourButton::ColourButton(QWidget *parent) : QPushButton(parent)
{
    setFixedSize(28, 22);
    connect(this, &QPushButton::clicked, this, &ColourButton::choose);
}

void ColourButton::setColour(uint32_t colour)
{
    colour_ = colour;
    hasColour_ = true;
    update();
}

void ColourButton::clearColour()
{
    hasColour_ = false;
    update();
}

void ColourButton::choose()
{
    const QColor chosen = QColorDialog::getColor(ColourOf(colour_), this);
    if (!chosen.isValid()) return;
    setColour(StoredColour(chosen));
    emit colourChosen(colour_);
}

void ColourButton::paintEvent(QPaintEvent *e)
{
    QPushButton::paintEvent(e);
    if (!hasColour_) return;
    QPainter p(this);
    p.fillRect(rect().adjusted(5, 5, -5, -5), isEnabled() ? ColourOf(colour_) : ColourOf(colour_).lighter(130));
}

std::optional<QString> AskName(QWidget *parent, const QString &current)
{
    bool ok = false;
    const QString name = QInputDialog::getText(parent, QCoreApplication::translate("OptionWidgets", "编辑"), QCoreApplication::translate("OptionWidgets", "请键入名称："),
                                               QLineEdit::Normal, current, &ok);
    if (!ok) return std::nullopt;
    return name;
}

} // namespace vetra
