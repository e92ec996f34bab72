// The winner labels of the pop-up: automatic and manual arrangement, strike-out, saving.
#include "present/TFrmAniPop.h"

#include "present/FontNames.h"
#include "present/QtText.h"
#include "main/settings/IniStore.h"
#include "present/CommonDialogs.h"
#include "present/MoverSizer.h"
#include "present/PositionFile.h"
#include "present/WinnerArrangement.h"
#include "present/WinnerLabel.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace lotavo::ui {

namespace {

// Maps the position file's alignment code: 2 is centred, 3 is right, and any other value is left;
// all are top-aligned.
Qt::Alignment alignmentOf(int lcr)
{
    switch (lcr) {
    case 2: return Qt::AlignHCenter | Qt::AlignTop;
    case 3: return Qt::AlignRight | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

// The inverse of alignmentOf: centre is checked before right, and anything else gives 1.
int lcrOf(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return 2;
    if (alignment & Qt::AlignRight)
        return 3;
    return 1;
}

}  // namespace

std::string TFrmAniPop::positionFilePath() const
{
    // Each level has its own position file, named from m_level.
    return m_folder.file(arrangement::positionFileName(m_level));
}

bool TFrmAniPop::positionFileExists() const
{
    return PositionFile(positionFilePath()).exists();
}

WinnerLabel* TFrmAniPop::addWinnerLabel(size_t index, const QString& text, const QFont& font)
{
    // Labels belong to m_content, so the effects' snapshots include them; this window's filter
    // sees their events, and m_labels keeps them until showPage or FormHide deletes them.
    auto* label = new WinnerLabel(text, font, m_content);
    // The name PC<index> follows the line's index, so it numbers from the page's first line.
    label->setObjectName(QStringLiteral("PC%1").arg(index));
    label->setMouseTracking(true);
    label->installEventFilter(this);
    m_labels.push_back(label);
    return label;
}

arrangement::CellGrid TFrmAniPop::cellGrid() const
{
    return arrangement::onStage(arrangement::readCellGrid(m_settings, m_stage.design().width()), m_stage);
}

QRect TFrmAniPop::winnersFrame() const
{
    return arrangement::winnersFrame(cellGrid(), size());
}

void TFrmAniPop::CreateLabel(const EntryList& lines, const PopupContext& context)
{
    m_pageLines = nullptr;
    m_pageStart = 0;
    // shownCount limits the lines by maxNumber; with none to show, no labels are made and no page
    // is set up.
    size_t count = arrangement::shownCount(lines.size(), context.maxNumber);
    if (count == 0)
        return;
    // Exactly one line takes the single-winner font, colour and place instead of the grid.
    if (lines.size() == 1) {
        createSingleLabel(fromGbk(lines.front()));
        return;
    }

    QFont font = m_stage.font(storedFont(fromGbk(m_settings.readString("AniPopFont", "FontName", gbk::literal("宋体"))),
                                         m_settings.readInteger("AniPopFont", "FontSize", 10)));
    // Sizes stay in points, so that the font commands and the position file read them back.
    auto atPixels = [&](int pixelSize) {
        QFont sized = font;
        // Pixels become points at the window's logical DPI: 24 pixels at 96 DPI give 18 pt.
        sized.setPointSizeF(pixelSize * 72.0 / logicalDpiY());
        return sized;
    };
    // The cells take the widest of the winners shown: the list they left may be empty by now.
    QFontMetrics metrics(font);
    QString widest;
    int widestAdvance = -1;
    // Only the shown lines are measured, in the unscaled base font, and the first of equally wide
    // texts is kept.
    for (size_t i = 0; i < count; ++i) {
        QString text = fromGbk(lines[i]);
        int advance = metrics.horizontalAdvance(text);
        if (advance > widestAdvance) {
            widestAdvance = advance;
            widest = std::move(text);
        }
    }
    // The measuring label has no parent and lives only in this function; fitFlow resizes it at
    // each candidate size.
    WinnerLabel measuring(widest, font, nullptr);
    arrangement::CellGrid grid = cellGrid();
    int stored = QFontInfo(font).pixelSize();
    // Candidates from largest to smallest: the stored pixel size or 3% of the height, the stored
    // size, and the smallest readable size, e.g. 32, 13 and the readable floor on a 1080-high
    // window with a 13-pixel font.
    arrangement::FontSizes sizes {std::max(stored, height() * 3 / 100), stored,
                                  arrangement::smallestReadablePixels(height())};
    arrangement::Flow flow =
        arrangement::fitFlow(count, grid, arrangement::winnersFrame(grid, size()), sizes, [&](int pixelSize) {
            measuring.setLabelFont(atPixels(pixelSize));
            return measuring.sizeHint();
        });
    // fitFlow returns the chosen pixel size and the places of one page; more lines than places
    // make further pages.
    m_pageFont = atPixels(flow.pixelSize);
    m_pageColour = toQColor(m_settings.readInteger("AniPopFont", "FontColor", 0));
    m_pagePlaces = std::move(flow.positions);
    // Only a pointer to the caller's lines is kept, so they must outlive the showing; FormHide
    // clears it.
    m_pageLines = &lines;
    m_shownLines = count;
    showPage(0);
}

// One winner: at the stored place and font, made smaller when a long name would leave the
// frame the winners are shown in, and kept inside it from side to side.
void TFrmAniPop::createSingleLabel(const QString& text)
{
    QFont font = m_stage.font(storedFont(fromGbk(m_settings.readString("AniPopFont", "SingleFontName", gbk::literal("宋体"))),
                                         m_settings.readInteger("AniPopFont", "SingleFontSize", 10)));
    WinnerLabel* label = addWinnerLabel(0, text, font);
    label->setColour(toQColor(m_settings.readInteger("AniPopFont", "SingleFontColor", 0)));
    const QRect all = winnersFrame();
    // A margin of 1/40 of the width on each side: a 1600-wide frame keeps 40 pixels each side,
    // leaving 1520.
    const QRect frame = all.adjusted(all.width() / 40, 0, -all.width() / 40, 0);  // room to breathe
    const int room = std::max(1, frame.width());
    // At most 12 shrinking steps, each scaling by room over width times 0.98 and never below 4 pt:
    // 40 pt at 2000 pixels wide in 1520 of room becomes about 29.8 pt.
    for (int attempt = 0; attempt < 12 && label->sizeHint().width() > room && font.pointSizeF() > 4; ++attempt) {
        font.setPointSizeF(std::max(4.0, font.pointSizeF() * room / label->sizeHint().width() * 0.98));
        label->setLabelFont(font);
    }
    label->resize(label->sizeHint());
    // The stored single place is in design coordinates and is mapped to the window.
    QPoint at = m_stage.toTarget(QPoint(StageGeometry::clamped(m_settings.readInteger("AniPopFont", "SingleLeft", 10)),
                                        StageGeometry::clamped(m_settings.readInteger("AniPopFont", "SingleTop", 10))));
    // A name too long for its place is centred in the frame.
    if (at.x() < frame.left() || at.x() + label->width() > frame.left() + frame.width())
        at.setX(frame.left() + std::max(0, frame.width() - label->width()) / 2);
    // Vertically the label is only clamped inside the window, not centred.
    at.setY(std::clamp(at.y(), 0, std::max(0, height() - label->height())));
    label->move(at);
    label->show();
}

bool TFrmAniPop::showPage(size_t first)
{
    // False when no paged press is set up or the first line is past the shown ones.
    if (!m_pageLines || first >= m_shownLines)
        return false;
    // Struck winners of the page still shown are collected before its labels are deleted, and the
    // mover/sizer lets go of them first.
    collectStruck();
    Resizer1->detach();
    for (WinnerLabel* label : m_labels)
        delete label;
    m_labels.clear();
    m_pageStart = first;
    size_t end = std::min(m_shownLines, first + m_pagePlaces.size());
    for (size_t i = first; i < end; ++i) {
        WinnerLabel* label = addWinnerLabel(i, fromGbk((*m_pageLines)[i]), m_pageFont);
        label->setColour(m_pageColour);
        label->move(m_pagePlaces[i - first]);
        label->show();
    }
    showPageNumber(first);
    return true;
}

// Which page of how many, in the window's bottom right corner: the operator and the hall see
// that the close key brings more winners.
void TFrmAniPop::showPageNumber(size_t first)
{
    const size_t perPage = std::max<size_t>(1, m_pagePlaces.size());
    // Pages are rounded up: 25 lines at 10 a page make 3, and first 20 is page 3.
    const size_t pages = (m_shownLines + perPage - 1) / perPage;
    lblPage->setVisible(pages > 1);
    if (pages < 2)
        return;
    lblPage->setText(QStringLiteral("第%1/%2页").arg(first / perPage + 1).arg(pages));
    lblPage->setFont(m_pageFont);
    QPalette palette = lblPage->palette();
    palette.setColor(QPalette::WindowText, m_pageColour);
    lblPage->setPalette(palette);
    lblPage->adjustSize();
    // The margin is 2% of the width, at least 4: 38 pixels from the right and 19 from the bottom
    // on a 1920-wide window.
    const int margin = std::max(4, width() / 50);
    lblPage->move(width() - margin - lblPage->width(), height() - margin / 2 - lblPage->height());
    // Raised so that winners placed in the corner do not cover it.
    lblPage->raise();
}

void TFrmAniPop::LoadLabel(const EntryList& lines, int maxNumber)
{
    m_pageLines = nullptr;
    m_pageStart = 0;
    PositionFile file(positionFilePath());
    // The font, cell size, alignment and colour from the file are shared by every label; only each
    // label's place is read per index.
    PositionFile::Font stored = file.readFont();
    QFont font = m_stage.font(storedFont(stored.name, stored.size));
    size_t count = arrangement::shownCount(lines.size(), maxNumber);
    QSize cell(StageGeometry::clamped(stored.width), StageGeometry::clamped(stored.height));
    for (size_t i = 0; i < count; ++i) {
        PositionFile::Place place = file.readPlace(i);
        WinnerLabel* label = addWinnerLabel(i, fromGbk(lines[i]), font);
        // The name from the file replaces PC<index>, so SaveLabelPos writes the same name back.
        label->setObjectName(place.name);
        // The cell size from the file stays fixed instead of following the text.
        label->setAutoSize(false);
        label->setAlignment(alignmentOf(stored.lcr));
        label->setColour(stored.colour);
        placeOnStage(label, m_stage,
                     QRect(QPoint(StageGeometry::clamped(place.left), StageGeometry::clamped(place.top)), cell));
        label->show();
    }
}

void TFrmAniPop::LabelCheck(WinnerLabel* label)
{
    QFont font = label->font();
    // Toggles: clearing the strike-out restores the FontColor setting, and striking out greys the
    // label.
    if (font.strikeOut()) {
        font.setStrikeOut(false);
        label->setColour(toQColor(m_settings.readInteger("AniPopFont", "FontColor", 0)));
    } else {
        font.setStrikeOut(true);
        label->setColour(QColor(0xC0, 0xC0, 0xC0));
    }
    label->setLabelFont(font);
}

// A winner is known by the index of its label, not by its text: masked or numbered display
// text still strikes out the right entry.
void TFrmAniPop::collectStruck()
{
    // Struck winners are recorded only while m_confirm is set, as line indexes: the second label
    // of a page starting at 10 records 11.
    if (!m_confirm)
        return;
    for (size_t i = 0; i < m_labels.size(); ++i)
        if (m_labels[i]->struckOut())
            m_struck.push_back(m_pageStart + i);
}

void TFrmAniPop::FormHide()
{
    // The last page shown is collected before its labels go, and the indexes are sorted for the
    // caller.
    collectStruck();
    std::sort(m_struck.begin(), m_struck.end());
    Resizer1->detach();
    for (WinnerLabel* label : m_labels)
        delete label;
    m_labels.clear();
    m_pageLines = nullptr;
    m_pageStart = 0;
    lblPage->hide();
}

void TFrmAniPop::SaveLabelPos()
{
    PositionFile file(positionFilePath());
    PositionFile::Font font;
    std::vector<PositionFile::Place> places;
    for (WinnerLabel* label : m_labels) {
        QPoint design = designPositionOf(label, m_stage);
        // Each label's place is stored in design coordinates with its object name.
        places.push_back({label->objectName(), design.x(), design.y()});
    }
    // The font, cell size, colour and alignment come from the first label only; with no labels the
    // file gets a default-constructed font entry.
    if (!m_labels.empty()) {
        const WinnerLabel* first = m_labels.front();
        font.name = first->font().family();
        font.size = m_stage.designPoints(first->font().pointSizeF());
        font.colour = first->colour();
        font.width = m_stage.toDesign(first->width());
        font.height = m_stage.toDesign(first->height());
        font.lcr = lcrOf(first->alignment());
    }
    // write reports failure as a non-empty message, which is shown to the operator.
    std::string error = file.write(font, places);
    if (!error.empty())
        showErrorMessage(QString::fromStdString(error));
}

}  // namespace lotavo::ui
