/*
 * Tests the drawing, the blink and the character list on a MascotTest fixture. Synthetic sheets
 * give each body cell and each eye cell its own colour, so a sprite pixel's colour shows which
 * cell and which blink row produced it. The backgrounds, blue and red, differ from every cell
 * colour. Pure black can only come from the mouth, so black() lists exactly the mouth's pixels.
 * SetUp replaces the pictures and the pose after startRunning, so each test begins from the same
 * state.
 */
#include "core/pictures/byouga.h"

#include "core/pictures/character_catalogue.h"
#include "tests/support/mascot_fixture.h"

#include <set>

namespace {

// Synthetic pictures make every pixel's origin known: each body cell is one
// colour by (column, row), each eye cell one colour by (column, row); the
// backgrounds are whatever the test chooses.
QRgb bodyColour(int column, int row) {
    // Columns 0..2 and rows 0..3 give twelve distinct colours, none black, blue or red.
    return qRgb(10 + column, 20 + row, 30);
}
QRgb eyeColour(int column, int row) {
    return qRgb(100 + column, 120 + row, 140);
}

// 3 columns of 80 by 4 rows of 122: one row per facing and one column per step body.
QImage bodySheet(QRgb background) {
    QImage img(240, 488, QImage::Format_RGB32);
    img.fill(background);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The figure leaves a background border of 2 pixels in its cell.
            for (int y = 2; y < 120; ++y) {
                for (int x = 2; x < 78; ++x) {
                    img.setPixel(column * 80 + x, row * 122 + y, bodyColour(column, row));
                }
            }
        }
    }
    return img;
}

// Two 40-wide columns (left and right eye) by three 122-high rows (open, half, closed).
QImage eyeStrip(QRgb background) {
    QImage img(80, 366, QImage::Format_RGB32);
    img.fill(background);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            // A 4 x 6 eye at (30, 54) of the left cell and (6, 54) of the right.
            const int x0 = column == 0 ? 30 : 6;
            for (int y = 54; y < 60; ++y) {
                for (int x = x0; x < x0 + 4; ++x) {
                    img.setPixel(column * 40 + x, row * 122 + y, eyeColour(column, row));
                }
            }
        }
    }
    return img;
}

class ByougaTest : public MascotTest {
protected:
    void SetUp() override {
        startRunning();
        // The top-left pixel is background, which is the colour transparentStretch leaves out.
        m.CharGazo = bodySheet(qRgb(0, 0, 255));
        m.CharEyes = eyeStrip(qRgb(255, 0, 0));
        // Character 5 and mood 1 avoid the special eyes of characters 0 and 1 and the mouth dots
        // of moods 0 and 2.
        m.st.charIndex = 5;
        m.st.posX = 100;
        m.st.posY = 200;
        m.st.mood = 1;
    }
    // At 100 % the sprite's pixel grid matches the body cell, so sheet coordinates can be used
    // directly.
    QRgb at(int x, int y) const { return m.sprite.image.pixel(x, y); }
    bool opaque(int x, int y) const { return qAlpha(at(x, y)) != 0; }
    std::set<std::pair<int, int>> black() const {
        std::set<std::pair<int, int>> out;
        const QImage& img = m.sprite.image;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                // Transparent pixels have alpha 0 and never equal opaque black, so only drawn
                // mouth pixels count.
                if (img.pixel(x, y) == qRgb(0, 0, 0)) {
                    out.insert({x, y});
                }
            }
        }
        return out;
    }
    // The eye-strip (column, row) visible at sprite pixel (x, y), or none.
    std::optional<std::pair<int, int>> eyeAt(int x, int y) const {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 2; ++column) {
                if (at(x, y) == eyeColour(column, row)) {
                    return std::pair{column, row};
                }
            }
        }
        return std::nullopt;
    }
};

