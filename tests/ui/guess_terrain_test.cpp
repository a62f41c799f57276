// "Guess Terrain...": the demo's picture under a map with no terrain yet, a few
// hexes of each kind given their terrain by hand, then the guess, its review
// and its acceptance, with real clicks and keys.
#include "demo/demo_files.h"
#include "demo/demo_scenario.h"
#include "editing/map_files.h"
#include "main_window_fixture.h"
#include "map_presses.h"
#include "windows/guess_window.h"
#include "windows/map_area.h"
#include "windows/map_problems_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <map>

namespace hq::test {
namespace {

// Each test starts with the demo's files on disk and BLANK.MAP open: the demo's map number, but
// every hex still at terrain 0.
class GuessTerrainTest : public MainWindowTest {
  protected:
    void SetUp() override {
        // The error field of the result carries the outcome, so anything other than None stops the
        // test.
        ASSERT_EQ(demo::writeDemoFiles(folder / "demo", false).error, demo::DemoWriteError::None);
        // The demo's picture, and a map for it with no terrain yet.
        MapDocument blank;
        // Using the demo's number ties BLANK.MAP to the demo's SHP tiles, so the picture under it
        // is the demo's.
        blank.prelude.mapNumber = demo::demoMapNumber;
        writeMap(folder / "demo" / "maps" / "BLANK.MAP", blank);
        // No bmpfolder line is written; only the MAP and SHP folders are set.
        writeText(programFolder() / "hexquill.ini",
                  "mapfolder = " + (folder / "demo" / "maps").string() +
                      "\r\nshpfolder = " + (folder / "demo" / "shp").string() + "\r\n");
        ASSERT_TRUE(start());
        window->openMapFile(folder / "demo" / "maps" / "BLANK.MAP");
        ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join("\n").toStdString();
        // The window must be active for keyboard shortcuts such as Ctrl+G to reach it.
        QApplication::setActiveWindow(window.get());
    }

