// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "base/catalogue.h"
#include "platform/local_clock.h"
#include "platform/pad_layout.h"
#include "platform/picture_layout.h"
#include "platform/program_title.h"
#include "platform/screen_pixels.h"
#include "platform/screen_text.h"
#include "platform/text_file.h"
#include "platform/text_file_search.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"
#include "record/record_formats.h"

namespace suite {

namespace {

// The page calls in from its event handlers; there is one suite on a page.
WebPlatform* thePlatform = nullptr;

// Chosen for the rare page without sound, where nothing is played.
constexpr int silentSampleRate = 48000;

struct FreeDeleter {
  void operator()(char* p) const { std::free(p); }
};
using PageString = std::unique_ptr<char, FreeDeleter>;

}  // namespace

WebPlatform::WebPlatform() : hasSound_(false), synth_(silentSampleRate) {
  const int rate = suite_page_open();
  if (rate > 0) {
    hasSound_ = true;
    synth_ = ToneSynth(rate);
  }
  folder_ = PageString(suite_page_folder()).get();
  rgba_.assign(screenWidth * screenHeight * 4, 0);
  for (std::size_t i = 3; i < rgba_.size(); i += 4) rgba_[i] = 255;
  // The page is black until the program's first frame; drawing a black one
  // first would only delay that frame.
  thePlatform = this;
}

WebPlatform::~WebPlatform() { thePlatform = nullptr; }

void WebPlatform::showFrame(const FrameBuffer& frame, DisplayMode mode, const CursorOverlay& cursor) {
  frame_ = frame;
  const std::vector<Rgb> pixels = screenPixels(frame, mode, cursor);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    rgba_[4 * i] = pixels[i].r;
    rgba_[4 * i + 1] = pixels[i].g;
    rgba_[4 * i + 2] = pixels[i].b;
  }
  present();
}

// Where the picture lies in its area of the page, for showing it and for taps
// alike; the area already leaves the pad its room.
PictureLayout WebPlatform::layout() {
  return layoutPicture(suite_page_width(), suite_page_height(), false, padAnchor_);
}

void WebPlatform::present() {
  const PictureLayout layout = this->layout();
  suite_page_show(rgba_.data(), layout.x, layout.y, layout.width, layout.height, layout.scaleX, layout.scaleY);
}

std::vector<InputEvent> WebPlatform::takeEvents() { return std::exchange(pending_, {}); }

// A tune is turned into samples at once and handed over whole; the page plays
// each after the one before, as the tone queue would.
void WebPlatform::playTones(const std::vector<Tone>& tones) {
  if (!hasSound_) return;
  // The page's own queue of sound is not seen from here, so the notes still to
  // end are counted on the page's clock, to hold them to the same bound.
  const double now = emscripten_get_now() / 1000;
  std::vector<Tone> taken;
  for (const Tone& tone : tones) {
    if (!waitingNotes_.add(now, tone.soundSeconds + tone.silentSeconds)) break;
    taken.push_back(tone);
  }
  synth_.queue(taken);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(synth_.pendingSamples()));
  synth_.render(samples.data(), static_cast<int>(samples.size()));
  if (!samples.empty()) suite_page_play(samples.data(), static_cast<int>(samples.size()));
}

double WebPlatform::timeOfDay() { return localSecondsOfDay(); }

// The one place the page waits: the program's stack is put aside (Asyncify)
// and the browser runs until the time is up or a key comes.
void WebPlatform::idleWait(WaitReason reason, std::optional<double> seconds) {
  if (reason == WaitReason::key) mirrorText();
  const unsigned long long before = arrivals_;
  const double deadline = seconds ? emscripten_get_now() + *seconds * 1000 : 0;
  while (arrivals_ == before) {
    const double left = seconds ? deadline - emscripten_get_now() : -1;
    if (seconds && left <= 0) break;
    suite_page_wait(left);
  }
}

namespace {

// A server that has sent nothing for this long will not, and the adult is told so.
constexpr int serverPatienceSeconds = 10;
constexpr int silentServer = -1;

// The page's own folder on its server is the one place the page looks, in
// a language's sub-folder ("de/") first.
TextFileRead fetchTextFile(const std::string& languageFolder, const std::string& name) {
  TextFileRead result;
  if (!isPlainFileName(name)) return result;
  const std::string address = languageFolder.empty() ? name : languageFolder + "/" + name;
  int length = 0, status = 0;
  const PageString bytes(suite_page_fetch(address.c_str(), serverPatienceSeconds * 1000, &length, &status));
  if (!bytes || length < 0) {
    // Only a server that says so has no such file; any other answer is a fault to report.
    if (status == 404 || status == 410) return result;
    result.outcome = TextFileRead::Outcome::unreadable;
    result.detail = status == silentServer
                        ? "the web server sent nothing for " + std::to_string(serverPatienceSeconds) + " seconds"
                    : status ? "the web server answered " + std::to_string(status)
                             : "no web server answered";
    return result;
  }
  if (static_cast<std::size_t>(length) > largestTextFile) {
    result.outcome = TextFileRead::Outcome::tooLarge;
    return result;
  }
  result.outcome = TextFileRead::Outcome::read;
  result.text.assign(bytes.get(), static_cast<std::size_t>(length));
  return result;
}

}  // namespace