TEST_F(ByougaTest, BodyCellByFacingAndStepFrameWithTheBackgroundLeftOut) {
    // Step frame 2 reads the same body column as frame 0.
    const int columnOf[4] = {0, 1, 0, 2};
    for (int facing = 0; facing < 4; ++facing) {
        for (int frame = 0; frame < 4; ++frame) {
            m.st.facing = facing;
            m.st.stepFrame = frame;
            Byouga(m);
            // One size for every pose: the lowered eye cells of the step
            // poses reach one row below the body.
            ASSERT_EQ(m.sprite.image.size(), QSize(80, 123));
            EXPECT_EQ(at(10, 100), bodyColour(columnOf[frame], facing));
            // Both corners lie in the 2-pixel background border of every cell, so they must stay
            // transparent.
            EXPECT_FALSE(opaque(0, 0));
            EXPECT_FALSE(opaque(79, 121));
        }
    }
    EXPECT_EQ(m.sprite.x, 100);
    EXPECT_EQ(m.sprite.y, 200);
}

TEST_F(ByougaTest, TransparentColourIsWhateverTheTopLeftPixelHolds) {
    // The background equals the colour of cell (0, 0), so the whole front standing figure
    // disappears.
    m.CharGazo = bodySheet(qRgb(10, 20, 30)); // the cell colour of column 0, row 0
    Byouga(m);
    EXPECT_FALSE(opaque(10, 100)) << "the figure's own colour equals the key here";
    m.CharGazo = bodySheet(qRgb(0, 255, 0));
    Byouga(m);
    EXPECT_TRUE(opaque(10, 100));
    EXPECT_FALSE(opaque(0, 0));
}

// A figure pixel in the key colour is dropped even though it differs from the sheet's background.
TEST_F(ByougaTest, KeyColourIsNeverOpaque) {
    m.CharGazo.setPixel(40, 100, qRgb(98, 164, 172));
    Byouga(m);
    EXPECT_FALSE(opaque(40, 100));
}

TEST_F(ByougaTest, EyesByFacing) {
    m.st.facing = 0;
    Byouga(m);
    // Front view: column 0 at offset 0 and column 1 at offset 40, both eyes open since blinkPhase
    // is 0.
    EXPECT_EQ(eyeAt(30, 54), (std::pair{0, 0})); // left-hand eye at offset 0
    EXPECT_EQ(eyeAt(46, 54), (std::pair{1, 0})); // right-hand eye at offset 40
    auto columnsShown = [this] {
        std::set<int> columns;
        for (int y = 0; y < m.sprite.image.height(); ++y) {
            for (int x = 0; x < m.sprite.image.width(); ++x) {
                if (const auto e = eyeAt(x, y)) {
                    columns.insert(e->first);
                }
            }
        }
        return columns;
    };
    m.st.facing = 1;
    Byouga(m);
    // Facing 1 shows only column 1, at 26 + 6 = 32. Facing 3 shows only column 0, at 14 + 30 = 44.
    EXPECT_EQ(eyeAt(32, 54), (std::pair{1, 0})); // right-hand only, offset 26
    EXPECT_EQ(columnsShown(), std::set<int>{1});
    m.st.facing = 3;
    Byouga(m);
    EXPECT_EQ(eyeAt(44, 54), (std::pair{0, 0})); // left-hand only, offset 14
    EXPECT_EQ(columnsShown(), std::set<int>{0});
    m.st.facing = 2;
    Byouga(m);
    for (int y = 0; y < 122; ++y) {
        for (int x = 0; x < 80; ++x) {
            ASSERT_FALSE(eyeAt(x, y));
        }
    }
    EXPECT_TRUE(black().empty()) << "no mouth on the back view";
}

TEST_F(ByougaTest, EyeRowsFollowTheBlinkAndBobWithTheSteps) {
    // Strip row for each blinkPhase: open, half, closed, half.
    const int rowOf[4] = {0, 1, 2, 1};
    for (int phase = 0; phase < 4; ++phase) {
        m.st.blinkPhase = phase;
        m.st.stepFrame = 0;
        Byouga(m);
        EXPECT_EQ(eyeAt(30, 54), (std::pair{0, rowOf[phase]}));
        m.st.stepFrame = 1;
        Byouga(m);
        // Step frame 1 lowers the eye, so row 54 now shows body colour and the eye starts at 55.
        EXPECT_FALSE(eyeAt(30, 54)) << "lowered by one pixel";
        EXPECT_EQ(eyeAt(30, 55), (std::pair{0, rowOf[phase]}));
    }
}

