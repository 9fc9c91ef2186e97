#pragma once
// The in-memory platform: a real implementation of every platform interface, deterministic and
// inspectable, that the behaviour tests drive the real handlers through.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fake/FakeDialogs.h"
#include "fake/FakeFileSystem.h"
#include "fake/FakeMenus.h"
#include "fake/FakeShell.h"
#include "fake/FakeTextControl.h"
#include "platform/Platform.h"

namespace driftleaf::fake {

class FakePlatform;

// Records what a window paints.
class FakeCanvas final : public Canvas {
 public:
  struct Rectangle {
    std::int32_t left, top, right, bottom;
    Colour pen, fill;
    friend bool operator==(const Rectangle&, const Rectangle&) = default;
  };
  void dottedRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       Colour pen, Colour fill) override {
    rectangles.push_back({left, top, right, bottom, pen, fill});
  }
  std::vector<Rectangle> rectangles;
};

class FakeNoteWindow final : public NoteWindow {
 public:
  FakeNoteWindow(FakePlatform& platform, NoteWindowEvents& events);
  ~FakeNoteWindow() override;

  std::int32_t left() const override { return left_; }
  std::int32_t top() const override { return top_; }
  std::int32_t width() const override { return width_; }
  std::int32_t height() const override { return height_; }
  void setLeft(std::int32_t x) override { left_ = x; }
  void setTop(std::int32_t y) override { top_ = y; }
  // Raised to the minimum and held to the desktop's size, as the Qt layer holds a window.
  void setWidth(std::int32_t w) override;
  void setHeight(std::int32_t h) override;
  Colour colour() const override { return colour_; }
  void setColour(Colour c) override { colour_ = c; }
  void show() override;
  void hide() override { visible_ = false; }
  bool visible() const override { return visible_; }
  void repaint() override { ++repaints_; }
  void setCursor(CursorShape shape) override { cursor = shape; }
  void setCapture(Capture target) override;
  void releaseCapture() override;
  void focusText() override;
  void focusSink() override;
  TextControl& textControl() override { return textControl_; }
  const TextControl& textControl() const override { return textControl_; }

  // Test control.
  NoteWindowEvents& events() { return events_; }
  int repaints() const { return repaints_; }
  FakeTextControl& text() { return textControl_; }
  Capture capture() const;
  CursorShape cursor = CursorShape::Default;

 private:
  FakePlatform& platform_;
  NoteWindowEvents& events_;
  std::int32_t left_ = 0, top_ = 0, width_ = MinWidth, height_ = MinHeight;
  Colour colour_ = 0xF0CAA6;
  bool visible_ = false;
  int repaints_ = 0;
  FakeTextControl textControl_;
};

// The window stack: top first. A window in the topmost band is above every other one.
class FakeDesktop final : public Desktop {
 public:
  std::int32_t screenWidth() const override { return width; }
  std::int32_t screenHeight() const override { return height; }
  std::int32_t pixelsPerInch() const override { return ppi; }
  Point cursorPos() const override { return cursor; }
  bool ctrlDown() const override { return ctrl; }
  void restack(const std::vector<StackEntry>& batch) override;

  // Test control.
  void mapped(const NoteWindow* window);  // a newly shown window: top of the ordinary band
  void forget(const NoteWindow* window);
  bool topmost(const NoteWindow* window) const { return topmost_.contains(window); }
  const std::vector<const NoteWindow*>& stack() const { return stack_; }
  int batches() const { return batches_; }
  const std::vector<StackEntry>& lastBatch() const { return lastBatch_; }

  std::int32_t width = 1280, height = 800, ppi = 96;
  Point cursor;
  bool ctrl = false;

 private:
  std::vector<const NoteWindow*> stack_;
  std::set<const NoteWindow*> topmost_;
  int batches_ = 0;
  std::vector<StackEntry> lastBatch_;
};

