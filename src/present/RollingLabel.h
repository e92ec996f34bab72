#pragma once

#include <QLabel>

namespace lotavo::ui {

// A rolling label of the draw screen: a plain label whose text changes fifty times a second,
// drawn from cached glyphs (see CachedText.h): on a 4K projector ten names drawn anew at
// every tick cost ten times the CPU.
class RollingLabel : public QLabel {
    Q_OBJECT
public:
    explicit RollingLabel(QWidget* parent);

    // Changes the text fifty times a second: only the places of the old and the new name are
    // painted again, not the whole label, which on a 4K screen is most of the frame's width.
    void setRollingText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textArea(const QString& text) const;
};

}  // namespace lotavo::ui
