#pragma once
// The primary screen, the pointer, the keyboard's Ctrl state and the stacking of note windows.

#include <QObject>

#include <optional>
#include <vector>

#include "platform/Desktop.h"

namespace driftleaf {

// The modifier keys held with the input event being handled, as every mouse and key event of
// the application carries them: the key state "as of this event", which is what a click's
// Ctrl means. The keyboard's state now may already be past a quick hand's release of Ctrl.
class HeldModifiers final : public QObject {
 public:
  HeldModifiers();
  bool ctrl() const { return ctrl_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ctrl_ = false;
};

class X11Connection;
class X11Stacking;

class QtDesktop final : public Desktop {
 public:
  QtDesktop(X11Connection& connection, X11Stacking& stacking)
      : connection_(connection), stacking_(stacking) {}
  std::int32_t screenWidth() const override;
  std::int32_t screenHeight() const override;
  std::int32_t pixelsPerInch() const override;
  Point cursorPos() const override;
  bool ctrlDown() const override;
  // Each topmost window goes to the above band and to its top, each bottom window to the below
  // band and to its bottom, in batch order; stored notes thus lie beneath every other
  // program's windows unless they are topmost. Of a batch of many, only the windows whose place
  // the batch changes are moved, and the requests go out together.
  void restack(const std::vector<StackEntry>& batch) override;

 private:
  // Moves the mapped windows of the batch that the window manager stacks; gives the entries
  // left (hidden windows, windows it does not know yet), or none when it keeps no stacking.
  std::optional<std::vector<StackEntry>> restackChanges(const std::vector<StackEntry>& batch);

  X11Connection& connection_;
  X11Stacking& stacking_;
  HeldModifiers held_;
};

}  // namespace driftleaf
