/*
 * Builds the settings panel's controls, hands each user action to a core handler, and copies the
 * core's SetteiModel back onto the widgets. Every handler call is followed by sync(), which
 * compares the model with the copy kept in applied_ and only touches the widgets whose part
 * changed; with no copy yet, every part is applied. Changes that sync makes to the widgets are
 * kept from reaching the handlers again, either by signal blockers or by listening to signals that
 * only user input sends. build() must run before the first sync, because sync uses every widget
 * pointer it fills.
 */
#include "ui/widgets/settei_window.h"
#include "ui/desktop/window_role.h"

#include "ui/widgets/label_button.h"
#include "ui/widgets/panel_keyboard.h"
#include "ui/widgets/selection_list.h"

#include "ui/widgets/shell_units.h"

#include "core/dragging.h"
#include "core/mascot.h"
#include "settings/settei.h"
#include "settings/text_limits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>

#include <functional>

namespace {

constexpr int kCaptionPoints = 9;

// Place and visibility, the part every control shares.
template <typename Model> void place(QWidget* widget, const Model& now, const Model* before) {
    if (before == nullptr || before->geometry != now.geometry) {
        widget->setGeometry(toPixels(now.geometry));
    }
    if (before == nullptr || before->visible != now.visible) {
        widget->setVisible(now.visible);
    }
}

// Also used for the label buttons, which take their caption, colour and place the same way.
void applyLabel(QLabel* widget, const LabelModel& now, const LabelModel* before) {
    // Equal models return at once; otherwise each field is compared on its own, so an unchanged
    // caption is not set again.
    if (before != nullptr && *before == now) {
        return;
    }
    if (before == nullptr || before->caption != now.caption) {
        widget->setText(now.caption);
    }
    if (before == nullptr || before->background != now.background) {
        // Without a colour of its own a label stands on the panel's ground.
        widget->setAutoFillBackground(now.background.isValid());
        if (now.background.isValid()) {
            QPalette p = widget->palette();
            p.setColor(QPalette::Window, now.background);
            widget->setPalette(p);
        }
    }
    place(widget, now, before);
}

// A box's own ground, or the system's when it has none.
void applyGround(QWidget* box, const TextBoxModel& now, const TextBoxModel* before) {
    // On the first sync `before` is null, so Base is always set once.
    if (before != nullptr && before->background == now.background) {
        return;
    }
    QPalette p = box->palette();
    // An invalid colour puts back the application's Base for this widget, so a box that loses its
    // colour does not keep the last one.
    p.setColor(QPalette::Base, now.background.isValid()
                                   ? now.background
                                   : QApplication::palette(box).color(QPalette::Base));
    box->setPalette(p);
}

void applyLineEdit(QLineEdit* edit, const TextBoxModel& now, const TextBoxModel* before) {
    if (before != nullptr && *before == now) {
        return;
    }
    applyGround(edit, now, before);
    // Typing already put the text there; setting it again would move the caret.
    if (edit->text() != now.text) {
        edit->setText(now.text);
    }
    place(edit, now, before);
}

void applyBar(QScrollBar* bar, const ScrollBarModel& now, const ScrollBarModel* before) {
    if (before != nullptr && *before == now) {
        return;
    }
    // Without the blocker, setRange and setValue would emit valueChanged, whose handler sends the
    // value to the core as if the user had moved the bar.
    const QSignalBlocker quiet(bar);
    // The range goes first so the new value is not clamped by the old one: with range 0..10 and a
    // new range 20..30 at value 25, setting the value first would leave it at 10.
    if (bar->minimum() != now.min || bar->maximum() != now.max) {
        bar->setRange(now.min, now.max);
    }
    if (bar->value() != now.value) {
        bar->setValue(now.value);
    }
    place(bar, now, before);
}

void applyCheck(QCheckBox* box, const CheckBoxModel& now, const CheckBoxModel* before) {
    if (before != nullptr && *before == now) {
        return;
    }
    if (before == nullptr || before->caption != now.caption) {
        box->setText(now.caption);
    }
    const QSignalBlocker quiet(box);
    // Any nonzero value counts as ticked, so a value of 2 shows the box checked.
    if (box->isChecked() != (now.value != 0)) {
        box->setChecked(now.value != 0);
    }
    place(box, now, before);
}

// The rows come from a list beside the model, so unlike the other apply functions there is no
// shortcut for an equal model; rows, index and place are each compared.
void applyCombo(QComboBox* combo, const QStringList& rows, const DropDownModel& now,
                const QStringList* rowsBefore, const DropDownModel* before) {
    const QSignalBlocker quiet(combo);
    if (rowsBefore == nullptr || *rowsBefore != rows) {
        // Clearing resets the current index, so the index check below must come after the rebuild.
        combo->clear();
        combo->addItems(rows);
    }
    if (combo->currentIndex() != now.ListIndex) {
        combo->setCurrentIndex(now.ListIndex);
    }
    place(combo, now, before);
}

void applyList(QListWidget* list, const ListBoxModel& now, const ListBoxModel* before) {
    if (before != nullptr && *before == now) {
        return;
    }
    // Keeps itemSelectionChanged from calling List1_Click while the model's own rows and choice
    // are loaded.
    const QSignalBlocker quiet(list);
    if (before == nullptr || before->rows != now.rows) {
        list->clear();
        list->addItems(now.rows);
    }
    // Compares with the row that shows as selected, not the current row: after a Tab the current
    // row can be 0 with nothing selected, and with ListIndex 0 the row would otherwise never be
    // marked.
    if (selectedRow(*list) != now.ListIndex) {
        list->setCurrentRow(now.ListIndex);
    }
    place(list, now, before);
}

} // namespace

