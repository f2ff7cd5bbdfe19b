/*
 * Drives the feed panel window against a Mascot backed by FakePlatform in a temporary folder. The
 * tests check that sync places its widgets at fixed pixels and sends nothing when the model is
 * unchanged. They also check that clicks, keys and feed updates become model changes, opened links
 * and closing. SetUp fills three articles across two feeds, opens the panel with RssBoxHiraku and
 * syncs the window once.
 */
#include "core/mascot.h"
#include "feeds/rss_box.h"
#include "tests/support/fake_platform.h"
#include "ui/process/escape_quits.h"
#include "ui/widgets/rss_box_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts what reaches the window system from the panel and its controls.
class EventCounter : public QObject {
public:
    int count = 0;
    // Only events that make the window system do work are counted. Returning false lets every
    // event through unchanged.
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::PaletteChange:
        case QEvent::LayoutRequest:
            ++count;
            break;
        default:
            break;
        }
        return false;
    }
};

class RssBoxWindowTest : public ::testing::Test {
protected:
    // Members are built in declaration order: the folder exists before the Mascot stores under it,
    // and the Mascot exists before the window that mirrors it.
    QTemporaryDir dir;
    FakePlatform platform;
    Mascot m{platform, QDir(dir.path())};
    RssBoxWindow window{m};

    void SetUp() override {
        m.st.posX = 600;
        m.st.posY = 100;
        m.st.feedName[1] = QStringLiteral("ニュース");
        m.st.feedUrl[1] = QStringLiteral("https://news.example.jp/rss");
        m.st.feedName[2] = QStringLiteral("ブログ");
        m.st.feedUrl[2] = QStringLiteral("https://blog.example.jp/rss");
        m.st.lastFetchText = QStringLiteral("2026/12/09 9:00:00");
        for (int i = 1; i <= 3; ++i) {
            m.st.articleTitle[i] = QStringLiteral("記事%1").arg(i);
            m.st.articleLink[i] = QStringLiteral("https://news.example.jp/%1").arg(i);
            // Articles 1 and 3 belong to the first feed and article 2 to the second, so the first
            // feed lists two rows and the second lists one.
            m.st.articleFeedUrl[i] = i == 2 ? m.st.feedUrl[2] : m.st.feedUrl[1];
        }
        ASSERT_TRUE(RssBoxHiraku(m));
        window.sync();
        // Lets the events posted by the first sync settle, so each test starts from an idle
        // window.
        QCoreApplication::processEvents();
    }
    template <typename W> W* child(const char* name) {
        return window.findChild<W*>(QString::fromLatin1(name));
    }
    QLabel* button(int i) {
        return child<QLabel>(i == 0 ? "RssLButton0" : i == 1 ? "RssLButton1" : "RssLButton2");
    }
};

TEST_F(RssBoxWindowTest, MirrorsThePanelInPixels) {
    EXPECT_TRUE(window.isVisible());
    // With posX 600 and posY 100 this is ((9000 - 6135) / 15, (1500 + 450) / 15) = (191, 130).
    EXPECT_EQ(window.geometry(), QRect((600 * 15 - 6135) / 15, (100 * 15 + 450) / 15, 409, 321));
    EXPECT_EQ(child<QLabel>("RssLabel1")->text(), u"最終更新日時：2026/12/09 9:00:00");
    EXPECT_EQ(child<QLabel>("RssLabel0")->geometry(), QRect(8, 8, 393, 17));
    auto* combo = child<QComboBox>("Combo2");
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentIndex(), 0);
    auto* list = child<QListWidget>("List2");
    ASSERT_EQ(list->count(), 2);
    // An unread row starts with a full-width space. Once the article is opened, that mark becomes
    // 済.
    EXPECT_EQ(list->item(0)->text(), u"　 記事1");
    EXPECT_EQ(list->geometry(), QRect(8, 72, 393, 212));
    EXPECT_EQ(button(2)->text(), u"OK");
    EXPECT_EQ(button(2)->geometry(), QRect(320, 288, 81, 17));
}

TEST_F(RssBoxWindowTest, AnUnchangedModelSendsNothing) {
    EventCounter counter;
    window.installEventFilter(&counter);
    for (QWidget* w : window.findChildren<QWidget*>()) {
        w->installEventFilter(&counter);
    }
    // Syncing an unchanged model must move, repaint and re-lay-out nothing.
    window.sync();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.count, 0);

    // A left edge 150 further on moves the window by 150 / 15 = 10 pixels.
    m.RssBox.geometry.left += 150; // the tick moved it
    window.sync();
    QCoreApplication::processEvents();
    EXPECT_GT(counter.count, 0);
    EXPECT_EQ(window.x(), m.RssBox.geometry.left / 15);
}

TEST_F(RssBoxWindowTest, ChoosingAFeedAndDoubleClickingAnArticle) {
    auto* combo = child<QComboBox>("Combo2");
    // Emitted directly, as a user's choice would be, so only the second feed's article 2 remains.
    emit combo->activated(1);
    auto* list = child<QListWidget>("List2");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), u"　 記事2");

    const QPoint row = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    // A single click only selects the row; opening it takes a double-click.
    EXPECT_EQ(m.RssBox.List2.ListIndex, 0);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(platform.openedUrls, QStringList{u"https://news.example.jp/2"_qs});
    EXPECT_EQ(m.st.articleRead[2], 1);
    EXPECT_EQ(list->item(0)->text(), u"済 記事2");
}

