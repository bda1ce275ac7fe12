// SPDX-License-Identifier: GPL-3.0-or-later
// The Console: the one service object through which a program reaches the
// screen, the keyboard, the speaker and the clock. It keeps the PC's model on
// every platform: a 320 x 200 four-colour frame buffer with 40 x 25 text cells.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/image_block.h"
#include "platform/platform.h"

namespace suite {

inline constexpr int textRows = 25;
inline constexpr int textColumns = 40;

// The two keys that can be trapped: the arrows of the numeric key pad.
enum class TrapKey { up, down };

// Thrown by runProgram: the running program ends here and the suite runner
// starts the named one on the same platform.
struct ProgramEnd : ControlSignal {
  explicit ProgramEnd(bool another = false, std::string next = {}, std::string why = {})
      : startsAnother(another), nextProgram(std::move(next)), failure(std::move(why)) {}
  bool startsAnother = false;
  std::string nextProgram;
  std::string failure;  // a program that stopped with an error says why
};

// From a time of day to the clock's next tick, so a clock wait sleeps just that long.
double secondsToNextTick(double timeOfDay);

class Console {
 public:
  explicit Console(Platform& platform);

  // Screen and text console.
  void setGraphicsMode(bool colour);
  void setTextMode();
  void clearScreen();
  void moveCursor(int row, int column);  // clamped to the grid
  void setCursorVisible(bool visible);
  void setCursorShape(int firstLine, int lastLine = -1);
  void printText(std::string_view text);
  void printLine(std::string_view text = {});
  void beep();
  void setFunctionKeyText(int key, std::string text);
  [[noreturn]] void runProgram(const std::string& name);
  [[noreturn]] void endProgram();
  [[noreturn]] void stopWithError(const std::string& message);

  // Image blocks and graphics primitives.
  ImageBlock getImage(int x1, int y1, int x2, int y2) const;
  void putImage(int x, int y, const ImageBlock& block, PutMode mode);
  void drawLine(int x1, int y1, int x2, int y2, int colour);
  void drawBox(int x1, int y1, int x2, int y2, int colour);
  void fillBox(int x1, int y1, int x2, int y2, int colour);
  void floodFill(int x, int y, int colour);  // border = fill colour
  void floodFill(int x, int y, int colour, int border);
  void floodFill(int x, int y, const TileString& tile, int border);

  // Draw strings.
  void drawString(std::string_view commands);

  // Tunes, keys, clock and random numbers.
  void playTune(std::string_view tune);
  Key readKey();  // no key when none is waiting
  // What the keys read from now on are for, passed on to the platform's key pad.
  void expectInput(InputHint hint);
  // What the screen asks, in words, for a child who listens (Platform::say).
  void say(std::string_view words) { platform_.say(words); }
  void trapKey(TrapKey key, std::function<void()> handler);
  void untrapKey(TrapKey key);
  // A tap on the picture stands for the keys the handler gives for its text
  // row and column (0 where only the row is known); they are handled as if
  // typed then (trapped arrows run their handlers). Without a handler a tap
  // is nothing.
  using TapHandler = std::function<std::vector<Key>(int row, int column)>;
  void trapTap(TapHandler handler);
  void untrapTap();
  double secondsSinceMidnight();
  // Sleeps until the clock has moved on `seconds` from its last reading (to
  // the first tick that makes them up), or until input arrives: a pause
  // costs one wake-up, not one a tick. The next reading says where it is.
  void sleep(double seconds);
  void seedRandom(double seed);
  double randomFraction();

  // For the runner, the tests and the tools.
  const FrameBuffer& frame() const { return frame_; }
  int pixel(int x, int y) const;
  void setPixel(int x, int y, int colour);
  int cursorRow() const { return cursor_.row; }
  int cursorColumn() const { return cursor_.column; }
  const CursorOverlay& cursor() const { return cursor_; }
  DisplayMode displayMode() const { return mode_; }
  struct Pen {
    int x = 0, y = 0, colour = 3;
  };
  const Pen& pen() const { return pen_; }
  Platform& platform() { return platform_; }
  // Shows the frame when it changed since it was last shown.
  void present();

 private:
  void putCharacter(unsigned char code);
  void advanceCursor();
  void scrollUp();
  void pumpInput();
  void acceptKey(Key key);
  void idle(WaitReason reason, std::optional<double> seconds);
  void touch() { dirty_ = true; }

  Platform& platform_;
  FrameBuffer frame_{};
  DisplayMode mode_ = DisplayMode::colour;
  CursorOverlay cursor_{};
  bool dirty_ = true;
  Pen pen_{};
  std::vector<Key> keyQueue_;
  std::function<void()> trapHandlers_[2];
  TapHandler tapHandler_;
  std::vector<std::function<void()>> pendingTraps_;
  std::optional<InputHint> expected_;
  std::string functionKeyText_[10];
  bool functionKeyAssigned_[10] = {};
  long long lastTick_ = -1;
  bool repeatedTick_ = false;  // the last read found the tick the one before it had
  bool clockReadSinceEmptyKeyRead_ = false;
  std::uint64_t randomState_ = 0x853C49E6748FEA9BULL;
  std::vector<std::uint8_t> fillMarks_;  // kept between fills, all 0 between them
};

}  // namespace suite
