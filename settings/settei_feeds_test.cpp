/*
 * Drives the settings panel's feed list the way the shell does: rows are chosen with List1_Click,
 * names and addresses are typed through SetteiText_Change, and 追加, 変更 and 削除 are pressed through
 * STButton_MouseDown. Each test begins after startRunning and Form_Load, then writes feeds
 * straight into the state's slots, so feeds are set up before SetteiHiraku or TourokuIchiran shows
 * them. After each press, the checks read back the state's slots, the list rows, its selection and
 * the text boxes.
 */
#include "core/dragging.h"
#include "core/startup.h"
#include "settings/data_file.h"
#include "settings/settei.h"
#include "settings/settei_address.h"
#include "tests/support/mascot_fixture.h"

namespace {

class SetteiFeedsTest : public MascotTest {
protected:
    void SetUp() override {
        startRunning();
        Form_Load(m);
    }

    // Fills slots 1..count with feedN and its own address, overwriting what those slots held and
    // leaving later slots alone.
    void registerFeeds(int count) {
        for (int i = 1; i <= count; ++i) {
            m.st.feedName[i] = QStringLiteral("feed%1").arg(i);
            m.st.feedUrl[i] = QStringLiteral("http://127.0.0.1/%1.xml").arg(i);
        }
    }
    void press(int index) { STButton_MouseDown(m, index, MouseButton::Left); }
    void type(const QString& name, const QString& url) {
        SetteiText_Change(m, SetteiBox::Text1, name);
        SetteiText_Change(m, SetteiBox::Text2, url);
    }
    const QStringList& rows() const { return m.Settei.List1.rows; }
    // Gives all ten slot names in order, empty ones included, so gaps and tails can be checked.
    QStringList names() const {
        QStringList out;
        for (int i = 1; i <= kFeedSlots; ++i) {
            out << m.st.feedName[i];
        }
        return out;
    }

