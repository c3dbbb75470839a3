/*
 * Checks how vt::Sprite stores its frames and how vt::Animation steps through them, passes on
 * drawing results and computes its box. The fixture writes a headless config, loads it and then
 * starts the display manager, so that draws run without a real screen. Stepping is observed from
 * outside, by reading getIndex() between draws, because the draw itself moves the animation on. An
 * animation borrows its sprite: the tests that create sprites with new delete them themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Animation.h"
#include "Config.h"
#include "DisplayManager.h"
#include "Sprite.h"
#include "test_support.h"

namespace {

// A sprite of `frames` one-character frames "0", "1", ...
vt::Sprite *countingSprite(int frames, int slowdown) {
  // The capacity is fixed here, and the loop below fills it exactly. The caller must delete the
  // sprite.
  vt::Sprite *sprite = new vt::Sprite(frames);
  sprite->setWidth(1);
  sprite->setHeight(1);
  sprite->setSlowdown(slowdown);
  sprite->setLabel("counting");
  for (int i = 0; i < frames; i++) sprite->insertFrame(vt::Frame(1, 1, std::to_string(i)));
  return sprite;
}

// The index shown by each of `draws` draws.
std::vector<int> shownFrames(vt::Animation &animation, int draws) {
  std::vector<int> shown;
  for (int i = 0; i < draws; i++) {
    // The index is read before the draw, which may advance it, so the first entry is the index the
    // animation starts with.
    shown.push_back(animation.getIndex());
    animation.draw(vt::Vector(5, 5));
  }
  return shown;
}

// Draws go to a headless display: refused quietly, which animations ignore.
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = vt_test::makeTempDir();
    vt_test::writeFile(m_dir + "/vt-config.txt", "headless:true,\n");
    // The order matters: the file and the variable must exist before loadConfig(), and the
    // headless setting must be loaded before the display starts.
    setenv("VANTOR_CONFIG", (m_dir + "/vt-config.txt").c_str(), 1);
    vt::Config::getInstance().loadConfig("");
    vt::DisplayManager::getInstance().startUp();
  }
  void TearDown() override {
    vt::DisplayManager::getInstance().shutDown();
    unsetenv("VANTOR_CONFIG");
  }
  std::string m_dir;
};

TEST(SpriteTest, NewSpriteDefaultsAndFrameStorage) {
  vt::Sprite sprite(2);
  EXPECT_EQ(sprite.getLabel(), "[Undefined]");
  EXPECT_EQ(sprite.getColor(), vt::WHITE);
  EXPECT_EQ(sprite.getSlowdown(), 1);
  EXPECT_EQ(sprite.getTransparency(), 0);
  EXPECT_EQ(sprite.getWidth(), 0);
  EXPECT_EQ(sprite.getFrameCount(), 0);

  // With room for 2 frames, the first two inserts return 0, the third returns -1 and the count
  // stays at 2.
  EXPECT_EQ(sprite.insertFrame(vt::Frame(2, 1, "ab")), 0);
  EXPECT_EQ(sprite.insertFrame(vt::Frame(2, 1, "cd")), 0);
  EXPECT_EQ(sprite.insertFrame(vt::Frame(2, 1, "ef")), -1);
  EXPECT_EQ(sprite.getFrameCount(), 2);
  EXPECT_EQ(sprite.getFrame(1).getString(), "cd");
  // These lie just below the range, just past the last stored index 1, and far beyond it.
  for (int outside : {-1, 2, 100}) {
    vt::Frame empty = sprite.getFrame(outside);
    EXPECT_EQ(empty.getWidth(), 0);
    EXPECT_EQ(empty.getHeight(), 0);
    EXPECT_EQ(empty.getString(), "");
  }
  // Out-of-range frames and empty frames draw nothing and succeed.
  EXPECT_EQ(sprite.draw(5, vt::Vector(1, 1), 0), 0);
  EXPECT_EQ(vt::Frame().draw(vt::Vector(1, 1), vt::RED, 0), 0);
}

TEST(SpriteTest, StorageThatCannotBeHadRefusesEveryFrame) {
  vt_test::LogCapture capture;
  vt::Sprite sprite(-3);
  EXPECT_EQ(sprite.getMaxFrameCount(), 0);
  EXPECT_EQ(sprite.insertFrame(vt::Frame(1, 1, "a")), -1);
  // A capacity of zero refuses frames as well but logs nothing: the single expected message
  // belongs to the -3 sprite.
  vt::Sprite none(0);
  EXPECT_EQ(none.insertFrame(vt::Frame(1, 1, "a")), -1);
  EXPECT_EQ(capture.messages(), std::vector<std::string>{"Sprite::Sprite(): Error! Unable to allocate -3 frames."});
}

TEST_F(AnimationTest, FramesAdvanceOnceEverySlowdownDraws) {
  struct Case {
    int frames;
    int slowdown;
    std::vector<int> shown;
  };
  // With 2 frames and slowdown 3, draws one to three show 0 and draws four to six show 1; the
  // sixth draw then wraps the index back to 0.
  const std::vector<Case> cases = {
      {2, 3, {0, 0, 0, 1, 1, 1, 0, 0}},
      {3, 1, {0, 1, 2, 0, 1, 2, 0, 1}},
      {3, 0, {0, 1, 2, 0, 1, 2, 0, 1}},  // like slowdown 1
      {1, 2, {0, 0, 0, 0, 0, 0, 0, 0}},  // rises to 1 and wraps at once
  };
  for (const Case &c : cases) {
    vt::Sprite *sprite = countingSprite(c.frames, c.slowdown);
    vt::Animation animation;
    animation.setSprite(sprite);
    EXPECT_EQ(shownFrames(animation, 8), c.shown) << c.frames << " frames, slowdown " << c.slowdown;
    delete sprite;
  }
}

TEST_F(AnimationTest, FrozenAndOutOfRangeAnimations) {
  vt::Sprite *sprite = countingSprite(2, 1);
  vt::Animation animation;
  animation.setSprite(sprite);
  animation.setIndex(1);
  // A count of -1 freezes the animation. Unfrozen, two frames at slowdown 1 would alternate 1, 0,
  // 1, 0.
  animation.setSlowdownCount(-1);
  EXPECT_EQ(shownFrames(animation, 4), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(animation.getSlowdownCount(), -1);

  // An index past the frames draws nothing, then wraps to 0 when the slowdown elapses.
  animation.setSlowdownCount(0);
  // The count had to leave -1 first, or the index would stay at 7. At slowdown 1 a single draw is
  // enough to wrap it.
  animation.setIndex(7);
  EXPECT_EQ(animation.draw(vt::Vector(1, 1)), 0);
  EXPECT_EQ(animation.getIndex(), 0);
  delete sprite;
}

TEST_F(AnimationTest, SetSpriteNamesTheAnimationAndRestartsIt) {
  vt::Sprite *sprite = countingSprite(3, 5);
  vt::Animation animation;
  EXPECT_EQ(animation.getSprite(), nullptr);
  EXPECT_EQ(animation.getName(), "");
  EXPECT_TRUE(animation.isModified());
  // Nothing to draw yet.
  EXPECT_EQ(animation.draw(vt::Vector(1, 1)), 0);

  animation.setIndex(2);
  // A value other than 0 shows that setSprite() keeps the count while it resets the index from 2
  // to 0.
  animation.setSlowdownCount(3);
  animation.setSprite(sprite);
  EXPECT_EQ(animation.getSprite(), sprite);
  EXPECT_EQ(animation.getName(), "counting");
  EXPECT_EQ(animation.getIndex(), 0);
  EXPECT_EQ(animation.getSlowdownCount(), 3);

  // Null is stored too; the name stays.
  animation.setSprite(nullptr);
  EXPECT_EQ(animation.getSprite(), nullptr);
  EXPECT_EQ(animation.getName(), "counting");
  delete sprite;
}

TEST_F(AnimationTest, DisplayRefusalReachesTheCaller) {
  // Headless: the first cell is refused and the frame stops there.
  vt::Sprite *sprite = countingSprite(2, 1);
  vt::Animation animation;
  animation.setSprite(sprite);
  EXPECT_EQ(animation.draw(vt::Vector(1, 1)), -1);
  // A refused draw still counts as a step, so the index has moved from 0 to 1.
  EXPECT_EQ(animation.getIndex(), 1);
  // A wholly transparent frame asks nothing of the display.
  sprite->setTransparency('1');
  // The animation now stands at frame 1, whose one character is '1', so the transparency set above
  // covers the whole frame.
  EXPECT_EQ(animation.draw(vt::Vector(1, 1)), 0);
  delete sprite;
}

TEST(AnimationBoxTest, BoxCoversTheCellsAroundThePosition) {
  vt::Animation animation;
  EXPECT_EQ(animation.getBox(), vt::Box(vt::Vector(-0.5f, -0.5f), 0.99f, 0.99f));
  vt::Sprite sprite(1);
  sprite.setWidth(5);
  sprite.setHeight(3);
  animation.setSprite(&sprite);
  EXPECT_EQ(animation.getBox(), vt::Box(vt::Vector(-2.5f, -1.5f), 5, 3));
  sprite.setWidth(2);
  sprite.setHeight(1);
  // The new size shows without another setSprite() call, so the box is worked out from the sprite
  // at the time of asking: width 2 gives a corner at -1, height 1 one at -0.5.
  EXPECT_EQ(animation.getBox(), vt::Box(vt::Vector(-1, -0.5f), 2, 1));
}

}  // namespace
