/*
 * BalloonText and ChoiceLabel mirror LabelModels from the core. apply() stores the model in
 * applied_, moves or shows the widget through applyFrame only where geometry or visibility
 * changed, and repaints only when what is drawn changed. BalloonText paints through layOut, the
 * same routine measure() uses, so the height measured for a text matches what is painted;
 * setShownHeight limits how far down painting goes. ChoiceLabel paints its own ground and turns
 * pointer moves and presses into signals that carry its index.
 */
#include "ui/widgets/balloon_labels.h"

#include "core/rounding.h"
#include "ui/widgets/balloon_font.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCaptionIndent = 4; // pixels between a choice's edge and its caption

// Applies what every label shares, geometry and visibility, as far as they
// differ from what was applied `before`.
void applyFrame(QWidget& w, const LabelModel& now, const std::optional<LabelModel>& before) {
    // With no earlier model, every property is set.
    if (!before || now.geometry != before->geometry) {
        w.setGeometry(toPixels(now.geometry));
    }
    if (!before || now.visible != before->visible) {
        w.setVisible(now.visible);
    }
}

QStringList paragraphs(const QString& text) {
    QString lines = text;
    // CR LF is folded first so that it does not become two breaks; a lone CR then also ends a
    // line.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    return lines.split(u'\n');
}

} // namespace

BalloonText::BalloonText(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HanasuNaiyo"));
    setFont(balloonFont(kBalloonTextPixels));
    // Pointer events pass through the text to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

bool BalloonText::apply(const LabelModel& model) {
    if (applied_ == model) {
        return false;
    }
    const std::optional<LabelModel> before = std::exchange(applied_, model);
    applyFrame(*this, model, before);
    if (!before || model.caption != before->caption) {
        update();
    }
    return true;
}

bool BalloonText::setShownHeight(int pixels) {
    if (pixels == shownHeight_) {
        return false;
    }
    shownHeight_ = pixels;
    update();
    return true;
}

qsizetype BalloonText::shownCharacters(QSize pixels, qreal lineSpacing) {
    // Example: 100 by 40 pixels with 16-pixel lines gives 40 / 16 = 2.5, cut to 2, plus 1, so 3
    // lines of 101 characters, 303 in all. A spacing below 1 is taken as 1, which keeps the
    // division finite.
    const qsizetype lines =
        static_cast<qsizetype>(pixels.height() / std::max(lineSpacing, 1.0)) + 1;
    return lines * (std::max(pixels.width(), 0) + 1);
}

qreal BalloonText::layOut(const QString& text, const QFont& font, int width, int bottom,
                          QPainter* painter) {
    const QFontMetricsF metrics(font);
    const qreal leading = metrics.leading();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Only the first shownLength characters are laid out; the rest cannot fit anyway.
    const qsizetype shownLength = shownCharacters(QSize(width, bottom), metrics.height());
    const QString shown = text.left(shownLength);
    qreal y = 0;
    qreal height = 0;
    for (const QString& paragraph : paragraphs(shown)) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            height = y + line.height();
            // Only whole lines are shown; the first always, cut if need be.
            if (y > 0 && height > bottom) {
                return height;
            }
            if (painter != nullptr) {
                // Each layout's lines start at its own top, so y carries the offset across
                // paragraphs, and line.y() is subtracted to draw at y.
                line.draw(painter, QPointF(0, y - line.y()));
            }
            // The font's leading is added after every line, also between paragraphs.
            y += line.height() + leading;
        }
    }
    // A text cut before it was laid out takes more than was looked at.
    return shownLength < text.size() ? std::max(height, qreal(bottom) + 1) : height;
}

int BalloonText::measure(const QString& text, const QFont& font, int width, int limit) {
    // Rounded up so that a fraction of a pixel still counts as a pixel; 33.2 becomes 34.
    return static_cast<int>(std::ceil(layOut(text, font, width, limit, nullptr)));
}

void BalloonText::paintEvent(QPaintEvent*) {
    if (!applied_) {
        return;
    }
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // Until setShownHeight is called, shownHeight_ is 0 and only the first line is drawn.
    layOut(applied_->caption, font(), width(), std::min(height(), shownHeight_), &p);
}

ChoiceLabel::ChoiceLabel(int index, QWidget* parent) : QWidget(parent), index_(index) {
    setObjectName(QStringLiteral("Sentaku%1").arg(index));
    setFont(balloonFont(kBalloonChoicePixels));
    setMouseTracking(true);
    // paintEvent fills every pixel, so Qt need not clear the ground first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    hide();
}

bool ChoiceLabel::apply(const LabelModel& model) {
    if (applied_ == model) {
        return false;
    }
    const std::optional<LabelModel> before = std::exchange(applied_, model);
    applyFrame(*this, model, before);
    if (!before || model.caption != before->caption || model.background != before->background) {
        update();
    }
    return true;
}

void ChoiceLabel::paintEvent(QPaintEvent*) {
    if (!applied_) {
        return;
    }
    QPainter p(this);
    p.fillRect(rect(), applied_->background);
    // The ground is always light, whatever the desktop's colours.
    p.setPen(Qt::black);
    const QRect text = rect().adjusted(kCaptionIndent, 0, -kCaptionIndent, 0);
    // A caption too wide for the indented width ends in an ellipsis.
    const QString caption =
        fontMetrics().elidedText(applied_->caption, Qt::ElideRight, text.width());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption);
}

void ChoiceLabel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit hovered(index_);
}

void ChoiceLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed(index_, PressKind::Single);
}

void ChoiceLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    // A double-click delivers its second press here instead of to mousePressEvent, so that press
    // is reported as Repeat.
    emit pressed(index_, PressKind::Repeat);
}
