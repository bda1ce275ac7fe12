// A private X server for the tests that need a real window.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>

namespace suite::testing {

bool onPath(const std::string& program);

class XvfbDisplay {
 public:
  // On the first free display of :91 to :99; nothing, with `why` set, when none starts.
  static std::unique_ptr<XvfbDisplay> start(std::string& why);
  // Takes over a running server, to stop it at the end.
  XvfbDisplay(pid_t pid, std::string name) : pid_(pid), name_(std::move(name)) {}
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  const std::string& name() const { return name_; }

 private:
  pid_t pid_;
  std::string name_;
};

// The standard output of a shell command, and whether it succeeded.
bool runCommand(const std::string& command, std::string* output = nullptr);

// What a window manager sends when the close button is pressed.
bool askWindowToClose(const std::string& display, unsigned long window);

struct WindowPixels {
  int width = 0, height = 0;
  std::string rgb;  // 8 bits a channel, row after row
};

// The window as the X server holds it, as import or xwd would read it.
bool readWindow(const std::string& display, unsigned long window, WindowPixels& out);

}  // namespace suite::testing