FoundTextFile WebPlatform::readTextFile(const std::string& name) {
  FoundTextFile found;
  std::vector<std::string> places = languageFoldersOf(runningLanguage());
  places.emplace_back();
  for (const std::string& place : places) {
    found.folder = place.empty() ? folder_ : folder_ + place + "/";
    found.foldersLookedIn.push_back(found.folder);
    found.read = fetchTextFile(place, name);
    if (found.read.outcome != TextFileRead::Outcome::missing) break;
  }
  return found;
}

// The page is titled after the program it shows, across hand-overs too.
void WebPlatform::programStarted(std::string_view name) { suite_page_title(programTitle(name).c_str()); }

}  // namespace suite

// Whether the suite took a keydown; one it leaves is the browser's. Called
// inside the key's own handler, so that the browser lets full screen change.
extern "C" EMSCRIPTEN_KEEPALIVE int suite_web_key_down(const char* domKey, bool shift, bool ctrl, bool alt, bool meta,
                                                       bool repeat) {
  using namespace suite;
  const int modifiers = (shift ? webShift : 0) | (ctrl ? webCtrl : 0) | (alt ? webAlt : 0) | (meta ? webMeta : 0) |
                        (repeat ? webRepeat : 0);
  const WebKeyAction action = webKeyAction(domKey, modifiers);
  if (action.command == WindowCommand::toggleFullScreen) suite_page_toggle_full_screen();
  if (action.command == WindowCommand::toggleSound) suite_page_toggle_sound();
  if (action.key && thePlatform) thePlatform->keyArrived(action.key);
  return action.taken();
}

// A tap at (x, y) of the picture's area, in device pixels: whether it landed on the picture.
extern "C" EMSCRIPTEN_KEEPALIVE int suite_web_tap(int x, int y) {
  return suite::thePlatform && suite::thePlatform->tapAt(x, y);
}

extern "C" EMSCRIPTEN_KEEPALIVE void suite_web_resized() {
  if (suite::thePlatform) suite::thePlatform->present();
}

// --- What the page shows beside the picture: the key pad, the live region, the address ---

namespace suite {

namespace {

// A pad's label in the PC character set (its arrows, a translation's
// letters) as the page's own font shows it.
std::string pageLabel(std::string_view pcLabel) {
  std::string label;
  for (const char c : pcLabel) label += pcCharacterUtf8(static_cast<unsigned char>(c));
  return label;
}

// A cap's key as the page's buttons name it: a keydown's key value, or what
// the cap does to the pad.
std::string padKeyName(const PadCap& cap, PadPage page) {
  switch (cap.does) {
    case PadCap::Does::turnPage: return otherPage(page) == PadPage::letters ? "letters" : "digits";
    case PadCap::Does::shift: return "shift";
    case PadCap::Does::giveKey: break;
  }
  return domKeyOf(cap.key);
}

}  // namespace

void WebPlatform::expectInput(InputHint hint) {
  if (const std::optional<PadPage> page = padPageFor(hint)) suite_page_pad_page(*page == PadPage::letters ? 1 : 0);
}

void WebPlatform::padComesAt(std::optional<std::pair<int, int>> point) {
  padAnchor_.reset();
  if (point) padAnchor_ = rowAnchor(layout(), point->first, point->second);
}

bool WebPlatform::tapAt(int x, int y) {
  const PictureLayout layout = this->layout();
  const int row = textRowAt(layout, x, y);
  if (!row) return false;
  pending_.push_back({InputEvent::Kind::tap, {}, row, textColumnAt(layout, x, y)});
  ++arrivals_;
  return true;
}

// A screen reader hears what is new when the program stops to wait for a
// key: what it said of its pictures, then its prompts and messages.
void WebPlatform::mirrorText() {
  if (const std::optional<std::string> heard = reader_.atKeyWait(frame_)) suite_page_mirror(heard->c_str());
}

}  // namespace suite

// The suite's one key pad (pad_layout.h) for the page to make its buttons of,
// in the grid that gives the largest keys in a pad of that size (CSS pixels):
// {"shape":S,"columns":C,"rows":R,"caps":[{"label":..,"key":..,"column":..,"row":..,"columns":..,"rows":..}, ...]}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* suite_web_pad_layout(int letters, int width, int height) {
  using namespace suite;
  const PadPage page = letters ? PadPage::letters : PadPage::digits;
  const PadShape shape = padShapeFor(page, width, height);
  const PadGrid& grid = padGrid(page, shape);
  static std::string json;
  json = "{\"shape\":" + std::to_string(static_cast<int>(shape)) + ",\"columns\":" + std::to_string(grid.columns) +
         ",\"rows\":" + std::to_string(grid.rows) + ",\"caps\":[";
  for (const PadCap& cap : grid.caps) {
    if (json.back() == '}') json += ',';
    const std::string label = pageLabel(cap.label.empty() ? std::string(1, cap.key.character()) : cap.label);
    json += "{\"label\":" + jsonString(label) + ",\"key\":" + jsonString(padKeyName(cap, page)) +
            ",\"column\":" + std::to_string(cap.column) + ",\"row\":" + std::to_string(cap.row) +
            ",\"columns\":" + std::to_string(cap.columns) + ",\"rows\":" + std::to_string(cap.rows) + "}";
  }
  json += "]}";
  return json.c_str();
}

// The pad comes at a pointer at (x, y) of the picture's area, in device
// pixels, before the pad takes its room; (-1, -1) when it goes.
extern "C" EMSCRIPTEN_KEEPALIVE void suite_web_pad_comes(int x, int y) {
  if (!suite::thePlatform) return;
  suite::thePlatform->padComesAt(x < 0 ? std::nullopt : std::optional(std::pair{x, y}));
  suite::thePlatform->present();
}