TEST_F(ByougaTest, CharacterOneNeverShowsOpenEyesAndSetsItsRightEyeApart) {
    m.st.charIndex = 1;
    // Character 1 takes the half row where others are open, and its right eye sits at 41 + 6 = 47.
    const int rowOf[4] = {1, 1, 2, 1};
    for (int phase = 0; phase < 4; ++phase) {
        m.st.blinkPhase = phase;
        Byouga(m);
        EXPECT_EQ(eyeAt(30, 54), (std::pair{0, rowOf[phase]}));
        EXPECT_EQ(eyeAt(47, 54), (std::pair{1, rowOf[phase]})) << "offset 41";
        EXPECT_FALSE(eyeAt(46, 54));
    }
}

TEST_F(ByougaTest, CharacterZeroClosesItsLeftEyeWhileTalkingOrStartingUp) {
    m.st.charIndex = 0;
    Byouga(m);
    EXPECT_EQ(eyeAt(30, 54), (std::pair{0, 0}));
    m.st.balloonShown = 1;
    Byouga(m);
    // Character 0 with a balloon: the left eye reads the closed row and the right eye stays open.
    EXPECT_EQ(eyeAt(30, 54), (std::pair{0, 2}));
    EXPECT_EQ(eyeAt(46, 54), (std::pair{1, 0})) << "the right eye follows the blink";
    m.st.balloonShown = 0;
    // Phase 29 still closes the left eye; from 30 on it follows the blink.
    m.st.phase = 29;
    Byouga(m);
    EXPECT_EQ(eyeAt(30, 54), (std::pair{0, 2}));
    m.st.phase = 30;
    Byouga(m);
    EXPECT_EQ(eyeAt(30, 54), (std::pair{0, 0}));
    m.st.facing = 3;
    m.st.balloonShown = 1;
    Byouga(m);
    // The rule also holds in facing 3, where the left eye is drawn at offset 14.
    EXPECT_EQ(eyeAt(44, 54), (std::pair{0, 2}));
}