TEST_F(RssBoxWindowTest, ARowOfARepeatedTitleOpensOnlyItsOwnArticle) {
    // Two rows now share a title, so the second row must open article 3 and mark only itself as
    // read.
    m.st.articleTitle[3] = m.st.articleTitle[1];
    ASSERT_TRUE(RssBoxHiraku(m));
    window.sync();
    auto* list = child<QListWidget>("List2");
    ASSERT_EQ(list->count(), 2);
    ASSERT_EQ(list->item(1)->text(), list->item(0)->text());
    const QPoint row = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(platform.openedUrls, QStringList{u"https://news.example.jp/3"_qs});
    EXPECT_EQ(list->item(0)->text(), u"　 記事1");
    EXPECT_EQ(list->item(1)->text(), u"済 記事1");
}

TEST_F(RssBoxWindowTest, TheFeedChosenDuringAnUpdateStaysChosen) {
    QTest::mouseClick(button(0), Qt::LeftButton);
    // One fetch is started per registered feed.
    ASSERT_EQ(platform.fetches.size(), 2u);
    auto* combo = child<QComboBox>("Combo2");
    emit combo->activated(1);
    for (const char* url : {"https://news.example.jp/rss", "https://blog.example.jp/rss"}) {
        ASSERT_TRUE(platform.completeFetch(
            QString::fromLatin1(url),
            {true,
             "<rss><item><title>新着</title><link>https://x.example/</link></item></rss>",
             {}}));
    }
    // Both fetches have completed, and the feed chosen while they ran must survive the following
    // sync.
    window.sync(); // as the next tick does
    EXPECT_EQ(combo->currentIndex(), 1);
    auto* list = child<QListWidget>("List2");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), u"　 記事2");
}

TEST_F(RssBoxWindowTest, TabbingIntoTheArticlesChoosesNoneUntilOneIsSelected) {
    auto* list = child<QListWidget>("List2");
    // Focus by Tab alone selects no row, so the open button has nothing to open.
    list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(m.RssBox.List2.ListIndex, -1);
    QTest::mouseClick(button(1), Qt::LeftButton); // 記事参照
    EXPECT_TRUE(platform.openedUrls.isEmpty()) << "nothing shows as selected";

    // The first arrow key selects row 0, which then opens article 1.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_TRUE(list->item(0)->isSelected());
    QTest::mouseClick(button(1), Qt::LeftButton);
    EXPECT_EQ(platform.openedUrls, QStringList{u"https://news.example.jp/1"_qs});
}

TEST_F(RssBoxWindowTest, ButtonsAnswerTheLeftButtonAndHoverStays) {
    QTest::mouseMove(button(1), QPoint(5, 5));
    EXPECT_EQ(m.RssBox.RssLButton[1].background, QColor(255, 150, 150));
    EXPECT_EQ(button(1)->palette().color(QPalette::Window), QColor(255, 150, 150));

    // Only the left button presses, so a right click leaves the panel open.
    QTest::mouseClick(button(2), Qt::RightButton);
    EXPECT_TRUE(window.isVisible());
    QTest::mouseClick(button(2), Qt::LeftButton);
    EXPECT_EQ(m.st.panelMode, PanelMode::None);
    EXPECT_FALSE(window.isVisible());
    // The pointer never moved over "OK": the last button touched keeps its
    // colour.
    EXPECT_EQ(m.RssBox.RssLButton[1].background, QColor(255, 150, 150));
    EXPECT_EQ(m.RssBox.RssLButton[2].background, QColor(Qt::white));
}

// Keyboard only: the panel takes the keys when it opens, at the feed
// selector; Tab reaches the articles and the three buttons, and Space or
// Enter presses them.
TEST_F(RssBoxWindowTest, TabReachesTheListsAndTheButtonsAndKeysPressThem) {
    // The keyboard steps need the panel to be active, so that focusWidget belongs to it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* combo = child<QComboBox>("Combo2");
    ASSERT_EQ(QApplication::focusWidget(), combo);
    QStringList reached;
    for (int i = 0; i < 5; ++i) {
        // Five Tabs pass through the four other controls and come back to the feed selector.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(reached.join(u' ').toStdString(), "List2 RssLButton0 RssLButton1 RssLButton2 Combo2");

    // Down on the selector picks the second feed, so the list's first row becomes article 2.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(m.RssBox.Combo2.listIndex, 1);
    auto* list = child<QListWidget>("List2");
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    // Two Tabs from the list reach the second button, and Space on it opens the selected article.
    QTest::keyClick(list, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button(1));
    QTest::keyClick(button(1), Qt::Key_Space);
    EXPECT_EQ(platform.openedUrls, QStringList{u"https://news.example.jp/2"_qs});
    button(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button(2), Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(m.st.panelMode, PanelMode::None);
}

TEST_F(RssBoxWindowTest, EscSavesAndQuits) {
    // EscapeQuits filters the whole application, so Esc on the window saves the data file and
    // quits once.
    EscapeQuits escape(m); // as the program installs it
    qApp->installEventFilter(&escape);
    m.stateReady = true;
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(platform.quits, 1);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("jouhou.mrdt"))));
}

} // namespace