// A box two lines high for one long value (an address, a program path):
// it wraps what does not fit, and takes no line breaks, neither typed nor
// pasted.
class SetteiWindow::TwoLineBox : public QPlainTextEdit {
public:
    // Tab moves on to the next control instead of typing a tab, and the one-pixel document margin
    // leaves room for two lines in the box's height.
    explicit TwoLineBox(QWidget* parent) : QPlainTextEdit(parent) {
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTabChangesFocus(true);
        document()->setDocumentMargin(1);
    }

    // Blocked because textChanged also fires on setPlainText, and it would report loaded text as
    // typed; the caret goes to the end of the value.
    void setValue(const QString& text) {
        const QSignalBlocker quiet(this);
        setPlainText(text);
        moveCursor(QTextCursor::End);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // Ignored, so the key goes on to the parent widgets instead of breaking the line.
            e->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }
    void insertFromMimeData(const QMimeData* source) override {
        // Pasting or dropping "a\r\nb" inserts "ab": the breaks are removed, not replaced by
        // spaces.
        QString text = source->text();
        text.remove(u'\r');
        text.remove(u'\n');
        insertPlainText(text);
    }
};

// A bar the keyboard moves as it looks: Right and Up to the right, Left and
// Down to the left (a plain scroll bar steps the other way, as the page it
// scrolls would), with a frame while it has the keys.
class SetteiWindow::KeyBar : public QScrollBar {
public:
    explicit KeyBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
        setFocusPolicy(Qt::StrongFocus); // as the label buttons (label_button.cpp)
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
        case Qt::Key_Right:
        case Qt::Key_Up:
            triggerAction(SliderSingleStepAdd);
            break;
        case Qt::Key_Left:
        case Qt::Key_Down:
            triggerAction(SliderSingleStepSub);
            break;
        default:
            QScrollBar::keyPressEvent(e);
            return;
        }
        // Only the four arrows are taken here; every other key has already gone to the base
        // handler.
        e->accept();
    }
    void paintEvent(QPaintEvent* e) override {
        QScrollBar::paintEvent(e);
        // Drawn after the base paint so the frame lies over the bar.
        if (hasFocus()) {
            drawFocusFrame(*this);
        }
    }
};

SetteiWindow::SetteiWindow(Mascot& m, QWidget* parent) : QWidget(parent), m_(m) {
    setUpWindow(*this, WindowRole::Panel);
    setWindowTitle(QStringLiteral("設定"));
    setAutoFillBackground(true);
    // A click on the panel's ground takes the keyboard (Esc then quits);
    // Tab passes over the panel itself to its controls.
    setFocusPolicy(Qt::ClickFocus);
    build();
    takeKeyboardOnPress(*this);
}