// Fixed metrics: a negative height h has a cell of -h + 2 pixels, a positive one of h; every
// character (a tab too) is 7 pixels wide.
class FakeMetrics final : public TextMetrics {
 public:
  static constexpr std::int32_t CharWidth = 7;
  std::int32_t lineHeight(const FontSpec& font) const override {
    return font.height < 0 ? -font.height + 2 : font.height;
  }
  std::int32_t lineWidth(const FontSpec& font, std::string_view line) const override;
};

class FakeTray final : public Tray {
 public:
  void add(const std::string& iconFile, TrayEvents& events) override;
  void remove() override;

  bool shown = false;
  std::string iconFile;
  TrayEvents* events = nullptr;
};

class FakeTimer final : public Timer {
 public:
  FakeTimer(std::int32_t intervalMs, std::function<void()> onTick)
      : interval(intervalMs), onTick_(std::move(onTick)) {}
  void start() override { enabled_ = true; }
  void stop() override { enabled_ = false; }
  bool enabled() const override { return enabled_; }
  // Runs one tick when the timer is enabled.
  void tick() {
    if (enabled_)
      onTick_();
  }
  const std::int32_t interval;

 private:
  std::function<void()> onTick_;
  bool enabled_ = false;
};

class FakeSystem final : public System {
 public:
  std::unique_ptr<Timer> createTimer(std::int32_t intervalMs,
                                     std::function<void()> onTick) override;
  LocalTime now() const override { return clock; }
  std::optional<std::string> userName() const override { return user; }
  std::optional<std::string> clipboardText() const override {
    return clipboardReadable ? clipboard : std::nullopt;
  }

  LocalTime clock{2026, 12, 22, 16, 30, 5, 2};
  std::optional<std::string> user = "alice";
  std::optional<std::string> clipboard;  // the clipboard's text
  bool clipboardReadable = true;
  std::vector<FakeTimer*> timers;  // every timer made, in order; owned by their users
};

class FakePlatform final : public Platform {
 public:
  FakePlatform() : files_(&ownFiles) {}
  // Runs over another file system (the real one, for measuring).
  explicit FakePlatform(FileSystem& files) : files_(&files) {}

  std::unique_ptr<NoteWindow> createNoteWindow(NoteWindowEvents& events) override;
  Desktop& desktop() override { return desktopImpl; }
  const TextMetrics& metrics() const override { return metricsImpl; }
  Dialogs& dialogs() override { return dialogsImpl; }
  Menus& menus() override { return menusImpl; }
  Tray& tray() override { return trayImpl; }
  System& system() override { return systemImpl; }
  Shell& shell() override { return shellImpl; }
  FileSystem& files() override { return *files_; }
  void setAppEvents(AppEvents* events) override { appEvents = events; }
  void quit() override { quitRequested = true; }

  // Test control.
  FakeNoteWindow& window(std::size_t i) { return *windows.at(i); }
  void focus(const NoteWindow* window, bool text) { focused = {window, text}; }
  void activate(FakeNoteWindow* window);

  FakeFileSystem ownFiles;
  FakeDesktop desktopImpl;
  FakeMetrics metricsImpl;
  FakeDialogs dialogsImpl;
  FakeMenus menusImpl;
  FakeTray trayImpl;
  FakeSystem systemImpl;
  FakeShell shellImpl;
  AppEvents* appEvents = nullptr;
  bool quitRequested = false;
  std::vector<FakeNoteWindow*> windows;  // every live window, in order of creation
  // The window with the keyboard focus, and whether the focus is in its text (else its sink).
  std::pair<const NoteWindow*, bool> focused{nullptr, false};
  // The active window. A shown window that takes the focus to its text is activated, as the
  // window manager does; like the window manager's answer, the news reaches the windows only
  // after the handler that asked has returned: settle() delivers it, the window active before
  // first.
  FakeNoteWindow* active = nullptr;
  void settle();
  std::vector<std::pair<FakeNoteWindow*, bool>> pendingActivation;
  // The window that has the mouse capture, and which part of it.
  std::pair<const NoteWindow*, Capture> captured{nullptr, Capture::None};

 private:
  FileSystem* files_;
};

}  // namespace driftleaf::fake
