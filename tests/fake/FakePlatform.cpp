/*
 * Keeps windows, stacking, focus, capture and activation as plain data hung on one platform
 * object. A window enters the platform's list on creation and takes itself out of its records on
 * destruction, so the platform must outlive it. Activation has two stages: a visible window that
 * focuses its text queues news, and settle() later hands it to the event handlers.
 */
#include "fake/FakePlatform.h"

#include <algorithm>

namespace driftleaf::fake {

FakeNoteWindow::FakeNoteWindow(FakePlatform& platform, NoteWindowEvents& events)
    : platform_(platform), events_(events), textControl_(events, platform.systemImpl.clipboard) {}

FakeNoteWindow::~FakeNoteWindow() {
  if (platform_.captured.first == this)
    platform_.captured = {nullptr, Capture::None};
  platform_.desktopImpl.forget(this);
  std::erase(platform_.windows, this);
  if (platform_.focused.first == this)
    platform_.focused = {nullptr, false};
  if (platform_.active == this)
    platform_.active = nullptr;
  // settle() calls through the queued pointers, so news for a destroyed window must go with it.
  std::erase_if(platform_.pendingActivation, [&](const auto& news) { return news.first == this; });
}

void FakeNoteWindow::setWidth(std::int32_t w) {
  // std::clamp needs low <= high; the inner max keeps that true on a desktop narrower than
  // MinWidth.
  width_ = std::clamp(w, MinWidth, std::max(MinWidth, platform_.desktopImpl.width));
}

void FakeNoteWindow::setHeight(std::int32_t h) {
  height_ = std::clamp(h, MinHeight, std::max(MinHeight, platform_.desktopImpl.height));
}

void FakeNoteWindow::show() {
  // Showing a visible window again must not move it in the stack.
  if (!visible_)
    platform_.desktopImpl.mapped(this);
  visible_ = true;
}

void FakeNoteWindow::setCapture(Capture target) {
  platform_.captured = {this, target};
}

void FakeNoteWindow::releaseCapture() {
  platform_.captured = {nullptr, Capture::None};
}

Capture FakeNoteWindow::capture() const {
  return platform_.captured.first == this ? platform_.captured.second : Capture::None;
}

void FakeNoteWindow::focusText() {
  platform_.focus(this, true);
  if (visible_)
    platform_.activate(this);
}

void FakePlatform::activate(FakeNoteWindow* window) {
  if (active == window)
    return;
  // With A active, activating B queues (A, false) then (B, true), so A hears first.
  if (active != nullptr)
    pendingActivation.emplace_back(active, false);
  active = window;
  pendingActivation.emplace_back(window, true);
}

void FakePlatform::settle() {
  while (!pendingActivation.empty()) {
    // Copied and erased before the call, because a handler may queue more news or destroy a
    // window, changing the vector. News queued meanwhile is delivered by this same loop.
    const auto [window, nowActive] = pendingActivation.front();
    pendingActivation.erase(pendingActivation.begin());
    if (nowActive)
      window->events().activated();
    else
      window->events().deactivated();
  }
}

void FakeNoteWindow::focusSink() {
  platform_.focus(this, false);
}

void FakeDesktop::mapped(const NoteWindow* window) {
  forget(window);
  // A new window goes on top of the ordinary windows, below the topmost band.
  const auto firstOrdinary =
      std::find_if(stack_.begin(), stack_.end(), [&](const NoteWindow* w) { return !topmost(w); });
  stack_.insert(firstOrdinary, window);
}

void FakeDesktop::forget(const NoteWindow* window) {
  std::erase(stack_, window);
  topmost_.erase(window);
}

// Entries apply in order: HWND_TOPMOST for A then B leaves B above A. A window not in the stack is
// skipped, and a value other than the two topmost ones sends it to the bottom.
void FakeDesktop::restack(const std::vector<StackEntry>& batch) {
  ++batches_;
  lastBatch_ = batch;
  for (const StackEntry& entry : batch) {
    const NoteWindow* w = entry.window;
    if (std::find(stack_.begin(), stack_.end(), w) == stack_.end())
      continue;
    if (entry.insertAfter == HWND_NOTOPMOST) {
      // Out of the topmost band to the top of the ordinary windows; any other stays put.
      if (!topmost(w))
        continue;
      // Taken out before the search, since a later erase would invalidate the insertion point.
      std::erase(stack_, w);
      topmost_.erase(w);
      const auto firstOrdinary = std::find_if(stack_.begin(), stack_.end(),
                                              [&](const NoteWindow* o) { return !topmost(o); });
      stack_.insert(firstOrdinary, w);
      continue;
    }
    std::erase(stack_, w);
    if (entry.insertAfter == HWND_TOPMOST) {
      topmost_.insert(w);
      stack_.insert(stack_.begin(), w);
    } else {
      topmost_.erase(w);
      stack_.push_back(w);
    }
  }
}

std::int32_t FakeMetrics::lineWidth(const FontSpec& /*font*/, std::string_view line) const {
  // Characters, not bytes: continuation bytes of UTF-8 do not count.
  const auto chars = std::count_if(line.begin(), line.end(), [](char c) {
    // Continuation bytes look like 10xxxxxx: "é" is C3 A9, so it counts once and is 7 pixels wide.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  return static_cast<std::int32_t>(chars) * CharWidth;
}

void FakeTray::add(const std::string& file, TrayEvents& trayEvents) {
  shown = true;
  iconFile = file;
  events = &trayEvents;
}

void FakeTray::remove() {
  shown = false;
  events = nullptr;
}

std::unique_ptr<Timer> FakeSystem::createTimer(std::int32_t intervalMs,
                                               std::function<void()> onTick) {
  auto timer = std::make_unique<FakeTimer>(intervalMs, std::move(onTick));
  timers.push_back(timer.get());
  return timer;
}

std::unique_ptr<NoteWindow> FakePlatform::createNoteWindow(NoteWindowEvents& events) {
  auto window = std::make_unique<FakeNoteWindow>(*this, events);
  windows.push_back(window.get());
  return window;
}

}  // namespace driftleaf::fake