void SetteiWindow::build() {
    const QFont caption = minchoFontPoints(kCaptionPoints);
    // Labels first: where one reaches a pixel into the control below it, the
    // control lies on top.
    for (int i = 0; i < SetteiLabel::Count; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("SetteiMoji%1").arg(i));
        label->setFont(caption);
        labels_[static_cast<std::size_t>(i)] = label;
    }
    // The title replaces the caption font it got in the loop above with its own size.
    labels_[SetteiLabel::Title]->setFont(minchoFontPoints(kSetteiTitlePoints));

    auto lineEdit = [this, &caption](const char* name, SetteiBox box) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFont(caption);
        edit->setTextMargins(0, 0, 0, 0);
        // Only one-line boxes get this limit; the two-line boxes set none.
        edit->setMaxLength(static_cast<int>(kMaxTypedText));
        // textEdited fires only on typing, so the setText in applyLineEdit is not reported back to
        // the core.
        connect(edit, &QLineEdit::textEdited, this,
                [this, box](const QString& text) { edited(box, text); });
        return edit;
    };
    auto twoLines = [this, &caption](const char* name, SetteiBox box) {
        auto* edit = new TwoLineBox(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFont(caption);
        // textChanged also fires on programmatic changes; TwoLineBox::setValue blocks it for that
        // reason.
        connect(edit, &QPlainTextEdit::textChanged, this,
                [this, edit, box] { edited(box, edit->toPlainText()); });
        return edit;
    };
    setteiText_ = lineEdit("SetteiText", SetteiBox::SetteiText);

    auto bar = [this](const char* name, void (*change)(Mascot&, int)) {
        auto* b = new KeyBar(this);
        b->setObjectName(QString::fromLatin1(name));
        // Both steps are 1, so an arrow key or a click in the trough moves the bar by one.
        b->setSingleStep(1);
        b->setPageStep(1);
        // The handler changes the model; the sync after it shows whatever else the handler
        // changed.
        connect(b, &QScrollBar::valueChanged, this, [this, change](int value) {
            change(m_, value);
            sync();
        });
        return b;
    };
    hscroll1_ = bar("HScroll1", HScroll1_Change);

    // Later siblings lie over earlier ones, so the checks are created in two groups around the
    // second bar.
    for (int i : {SetteiCheck::Sound, SetteiCheck::TimeSignal, SetteiCheck::Chatter}) {
        checks_[static_cast<std::size_t>(i)] = new QCheckBox(this);
    }
    hscroll2_ = bar("HScroll2", HScroll2_Change);
    for (int i : {SetteiCheck::NormalTalk, SetteiCheck::FeedTalk}) {
        checks_[static_cast<std::size_t>(i)] = new QCheckBox(this);
    }
    for (int i = 0; i < SetteiCheck::Count; ++i) {
        QCheckBox* box = checks_[static_cast<std::size_t>(i)];
        // Indexes left out of both lists above have no box; they are skipped here and in
        // applyChoices.
        if (box == nullptr) {
            continue;
        }
        box->setObjectName(QStringLiteral("STCheck%1").arg(i));
        box->setFont(caption);
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
            STCheck_Click(m_, i, on ? 1 : 0);
            sync();
        });
    }

    auto combo = [this, &caption](const char* name, void (*click)(Mascot&, int)) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setFont(caption);
        // The rebuild in applyCombo also changes the index, which is why it runs under a signal
        // blocker.
        connect(c, &QComboBox::currentIndexChanged, this, [this, click](int index) {
            click(m_, index);
            sync();
        });
        return c;
    };
    combo3_ = combo("Combo3", Combo3_Click);
    ookisa_ = combo("Ookisa", Ookisa_Click);
    combo1_ = combo("Combo1", Combo1_Click);

    list1_ = new SelectionList(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setFont(caption);
    list1_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only a row the user selected, and that shows so, chooses a feed.
    connect(list1_, &QListWidget::itemSelectionChanged, this, [this] {
        // Clearing the selection passes -1.
        List1_Click(m_, selectedRow(*list1_));
        sync();
    });

    text1_ = lineEdit("Text1", SetteiBox::Text1);
    text2_ = twoLines("Text2", SetteiBox::Text2);
    text3_ = twoLines("Text3", SetteiBox::Text3);

    for (int i = 0; i < SetteiButton::Count; ++i) {
        auto* button = new LabelButton(
            this, [this, i](Qt::MouseButton b) { pressed(i, b); }, [this, i] { hovered(i); });
        button->setObjectName(QStringLiteral("STButton%1").arg(i));
        button->setFont(caption);
        buttons_[static_cast<std::size_t>(i)] = button;
    }

    // Down the left column, then down the right one.
    auto check = [this](int i) { return checks_[static_cast<std::size_t>(i)]; };
    auto button = [this](int i) { return buttons_[static_cast<std::size_t>(i)]; };
    setTabChain({setteiText_,
                 hscroll1_,
                 check(SetteiCheck::Sound),
                 check(SetteiCheck::TimeSignal),
                 check(SetteiCheck::Chatter),
                 hscroll2_,
                 check(SetteiCheck::NormalTalk),
                 check(SetteiCheck::FeedTalk),
                 combo3_,
                 ookisa_,
                 combo1_,
                 list1_,
                 text1_,
                 text2_,
                 button(SetteiButton::Change),
                 button(SetteiButton::Delete),
                 button(SetteiButton::Add),
                 text3_,
                 button(SetteiButton::Cancel),
                 button(SetteiButton::Ok)});
}

