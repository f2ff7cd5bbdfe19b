/*
 * Mirrors the core's RSS panel model onto a fixed set of labels, buttons, a combo box and a list.
 * sync compares the model with the copy it last applied and touches only what differs. Signals are
 * blocked while it fills the controls, so only the user's actions reach the core, and each of
 * those calls the core's handler and then sync. The copy is stored before the panel is shown;
 * showing the panel raises it and gives the combo box the keyboard.
 */
#include "ui/widgets/rss_box_window.h"
#include "ui/desktop/window_role.h"

#include "ui/widgets/label_button.h"
#include "ui/widgets/panel_keyboard.h"
#include "ui/widgets/selection_list.h"
#include "ui/widgets/shell_units.h"

#include "core/mascot.h"
#include "feeds/rss_box.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

constexpr int kCaptionPixels = 16;
constexpr int kSmallPixels = 11;
constexpr int kControlPixels = 12;

void setBackground(QLabel* label, const QColor& colour) {
    // A fully transparent colour means no fill, and the palette is then left as it was.
    const bool fill = colour.alpha() != 0;
    label->setAutoFillBackground(fill);
    if (fill) {
        QPalette p = label->palette();
        p.setColor(QPalette::Window, colour);
        label->setPalette(p);
    }
}

} // namespace

RssBoxWindow::RssBoxWindow(Mascot& m, QWidget* parent) : QWidget(parent), m_(m) {
    setUpWindow(*this, WindowRole::Panel);
    setWindowTitle(QStringLiteral("RSS"));
    setAutoFillBackground(true);

    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i] = new QLabel(this);
        labels_[i]->setObjectName(QStringLiteral("RssLabel%1").arg(i));
        // Label 0 gets the caption size, and every other label gets the small one.
        labels_[i]->setFont(minchoFontPixels(i == 0 ? kCaptionPixels : kSmallPixels));
    }
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("Combo2"));
    list_ = new SelectionList(this);
    list_->setObjectName(QStringLiteral("List2"));
    QFont controls = font();
    controls.setPixelSize(kControlPixels);
    combo_->setFont(controls);
    list_->setFont(controls);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const int index = static_cast<int>(i);
        buttons_[i] = new LabelButton(
            this,
            [this, index](Qt::MouseButton b) {
                // Only the button code and the index are passed; the other arguments are zero.
                RssLButton_MouseDown(m_, index, mouseButtonCode(b), 0, 0, 0);
                sync();
            },
            [this, index] {
                RssLButton_MouseMove(m_, index, 0, 0, 0, 0);
                sync();
            });
        buttons_[i]->setObjectName(QStringLiteral("RssLButton%1").arg(i));
        buttons_[i]->setFont(controls);
    }
    setTabChain({combo_, list_, buttons_[0], buttons_[1], buttons_[2]});

    connect(combo_, &QComboBox::activated, this, [this](int index) {
        Combo2_Click(m_, index);
        sync();
    });
    // Only a row the user selected, and that shows so, is the article chosen.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        // The core hears of every selection change the user makes, because the changes sync makes
        // itself are blocked.
        List2_Click(m_, selectedRow(*list_));
        sync();
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The click runs first, so the core has the double-clicked row before the double-click is
        // handled.
        List2_Click(m_, list_->row(item));
        List2_DblClick(m_);
        sync();
    });
    takeKeyboardOnPress(*this);
}

void RssBoxWindow::applyLabel(QLabel* label, const LabelModel& model, const LabelModel* before) {
    // With no before, every property is applied; otherwise only the properties that differ are
    // applied.
    if (!before || before->caption != model.caption) {
        label->setText(model.caption);
    }
    if (!before || before->geometry != model.geometry) {
        label->setGeometry(toPixels(model.geometry));
    }
    if (!before || before->background != model.background) {
        setBackground(label, model.background);
    }
    if (!before || before->visible != model.visible) {
        label->setVisible(model.visible);
    }
}

void RssBoxWindow::sync() {
    const RssBoxModel& box = m_.RssBox;
    // An unchanged model sends nothing to Qt.
    if (shown_ && *shown_ == box) {
        return;
    }
    // before points into shown_, so it is read only until shown_ is overwritten below.
    const RssBoxModel* before = shown_ ? &*shown_ : nullptr;

    if (!before || before->geometry != box.geometry) {
        setGeometry(toPixels(box.geometry));
    }
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        applyLabel(labels_[i], box.RssLabel[i], before ? &before->RssLabel[i] : nullptr);
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        applyLabel(buttons_[i], box.RssLButton[i], before ? &before->RssLButton[i] : nullptr);
    }

    // Filling the controls from the model is not the user's doing: their
    // change signals stay quiet.
    if (!before || before->Combo2 != box.Combo2) {
        const QSignalBlocker quiet(combo_);
        // The items are replaced only when they differ; a new index alone keeps the existing
        // items.
        if (!before || before->Combo2.items != box.Combo2.items) {
            combo_->clear();
            combo_->addItems(box.Combo2.items);
        }
        combo_->setCurrentIndex(box.Combo2.listIndex);
        combo_->setGeometry(toPixels(box.Combo2.geometry));
    }
    if (!before || before->List2 != box.List2) {
        const QSignalBlocker quiet(list_);
        if (!before || before->List2.rows != box.List2.rows) {
            list_->clear();
            list_->addItems(box.List2.rows);
        }
        list_->setCurrentRow(box.List2.ListIndex);
        // For a negative index the selection is cleared as well, so no row shows as chosen.
        if (box.List2.ListIndex < 0) {
            list_->clearSelection();
        }
        list_->setGeometry(toPixels(box.List2.geometry));
    }

    const bool visibilityChanged = !before || before->visible != box.visible;
    // Remember first: showing may deliver events that sync again.
    shown_ = box;
    // Only a change of visibility shows or hides the panel; a panel that becomes visible comes to
    // the front with the keyboard on the combo box.
    if (visibilityChanged) {
        setVisible(box.visible);
        if (box.visible) {
            raise();
            takeKeyboardAt(*this, *combo_);
        }
    }
}
