#pragma once
// The X server's events for the notes' own windows, taken before Qt sees them: each goes to the
// part of the X display that handles it. A window manager's report of where it put a note window
// (its synthetic ConfigureNotify) is told to the note. A note widget's Expose reports are folded
// (X11Repaints) rather than handed to Qt. A note window's focus, keys and pointer go to its
// widget, its close request to the note.

#include <QAbstractNativeEventFilter>

namespace driftleaf {

class X11Connection;
class X11Focus;
class X11NoteWindows;
class X11RawInput;
class X11Repaints;

class X11EventFilter final : public QAbstractNativeEventFilter {
 public:
  // Installed on the application while it lives, on an X display only.
  X11EventFilter(X11Connection& connection, X11NoteWindows& windows, X11Repaints& repaints,
                 X11Focus& focus, X11RawInput& rawInput);
  ~X11EventFilter() override;
  X11EventFilter(const X11EventFilter&) = delete;
  X11EventFilter& operator=(const X11EventFilter&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void positionReported(const void* message);
  bool noteWindowPointer(void* message);
  bool noteWindowMessage(const void* message);
  bool noteWindowKey(void* message);

  X11Connection& connection_;
  X11NoteWindows& windows_;
  X11Repaints& repaints_;
  X11Focus& focus_;
  X11RawInput& rawInput_;
};

}  // namespace driftleaf
