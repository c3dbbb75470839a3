// The recording's text format and the tape that turns its lines into a
// step's events and back.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "InputManager.h"
#include "Recording.h"
#include "RecordingReader.h"
#include "test_support.h"

namespace {

using vt::InputEvent;
using vt::InputOp;
using vt::InputTape;
using vt::Recording;
using vt::RecordingLine;

// The defaults stand for an op without a key, button or position, such as CLOSE. MOVE and POINTER
// have a position but no code, so they pass -1 explicitly.
InputOp op(InputOp::Type type, int code = -1, vt::Vector position = vt::Vector()) {
  InputOp made;
  made.type = type;
  made.code = code;
  made.position = position;
  return made;
}

InputEvent key(vt::KeyboardKey which, vt::EventKeyboardAction action) { return InputEvent::keyboard(which, action); }

// Brings together what the format allows: comments, a blank line, a lower-case key, absolute and
// relative steps, a key given by number, and one line ending in CRLF. Several tests read it, and
// the first one counts its lines and steps, so an edit here must be carried over there.
const char *const HAND_WRITTEN =
    "# a walk written by hand\n"
    "vantor-recording 1\n"
    "seed 7\n"
    "config window_horizontal_chars:80,window_vertical_chars:26,\n"
    "check-every 30\n"
    "\n"
    "10 +p          # lower case works too\n"
    "+1 -P\n"
    "20 +W hold LEFT pointer 3 4.5\n"
    "+40 -W drop LEFT move 12.5 4 click RIGHT 12.5 4 check 12 00c0ffee\n"
    "70 +SPACE -SPACE +KEY136 drop SPACE\r\n"
    "+30 close check 3 0000abcd\n";

TEST(RecordingFormat, HandWrittenFileReadsAsWrittenAndWritesBackTheSame) {
  Recording recording;
  std::string error;
  ASSERT_EQ(recording.parse(HAND_WRITTEN, error), 0) << error;
  EXPECT_TRUE(recording.hasSeed());
  EXPECT_EQ(recording.getSeed(), 7);
  EXPECT_EQ(recording.getConfig(), "window_horizontal_chars:80,window_vertical_chars:26,");
  EXPECT_EQ(recording.getCheckInterval(), 30);

  const std::vector<RecordingLine> &lines = recording.getLines();
  ASSERT_EQ(lines.size(), 6u);
  std::vector<int> steps;
  for (const RecordingLine &line : lines) steps.push_back(line.step);
  // A step with a plus sign counts from the line before it: 10, then 10 + 1 = 11, then 20 as
  // written, 20 + 40 = 60, 70 as written, and 70 + 30 = 100.
  EXPECT_EQ(steps, (std::vector<int>{10, 11, 20, 60, 70, 100}));
  EXPECT_EQ(lines[0].line_number, 7);
  EXPECT_EQ(lines[0].ops, (std::vector<InputOp>{op(InputOp::PRESS, vt::P)}));
  EXPECT_EQ(lines[2].ops, (std::vector<InputOp>{op(InputOp::PRESS, vt::W), op(InputOp::HOLD_BUTTON, vt::LEFT),
                                                op(InputOp::POINTER, -1, vt::Vector(3, 4.5f))}));
  // The line's check is not an op; it is kept in a field of its own, so four ops are expected
  // although the text has five instructions.
  EXPECT_EQ(lines[3].ops,
            (std::vector<InputOp>{op(InputOp::RELEASE, vt::W), op(InputOp::DROP_BUTTON, vt::LEFT),
                                  op(InputOp::MOVE, -1, vt::Vector(12.5f, 4)),
                                  op(InputOp::CLICK, vt::RIGHT, vt::Vector(12.5f, 4))}));
  EXPECT_TRUE(lines[3].has_check);
  EXPECT_EQ(lines[3].check.count, 12);
  EXPECT_EQ(lines[3].check.hash, 0x00c0ffeeu);
  // Key 136 has no engine name, so the text gives it by value. The carriage return at the end of
  // this line leaves no trace in the ops.
  EXPECT_EQ(lines[4].ops, (std::vector<InputOp>{op(InputOp::PRESS, vt::SPACE), op(InputOp::RELEASE, vt::SPACE),
                                                op(InputOp::PRESS, 136), op(InputOp::DROP_KEY, vt::SPACE)}));
  EXPECT_EQ(lines[5].ops, (std::vector<InputOp>{op(InputOp::CLOSE)}));

  // Written out and read again, nothing changes.
  Recording again;
  // The two written texts are compared with each other, not with the original, because writing
  // settles the form: the line that ended in CRLF comes out with a plain newline.
  ASSERT_EQ(again.parse(recording.toText(), error), 0) << error << "\n" << recording.toText();
  EXPECT_EQ(again.toText(), recording.toText());
  EXPECT_NE(recording.toText().find("70 +SPACE -SPACE +KEY136 drop SPACE\n"), std::string::npos);
}

TEST(RecordingFormat, BadFilesAreRefusedWholeWithTheirLine) {
  const std::string head = "vantor-recording 1\n";
  // Each case gives a text, the line to be blamed and a part of the message. Steps must strictly
  // increase, so a second step 10 is refused like a step back to 5, and a last line without its
  // newline counts as cut off. In the sum 100000000 + 2147483647 = 2247483647 the result no longer
  // fits a 32-bit int, yet the message must show it in full.
  const struct {
    std::string text;
    int line;
    std::string says;
  } cases[] = {
      {head + "10 +P\n12 +FOO\n", 3, "unknown key 'FOO'"},
      {head + "10 hold THUMB\n", 2, "unknown key or mouse button 'THUMB'"},
      {head + "10 +P\n5 -P\n", 3, "step 5 is out of order"},
      {head + "10 +P\n10 -P\n", 3, "step 10 is out of order"},
      {head + "10 +P\n11 -P", 3, "truncated"},
      {head + "10 move 4\n", 2, "'move' needs two numbers"},
      {head + "10 click LEFT 4\n", 2, "'click' needs two numbers"},
      {head + "10 click THUMB 4 5\n", 2, "unknown mouse button 'THUMB'"},
      {head + "10 move 4 x\n", 2, "'move' needs two numbers"},
      {head + "10 jump\n", 2, "unknown instruction 'jump'"},
      {head + "10 check 12 c0ffee\n", 2, "8-digit hexadecimal"},
      {head + "10 check 12 00c0ffee +P\n", 2, "nothing may follow the check"},
      {head + "10 close +P\n", 2, "nothing but the check may follow 'close'"},
      {head + "10 +P\nseed 4\n", 3, "belongs to the header"},
      {head + "seed four\n", 2, "the seed must be an integer"},
      {head + "config frame_time:0,\n", 2, "'config' takes items"},
      {head + "+W\n", 2, "must begin with its step number"},
      {head + "-3 +W\n", 2, "must begin with its step number"},
      {"10 +P\n", 1, "not a recording"},
      {"# nothing but a comment\n", 1, "not a recording"},
      // No step gets past the cap, however it is written: relative steps
      // are summed wide, absolute ones of any length are counted.
      {head + "+100000000\n+100000000\n", 3, "step 200000000 is past step 100000000"},
      {head + "100000000\n+2147483647\n", 3, "step 2247483647 is past step 100000000"},
      {head + "100000001 +P\n", 2, "step 100000001 is past step 100000000"},
      {head + "99999999999999999999 +P\n", 2, "step 99999999999999999999 is past step 100000000"},
      // The window sizes the configuration refuses.
      {head + "config window_horizontal_chars:0,\n", 2, "window_horizontal_chars must be a whole number of cells"},
      {head + "config window_vertical_chars:-5,\n", 2, "from 1 to 32767, not '-5'"},
      {head + "config window_vertical_chars:abc,\n", 2, "not 'abc'"},
      {head + "config window_horizontal_chars:2147483647,\n", 2, "not '2147483647'"},
      // A line is bounded before it is held.
      {head + "10 +P\n11" + std::string(5000, ' ') + "-P\n", 3, "longer than 4096 bytes"},
      {head + "# " + std::string(100000, '#') + "\n", 2, "longer than 4096 bytes"},
  };
  for (const auto &c : cases) {
    Recording recording;
    std::string error;
    // A good file is read first, so that the recording has something to lose: after the refusal
    // its single line at step 3 must still be there.
    ASSERT_EQ(recording.parse(head + "3 +A\n", error), 0) << error;
    EXPECT_EQ(recording.parse(c.text, error, "walk.txt"), -1) << c.text;
    EXPECT_NE(error.find("walk.txt line " + std::to_string(c.line) + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // Nothing of the refused file was taken.
    ASSERT_EQ(recording.getLines().size(), 1u) << c.text;
    EXPECT_EQ(recording.getLines()[0].step, 3);
  }
}

TEST(RecordingFormat, TheLimitsThemselvesAreAccepted) {
  // The step line is exactly 4096 bytes without its newline: 10 for the plus sign and the nine
  // digits of MAX_STEP, 1 space, 4082 more spaces, 2 for "+P" and 1 for the carriage return. As
  // the first step line it counts from 0, so it lands on MAX_STEP itself.
  std::string text = std::string(vt::Recording::MAGIC) + "\nconfig window_horizontal_chars:32767,\n+" +
                     std::to_string(vt::Recording::MAX_STEP) + " " + std::string(4096 - 14, ' ') + "+P\r\n";
  Recording recording;
  std::string error;
  ASSERT_EQ(recording.parse(text, error), 0) << error;
  EXPECT_EQ(recording.getLastStep(), vt::Recording::MAX_STEP);
  RecordingLine past;
  past.step = vt::Recording::MAX_STEP + 1;
  // Lines added by code meet the same cap as lines read from text.
  EXPECT_EQ(Recording().addLine(past), -1);
}

TEST(RecordingFormat, AFileLargerThanARecordingMayBeIsRefusedAtTheLineThatCrossesTheLimit) {
  // Blank lines: nothing of them is kept, so only the size stops them.
  std::string text = std::string(vt::Recording::MAGIC) + "\n";
  // With the magic's line in front, the text is longer than the limit by just that line, so the
  // limit is crossed shortly before the end.
  text.append(static_cast<std::size_t>(vt::RecordingReader::MAX_BYTES), '\n');
  Recording recording;
  std::string error;
  EXPECT_EQ(recording.parse(text, error, "big.txt"), -1);
  // The magic's line, then one byte a line up to the limit.
  long long crossing = vt::RecordingReader::MAX_BYTES - static_cast<long long>(std::strlen(vt::Recording::MAGIC)) + 1;
  // With a magic of m bytes, line n ends at byte m + n, its newline included. The first line to
  // end past the limit is therefore MAX_BYTES - m + 1.
  std::string limit = std::to_string(vt::RecordingReader::MAX_BYTES);
  EXPECT_NE(error.find("big.txt line " + std::to_string(crossing) + ": the recording is longer than " + limit +
                       " bytes"),
            std::string::npos)
      << error;
}

TEST(RecordingFormat, TheReaderGivesTheLinesOneByOneAsParseReadsThem) {
  vt::RecordingReader reader;
  std::string error;
  ASSERT_EQ(reader.openText(HAND_WRITTEN, error), 0) << error;
  EXPECT_EQ(reader.getHeader().getSeed(), 7);
  // Opening reads the header's settings but hands out no step lines; those come from next.
  EXPECT_TRUE(reader.getHeader().getLines().empty());
  Recording whole;
  ASSERT_EQ(whole.parse(HAND_WRITTEN, error), 0) << error;
  // One line object serves every call, so next must clear what the last call left: the fourth line
  // carries a check and the fifth has none, and a leftover would show in the text compared below.
  RecordingLine line;
  for (const RecordingLine &expected : whole.getLines()) {
    ASSERT_EQ(reader.next(line, error), 1) << error;
    EXPECT_EQ(Recording::lineText(line), Recording::lineText(expected));
    EXPECT_EQ(line.line_number, expected.line_number);
  }
  // A result of 0 means the end, and asking again gives the end again.
  EXPECT_EQ(reader.next(line, error), 0);
  EXPECT_EQ(reader.next(line, error), 0);

  // A fault far down is met only when reading gets there.
  ASSERT_EQ(reader.openText(std::string(vt::Recording::MAGIC) + "\n1 +P\n2 +JUMP\n", error), 0) << error;
  // The good line before the fault is still handed out, whereas parse refuses such a text as a
  // whole.
  EXPECT_EQ(reader.next(line, error), 1);
  EXPECT_EQ(reader.next(line, error), -1);
  EXPECT_NE(error.find("line 3: unknown key 'JUMP'"), std::string::npos) << error;
  // After a fault the reader goes on failing, so a caller cannot mistake the rest for a normal
  // end.
  EXPECT_EQ(reader.next(line, error), -1);
}

TEST(RecordingFormat, MissingFileIsNamed) {
  Recording recording;
  std::string error;
  EXPECT_EQ(recording.read("/nonexistent/walk.txt", error), -1);
  EXPECT_NE(error.find("'/nonexistent/walk.txt'"), std::string::npos) << error;
}

// Written whole or not at all: through a temporary file renamed into place.
TEST(RecordingFormat, IsWrittenWholeOrRefused) {
  std::string dir = vt_test::makeTempDir();
  Recording recording;
  std::string error;
  ASSERT_EQ(recording.parse(HAND_WRITTEN, error), 0) << error;
  ASSERT_EQ(recording.write(dir + "/run.txt"), 0);
  EXPECT_EQ(vt_test::readFile(dir + "/run.txt"), recording.toText());
  // The temporary file is named after the target with .tmp added, and the rename must leave none
  // behind.
  EXPECT_FALSE(std::filesystem::exists(dir + "/run.txt.tmp"));
  // A missing directory makes the write fail; it is not created on the way.
  EXPECT_EQ(recording.write(dir + "/missing/run.txt"), -1);
  EXPECT_FALSE(std::filesystem::exists(dir + "/missing"));
  std::filesystem::remove_all(dir);
}

TEST(RecordingFormat, KeyNamesReadBackInAnyCase) {
  // Walks every value from SPACE to BACKSPACE, so each of them must have a name that reads back to
  // the same key.
  for (int value = vt::SPACE; value <= vt::BACKSPACE; value++) {
    vt::KeyboardKey key = static_cast<vt::KeyboardKey>(value);
    EXPECT_EQ(vt::keyFromName(vt::keyName(key)), key) << vt::keyName(key);
  }
  EXPECT_EQ(vt::keyFromName("leftarrow"), vt::LEFTARROW);
  // A key past the named ones is written as KEY and its value, which lets a recording hold keys
  // the engine has no name for.
  EXPECT_EQ(vt::keyName(static_cast<vt::KeyboardKey>(163)), "KEY163");
  EXPECT_EQ(vt::keyFromName("KEY163"), 163);
  EXPECT_EQ(vt::keyFromName("KEY5"), vt::UNDEFINED_KEY);  // named keys have names
  EXPECT_EQ(vt::keyFromName("LEFT"), vt::UNDEFINED_KEY);  // a mouse button
  EXPECT_EQ(vt::keyFromName(""), vt::UNDEFINED_KEY);
}

TEST(InputTape, AHeldKeyIsDownEveryStepFromItsPressToItsRelease) {
  InputTape tape;
  // One call to play is one step: the events of its ops come first, then a report for each key
  // still held. The tape remembers what is held, so the empty lists below stand for steps without
  // a line in the recording.
  EXPECT_EQ(tape.play({op(InputOp::PRESS, vt::W)}),
            (std::vector<InputEvent>{key(vt::W, vt::KEY_PRESSED), key(vt::W, vt::KEY_DOWN)}));
  EXPECT_EQ(tape.play({}), (std::vector<InputEvent>{key(vt::W, vt::KEY_DOWN)}));
  EXPECT_EQ(tape.play({}), (std::vector<InputEvent>{key(vt::W, vt::KEY_DOWN)}));
  // The release takes the key out before the held phase, so this step has no down report.
  EXPECT_EQ(tape.play({op(InputOp::RELEASE, vt::W)}), (std::vector<InputEvent>{key(vt::W, vt::KEY_RELEASED)}));
  EXPECT_EQ(tape.play({}), (std::vector<InputEvent>{}));
}

TEST(InputTape, HeldPhaseFollowsThePollingOrderAndTapsCountForTheirStep) {
  InputTape tape;
  // A pressed before UP; UP still comes first among the held keys.
  EXPECT_EQ(tape.play({op(InputOp::PRESS, vt::A), op(InputOp::PRESS, vt::UPARROW)}),
            (std::vector<InputEvent>{key(vt::A, vt::KEY_PRESSED), key(vt::UPARROW, vt::KEY_PRESSED),
                                     key(vt::UPARROW, vt::KEY_DOWN), key(vt::A, vt::KEY_DOWN)}));
  // A tap within one step is down for that step only; F11 is never polled.
  EXPECT_EQ(tape.play({op(InputOp::PRESS, vt::SPACE), op(InputOp::RELEASE, vt::SPACE), op(InputOp::PRESS, vt::F11),
                       op(InputOp::DROP_KEY, vt::A)}),
            (std::vector<InputEvent>{key(vt::SPACE, vt::KEY_PRESSED), key(vt::SPACE, vt::KEY_RELEASED),
                                     key(vt::F11, vt::KEY_PRESSED), key(vt::UPARROW, vt::KEY_DOWN),
                                     key(vt::SPACE, vt::KEY_DOWN)}));
  // SPACE was only tapped and A was dropped, so UP alone remains. A drop gives no event of its
  // own, whereas a release gives KEY_RELEASED.
  EXPECT_EQ(tape.play({}), (std::vector<InputEvent>{key(vt::UPARROW, vt::KEY_DOWN)}));
  // Held mouse buttons come before held keys, at the pointer.
  vt::Vector at(7.8125f, 1.5625f);
  // No op moves the pointer here: the click itself takes it to its position, and the held buttons
  // report from there. RIGHT is held first, but LEFT is reported first.
  EXPECT_EQ(tape.play({op(InputOp::CLICK, vt::RIGHT, at), op(InputOp::HOLD_BUTTON, vt::RIGHT),
                       op(InputOp::HOLD_BUTTON, vt::LEFT)}),
            (std::vector<InputEvent>{InputEvent::mouse(vt::CLICKED, vt::RIGHT, at),
                                     InputEvent::mouse(vt::PRESSED, vt::LEFT, at),
                                     InputEvent::mouse(vt::PRESSED, vt::RIGHT, at), key(vt::UPARROW, vt::KEY_DOWN)}));
  // The close ends the step's input: no held events follow it.
  EXPECT_EQ(tape.play({op(InputOp::PRESS, vt::Q), op(InputOp::CLOSE)}),
            (std::vector<InputEvent>{key(vt::Q, vt::KEY_PRESSED), InputEvent::close()}));
}

// Live input as a window could give it, quirks included: keys seen held
// before their press arrives or after their release, taps that the held
// phase misses, a pointer elsewhere than the last move, a click whose
// button is unknown, the window closed at the end.
std::vector<std::vector<InputEvent>> liveInput(unsigned seed, int steps) {
  // The standard fixes this generator's output for a given seed, and plain remainders are used
  // because the library's distributions may differ between platforms. A failing seed and step can
  // thus be repeated anywhere.
  std::mt19937 random(seed);
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  const std::vector<vt::KeyboardKey> &order = vt::heldKeyOrder();
  // F11 and 136 are not in the polling order, so they give presses and releases but no held
  // reports.
  std::vector<int> keys = {vt::W, vt::A, vt::S, vt::D, vt::SPACE, vt::UPARROW, vt::ESCAPE, vt::F11, 136};
  std::vector<bool> held(keys.size(), false);
  bool buttons[3] = {false, false, false};
  vt::Vector pointer;
  std::vector<std::vector<InputEvent>> input;
  for (int step = 0; step < steps; step++) {
    std::vector<InputEvent> events;
    // held carries over from step to step; down is what this step's polling sees. As down starts
    // afresh from held, a quirk lasts one step: a press the polling misses gives no report now,
    // but the key is reported in the next step if it is still held.
    std::vector<bool> down = held;
    for (std::size_t k = 0; k < keys.size(); k++) {
      if (!chance(8)) continue;
      vt::KeyboardKey which = static_cast<vt::KeyboardKey>(keys[k]);
      held[k] = !held[k];
      events.push_back(key(which, held[k] ? vt::KEY_PRESSED : vt::KEY_RELEASED));
      if (held[k]) down[k] = !chance(10);  // a tap the held phase sometimes misses
      else down[k] = chance(5);            // a release the held phase has not seen yet
    }
    if (chance(10)) {
      // Positions are in eighths of a cell, from 0 to 79.875 across and 25.875 down. Eighths are
      // exact in a float and short in decimal, so they can pass through the text unchanged.
      pointer = vt::Vector(static_cast<float>(random() % 640) / 8.0f, static_cast<float>(random() % 208) / 8.0f);
      events.push_back(InputEvent::mouse(vt::MOVED, vt::UNDEFINED_MOUSE_BUTTON, pointer));
    }
    if (chance(5)) {
      // Ranges from -1 to 2: no known button, left, right or middle. The -1 must not reach the
      // array of held buttons, hence the test below.
      int button = static_cast<int>(random() % 4) - 1;
      events.push_back(InputEvent::mouse(vt::CLICKED, static_cast<vt::MouseButton>(button), pointer));
      if (button >= 0) buttons[button] = chance(50);
    }
    // A button let go gives no event; its held reports just stop, which the tape has to notice by
    // their absence.
    if (chance(3)) buttons[random() % 3] = false;
    // The close is the last event of the run, so the step is stored before any held events are
    // added.
    if (step == steps - 1) {
      events.push_back(InputEvent::close());
      input.push_back(events);
      break;
    }
    // Now and then the held buttons report from a place no move or click led to, which the tape
    // must record as a change of pointer.
    vt::Vector held_at = chance(3) ? vt::Vector(1.25f, 2.5f) : pointer;
    for (int button = vt::LEFT; button <= vt::MIDDLE; button++)
      if (buttons[button])
        events.push_back(InputEvent::mouse(vt::PRESSED, static_cast<vt::MouseButton>(button), held_at));
    // The polling order is the outer loop, so the reports follow it whatever the order of the keys
    // above. One time in a hundred a key that is up is reported as down, without any press.
    for (vt::KeyboardKey polled : order)
      for (std::size_t k = 0; k < keys.size(); k++)
        if (keys[k] == polled && (down[k] || chance(1))) events.push_back(key(polled, vt::KEY_DOWN));
    input.push_back(events);
  }
  return input;
}

TEST(InputTape, WhatIsCapturedPlaysBackAsTheSameEventsThroughTheTextFormat) {
  // Each seed is a separate run of 3000 steps, for which the last check allows fewer than 3000 * 3
  // / 4 = 2250 lines.
  for (unsigned seed : {1u, 2u, 3u}) {
    std::vector<std::vector<InputEvent>> live = liveInput(seed, 3000);
    // Capture and playback use separate tapes, so the player can know what is held only from the
    // recording.
    InputTape recorder;
    Recording recording;
    for (std::size_t step = 0; step < live.size(); step++) {
      RecordingLine line;
      line.step = static_cast<int>(step);
      // Steps without events are captured too. If a key was held until now, an empty step means it
      // is no longer down, and that needs an op.
      ASSERT_EQ(recorder.capture(live[step], line.ops), 0) << "seed " << seed << " step " << step;
      // A step that follows from what is already held gives no ops and gets no line; the player
      // fills the gap by itself.
      if (!line.ops.empty()) {
        ASSERT_EQ(recording.addLine(line), 0);
      }
    }
    Recording read;
    std::string error;
    ASSERT_EQ(read.parse(recording.toText(), error), 0) << error;

    InputTape player;
    std::size_t next = 0;
    for (std::size_t step = 0; step < live.size(); step++) {
      std::vector<InputOp> ops;
      // Lines are in rising step order, so one index is enough: it waits at the next line until
      // that step comes, and the steps before it play an empty list.
      if (next < read.getLines().size() && read.getLines()[next].step == static_cast<int>(step))
        ops = read.getLines()[next++].ops;
      // Stops at the first difference, because a wrong held state would carry over into the steps
      // after it.
      ASSERT_EQ(player.play(ops), live[step]) << "seed " << seed << " step " << step;
    }
    // Held keys need no line of their own: far fewer lines than steps.
    EXPECT_LT(read.getLines().size(), live.size() * 3 / 4);
  }
}

// Playing gives queued events first and held ones after them, so a down report ahead of a press
// cannot be reproduced. Capture refuses such a step instead of storing a line that would play back
// differently.
TEST(InputTape, EventsNoLineCanGiveAreRefused) {
  InputTape tape;
  std::vector<InputOp> ops;
  // Held events before a queued one, and a move that names a button.
  EXPECT_EQ(tape.capture({key(vt::W, vt::KEY_DOWN), key(vt::W, vt::KEY_PRESSED)}, ops), -1);
  // A move has a position but no place for a button, so the LEFT given here would be lost.
  EXPECT_EQ(tape.capture({InputEvent::mouse(vt::MOVED, vt::LEFT, vt::Vector(1, 1))}, ops), -1);
  // Nothing was played: the tape holds nothing.
  EXPECT_EQ(tape.play({}), (std::vector<InputEvent>{}));
}

}  // namespace
