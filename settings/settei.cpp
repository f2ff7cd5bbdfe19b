/*
 * Runs the settings panel. SetteiHiraku copies MascotState into the panel's model, clamping values
 * and choosing rows. The event handlers keep each widget within its range as the user edits. OK
 * writes the model back, reloads the character list and pictures, and saves, closing the panel
 * only when the save succeeds. Cancel closes without writing.
 */
#include "settings/settei.h"

#include "core/character_size.h"
#include "core/dragging.h"
#include "core/mascot.h"
#include "core/pictures/character_catalogue.h"
#include "settings/data_file.h"
#include "settings/settei_address.h"
#include "settings/settei_feeds.h"
#include "settings/text_limits.h"
#include "speech/hanasu.h"

#include <algorithm>

namespace {

// Move speed and walkInterval mirror each other round this sum.
constexpr int kMoveSpeedSum = 41;

// Taking qint64 keeps kMoveSpeedSum minus an extreme walkInterval from overflowing before the
// clamp.
int clampTo(qint64 value, int min, int max) {
    return static_cast<int>(std::clamp<qint64>(value, min, max));
}

QString moveSpeedCaption(int value) {
    return QStringLiteral("移動速度:") + QString::number(value);
}

QString talkIntervalCaption(int value) {
    return QStringLiteral("話しかけてくる頻度:") + QString::number(value) + QStringLiteral("分");
}

// Index 3 is not taken as a box here, so a click on it changes nothing.
bool isCheckBox(int index) {
    return index >= 0 && index < SetteiCheck::Count && index != 3;
}

CheckBoxModel& checkBox(Mascot& m, int index) {
    return m.Settei.STCheck[static_cast<std::size_t>(index)];
}

// Only 1 counts as on wherever the state is read, so only 1 shows checked.
void showFlag(Mascot& m, int index, int flag) {
    checkBox(m, index).value = flag == 1 ? 1 : 0;
}

// The row the list shows for `value`, or -1 when it has none.
int rowOf(const QStringList& rows, int value) {
    // Rows match values one to one, so a value in range is its own row.
    return value >= 0 && value < rows.size() ? value : -1;
}

void close(Mascot& m) {
    m.Settei.visible = false;
    m.st.panelMode = PanelMode::None;
    m.st.legActive = 0;
}

void pressOk(Mascot& m) {
    MascotState& st = m.st;
    const SetteiModel& s = m.Settei;
    st.masterName = storedText(s.SetteiText.text, kMaxTypedText);
    // The bar mirrors walkInterval: bar 10 stores walkInterval 31.
    st.walkInterval = kMoveSpeedSum - s.HScroll1.value;
    st.talkInterval = s.HScroll2.value;
    st.soundOn = s.STCheck[SetteiCheck::Sound].value;
    st.timeSignalOn = s.STCheck[SetteiCheck::TimeSignal].value;
    st.chatterOn = s.STCheck[SetteiCheck::Chatter].value;
    // With no character chosen the stored one stays: an entry outside the
    // list would send the mascot back to its first run.
    if (s.Combo3Box.ListIndex >= 0 && s.Combo3Box.ListIndex < s.Combo3.size()) {
        // KyaraIchiran and GazouYomikomi run after this, so they see the chosen entry.
        st.charEntry = s.Combo3Box.ListIndex;
    }
    KyaraIchiran(m);
    GazouYomikomi(m);
    st.normalTalkOn = s.STCheck[SetteiCheck::NormalTalk].value;
    st.feedTalkOn = s.STCheck[SetteiCheck::FeedTalk].value;
    // Talking on its own needs something to say.
    if (st.chatterOn == 1 && st.normalTalkOn == 0 && st.feedTalkOn == 0) {
        st.normalTalkOn = 1;
    }
    // With no row chosen, the stored fetch mode stays.
    if (s.Combo1Box.ListIndex >= 0 && s.Combo1Box.ListIndex < s.Combo1.size()) {
        st.autoFetchMode = s.Combo1Box.ListIndex;
    }
    if (const int row = s.OokisaBox.ListIndex;
        row >= 0 && row < static_cast<int>(s.OokisaPercent.size())) {
        setDisplayScale(m, s.OokisaPercent[static_cast<std::size_t>(row)]);
    }
    st.browserPath = storedText(s.Text3.text, kMaxTypedText);
    // A failed save leaves the panel open, while the character says why:
    // OK again tries again.
    if (JouhouHozon(m)) {
        close(m);
    }
}

} // namespace

