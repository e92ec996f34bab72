/*
 * Wraps Qt's font and colour dialogs so that only what the operator changes reaches the stored
 * font; a test function set through setFontChooser answers in their place.
 */
#include "present/FontChooser.h"

#include <QColorDialog>
#include <QFontDialog>

namespace lotavo::ui {

namespace {

std::function<bool(QFont&, QColor&)>& testChooser()
{
    // Empty until setFontChooser stores one; while it is non-empty, both choosers call it instead
    // of any dialog.
    static std::function<bool(QFont&, QColor&)> chooser;
    return chooser;
}

// What differs between the dialog's first font and its last, applied to the stored font.
QFont changedOnly(const QFont& stored, const QFont& shown, const QFont& picked)
{
    // Example: a stored 黑体 at 9 pt, shown as a fallback face and changed only to 12 pt, comes back
    // as 黑体 at 12 pt.
    QFont font = stored;
    if (picked.family() != shown.family())
        font.setFamily(picked.family());
    // A pixel-sized font reports a point size of -1, which is never stored.
    if (picked.pointSizeF() != shown.pointSizeF() && picked.pointSizeF() > 0)
        font.setPointSizeF(picked.pointSizeF());
    if (picked.weight() != shown.weight())
        font.setWeight(picked.weight());
    if (picked.italic() != shown.italic())
        font.setItalic(picked.italic());
    if (picked.underline() != shown.underline())
        font.setUnderline(picked.underline());
    if (picked.strikeOut() != shown.strikeOut())
        font.setStrikeOut(picked.strikeOut());
    return font;
}

}  // namespace

bool chooseFont(QWidget* parent, QFont& font, const QString& title)
{
    if (testChooser()) {
        QColor unused;
        // chooseFont has no colour, so the test function gets a throwaway one.
        return testChooser()(font, unused);
    }
    QFontDialog dialog(font, parent);
    dialog.setWindowTitle(title);
    // Read before exec: the face the dialog resolved the stored font to, which is the baseline for
    // changedOnly.
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = changedOnly(font, shown, dialog.selectedFont());
    return true;
}

bool chooseFontAndColour(QWidget* parent, QFont& font, QColor& colour, const QString& title)
{
    if (testChooser())
        return testChooser()(font, colour);
    if (!chooseFont(parent, font, title))
        return false;
    // Qt's font dialog has no colour of its own.
    QColor picked = QColorDialog::getColor(colour, parent, QStringLiteral("颜色"));
    if (picked.isValid())
        colour = picked;
    return true;
}

void setFontChooser(std::function<bool(QFont& font, QColor& colour)> chooser)
{
    testChooser() = std::move(chooser);
}

}  // namespace lotavo::ui
