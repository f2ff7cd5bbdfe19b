/*
 * Builds the alarm panel's widgets once: two labels, two text boxes and one LabelButton per Alaon
 * entry, named after the core's controls. sync() then keeps them matching m_.AlarmBox. Presses,
 * hovers and edits call the core's handlers and then sync(), so every change the core makes in
 * answer shows at once. sync() compares against applied_, the model last applied, and touches only
 * the widgets whose part differs; the first sync sets everything.
 */
#include "ui/widgets/alarm_box_window.h"
#include "ui/desktop/window_role.h"

#include "ui/widgets/label_button.h"
#include "ui/widgets/panel_keyboard.h"

#include "ui/widgets/shell_units.h"

#include "alarm/alarm_box.h"
#include "core/mascot.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace {

// The point size of the small captions: the first label and every button.
constexpr int kCaptionPoints = 9;

} // namespace

AlarmBoxWindow::AlarmBoxWindow(Mascot& m, QWidget* parent) : QWidget(parent), m_(m) {
    setUpWindow(*this, WindowRole::Panel);
    setWindowTitle(QStringLiteral("アラーム"));
    setAutoFillBackground(true);
    // A click on the panel's ground takes the keyboard (Esc then quits);
    // Tab passes over the panel itself to its controls.
    setFocusPolicy(Qt::ClickFocus);

    // Two labels and two text boxes; the boxes are indexed by AlaBox, and each box's index i goes
    // back to the core with every edit.
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("alalabel%1").arg(i));
        labels_[static_cast<std::size_t>(i)] = label;

        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("AlaText%1").arg(i));
        box->setFont(minchoFontPoints(kAlarmDigitsPoints));
        box->setAlignment(Qt::AlignCenter);
        box->setTextMargins(0, 0, 0, 0);
        // textEdited fires only for typing, not for setText, so applyBox writing the model's text
        // back does not loop into the core.
        connect(box, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { edited(i, text); });
        boxes_[static_cast<std::size_t>(i)] = box;
    }
    labels_[0]->setFont(minchoFontPoints(kCaptionPoints));
    labels_[1]->setFont(minchoFontPoints(kAlarmDigitsPoints));
    labels_[1]->setAlignment(Qt::AlignCenter);

    for (int i = 0; i < Alaon::Count; ++i) {
        auto* button = new LabelButton(
            this, [this, i](Qt::MouseButton b) { pressed(i, b); }, [this, i] { hovered(i); });
        button->setObjectName(QStringLiteral("alaon%1").arg(i));
        button->setFont(minchoFontPoints(kCaptionPoints));
        // The range HoursDown through MinutesUp depends on those four entries being consecutive in
        // Alaon.
        if (i >= Alaon::HoursDown && i <= Alaon::MinutesUp) {
            button->countEveryPress(); // the ▲ and ▼ steppers
        }
        buttons_[static_cast<std::size_t>(i)] = button;
    }
    // The separator reaches a little into the minutes box: the boxes lie on top.
    for (QLineEdit* box : boxes_) {
        box->raise();
    }
    // Row by row, as the panel reads.
    auto button = [this](int i) { return buttons_[static_cast<std::size_t>(i)]; };
    setTabChain({button(Alaon::HoursDown), button(Alaon::MinutesDown), boxes_[AlaBox::Hours],
                 boxes_[AlaBox::Minutes], button(Alaon::HoursUp), button(Alaon::MinutesUp),
                 button(Alaon::On), button(Alaon::Off), button(Alaon::Ok)});
    takeKeyboardOnPress(*this);
}

void AlarmBoxWindow::applyLabel(QLabel* widget, const LabelModel& model, const LabelModel* before) {
    // An unchanged label costs nothing; with no before, every property is set.
    if (before != nullptr && *before == model) {
        return;
    }
    if (before == nullptr || before->caption != model.caption) {
        widget->setText(model.caption);
    }
    if (before == nullptr || before->geometry != model.geometry) {
        widget->setGeometry(toPixels(model.geometry));
    }
    if (before == nullptr || before->background != model.background) {
        // Without a colour of its own a label stands on the panel's ground.
        widget->setAutoFillBackground(model.background.isValid());
        if (model.background.isValid()) {
            QPalette p = widget->palette();
            p.setColor(QPalette::Window, model.background);
            widget->setPalette(p);
        }
    }
    if (before == nullptr || before->visible != model.visible) {
        widget->setVisible(model.visible);
    }
}

void AlarmBoxWindow::applyBox(int index, const AlarmBoxModel& box, const AlarmBoxModel* before) {
    const auto i = static_cast<std::size_t>(index);
    const TextBoxModel& model = box.AlaText[i];
    if (before != nullptr && before->AlaText[i] == model) {
        return;
    }
    QLineEdit* edit = boxes_[i];
    // Typing already put the text there; setting it again would move the caret.
    if (edit->text() != model.text) {
        edit->setText(model.text);
    }
    if (before == nullptr || before->AlaText[i].geometry != model.geometry) {
        edit->setGeometry(toPixels(model.geometry));
    }
    if (before == nullptr || before->AlaText[i].visible != model.visible) {
        edit->setVisible(model.visible);
    }
}

void AlarmBoxWindow::sync() {
    const AlarmBoxModel& box = m_.AlarmBox;
    if (applied_ && *applied_ == box) {
        return;
    }
    // before is null on the first sync, which makes every apply step set its widget in full.
    const AlarmBoxModel* before = applied_ ? &*applied_ : nullptr;
    if (before == nullptr || before->geometry != box.geometry) {
        setGeometry(toPixels(box.geometry));
    }
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        applyLabel(labels_[i], box.alalabel[i], before ? &before->alalabel[i] : nullptr);
    }
    for (int i = 0; i < 2; ++i) {
        applyBox(i, box, before);
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        applyLabel(buttons_[i], box.alaon[i], before ? &before->alaon[i] : nullptr);
    }
    // The panel is shown and raised only on the step from hidden to visible, and hidden on the
    // first sync or on the step to hidden, so repeated syncs of a visible panel do not take the
    // keyboard again.
    const bool wasVisible = before != nullptr && before->visible;
    if (box.visible && !wasVisible) {
        show();
        raise();
        // The hours are typed first.
        takeKeyboardAt(*this, *boxes_[AlaBox::Hours]);
    } else if (!box.visible && (wasVisible || before == nullptr)) {
        hide();
    }
    // Stored after applying, so the next sync compares against what the widgets now show.
    applied_ = box;
}

void AlarmBoxWindow::pressed(int index, Qt::MouseButton button) {
    // The core receives the button as its own numeric code, and the model it leaves is applied
    // right away.
    alaon_MouseDown(m_, index, mouseButtonCode(button));
    sync();
}

void AlarmBoxWindow::hovered(int index) {
    alaon_MouseMove(m_, index);
    sync();
}

void AlarmBoxWindow::edited(int index, const QString& text) {
    // If the core changes the text, sync puts the core's version into the box.
    AlaText_Change(m_, index, text);
    sync();
}
