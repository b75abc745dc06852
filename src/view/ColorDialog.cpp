#include "view/ColorDialog.h"
#include "core/UiText.h"
#include "platform/qt/UiLanguage.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include "view/QPainterSurface.h"

namespace vetra {

ColorButton::ColorButton(ColorDialogModel &model, int index, QWidget *parent)
    : QPushButton(UiText(ColorDialogModel::caption(index)), parent), model_(model), index_(index)
{
    setMinimumSize(48, 28);
}

void ColorButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const uint32_t rgb = model_.colour(index_);
    const QRect r = rect();
    p.fillRect(r.adjusted(2, 2, -2, -2), ToQColor(rgb));
    // Sunken while pressed, raised otherwise.
    const bool down = isDown();
    p.setPen(down ? palette().dark().color() : palette().light().color());
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(down ? palette().light().color() : palette().dark().color());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(ColorDialogModel::blackCaption(rgb) ? Qt::black : Qt::white);
    p.drawText(r, Qt::AlignCenter, text());
}

ColorDialog::ColorDialog(const std::array<uint32_t, 16> &palette, QWidget *parent) : QDialog(parent), model_(palette)
{
    setWindowTitle(tr("BBS画面颜色设置"));
    chooseColour = [this](QColor start) {
        return QColorDialog::getColor(start, this, QString(), QColorDialog::DontUseNativeDialog);
    };
    auto *layout = new QVBoxLayout(this);
    const char *groups[2] = {VETRA_TR_NOOP("vetra", "正常颜色"), VETRA_TR_NOOP("vetra", "高亮度颜色")};
    for (int g = 0; g < 2; ++g) {
        auto *box = new QGroupBox(UiText(groups[g]), this);
        auto *grid = new QGridLayout(box);
        for (int i = 0; i < 8; ++i) {
            const int index = g * 8 + i;
            auto *b = new ColorButton(model_, index, box);
            b->setObjectName(QString::number(ColorDialogModel::kFirstButton + index));
            connect(b, &QPushButton::clicked, this, [this, index] { pick(index); });
            grid->addWidget(b, 0, i);
            buttons_[size_t(index)] = b;
        }
        layout->addWidget(box);
    }
    auto *bar = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    default_ = bar->addButton(tr("默认"), QDialogButtonBox::ResetRole);
    connect(default_, &QPushButton::clicked, this, [this] {
        model_.restoreDefaults();
        update();
        for (ColorButton *b : buttons_) b->update();
    });
    connect(bar, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(bar, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(bar);
}

void ColorDialog::pick(int index)
{
    const uint32_t c = model_.colour(index);
    const QColor chosen = chooseColour(ToQColor(c));
    if (!chosen.isValid()) return;
    model_.setColour(index, uint32_t(chosen.red()) | uint32_t(chosen.green()) << 8 | uint32_t(chosen.blue()) << 16);
    buttons_[size_t(index)]->update();
}

} // namespace vetra