    // Registered feeds fill slots 1..n, and row r shows slot r + 1.
    void expectPackedList() const {
        // n counts the leading filled slots; any filled slot after an empty one then fails the
        // next check.
        int n = 0;
        while (n < kFeedSlots && !m.st.feedName[n + 1].isEmpty()) {
            ++n;
        }
        for (int i = n + 1; i <= kFeedSlots; ++i) {
            EXPECT_TRUE(m.st.feedName[i].isEmpty()) << "gap before slot " << i;
        }
        // n feeds show n rows plus "--新規作成--", except ten, which leave no free slot.
        ASSERT_EQ(rows().size(), n < kFeedSlots ? n + 1 : n);
        for (int r = 0; r < n; ++r) {
            EXPECT_EQ(rows()[r], m.st.feedName[r + 1]);
        }
    }
};

TEST_F(SetteiFeedsTest, ListShowsTheFeedsThenTheNewRowWhileASlotIsFree) {
    SetteiHiraku(m);
    // With no feeds yet, the new-feed row is the only row.
    EXPECT_EQ(rows(), QStringList{kNewFeedRow});
    registerFeeds(9);
    TourokuIchiran(m);
    EXPECT_EQ(rows().size(), 10);
    EXPECT_EQ(rows().last(), kNewFeedRow);
    registerFeeds(10);
    TourokuIchiran(m);
    EXPECT_EQ(rows().size(), 10);
    EXPECT_EQ(rows().last(), QStringLiteral("feed10"));
    EXPECT_FALSE(rows().contains(kNewFeedRow));
}

TEST_F(SetteiFeedsTest, AddFillsTheFirstFreeSlotAndKeepsTheBoxes) {
    registerFeeds(2);
    SetteiHiraku(m);
    List1_Click(m, 0); // the selected row does not matter
    type(QStringLiteral("ニュース"), QStringLiteral("http://127.0.0.1/news.rdf"));
    press(SetteiButton::Add);
    EXPECT_EQ(m.st.feedName[3], QStringLiteral("ニュース"));
    EXPECT_EQ(m.st.feedUrl[3], QStringLiteral("http://127.0.0.1/news.rdf"));
    EXPECT_EQ(m.st.feedName[1], QStringLiteral("feed1"));
    // The first free slot is 3, and the rebuild that follows a successful add clears the
    // selection.
    EXPECT_EQ(rows(), (QStringList{"feed1", "feed2", "ニュース", kNewFeedRow}));
    EXPECT_EQ(m.Settei.List1.ListIndex, -1);
    // The boxes keep their text, since the address was already in its stored form.
    EXPECT_EQ(m.Settei.Text1.text, QStringLiteral("ニュース"));
    EXPECT_EQ(m.Settei.Text2.text, QStringLiteral("http://127.0.0.1/news.rdf"));
}

TEST_F(SetteiFeedsTest, AddNeedsANameAnAddressAndAFreeSlot) {
    registerFeeds(3);
    SetteiHiraku(m);
    // An empty name stops 追加 before the address is looked at; an empty address is then refused by
    // takeFeedAddress.
    type(QString(), QStringLiteral("http://127.0.0.1/x"));
    press(SetteiButton::Add);
    type(QStringLiteral("x"), QString());
    press(SetteiButton::Add);
    EXPECT_TRUE(m.st.feedName[4].isEmpty());
    EXPECT_TRUE(m.st.feedUrl[4].isEmpty());
    // Three feeds and the new row, unchanged.
    EXPECT_EQ(rows().size(), 4);

    registerFeeds(10);
    TourokuIchiran(m);
    type(QStringLiteral("eleventh"), QStringLiteral("http://127.0.0.1/11"));
    // With ten feeds firstFreeSlot finds nothing, so the press returns before any address check.
    press(SetteiButton::Add);
    EXPECT_EQ(names().last(), QStringLiteral("feed10"));
    EXPECT_FALSE(names().contains(QStringLiteral("eleventh")));
    EXPECT_EQ(rows().size(), 10);
}

TEST_F(SetteiFeedsTest, DeletingAFeedClosesTheGap) {
    registerFeeds(3);
    SetteiHiraku(m);
    List1_Click(m, 0);
    // Row 0 is slot 1: slots 2..10 move down one and slot 10 is emptied.
    press(SetteiButton::Delete);
    EXPECT_EQ(m.st.feedName[1], QStringLiteral("feed2"));
    EXPECT_EQ(m.st.feedUrl[1], QStringLiteral("http://127.0.0.1/2.xml"));
    EXPECT_EQ(m.st.feedName[2], QStringLiteral("feed3"));
    EXPECT_EQ(m.st.feedUrl[2], QStringLiteral("http://127.0.0.1/3.xml"));
    EXPECT_TRUE(m.st.feedName[3].isEmpty());
    EXPECT_TRUE(m.st.feedUrl[3].isEmpty());
    EXPECT_EQ(rows(), (QStringList{"feed2", "feed3", kNewFeedRow}));
    EXPECT_EQ(m.Settei.List1.ListIndex, -1);

    // Nothing selected now: a second press removes nothing.
    press(SetteiButton::Delete);
    EXPECT_EQ(m.st.feedName[1], QStringLiteral("feed2"));

    // The last of ten.
    registerFeeds(10);
    TourokuIchiran(m);
    // Row 9 is slot 10: the shifting loop runs no step and only slot 10 is emptied.
    List1_Click(m, 9);
    press(SetteiButton::Delete);
    EXPECT_TRUE(m.st.feedName[10].isEmpty());
    EXPECT_TRUE(m.st.feedUrl[10].isEmpty());
    EXPECT_EQ(m.st.feedName[9], QStringLiteral("feed9"));
    EXPECT_EQ(rows().last(), kNewFeedRow);
    expectPackedList();
}

TEST_F(SetteiFeedsTest, DeletingTheNewRowChangesNothing) {
    registerFeeds(2);
    SetteiHiraku(m);
    // Row 2 of two feeds is the new row, which has no slot, so 削除 leaves every slot as it was.
    List1_Click(m, 2);
    press(SetteiButton::Delete);
    EXPECT_EQ(rows(), (QStringList{"feed1", "feed2", kNewFeedRow}));
    EXPECT_EQ(m.st.feedUrl[2], QStringLiteral("http://127.0.0.1/2.xml"));
}

TEST_F(SetteiFeedsTest, ClickingARowFillsOrEmptiesTheBoxes) {
    registerFeeds(2);
    SetteiHiraku(m);
    List1_Click(m, 1);
    EXPECT_EQ(m.Settei.List1.ListIndex, 1);
    EXPECT_EQ(m.Settei.Text1.text, QStringLiteral("feed2"));
    EXPECT_EQ(m.Settei.Text2.text, QStringLiteral("http://127.0.0.1/2.xml"));
    // Selecting no row keeps the boxes, as -1 stands for no feed and no new row.
    List1_Click(m, -1);
    EXPECT_EQ(m.Settei.Text1.text, QStringLiteral("feed2"));
    List1_Click(m, 2);
    EXPECT_TRUE(m.Settei.Text1.text.isEmpty());
    EXPECT_TRUE(m.Settei.Text2.text.isEmpty());
    List1_Click(m, 0);
    // Rows past the end and indices below -1 are ignored before the selection is touched, so row 0
    // stays selected.
    List1_Click(m, 3); // beyond the list
    List1_Click(m, -2);
    EXPECT_EQ(m.Settei.List1.ListIndex, 0);
    EXPECT_EQ(m.Settei.Text1.text, QStringLiteral("feed1"));
}

TEST_F(SetteiFeedsTest, ChangeRewritesTheSelectedFeedOrFillsAFreeSlot) {
    registerFeeds(3);
    SetteiHiraku(m);
    List1_Click(m, 1);
    type(QStringLiteral("改名"), QStringLiteral("http://127.0.0.1/new.xml"));
    // Row 1 is slot 2, so that slot is rewritten in place and its own address is not counted as
    // taken.
    press(SetteiButton::Change);
    EXPECT_EQ(m.st.feedName[2], QStringLiteral("改名"));
    EXPECT_EQ(m.st.feedUrl[2], QStringLiteral("http://127.0.0.1/new.xml"));
    EXPECT_EQ(rows(), (QStringList{"feed1", "改名", "feed3", kNewFeedRow}));

    // Nothing selected after the rebuild: nothing changes.
    type(QStringLiteral("other"), QStringLiteral("http://127.0.0.1/o"));
    // The rebuild left ListIndex at -1, which names no slot, so 変更 does nothing.
    press(SetteiButton::Change);
    EXPECT_FALSE(names().contains(QStringLiteral("other")));

    // On the new row it registers, but not without an address.
    List1_Click(m, 3);
    type(QStringLiteral("住所なし"), QString());
    // Row 3 is the new row, so the first free slot, 4, is the target; the empty address is
    // refused, and with no rebuild the row stays selected for the next press.
    press(SetteiButton::Change);
    EXPECT_TRUE(m.st.feedName[4].isEmpty());
    type(QStringLiteral("住所あり"), QStringLiteral("http://127.0.0.1/4.xml"));
    press(SetteiButton::Change);
    EXPECT_EQ(m.st.feedName[4], QStringLiteral("住所あり"));
    expectPackedList();
}

TEST_F(SetteiFeedsTest, AddressesAreRegisteredAsFetchedOrRefusedWhereTyped) {
    registerFeeds(1);
    SetteiHiraku(m);
    const LabelModel& label = m.Settei.SetteiMoji[SetteiLabel::FeedUrl];
    const QColor refused(kRefusedAddressGround);

    type(QStringLiteral("ニュース"), QStringLiteral(" feed://127.0.0.1/n.xml "));
    press(SetteiButton::Add);
    EXPECT_EQ(m.st.feedUrl[2], QStringLiteral("http://127.0.0.1/n.xml"));
    EXPECT_EQ(m.Settei.Text2.text, QStringLiteral("http://127.0.0.1/n.xml"));

    type(QStringLiteral("ftp"), QStringLiteral("ftp://127.0.0.1/f.xml"));
    press(SetteiButton::Add);
    EXPECT_TRUE(m.st.feedName[3].isEmpty());
    EXPECT_EQ(m.Settei.Text2.background, refused);
    EXPECT_EQ(label.background, refused);
    EXPECT_EQ(label.caption, kAddressWanted);
    // A refused address stays in the box as typed; only accepted ones are rewritten.
    EXPECT_EQ(m.Settei.Text2.text, QStringLiteral("ftp://127.0.0.1/f.xml"));

    // Typing into the box takes the refusal back.
    SetteiText_Change(m, SetteiBox::Text2, QStringLiteral("127.0.0.1/f.xml"));
    EXPECT_FALSE(m.Settei.Text2.background.isValid());
    EXPECT_EQ(label.caption, QStringLiteral("RSSアドレス"));
    press(SetteiButton::Add);
    EXPECT_EQ(m.st.feedUrl[3], QStringLiteral("http://127.0.0.1/f.xml"));

    // "変更" refuses as well and leaves the feed as it was; choosing a row
    // takes the refusal back.
    List1_Click(m, 0);
    SetteiText_Change(m, SetteiBox::Text2, QString());
    // The empty address is refused with the missing-address caption, and slot 1 keeps its address.
    press(SetteiButton::Change);
    EXPECT_EQ(m.st.feedUrl[1], QStringLiteral("http://127.0.0.1/1.xml"));
    EXPECT_EQ(label.caption, kAddressMissing);
    List1_Click(m, 1);
    EXPECT_FALSE(label.background.isValid());
    EXPECT_EQ(label.caption, QStringLiteral("RSSアドレス"));
}

TEST_F(SetteiFeedsTest, AnAddressAlreadyRegisteredIsRefusedInAnyOfItsForms) {
    registerFeeds(2);
    m.st.feedUrl[2] = QStringLiteral("feed://127.0.0.1/2.xml"); // stored as once pasted
    SetteiHiraku(m);
    const LabelModel& label = m.Settei.SetteiMoji[SetteiLabel::FeedUrl];

    // A second click on 追加, and the same feed pasted in another form.
    type(QStringLiteral("もう一度"), QStringLiteral("127.0.0.1/1.xml"));
    press(SetteiButton::Add);
    type(QStringLiteral("別の形"), QStringLiteral("http://127.0.0.1/2.xml"));
    press(SetteiButton::Add);
    EXPECT_TRUE(m.st.feedName[3].isEmpty());
    EXPECT_EQ(label.caption, kAddressTaken);
    EXPECT_EQ(m.Settei.Text2.background, QColor(kRefusedAddressGround));

    // A feed keeps its own address when renamed, but cannot take another's.
    List1_Click(m, 0);
    SetteiText_Change(m, SetteiBox::Text1, QStringLiteral("改名"));
    // Slot 1 is the own slot, so its unchanged address is not taken.
    press(SetteiButton::Change);
    EXPECT_EQ(m.st.feedName[1], QStringLiteral("改名"));
    // The rebuild after the rename cleared the selection; clicking row 0 again also refills both
    // boxes from slot 1.
    List1_Click(m, 0);
    SetteiText_Change(m, SetteiBox::Text2, QStringLiteral("http://127.0.0.1/2.xml"));
    press(SetteiButton::Change);
    EXPECT_EQ(m.st.feedUrl[1], QStringLiteral("http://127.0.0.1/1.xml"));
    EXPECT_EQ(label.caption, kAddressTaken);
}

TEST_F(SetteiFeedsTest, ChangeWithAnEmptyNameIsRefused) {
    registerFeeds(3);
    SetteiHiraku(m);
    List1_Click(m, 1);
    type(QString(), QStringLiteral("http://127.0.0.1/kept"));
    // An empty name returns before any lookup or rebuild, so the selection survives.
    press(SetteiButton::Change);
    EXPECT_EQ(m.st.feedName[2], QStringLiteral("feed2"));
    EXPECT_EQ(m.st.feedUrl[2], QStringLiteral("http://127.0.0.1/2.xml"));
    EXPECT_EQ(m.Settei.List1.ListIndex, 1) << "the list is left as it was";
    expectPackedList();

    // Nor does the new row take an address without a name.
    List1_Click(m, 3);
    type(QString(), QStringLiteral("http://127.0.0.1/orphan"));
    press(SetteiButton::Change);
    // Slot 4 stays empty because 変更 returns on the empty name before choosing the free slot.
    EXPECT_TRUE(m.st.feedUrl[4].isEmpty());
    expectPackedList();

    // The selected row still acts on the feed it shows.
    List1_Click(m, 2);
    // Row 2 is still selected and names slot 3, feed3, which is removed.
    press(SetteiButton::Delete);
    EXPECT_EQ(names().mid(0, 3), (QStringList{"feed1", "feed2", ""}));
}

TEST_F(SetteiFeedsTest, FeedEditsStayWhateverClosesThePanel) {
    SetteiHiraku(m);
    type(QStringLiteral("ニュース"), QStringLiteral("http://127.0.0.1/n"));
    press(SetteiButton::Add);
    // CANCEL does not take back the feed registered by 追加.
    press(SetteiButton::Cancel);
    EXPECT_EQ(m.st.feedName[1], QStringLiteral("ニュース"));
    SetteiHiraku(m);
    EXPECT_EQ(rows(), (QStringList{"ニュース", kNewFeedRow}));
    // Unsaved until the next OK or quit.
    EXPECT_FALSE(QFile::exists(path(kDataFileName)));
    // After Shuuryou the data file reads back with the feed as registered.
    Shuuryou(m);
    MascotState loaded;
    decodeDataFile(readFile(kDataFileName), loaded);
    EXPECT_EQ(loaded.feedName[1], QStringLiteral("ニュース"));
    EXPECT_EQ(loaded.feedUrl[1], QStringLiteral("http://127.0.0.1/n"));
}

TEST_F(SetteiFeedsTest, AFeedNamedLikeTheNewRowIsAFeed) {
    registerFeeds(9);
    // Slot 10 is registered under the new row's caption, so ten feeds are registered and no new
    // row is added.
    m.st.feedName[10] = kNewFeedRow;
    m.st.feedUrl[10] = QStringLiteral("http://127.0.0.1/tricky");
    SetteiHiraku(m);
    EXPECT_EQ(rows().size(), 10);
    type(QStringLiteral("x"), QStringLiteral("http://127.0.0.1/x"));
    // No slot is free, so 追加 leaves slot 10's address alone.
    press(SetteiButton::Add);
    EXPECT_EQ(m.st.feedUrl[10], QStringLiteral("http://127.0.0.1/tricky"));
    // Row 9 maps to slot 10 by position, not by its text, so the boxes show that feed.
    List1_Click(m, 9);
    EXPECT_EQ(m.Settei.Text1.text, kNewFeedRow);
    EXPECT_EQ(m.Settei.Text2.text, QStringLiteral("http://127.0.0.1/tricky"));
}

TEST_F(SetteiFeedsTest, RowsActOnTheFeedsTheyShowWhenAFileLeftGaps) {
    m.st.feedName[1] = QStringLiteral("a");
    m.st.feedName[3] = QStringLiteral("c");
    m.st.feedUrl[3] = QStringLiteral("http://127.0.0.1/c");
    m.st.feedName[4] = QStringLiteral("d");
    SetteiHiraku(m);
    // The rows list only the filled slots 1, 3 and 4, so row 1 is slot 3.
    EXPECT_EQ(rows(), (QStringList{"a", "c", "d", kNewFeedRow}));
    List1_Click(m, 1);
    EXPECT_EQ(m.Settei.Text2.text, QStringLiteral("http://127.0.0.1/c"));
    type(QStringLiteral("new"), QStringLiteral("http://127.0.0.1/new"));
    // firstFreeSlot picks the gap at slot 2, and the rebuilt list becomes a, new, c, d.
    press(SetteiButton::Add);
    EXPECT_EQ(m.st.feedName[2], QStringLiteral("new")) << "the gap, not a registered slot";
    EXPECT_EQ(m.st.feedName[4], QStringLiteral("d"));
    List1_Click(m, 2); // "c" in slot 3
    // Deleting slot 3 shifts d down from slot 4 and empties slot 4.
    press(SetteiButton::Delete);
    EXPECT_EQ(names().mid(0, 4), (QStringList{"a", "new", "d", ""}));
}

} // namespace
