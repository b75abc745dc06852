#include "view/FontDialog.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QListView>
#include <QStringListModel>
#include <algorithm>
#include <memory>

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

bool IsSlanted(const QString &family, const QString &style)
{
    return QFontDatabase::italic(family, style) || style.contains("Oblique", Qt::CaseInsensitive) ||
           style.contains("Italic", Qt::CaseInsensitive);
}

} // namespace

void KeepStyleSlantOnFamilyChange(QFontDialog &dialog)
{
    const QList<QListView *> lists = dialog.findChildren<QListView *>();
    if (lists.size() < 2) return;
    QListView *families = lists[0], *styles = lists[1];
    if (!families->selectionModel()) return;
    // The slant the user has: the start font's, then whatever they pick in the style list.
    auto slanted = std::make_shared<bool>(dialog.currentFont().italic());
    QObject::connect(styles, &QListView::clicked, &dialog, [slanted, families, styles] {
        *slanted = IsSlanted(families->currentIndex().data().toString(), styles->currentIndex().data().toString());
    });
    // Qt selects the first style of the new family, which for many faces is "Oblique".
    QObject::connect(families->selectionModel(), &QItemSelectionModel::currentChanged, &dialog,
                     [slanted, families, styles] {
                         const QString family = families->currentIndex().data().toString();
                         const QString current = styles->currentIndex().data().toString();
                         if (IsSlanted(family, current) == *slanted) return;
                         const bool bold = QFontDatabase::bold(family, current);
                         QModelIndex best;
                         for (int row = 0; row < styles->model()->rowCount(); ++row) {
                             const QModelIndex i = styles->model()->index(row, 0);
                             const QString style = i.data().toString();
                             if (IsSlanted(family, style) != *slanted) continue;
                             if (!best.isValid() || QFontDatabase::bold(family, style) == bold) best = i;
                             if (QFontDatabase::bold(family, style) == bold) break;
                         }
                         if (best.isValid()) styles->setCurrentIndex(best);
                     });
}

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
    // The dialog's size box speaks points; a pixel-sized font would show an unrelated 12.
    if (font.pixelSize() > 0) start.setPointSizeF(info.pointSizeF());
    return start;
}

int ChosenPixelHeight(const QFont &font)
{
    if (font.pixelSize() > 0) return font.pixelSize();
    return std::max(1, QFontInfo(font).pixelSize());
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
    KeepStyleSlantOnFamilyChange(dialog);
    if (dialog.exec() != QDialog::Accepted) return false;
    font = dialog.selectedFont();
    return true;
}

} // namespace vetra
