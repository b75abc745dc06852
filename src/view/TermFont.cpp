#include "view/TermFont.h"

#include <QFontMetrics>
#include <QRawFont>

#include "platform/qt/QtText.h"

namespace vetra {
namespace {

constexpr QChar kFullWidthSpace(0x3000);

} // namespace

void InstallFontSubstitutions()
{
    static const bool done = [] {
        const QString mono = QStringLiteral("WenQuanYi Zen Hei Mono");
        for (const char *face : {"宋体", "新宋体", "SimSun", "NSimSun", "细明体", "MingLiU"})
            QFont::insertSubstitution(QString::fromUtf8(face), mono);
        return true;
    }();
    (void)done;
}

QFont FontFromRecord(const FontRecord &record)
{
    InstallFontSubstitutions();
    QString face = FromProgramText(record.faceName);
    if (face.isEmpty()) face = QString::fromUtf8("宋体");
    QFont font(face);
    font.setStyleHint(QFont::TypeWriter);
    font.setWeight(record.weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(record.italic != 0);
    font.setUnderline(record.underline != 0);
    font.setStrikeOut(record.strikeOut != 0);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferFullHinting);
    int pixels = record.height < 0 ? -record.height : 16;
    if (record.height > 0) {
        // A positive height names the whole cell: shrink the character size until its line fits.
        pixels = record.height;
        font.setPixelSize(pixels);
        while (pixels > 1 && QFontMetrics(font).height() > record.height) font.setPixelSize(--pixels);
    }
    font.setPixelSize(std::max(1, pixels));
    if (record.width > 0) {
        const int natural = QFontMetrics(font).horizontalAdvance(kFullWidthSpace);
        if (natural > 0) font.setStretch(std::clamp(200 * record.width * 100 / (natural * 100), 1, 4000));
    }
    return font;
}

CellSize MeasureCell(const QFont &font)
{
    const QFontMetrics m(font);
    return {std::max(1, m.horizontalAdvance(kFullWidthSpace) / 2), std::max(1, m.height())};
}

} // namespace vetra