TEST_F(ByougaTest, MouthsByMoodAndFacing) {
    using Pixels = std::set<std::pair<int, int>>;
    const struct {
        int mood, facing;
        Pixels pixels;
    } cases[] = {
        {0, 0, {{38, 64}, {39, 64}, {40, 64}, {41, 64}, {37, 65}, {42, 65}}},
        {1, 0, {{38, 64}, {39, 64}, {40, 64}, {41, 64}}},
        {2, 0, {{38, 65}, {39, 65}, {40, 65}, {41, 65}, {37, 64}, {42, 64}}},
        {0, 1, {{28, 64}, {29, 64}, {30, 65}}},
        {1, 1, {{28, 64}, {29, 64}}},
        {2, 1, {{28, 65}, {29, 65}, {30, 64}}},
        {0, 3, {{51, 64}, {50, 64}, {49, 65}}},
        {1, 3, {{51, 64}, {50, 64}}},
        {2, 3, {{51, 65}, {50, 65}, {49, 64}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mood " << c.mood << " facing " << c.facing);
        m.st.mood = c.mood;
        m.st.facing = c.facing;
        m.st.stepFrame = 0;
        Byouga(m);
        EXPECT_EQ(black(), c.pixels);
        // Step frame 3 lowers the mouth by one row, just as frame 1 does.
        m.st.stepFrame = 3;
        Byouga(m);
        Pixels lowered;
        for (auto [x, y] : c.pixels) {
            lowered.insert({x, y + 1});
        }
        EXPECT_EQ(black(), lowered);
    }
    // Mood 3 lies outside the mouth table, so no black pixel is drawn.
    m.st.mood = 3;
    m.st.facing = 0;
    Byouga(m);
    EXPECT_TRUE(black().empty());
}

TEST_F(ByougaTest, EyesAndMouthGrowAndShrinkWithTheBody) {
    m.st.mood = 1;
    m.st.displayScale = 200;
    Byouga(m);
    // 80 x 123 doubled. The 2-pixel border becomes 4, so (3, 3) is transparent and (5, 5) is body.
    EXPECT_EQ(m.sprite.image.size(), QSize(160, 246));
    EXPECT_FALSE(opaque(0, 244));
    EXPECT_EQ(at(5, 5), bodyColour(0, 0)) << "nearest neighbour: border 2 px becomes 4";
    EXPECT_FALSE(opaque(3, 3));
    // The eyes' 4 x 6 at (30, 54) and (40 + 6, 54) become 8 x 12 at twice those.
    EXPECT_EQ(eyeAt(60, 108), (std::pair{0, 0}));
    EXPECT_EQ(eyeAt(67, 119), (std::pair{0, 0}));
    EXPECT_EQ(eyeAt(92, 108), (std::pair{1, 0}));
    EXPECT_FALSE(eyeAt(59, 108));
    // The mouth's line from 38 to 41 on row 64, two pixels thick.
    std::set<std::pair<int, int>> mouth;
    for (int x = 76; x < 84; ++x) {
        mouth.insert({x, 128});
        mouth.insert({x, 129});
    }
    EXPECT_EQ(black(), mouth);

    m.st.displayScale = 50;
    Byouga(m);
    // Halved and rounded up: 123 * 50 / 100 = 61.5 becomes 62. The position is unaffected by
    // scale.
    EXPECT_EQ(m.sprite.image.size(), QSize(40, 62));
    EXPECT_EQ(m.sprite.x, 100);
    EXPECT_EQ(at(20, 40), bodyColour(0, 0));
    // Eye origins halve: 30 gives 15, 46 gives 23, 54 gives 27.
    EXPECT_EQ(eyeAt(15, 27), (std::pair{0, 0}));
    EXPECT_EQ(eyeAt(23, 27), (std::pair{1, 0}));
    // Halved, the one-pixel line stays whole.
    EXPECT_EQ(black(), (std::set<std::pair<int, int>>{{19, 32}, {20, 32}}));
}

TEST_F(ByougaTest, UnchangedFrameIsNotDrawnAgain) {
    Byouga(m);
    const quint64 version = m.sprite.version;
    const quint64 shape = m.sprite.shapeVersion;
    const uchar* bits = m.sprite.image.constBits();
    // A move alone hits the early return: same version, same image bits.
    m.st.posX += 5;
    Byouga(m);
    EXPECT_EQ(m.sprite.version, version);
    EXPECT_EQ(m.sprite.image.constBits(), bits);
    EXPECT_EQ(m.sprite.x, 105);
    m.st.blinkPhase = 2; // only the eyes change: same shape
    Byouga(m);
    EXPECT_GT(m.sprite.version, version);
    EXPECT_EQ(m.sprite.shapeVersion, shape);
    // A sheet that is all background except one pixel: a new picture with a new outline.
    m.CharGazo.fill(qRgb(0, 0, 255));
    m.CharGazo.setPixel(5, 5, qRgb(1, 1, 1));
    m.st.charIndex = 6; // a new picture: a new shape
    Byouga(m);
    EXPECT_GT(m.sprite.shapeVersion, shape);
}

TEST_F(ByougaTest, AWalkCycleComposesEachPoseOnceAndKnowsItsOutlines) {
    // The second walking pose has a hole: another outline.
    m.CharGazo.setPixel(80 + 10, 10, qRgb(0, 0, 255));
    m.st.stepFrame = 0;
    Byouga(m);
    const uchar* standing = m.sprite.image.constBits();
    const quint64 standingShape = m.sprite.shapeVersion;
    m.st.stepFrame = 1;
    Byouga(m);
    EXPECT_NE(m.sprite.shapeVersion, standingShape);
    // Frame 2 reuses column 0 with bobbed eyes. The opaque outline is the same, so the
    // shapeVersion is the same.
    m.st.stepFrame = 2; // the first body again, bobbing eyes: same outline
    Byouga(m);
    EXPECT_EQ(m.sprite.shapeVersion, standingShape);
    const quint64 version = m.sprite.version;
    m.st.stepFrame = 0;
    Byouga(m);
    // The cache returns the stored image, yet version still rises because the sprite changed pose.
    EXPECT_EQ(m.sprite.image.constBits(), standing); // not composed again
    EXPECT_EQ(m.sprite.shapeVersion, standingShape);
    EXPECT_GT(m.sprite.version, version);
    // Frames 0, 1 and 2 have different keys, so the cache holds three.
    EXPECT_EQ(m.frames.size(), 3);

    // Another character: the old frames go, and no outline id is reused.
    m.CharGazo = bodySheet(qRgb(0, 0, 255));
    m.st.charIndex = 6;
    Byouga(m);
    // After the character change the test expects only the new frame in the cache, with an outline
    // id newer than all earlier ones.
    EXPECT_EQ(m.frames.size(), 1);
    EXPECT_GT(m.sprite.shapeVersion, standingShape + 1);
}

TEST_F(ByougaTest, BlinkStartsRarelyAndRunsFifteenTicks) {
    // 0.006 * 1000 = 6 is above 5, so no blink starts and the counter keeps 6.
    platform.script({0.006}); // 6 -> no blink
    blinkStep(m);
    EXPECT_EQ(m.st.blinkPhase, 0);
    EXPECT_EQ(m.st.blinkCounter, 6);
    platform.script({0.0055}); // 5.5 rounds to the even 6: no blink
    blinkStep(m);
    EXPECT_EQ(m.st.blinkPhase, 0);
    platform.script({0.005}); // 5 -> blink
    blinkStep(m);
    EXPECT_EQ(m.st.blinkPhase, 1);
    EXPECT_EQ(m.st.blinkCounter, 0);
    std::vector<int> phases;
    for (int i = 0; i < 15; ++i) {
        blinkStep(m);
        phases.push_back(m.st.blinkPhase);
    }
    // Phase 1 for 4 more calls, phases 2 and 3 for 5 each, then back to 0.
    const std::vector<int> expected = {1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 0};
    EXPECT_EQ(phases, expected);
    EXPECT_EQ(platform.randomUnderflows, 0) << "no draws inside a blink";
}

TEST(CharacterCatalogue, PictureIdsAndNames) {
    // Characters 0 and 11 map to 101/102 and 123/124, which fits two consecutive ids per
    // character.
    EXPECT_EQ(bodyPictureId(0), 101);
    EXPECT_EQ(eyePictureId(0), 102);
    EXPECT_EQ(bodyPictureId(11), 123);
    EXPECT_EQ(eyePictureId(11), 124);
    EXPECT_EQ(picturePath(117), QStringLiteral(":/characters/117.bmp"));
}

class KyaraIchiranTest : public MascotTest {};

TEST_F(KyaraIchiranTest, ListsTheTwelveAndSelectsTheEntry) {
    m.st.phase = Phase::Load;
    // A valid entry becomes charIndex directly and leaves the phase as it was.
    for (int entry : {0, 11}) {
        m.st.charEntry = entry;
        KyaraIchiran(m);
        EXPECT_EQ(m.st.charIndex, entry);
        EXPECT_EQ(m.st.phase, Phase::Load);
    }
    ASSERT_EQ(m.Settei.Combo3.size(), 12);
    EXPECT_EQ(m.Settei.Combo3.front(), QStringLiteral("Velka"));
    EXPECT_EQ(m.Settei.Combo3.back(), QStringLiteral("Ilvenne"));
    KyaraIchiran(m);
    // Calling again rebuilds the list, so it stays at twelve entries.
    EXPECT_EQ(m.Settei.Combo3.size(), 12) << "built afresh, not appended";
}

TEST_F(KyaraIchiranTest, EntryBeyondTheListOrNegativeRestartsTheFirstRun) {
    // An entry outside 0..11 leaves charIndex alone and sends the phase back to FirstRunSetup.
    for (int entry : {12, 300, -1}) {
        m.st.phase = Phase::Load;
        m.st.charIndex = 4;
        m.st.charEntry = entry;
        KyaraIchiran(m);
        EXPECT_EQ(m.st.charIndex, 4);
        EXPECT_EQ(m.st.phase, Phase::FirstRunSetup);
    }
}

} // namespace
