#include "view/FontDialog.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QListView>
#include <QStringListModel>

namespace vetra {
namespace {

// The family list is the dialog's first list view; its model is a plain string list.
QListView *FamilyList(QFontDialog &dialog)
{
    return dialog.findChild<QListView *>();
}

// Puts the cell-pitch faces the font database does not call fixed pitch into the list and selects
// the start face again, which refills the style and size lists.
void OfferCellPitchFamilies(QFontDialog &dialog, const QString &current)
{
    QListView *list = FamilyList(dialog);
    auto *model = list ? qobject_cast<QStringListModel *>(list->model()) : nullptr;
    if (!model) return;
    QStringList families = model->stringList();
    for (const QString &family : CellPitchFamilies())
        if (!families.contains(family)) families << family;
    families.sort(Qt::CaseInsensitive);
    model->setStringList(families);
    const int row = families.indexOf(current);
    if (row >= 0) list->setCurrentIndex(model->index(row));
}

} // namespace

bool IsCellPitchFamily(const QString &family)
{
    if (QFontDatabase::isFixedPitch(family)) return true;
    QFont font(family);
    font.setPixelSize(16);
    if (QFontInfo(font).family() != family) return false;
    const QFontMetrics m(font);
    const int half = m.horizontalAdvance(QLatin1Char('W'));
    return half > 0 && m.horizontalAdvance(QLatin1Char('i')) == half &&
           m.horizontalAdvance(QChar(0x3000)) == 2 * half;
}

QStringList CellPitchFamilies()
{
    QStringList out;
    for (const QString &family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family) && IsCellPitchFamily(family)) out << family;
    return out;
}

QFont DialogStartFont(const QFont &font)
{
    QFont start(font);
    const QFontInfo info(font);
    start.setFamilies({info.family()});
    if (!info.styleName().isEmpty()) start.setStyleName(info.styleName());
    return start;
}

bool RunFontDialog(QFont &font, bool fixedPitchOnly, QWidget *parent)
{
    QFontDialog dialog(parent);
    QFontDialog::FontDialogOptions options = QFontDialog::DontUseNativeDialog;
    if (fixedPitchOnly) options |= QFontDialog::MonospacedFonts;
    dialog.setOptions(options);
    const QFont start = DialogStartFont(font);
    dialog.setCurrentFont(start);
    if (fixedPitchOnly) OfferCellPitchFamilies(dialog, start.families().value(0));
    if (dialog.exec() != QDialog::Accepted) return false;
    font = dialog.selectedFont();
    return true;
}

} // namespace vetra