void SetteiHiraku(Mascot& m) {
    const MascotState& st = m.st;
    SetteiModel& s = m.Settei;
    s.SetteiText.text = st.masterName;
    // -1 when charEntry lies outside the list, and pressOk then keeps the stored entry.
    s.Combo3Box.ListIndex = rowOf(s.Combo3, st.charEntry);
    // A hand-edited file may hold values beyond the bars: they show at the
    // nearest end, and OK stores what they show.
    s.HScroll1.value =
        clampTo(qint64(kMoveSpeedSum) - st.walkInterval, kMoveSpeedMin, kMoveSpeedMax);
    s.HScroll2.value = clampTo(st.talkInterval, kTalkIntervalMin, kTalkIntervalMax);
    showFlag(m, SetteiCheck::Sound, st.soundOn);
    showFlag(m, SetteiCheck::TimeSignal, st.timeSignalOn);
    showFlag(m, SetteiCheck::Chatter, st.chatterOn);
    showFlag(m, SetteiCheck::NormalTalk, st.normalTalkOn);
    showFlag(m, SetteiCheck::FeedTalk, st.feedTalkOn);
    // A fetch mode outside the list fetches on no schedule: it shows as "しない".
    s.Combo1Box.ListIndex = rowOf(s.Combo1, st.autoFetchMode);
    // Row 0 is shown when nothing matches, and OK stores it.
    if (s.Combo1Box.ListIndex < 0 && !s.Combo1.isEmpty()) {
        s.Combo1Box.ListIndex = 0;
    }
    s.Text3.text = st.browserPath;
    s.OokisaPercent = displayScaleChoices(displayPercent(st));
    s.Ookisa.clear();
    for (const int percent : s.OokisaPercent) {
        s.Ookisa.append(displayScaleCaption(percent));
    }
    const auto shownSize =
        std::find(s.OokisaPercent.begin(), s.OokisaPercent.end(), displayPercent(st));
    // When the current percent is not among the choices, find returns end, and the row equals the
    // list size, which pressOk's range check ignores.
    s.OokisaBox.ListIndex = static_cast<int>(shownSize - s.OokisaPercent.begin());

    TourokuIchiran(m);

    // Captions come from the clamped bar values, so they match what the bars show.
    s.SetteiMoji[SetteiLabel::MoveSpeed].caption = moveSpeedCaption(s.HScroll1.value);
    s.SetteiMoji[SetteiLabel::TalkInterval].caption = talkIntervalCaption(s.HScroll2.value);

    // Placed beside the mascot before it is shown.
    const BesidePosition p = placeBeside(m, s.geometry.width, s.geometry.height, kPanelOpenOffset);
    s.geometry.left = p.left;
    s.geometry.top = p.top;
    s.visible = true;
    m.st.panelMode = PanelMode::Settings;
}

void STButton_MouseDown(Mascot& m, int index, int button) {
    // Any button but the left does nothing.
    if (button != MouseButton::Left) {
        return;
    }
    switch (index) {
    case SetteiButton::Ok:
        pressOk(m);
        break;
    case SetteiButton::Cancel:
        close(m);
        break;
    case SetteiButton::Delete:
        deleteFeed(m);
        break;
    case SetteiButton::Add:
        addFeed(m);
        break;
    case SetteiButton::Change:
        changeFeed(m);
        break;
    default:
        break;
    }
}

void STButton_MouseMove(Mascot& m, int index) {
    if (index < 0 || index >= SetteiButton::Count) {
        return;
    }
    // Every button is reset to plain, so only the one under the mouse shows hover.
    for (LabelModel& b : m.Settei.STButton) {
        b.background = QColor(kSTButtonPlain);
    }
    m.Settei.STButton[static_cast<std::size_t>(index)].background = QColor(kSTButtonHover);
}

void HScroll1_Change(Mascot& m, int value) {
    ScrollBarModel& bar = m.Settei.HScroll1;
    // Clamped to the bar's own bounds, so OK never stores a value the bar cannot show.
    bar.value = std::clamp(value, bar.min, bar.max);
    m.Settei.SetteiMoji[SetteiLabel::MoveSpeed].caption = moveSpeedCaption(bar.value);
}

void HScroll2_Change(Mascot& m, int value) {
    ScrollBarModel& bar = m.Settei.HScroll2;
    bar.value = std::clamp(value, bar.min, bar.max);
    m.Settei.SetteiMoji[SetteiLabel::TalkInterval].caption = talkIntervalCaption(bar.value);
}

void STCheck_Click(Mascot& m, int index, int value) {
    if (isCheckBox(index)) {
        // Any nonzero value is stored as 1, the only value read as on.
        checkBox(m, index).value = value != 0 ? 1 : 0;
    }
}

void Combo1_Click(Mascot& m, int index) {
    if (rowOf(m.Settei.Combo1, index) >= 0) {
        m.Settei.Combo1Box.ListIndex = index;
    }
}

void Ookisa_Click(Mascot& m, int index) {
    if (rowOf(m.Settei.Ookisa, index) >= 0) {
        m.Settei.OokisaBox.ListIndex = index;
    }
}

void Combo3_Click(Mascot& m, int index) {
    if (rowOf(m.Settei.Combo3, index) >= 0) {
        m.Settei.Combo3Box.ListIndex = index;
    }
}

void SetteiText_Change(Mascot& m, SetteiBox box, const QString& text) {
    // The text is cut to kMaxTypedText before line breaks are removed, so the result can be
    // shorter; "ab\r\ncd" becomes "abcd".
    QString oneLine = text.left(kMaxTypedText);
    oneLine.remove(u'\r');
    oneLine.remove(u'\n');
    setteiBox(m.Settei, box).text = oneLine;
    if (box == SetteiBox::Text2) {
        // Editing the address box clears any refusal shown for an earlier address.
        clearAddressRefusal(m.Settei);
    }
}