// The two-line boxes follow the same steps as applyLineEdit, through member pointers, but load
// text with setValue so loading is not reported as typing.
void SetteiWindow::applyBoxes(const SetteiModel& s, const SetteiModel* before) {
    applyLineEdit(setteiText_, s.SetteiText, before ? &before->SetteiText : nullptr);
    applyLineEdit(text1_, s.Text1, before ? &before->Text1 : nullptr);
    const std::pair<TwoLineBox*, const TextBoxModel SetteiModel::*> twoLines[] = {
        {text2_, &SetteiModel::Text2}, {text3_, &SetteiModel::Text3}};
    for (const auto& [widget, member] : twoLines) {
        const TextBoxModel& now = s.*member;
        const TextBoxModel* was = before ? &(before->*member) : nullptr;
        if (was != nullptr && *was == now) {
            continue;
        }
        // Compared with the box's text rather than the old model, so text that typing already put
        // there is not set again, which would move the caret.
        if (widget->toPlainText() != now.text) {
            widget->setValue(now.text);
        }
        applyGround(widget, now, was);
        place(widget, now, was);
    }
}

void SetteiWindow::applyChoices(const SetteiModel& s, const SetteiModel* before) {
    applyBar(hscroll1_, s.HScroll1, before ? &before->HScroll1 : nullptr);
    applyBar(hscroll2_, s.HScroll2, before ? &before->HScroll2 : nullptr);
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        if (checks_[i] != nullptr) {
            applyCheck(checks_[i], s.STCheck[i], before ? &before->STCheck[i] : nullptr);
        }
    }
    // The row lists are separate model members, passed beside each drop-down's own model.
    applyCombo(combo1_, s.Combo1, s.Combo1Box, before ? &before->Combo1 : nullptr,
               before ? &before->Combo1Box : nullptr);
    applyCombo(combo3_, s.Combo3, s.Combo3Box, before ? &before->Combo3 : nullptr,
               before ? &before->Combo3Box : nullptr);
    applyCombo(ookisa_, s.Ookisa, s.OokisaBox, before ? &before->Ookisa : nullptr,
               before ? &before->OokisaBox : nullptr);
    applyList(list1_, s.List1, before ? &before->List1 : nullptr);
}

void SetteiWindow::sync() {
    const SetteiModel& s = m_.Settei;
    if (applied_ && *applied_ == s) {
        return;
    }
    // On the first sync `before` is null, so every part below is applied in full.
    const SetteiModel* before = applied_ ? &*applied_ : nullptr;
    if (before == nullptr || before->geometry != s.geometry) {
        setGeometry(toPixels(s.geometry));
    }
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        applyLabel(labels_[i], s.SetteiMoji[i], before ? &before->SetteiMoji[i] : nullptr);
    }
    applyBoxes(s, before);
    applyChoices(s, before);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        applyLabel(buttons_[i], s.STButton[i], before ? &before->STButton[i] : nullptr);
    }
    // False on the first sync, so a model that starts visible is shown.
    const bool wasVisible = before != nullptr && before->visible;
    // Remember first: showing may deliver events that sync again.
    applied_ = s;
    // Showing only on a change from hidden keeps later syncs from raising the window again or
    // taking the keyboard back from another control.
    if (s.visible && !wasVisible) {
        show();
        raise();
        takeKeyboardAt(*this, *setteiText_);
    } else if (!s.visible && (wasVisible || before == nullptr)) {
        hide();
    }
}

void SetteiWindow::pressed(int index, Qt::MouseButton button) {
    // The Qt button is passed as 1, 2 or 4, or 0 for any other button.
    STButton_MouseDown(m_, index, mouseButtonCode(button));
    sync();
}

void SetteiWindow::hovered(int index) {
    STButton_MouseMove(m_, index);
    sync();
}

void SetteiWindow::edited(SetteiBox box, const QString& text) {
    // `box` tells the core which of the four text boxes changed.
    SetteiText_Change(m_, box, text);
    sync();
}
