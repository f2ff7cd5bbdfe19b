/*
 * Drives the settings panel window against the mascot fixture. SetUp runs startRunning, Form_Load
 * and KyaraIchiran, sets a position and one feed, opens the panel with SetteiHiraku and waits for
 * the window to be exposed. The tests check that sync places every control at fixed pixels with
 * its caption and font. They check that typing, clicks, arrow keys and Tab reach the m.Settei
 * fields, and that OK saves the data file while Cancel does not. They also check that Esc quits
 * except inside an open list or menu, and that an unchanged model sends nothing.
 */
#include "tests/ui/request_counter.h"
#include "ui/process/escape_quits.h"
#include "ui/widgets/settei_window.h"

#include "core/dragging.h"
#include "core/main_tick.h"
#include "core/pictures/character_catalogue.h"
#include "core/startup.h"
#include "settings/cp932.h"
#include "settings/data_file.h"
#include "settings/settei.h"
#include "settings/settei_address.h"
#include "tests/support/mascot_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {

class SetteiWindowTest : public MascotTest {
protected:
    // Constructed with the fixture, before SetUp has opened the panel; the sync in SetUp brings it
    // in line with the model.
    SetteiWindow window{m};

    void SetUp() override {
        startRunning();
        Form_Load(m);
        KyaraIchiran(m);
        m.st.posX = 500;
        m.st.posY = 100;
        m.st.feedName[1] = QStringLiteral("ニュース");
        m.st.feedUrl[1] = QStringLiteral("http://127.0.0.1/news.xml");
        // The panel is opened only after the position and the feed are set, so its placement and
        // list reflect them.
        SetteiHiraku(m);
        window.sync();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // A missing child records a failure that names it, and null is still returned. The table test
    // asserts non-null before it uses each entry.
    template <typename W> W* child(const QString& name) const {
        W* w = window.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QLabel* button(int i) const { return child<QLabel>(QStringLiteral("STButton%1").arg(i)); }
    QLabel* label(int i) const { return child<QLabel>(QStringLiteral("SetteiMoji%1").arg(i)); }
    QCheckBox* check(int i) const { return child<QCheckBox>(QStringLiteral("STCheck%1").arg(i)); }
    QLineEdit* line(const char* name) const { return child<QLineEdit>(QString::fromLatin1(name)); }
    QPlainTextEdit* twoLines(const char* name) const {
        return child<QPlainTextEdit>(QString::fromLatin1(name));
    }
    QListWidget* list() const { return child<QListWidget>(QStringLiteral("List1")); }
    QComboBox* combo(const char* name) const { return child<QComboBox>(QString::fromLatin1(name)); }
    QScrollBar* bar(const char* name) const { return child<QScrollBar>(QString::fromLatin1(name)); }
    // The palette's Window colour, which the tests read as a control's background.
    static QColor ground(const QWidget* w) { return w->palette().color(QPalette::Window); }

    // Clicks the centre of the row's rectangle in the viewport, where the list receives mouse
    // events.
    void clickRow(int row) {
        QListWidget* l = list();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualItemRect(l->item(row)).center());
    }
};

TEST_F(SetteiWindowTest, StandsBesideTheCharacterAndFollowsIt) {
    EXPECT_TRUE(window.isVisible());
    // With posX 500 and posY 100 this is ((7500 - 6135) / 15, (1500 + 450) / 15) = (91, 130), and
    // the window is 409 by 385.
    EXPECT_EQ(window.geometry(), QRect((500 * 15 - 6135) / 15, (100 * 15 + 450) / 15, 409, 385));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    // A plain window: Qt makes tool windows transient, and managers hide
    // transient utility windows of an inactive application.
    EXPECT_EQ(window.windowType(), Qt::Window);

    // No room on the left: 105 pixels right of the character, also while it stays open.
    m.st.posX = 50;
    followPanels(m);
    window.sync();
    // At posX 50 the left-hand formula would give (750 - 6135) / 15 = -359. The expected place is
    // instead (50 + 105, 100 + 30) = (155, 130), whose y matches the 130 of the first placement.
    EXPECT_EQ(window.geometry().topLeft(), QPoint(50 + 105, 100 + 30));
}

TEST_F(SetteiWindowTest, EveryControlSitsAtItsPixelsWithItsCaption) {
    struct Expected {
        QWidget* widget;
        QRect rect;
        QString caption;
    };
    // Each entry is a control, its rectangle in window pixels, and the caption that a label or
    // check box must show.
    const Expected table[] = {
        {label(0), {8, 8, 393, 17}, "設定"},
        {label(1), {8, 32, 177, 17}, "マスターの名前"},
        {line("SetteiText"), {8, 48, 177, 19}, {}},
        {label(2), {8, 80, 177, 17}, "移動速度:10"},
        {bar("HScroll1"), {8, 96, 177, 17}, {}},
        {check(2), {8, 128, 169, 17}, "サウンド"},
        {check(0), {8, 144, 169, 17}, "時報"},
        {check(1), {8, 160, 169, 17}, "勝手に話しかけてくる"},
        {label(3), {8, 184, 177, 17}, "話しかけてくる頻度:5分"},
        {bar("HScroll2"), {8, 200, 177, 17}, {}},
        {label(4), {8, 224, 169, 17}, "話しかけてくる内容"},
        {check(4), {8, 240, 169, 17}, "通常会話"},
        {check(5), {8, 256, 169, 17}, "RSSの内容"},
        {combo("Combo3"), {8, 280, 177, 21}, {}},
        {label(10), {8, 312, 177, 17}, "大きさ"},
        {combo("Ookisa"), {8, 328, 177, 21}, {}},
        {label(5), {216, 32, 177, 17}, "RSS自動取得頻度"},
        {combo("Combo1"), {216, 48, 177, 21}, {}},
        {label(6), {216, 80, 177, 17}, "登録されたRSS"},
        {list(), {216, 96, 177, 69}, {}},
        {label(7), {216, 168, 177, 17}, "RSS登録名"},
        {line("Text1"), {216, 184, 177, 19}, {}},
        {label(8), {216, 208, 177, 17}, "RSSアドレス"},
        {twoLines("Text2"), {216, 224, 177, 35}, {}},
        {button(4), {216, 264, 49, 17}, "変更"},
        {button(2), {280, 264, 49, 17}, "削除"},
        {button(3), {344, 264, 49, 17}, "追加"},
        {label(9), {216, 288, 177, 17}, "ブラウザのアドレス"},
        {twoLines("Text3"), {216, 304, 177, 35}, {}},
        {button(1), {256, 352, 65, 17}, "CANCEL"},
        {button(0), {328, 352, 65, 17}, "OK"},
    };
    for (const Expected& e : table) {
        ASSERT_NE(e.widget, nullptr);
        const std::string name = e.widget->objectName().toStdString();
        EXPECT_EQ(e.widget->geometry(), e.rect) << name;
        EXPECT_TRUE(e.widget->isVisible()) << name;
        // Only labels and check boxes have their caption compared.
        if (auto* l = qobject_cast<QLabel*>(e.widget)) {
            EXPECT_EQ(l->text(), e.caption) << name;
        } else if (auto* c = qobject_cast<QCheckBox*>(e.widget)) {
            EXPECT_EQ(c->text(), e.caption) << name;
        }
        // Bars are skipped before the font check, which applies to every other control in the
        // table.
        if (qobject_cast<QScrollBar*>(e.widget) != nullptr) {
            continue; // no text to set in a font
        }
        // The title, label(0), is the one control at 12 points; every other control here uses 9.
        const int points = e.widget == label(0) ? 12 : 9;
        EXPECT_EQ(e.widget->font().pointSize(), points) << name;
        EXPECT_EQ(e.widget->font().families().value(0), QStringLiteral("ＭＳ 明朝")) << name;
    }
    // The STCheck numbers skip 3, because no such control exists.
    EXPECT_EQ(window.findChild<QCheckBox*>(QStringLiteral("STCheck3")), nullptr);

    EXPECT_EQ(combo("Combo3")->count(), 12);
    EXPECT_EQ(combo("Combo3")->itemText(0), QStringLiteral("Velka"));
    // ControlsReachTheModel relies on this starting entry, since Up from it gives index 10.
    EXPECT_EQ(combo("Combo3")->currentText(), QStringLiteral("Ilvenne"));
    EXPECT_EQ(combo("Combo1")->count(), 4);
    EXPECT_EQ(combo("Combo1")->currentText(), QStringLiteral("しない"));
    EXPECT_EQ(combo("Combo1")->itemText(3), QStringLiteral("１時間"));
    EXPECT_EQ(combo("Ookisa")->count(), 8);
    EXPECT_EQ(combo("Ookisa")->currentText(), QStringLiteral("１００％"));
    ASSERT_EQ(list()->count(), 2);
    EXPECT_EQ(list()->item(0)->text(), QStringLiteral("ニュース"));
    // The last row, kNewFeedRow, stands for a feed not yet registered, and selecting it clears the
    // name and address boxes.
    EXPECT_EQ(list()->item(1)->text(), kNewFeedRow);
    // The range is 1 to 40 with 10 chosen. Once moved to 11, OK stores walkInterval as 41 - 11 =
    // 30.
    EXPECT_EQ(bar("HScroll1")->minimum(), 1);
    EXPECT_EQ(bar("HScroll1")->maximum(), 40);
    EXPECT_EQ(bar("HScroll1")->value(), 10);
    EXPECT_EQ(bar("HScroll2")->maximum(), 10);
    EXPECT_TRUE(check(2)->isChecked());
    EXPECT_FALSE(check(5)->isChecked());
}

TEST_F(SetteiWindowTest, TheSizeChosenInItsListIsTheOneOkApplies) {
    QComboBox* size = combo("Ookisa");
    size->setFocus();
    // Two Downs from 100 % reach 150 %, but the model still holds 100 until OK applies the choice.
    QTest::keyClick(size, Qt::Key_Down); // 125 %
    QTest::keyClick(size, Qt::Key_Down);
    EXPECT_EQ(size->currentText(), QStringLiteral("１５０％"));
    EXPECT_EQ(m.st.displayScale, 100);
    QTest::mouseClick(button(SetteiButton::Ok), Qt::LeftButton);
    EXPECT_EQ(m.st.displayScale, 150);
}

TEST_F(SetteiWindowTest, TypingReachesTheModel) {
    QLineEdit* name = line("SetteiText");
    name->setFocus();
    name->selectAll();
    // selectAll makes the typed text replace the default name rather than add to it.
    QTest::keyClicks(name, QStringLiteral("Taro"));
    EXPECT_EQ(m.Settei.SetteiText.text, QStringLiteral("Taro"));

    // What an input method commits arrives the same way.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("太郎"));
    // A commit string is inserted at the cursor, giving Taro followed by the committed text.
    QApplication::sendEvent(name, &commit);
    EXPECT_EQ(m.Settei.SetteiText.text, QStringLiteral("Taro太郎"));

    // The two-line boxes wrap a long address and take no line break.
    QPlainTextEdit* address = twoLines("Text2");
    address->setFocus();
    const QString url = QStringLiteral("http://127.0.0.1/a/rather/long/path/to/a/feed.rdf");
    QTest::keyClicks(address, url);
    // Return inserts no line break, so the text stays equal to the typed URL.
    QTest::keyClick(address, Qt::Key_Return);
    EXPECT_EQ(m.Settei.Text2.text, url);
    EXPECT_EQ(address->toPlainText(), url);
    // A wrapped line counts as two or more layout lines inside a single text block.
    EXPECT_GE(address->document()->firstBlock().layout()->lineCount(), 2)
        << "the address wraps onto the second line";
}

TEST_F(SetteiWindowTest, ControlsReachTheModel) {
    // One single step moves the bar from 10 to 11, and the label follows at once.
    bar("HScroll1")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(m.Settei.HScroll1.value, 11);
    EXPECT_EQ(label(2)->text(), QStringLiteral("移動速度:11"));
    // SliderToMaximum sets the bar to its maximum of 10.
    bar("HScroll2")->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(label(3)->text(), QStringLiteral("話しかけてくる頻度:10分"));

    // (6, 8) lands inside the box near its left edge, and the click leaves TimeSignal at 0,
    // unchecked.
    QTest::mouseClick(check(0), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(m.Settei.STCheck[SetteiCheck::TimeSignal].value, 0);

    // Up from the initial Ilvenne gives index 10. Down on Combo1, which starts at its first entry,
    // gives 1.
    QTest::keyClick(combo("Combo3"), Qt::Key_Up);
    EXPECT_EQ(m.Settei.Combo3Box.ListIndex, 10);
    QTest::keyClick(combo("Combo1"), Qt::Key_Down);
    EXPECT_EQ(m.Settei.Combo1Box.ListIndex, 1);

    // Selecting a registered feed copies its name and address into Text1 and Text2, and the last
    // row clears both.
    clickRow(0);
    EXPECT_EQ(m.Settei.List1.ListIndex, 0);
    EXPECT_EQ(line("Text1")->text(), QStringLiteral("ニュース"));
    EXPECT_EQ(twoLines("Text2")->toPlainText(), QStringLiteral("http://127.0.0.1/news.xml"));
    clickRow(1);
    EXPECT_TRUE(line("Text1")->text().isEmpty());
    EXPECT_TRUE(twoLines("Text2")->toPlainText().isEmpty());

    // Registering a feed rebuilds the list with nothing selected.
    line("Text1")->setFocus();
    QTest::keyClicks(line("Text1"), QStringLiteral("two"));
    twoLines("Text2")->setFocus();
    QTest::keyClicks(twoLines("Text2"), QStringLiteral("http://127.0.0.1/2"));
    // Add stores the feed in slot 2 and rebuilds the list. The new name sits at row 1 before the
    // new-feed row, and no row is current.
    QTest::mouseClick(button(SetteiButton::Add), Qt::LeftButton);
    EXPECT_EQ(m.st.feedName[2], QStringLiteral("two"));
    ASSERT_EQ(list()->count(), 3);
    EXPECT_EQ(list()->item(1)->text(), QStringLiteral("two"));
    EXPECT_EQ(list()->currentRow(), -1);
}

TEST_F(SetteiWindowTest, ARefusedAddressShowsInItsBoxAndLabelUntilTyped) {
    QPlainTextEdit* address = twoLines("Text2");
    const QColor plain = address->palette().color(QPalette::Base);
    const QColor refused(kRefusedAddressGround);
    line("Text1")->setFocus();
    QTest::keyClicks(line("Text1"), QStringLiteral("ftp"));
    address->setFocus();
    QTest::keyClicks(address, QStringLiteral("ftp://127.0.0.1/a.xml"));
    // The press goes through the model function, so sync is needed to show the outcome in the
    // widgets.
    STButton_MouseDown(m, SetteiButton::Add, MouseButton::Left);
    window.sync();
    // The ftp address is refused, so no row is added. The box and its label take the refused
    // colour and the kAddressWanted text.
    EXPECT_EQ(list()->count(), 2);
    EXPECT_EQ(address->palette().color(QPalette::Base), refused);
    EXPECT_EQ(label(SetteiLabel::FeedUrl)->text(), kAddressWanted);
    EXPECT_EQ(ground(label(SetteiLabel::FeedUrl)), refused);
    EXPECT_TRUE(label(SetteiLabel::FeedUrl)->autoFillBackground());

    // Any edit of the address, even a Backspace, brings back the plain colour and caption.
    QTest::keyClick(address, Qt::Key_Backspace);
    EXPECT_EQ(address->palette().color(QPalette::Base), plain);
    EXPECT_EQ(label(SetteiLabel::FeedUrl)->text(), QStringLiteral("RSSアドレス"));
    EXPECT_FALSE(label(SetteiLabel::FeedUrl)->autoFillBackground());
}

TEST_F(SetteiWindowTest, TabbingIntoTheFeedListChoosesNoFeedUntilARowIsSelected) {
    m.st.feedName[2] = QStringLiteral("二つ目");
    m.st.feedUrl[2] = QStringLiteral("http://127.0.0.1/2.xml");
    SetteiHiraku(m);
    window.sync();
    QLineEdit* name = line("Text1");
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("typed"));

    // Focus by Tab keeps ListIndex at -1 and leaves the typed name alone, so Delete with no row
    // selected removes nothing.
    list()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(m.Settei.List1.ListIndex, -1);
    EXPECT_EQ(name->text(), QStringLiteral("typed"));
    QTest::mouseClick(button(SetteiButton::Delete), Qt::LeftButton);
    EXPECT_EQ(m.st.feedName[1], QStringLiteral("ニュース")) << "nothing shows as selected";

    // The first arrow key selects the first row, where it can be seen.
    list()->setFocus(Qt::TabFocusReason);
    // Down selects row 0 and fills the boxes from it. Delete then removes the first feed, and the
    // second moves up to slot 1.
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(m.Settei.List1.ListIndex, 0);
    EXPECT_TRUE(list()->item(0)->isSelected());
    EXPECT_EQ(name->text(), QStringLiteral("ニュース"));
    QTest::mouseClick(button(SetteiButton::Delete), Qt::LeftButton);
    EXPECT_EQ(m.st.feedName[1], QStringLiteral("二つ目"));
}

TEST_F(SetteiWindowTest, HoverColoursStayOnTheLastButtonTouched) {
    for (int i = 0; i < SetteiButton::Count; ++i) {
        EXPECT_EQ(ground(button(i)), QColor(255, 255, 255)) << i;
    }
    // Hovering a button colours it and turns the previously hovered one back to white. Moving onto
    // a label keeps the last button coloured.
    QTest::mouseMove(button(SetteiButton::Delete));
    EXPECT_EQ(ground(button(SetteiButton::Delete)), QColor(255, 150, 150));
    QTest::mouseMove(button(SetteiButton::Ok));
    EXPECT_EQ(ground(button(SetteiButton::Ok)), QColor(255, 150, 150));
    EXPECT_EQ(ground(button(SetteiButton::Delete)), QColor(255, 255, 255));
    QTest::mouseMove(label(SetteiLabel::Browser));
    EXPECT_EQ(ground(button(SetteiButton::Ok)), QColor(255, 150, 150));
}

TEST_F(SetteiWindowTest, OkReactsToTheLeftButtonOnlyAndSaves) {
    QLineEdit* name = line("SetteiText");
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Taro"));
    // Right and middle clicks change nothing: the panel stays open and masterName keeps its stored
    // value.
    QTest::mouseClick(button(SetteiButton::Ok), Qt::RightButton);
    QTest::mouseClick(button(SetteiButton::Ok), Qt::MiddleButton);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(m.st.masterName, QStringLiteral("あなた"));

    QTest::mouseClick(button(SetteiButton::Ok), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(m.st.panelMode, PanelMode::None);
    EXPECT_EQ(m.st.masterName, QStringLiteral("Taro"));
    // The data file's second line holds the name. Splitting on the newline leaves each line's
    // trailing carriage return.
    const QList<QByteArray> lines = readFile(kDataFileName).split('\n');
    ASSERT_GT(lines.size(), 2);
    EXPECT_EQ(lines[1], QByteArray("Taro\r"));
}

TEST_F(SetteiWindowTest, CancelClosesWithoutSaving) {
    QTest::mouseClick(button(SetteiButton::Cancel), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    // Cancel writes no data file at all.
    EXPECT_FALSE(QFile::exists(path(kDataFileName)));
}

TEST_F(SetteiWindowTest, EscInsideThePanelSavesAndQuits) {
    EscapeQuits escape(m); // as the program installs it
    qApp->installEventFilter(&escape);
    QLineEdit* name = line("SetteiText");
    name->setFocus();
    // Esc in a line edit, a two-line box or the list each saves and quits, giving three quits in
    // all.
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(platform.quits, 1);
    EXPECT_TRUE(QFile::exists(path(kDataFileName)));
    QTest::keyClick(twoLines("Text3"), Qt::Key_Escape);
    QTest::keyClick(list(), Qt::Key_Escape);
    EXPECT_EQ(platform.quits, 3);
}

// Esc in an open drop-down list, or in a menu, closes just that: the panel
// stays open with what was typed and chosen in it, and the next Esc quits.
TEST_F(SetteiWindowTest, EscInAnOpenListOrMenuClosesItAndKeepsThePanelAsItWas) {
    EscapeQuits escape(m);
    qApp->installEventFilter(&escape);
    QLineEdit* name = line("SetteiText");
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Taro"));
    for (const char* listName : {"Combo3", "Combo1"}) {
        QComboBox* list = combo(listName);
        list->setFocus();
        // Down moves the current index before the popup opens. Esc in the popup must then close it
        // without changing that index or quitting.
        QTest::keyClick(list, Qt::Key_Down); // an unconfirmed choice
        const int chosen = list->currentIndex();
        list->showPopup();
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << listName;
        // The key goes to whatever holds focus while the popup is open, as a real keypress would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << listName;
        EXPECT_FALSE(popup->isVisible()) << listName;
        EXPECT_EQ(platform.quits, 0) << listName;
        EXPECT_EQ(list->currentIndex(), chosen) << listName;
    }
    QMenu menu;
    menu.addAction(QStringLiteral("隠れる"));
    menu.popup(window.geometry().center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    // A menu over the panel also takes the Esc for itself.
    QTest::keyClick(&menu, Qt::Key_Escape);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(platform.quits, 0);

    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(name->text(), QStringLiteral("Taro"));
    EXPECT_EQ(m.Settei.SetteiText.text, QStringLiteral("Taro"));
    // With nothing left open, Esc in the panel quits once.
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(platform.quits, 1);
}

// Keyboard only: Tab goes down the left column and then the right one,
// through the bars and the label buttons too; the arrow keys move a bar,
// Space and Enter press a button, and a frame shows which one has the keys.
TEST_F(SetteiWindowTest, TabReachesEveryControlInReadingOrderAndKeysPressTheButtons) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QApplication::focusWidget(), line("SetteiText"));
    // Twenty Tabs from SetteiText go down the left column, then the right one, and end back at
    // SetteiText; the loop runs once per name in this list.
    const QStringList order{"HScroll1",  "STCheck2", "STCheck0",  "STCheck1",  "HScroll2",
                            "STCheck4",  "STCheck5", "Combo3",    "Ookisa",    "Combo1",
                            "List1",     "Text1",    "Text2",     "STButton4", "STButton2",
                            "STButton3", "Text3",    "STButton1", "STButton0", "SetteiText"};
    QStringList reached;
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(reached.join(u' ').toStdString(), order.join(u' ').toStdString());
    // Shift+Tab from SetteiText wraps back to the last control, OK.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), button(SetteiButton::Ok));

    // The bar's picture before and after it takes focus must differ, which shows a focus frame is
    // drawn.
    const QImage barBefore = bar("HScroll1")->grab().toImage();
    bar("HScroll1")->setFocus(Qt::TabFocusReason);
    EXPECT_NE(bar("HScroll1")->grab().toImage(), barBefore) << "bar focus shows";
    QTest::keyClick(bar("HScroll1"), Qt::Key_Right);
    EXPECT_EQ(label(SetteiLabel::MoveSpeed)->text(), QStringLiteral("移動速度:11"));

    QLabel* add = button(SetteiButton::Add);
    line("Text1")->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(line("Text1"), QStringLiteral("blog"));
    QTest::keyClick(line("Text1"), Qt::Key_Tab);
    QTest::keyClicks(twoLines("Text2"), QStringLiteral("http://127.0.0.1/blog.xml"));
    const QImage unfocused = add->grab().toImage();
    // From Text2, three Tabs pass STButton4 and STButton2 and land on STButton3, the Add button.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), add);
    EXPECT_NE(add->grab().toImage(), unfocused) << "the focus shows";
    QTest::keyClick(add, Qt::Key_Space);
    EXPECT_EQ(m.st.feedName[2], QStringLiteral("blog"));
    // The keyboard leaves the pointer's colours alone.
    for (int i = 0; i < SetteiButton::Count; ++i) {
        // Focus and key presses leave every button at kSTButtonPlain; only the pointer changes
        // colours.
        EXPECT_EQ(ground(button(i)), QColor(kSTButtonPlain)) << i;
    }

    // Other keys are not presses; Enter on OK keeps what was set and closes.
    QLabel* ok = button(SetteiButton::Ok);
    ok->setFocus(Qt::TabFocusReason);
    // A letter key is not a press, so the panel stays open.
    QTest::keyClick(ok, 'a');
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    // The bar was moved to 11 earlier in this test, and OK stores it as 41 - 11 = 30.
    EXPECT_EQ(m.st.walkInterval, 41 - 11);
}

TEST_F(SetteiWindowTest, ThePanelTakesTheKeyboardWhenOpenedAndWhenClicked) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget other;
    other.setGeometry(900, 500, 50, 50);
    other.show();
    // Another window takes activation first, so the panel must win it back through the click on
    // Text1.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QTest::mouseClick(line("Text1"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST_F(SetteiWindowTest, AnUnchangedModelSendsNothing) {
    QApplication::processEvents();
    RequestCounter counter;
    window.installEventFilter(&counter);
    for (QWidget* w : window.findChildren<QWidget*>()) {
        w->installEventFilter(&counter);
    }
    // Two syncs in a row with an unchanged model must cause no request.
    window.sync();
    window.sync();
    QApplication::processEvents();
    EXPECT_EQ(counter.requests, 0);

    // A hover change in the model is a minimal change, and the next sync must pass it on.
    STButton_MouseMove(m, SetteiButton::Cancel);
    window.sync();
    QApplication::processEvents();
    EXPECT_GT(counter.requests, 0);
}

} // namespace
