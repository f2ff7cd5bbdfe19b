#pragma once

#include "ui/widgets/shell_units.h"

#include "core/controls.h"
#include "core/press_guard.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <optional>

class QPainter;

// The balloon's text: lines broken at CR LF, wrapped at the label's width
// (between words, or anywhere when a word is too long) and cut off below
// the last whole line that fits. It paints only the text; the balloon's
// ground shows through.
class BalloonText : public QWidget {
    Q_OBJECT
public:
    explicit BalloonText(QWidget* parent);

    // Mirrors the text label's model; repaints only when the text changed.
    // Returns whether what shows changed.
    bool apply(const LabelModel& model);
    [[nodiscard]] QString text() const { return applied_ ? applied_->caption : QString(); }
    // Lines are shown down to `pixels` from the label's top at most: the
    // choices cover the text below that. Returns whether that changed.
    bool setShownHeight(int pixels);

    // Returns how many characters of a text can show in `pixels` with lines
    // `lineSpacing` apart: every line that fits holds at most one character
    // per pixel of width, or ends at a line break. Only that many are laid
    // out, so a text of any length costs what a full balloon costs.
    [[nodiscard]] static qsizetype shownCharacters(QSize pixels, qreal lineSpacing);

    // Lays `text` out in `font` as the balloon shows it, `width` pixels wide,
    // and draws with `painter`, when one is given, the lines that fit whole
    // above `bottom` (the first line always). Returns the height all lines
    // take, or more than `bottom` when they do not all fit.
    static qreal layOut(const QString& text, const QFont& font, int width, int bottom,
                        QPainter* painter);

    // The height in whole pixels `text` takes in `font`, `width` pixels wide;
    // more than `limit` when it takes more than that. With the balloon's own
    // font, what the core's balloons are measured by
    // (Platform::balloonTextHeight).
    [[nodiscard]] static int measure(const QString& text, const QFont& font, int width, int limit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<LabelModel> applied_;
    int shownHeight_ = 0;
};

// One choice under the balloon's text: a caption on a coloured ground that
// reports the pointer moving over it and presses on it, telling the second
// press of a double-click from a press of its own.
class ChoiceLabel : public QWidget {
    Q_OBJECT
public:
    ChoiceLabel(int index, QWidget* parent);

    // Mirrors the choice's model; repaints only when caption or colour
    // changed, moves only when the geometry changed. Returns whether what
    // shows changed.
    bool apply(const LabelModel& model);
    [[nodiscard]] QString caption() const { return applied_ ? applied_->caption : QString(); }
    [[nodiscard]] QColor background() const { return applied_ ? applied_->background : QColor(); }

signals:
    void hovered(int index);
    void pressed(int index, PressKind kind);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int index_;
    std::optional<LabelModel> applied_;
};
