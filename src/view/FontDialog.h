#pragma once
// The font command's dialog: Qt's font dialog started from the face the terminal really uses,
// and, for the runs painter, listing the faces whose cells are all one width.
#include <QFont>
#include <QStringList>

class QFontDialog;
class QWidget;

namespace vetra {

// Faces whose half-width characters share one advance and whose full-width space is two of them;
// the CJK monospace faces, which the font database marks as dual width, count as fixed pitch.
bool IsCellPitchFamily(const QString &family);
QStringList CellPitchFamilies();

// A substituted face name ("宋体") is replaced by the face it resolves to, so the dialog finds it
// in its list and OK without a change keeps the font.
QFont DialogStartFont(const QFont &font);

// The character height in pixels the chosen font is drawn with: a size typed in points counts as
// the screen shows it.
int ChosenPixelHeight(const QFont &font);

// Choosing another face keeps the slant the user has (upright unless they picked an italic or
// oblique style), with the same weight where the face has it.
void KeepStyleSlantOnFamilyChange(QFontDialog &dialog);

// Runs the dialog modally; true and the chosen font in `font` on OK.
bool RunFontDialog(QFont &font, bool fixedPitchOnly, QWidget *parent);

} // namespace vetra