    // Up to three hexes of each kind of the demo given their terrain by hand:
    // selected with presses, then the terrain double-clicked in the list.
    void setExamplesByHand() {
        // Counts the hexes already taken for each terrain. The map's operator[] starts each
        // terrain at zero.
        std::map<int, int> taken;
        auto* terrainList = control<QListWidget>("List1");
        // Visits every 13th overlay hex from index 7: 7, 20, 33 and so on.
        for (int index = 7; index < overlayCount; index += 13) {
            const HexPosition hex{overlayColumn(index), overlayRow(index)};
            const int terrain = demoMap.hex(hex.column, hex.row).terrain;
            // The post-increment lets the first three hexes of a terrain through and skips the
            // fourth and later ones.
            if (taken[terrain]++ >= 3) continue;
            pressOnMap(window->mapArea(), inHex(hex.column, hex.row));
            terrainList->setCurrentRow(terrain);
            emit terrainList->itemDoubleClicked(terrainList->currentItem());
        }
    }
    GuessWindow* guessWindow() const { return window->findChild<GuessWindow*>("frmGuess"); }
    void click(const char* name) const {
        QTest::mouseClick(guessWindow()->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    // The share of shown hexes whose terrain is the demo's.
    double shareLikeTheDemo() const {
        int same = 0;
        for (int index = 0; index < overlayCount; ++index) {
            const HexPosition hex{overlayColumn(index), overlayRow(index)};
            same += state->document.hex(hex.column, hex.row).terrain ==
                    demoMap.hex(hex.column, hex.row).terrain;
        }
        return double(same) / overlayCount;
    }
    // Counts the hexes whose proposed terrain is drawn.
    int proposed() const {
        return static_cast<int>(std::ranges::count(state->overlay.proposalShown, true));
    }

    // Built once per test and used as the answer key for the terrain of each hex.
    const MapDocument demoMap = demo::makeDemoScenario().document;
};

TEST_F(GuessTerrainTest, GuessReviewAndAcceptAllInOneUndoStep) {
    setExamplesByHand();
    const MapDocument byHand = state->document;
    // Ctrl+G opens the guess window, which starts with the hand-set hexes as its source.
    QTest::keyClick(window.get(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_NE(guessWindow(), nullptr);
    ASSERT_TRUE(guessWindow()->isVisible());
    EXPECT_TRUE(guessWindow()->findChild<QRadioButton*>("optHandSet")->isChecked());
    EXPECT_TRUE(guessWindow()->findChild<QRadioButton*>("optHandSet")->text().contains("("));

    click("cmdGuess");
    EXPECT_EQ(state->document, byHand) << "guessing changes nothing in the map";
    EXPECT_GT(proposed(), 1000) << "the proposal is drawn over the map";
    EXPECT_TRUE(guessWindow()->findChild<QLabel*>("lblAccuracy")->text().startsWith("About "));

    // Next Unsure (N) goes to a proposed hex and selects it alone.
    QApplication::setActiveWindow(guessWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(guessWindow()));
    QTest::keyClick(guessWindow(), Qt::Key_N);
    const int reviewed = state->guessing.reviewed;
    ASSERT_GE(reviewed, 0);
    // A hex under review carries either a shown terrain proposal or proposed road sides.
    EXPECT_TRUE(state->overlay.proposalShown[std::size_t(reviewed)] ||
                state->overlay.proposalRoadSides[std::size_t(reviewed)] != 0);
    EXPECT_TRUE(state->selection.isSelected(overlayColumn(reviewed), overlayRow(reviewed)));
    EXPECT_EQ(
        guessWindow()->findChild<QPushButton*>("cmdAccept")->text(),
        QStringLiteral("Accept %1,%2").arg(overlayColumn(reviewed)).arg(overlayRow(reviewed)));

    // Enter accepts the hex under review alone, one step.
    QTest::keyClick(guessWindow(), Qt::Key_Return);
    // The undo caption names the one accepted hex.
    EXPECT_EQ(action("mnu_undo")->text(), "Undo Guess Terrain (1 hex)");
    EXPECT_FALSE(state->overlay.proposalShown[std::size_t(reviewed)]);

    click("cmdAcceptAll");
    EXPECT_EQ(proposed(), 0) << "all accepted";
    EXPECT_GE(shareLikeTheDemo(), 0.95);
    EXPECT_TRUE(action("mnu_undo")->text().startsWith("Undo Guess Terrain ("));
    EXPECT_TRUE(window->isWindowModified());

    // Two undos: the first takes back Accept All, the second the single accept, which returns to
    // the hand-set map.
    action("mnu_undo")->trigger();
    action("mnu_undo")->trigger();
    EXPECT_EQ(state->document, byHand) << "one step takes the whole acceptance back";
}

TEST_F(GuessTerrainTest, ACorrectionBecomesAnExampleAndTheGuessFollows) {
    setExamplesByHand();
    action("mnu_guess")->trigger();
    click("cmdGuess");
    const std::size_t examples = hexesSetByHand(*state).size();
    // A hex given its terrain by hand: one more example, and a new guess soon after.
    const HexPosition corrected{20, 20};
    pressOnMap(window->mapArea(), inHex(corrected.column, corrected.row));
    auto* terrainList = control<QListWidget>("List1");
    // Picks 5 when the demo's terrain is 3 and 3 otherwise, so the value set always differs from
    // the demo's.
    terrainList->setCurrentRow(demoMap.hex(20, 20).terrain == 3 ? 5 : 3);
    emit terrainList->itemDoubleClicked(terrainList->currentItem());
    EXPECT_EQ(hexesSetByHand(*state).size(), examples + 1);
    // The new guess comes a little later. This waits up to 2000 ms until it is made at the current
    // history position.
    QTRY_VERIFY_WITH_TIMEOUT(state->guessing.guessedAt == state->history.position(), 2000);
    const HexGuess& guess = state->guessing.guess->hexes[std::size_t(overlayIndex(20, 20))];
    EXPECT_TRUE(guess.example) << "the corrected hex is an example of the new guess";
}

TEST_F(GuessTerrainTest, AStyleSavedFromOneMapGuessesAnotherWithoutExamples) {
    // The demo map itself, whole, teaches the style.
    window->openMapFile(folder / "demo" / "maps" / "MAP01.MAP");
    action("mnu_guess")->trigger();
    // Clicking the whole-map option makes every hex of MAP01 an example.
    QTest::mouseClick(guessWindow()->findChild<QRadioButton*>("optWholeMap"), Qt::LeftButton);
    EXPECT_EQ(state->guessing.source, GuessSource::WholeMap);
    platform.fileAnswers.enqueue(toQString(folder / "demo.style"));
    // The queued answer gives the save dialog its file name. After that the style must exist on
    // disk.
    click("cmdSaveStyle");
    ASSERT_TRUE(std::filesystem::exists(folder / "demo.style"));

    window->openMapFile(folder / "demo" / "maps" / "BLANK.MAP");
    platform.fileAnswers.enqueue(toQString(folder / "demo.style"));
    // The loaded style becomes the guess source, and its file name appears in the option's
    // caption.
    click("cmdLoadStyle");
    EXPECT_EQ(state->guessing.source, GuessSource::Style);
    EXPECT_TRUE(guessWindow()->findChild<QRadioButton*>("optStyle")->text().contains("demo.style"));
    click("cmdGuess");
    click("cmdAcceptAll");
    // With no hand-set hexes at all, a guess from the style alone must match the demo on at least
    // 97% of the hexes.
    EXPECT_GE(shareLikeTheDemo(), 0.97);
}

TEST_F(GuessTerrainTest, MapProblemsComparesTheTerrainWithThePictureWhenAsked) {
    setExamplesByHand();
    action("mnu_problems")->trigger();
    auto* problems = window->problemsWindow();
    auto* compare = problems->findChild<QCheckBox*>("chkCompare");
    // The comparison is off when the window opens, so the problem count is taken before the first
    // click.
    EXPECT_FALSE(compare->isChecked()) << "off by default";
    const std::size_t before = state->problems.size();
    QTest::mouseClick(compare, Qt::LeftButton);
    EXPECT_TRUE(state->guessing.comparedInProblems);
    // Switching the comparison on adds problems, because the blank map's terrain 0 does not match
    // the picture.
    EXPECT_GT(state->problems.size(), before) << "the blank map's Clear hexes look otherwise";
    const auto line = std::ranges::find_if(state->problems, [](const MapProblem& problem) {
        return problem.kind == MapProblemKind::TerrainUnlikePicture;
    });
    ASSERT_NE(line, state->problems.end());
    EXPECT_NE(mapProblemText(*line).find("terrain looks like "), std::string::npos);
}

} // namespace
} // namespace hq::test
