#pragma once
// A note window on Qt: the NoteWidget with Memo1, its colour and its stacking band.

#include <QWindow>

#include <memory>

#include "platform/NoteWindow.h"
#include "platform/qt/QtTextControl.h"
#include "platform/qt/StackPlan.h"

namespace driftleaf {

class MapQueue;
class NoteWidget;
class X11Hints;

class QtNoteWindow final : public NoteWindow {
 public:
  // With a map queue, a shown window is mapped at the end of the loop's turn (MapQueue);
  // without one, at once.
  QtNoteWindow(NoteWindowEvents& events, const X11Hints& hints, MapQueue* maps = nullptr);
  ~QtNoteWindow() override;

  std::int32_t left() const override;
  std::int32_t top() const override;
  std::int32_t width() const override;
  std::int32_t height() const override;
  void setLeft(std::int32_t x) override;
  void setTop(std::int32_t y) override;
  void setWidth(std::int32_t w) override;
  void setHeight(std::int32_t h) override;

  Colour colour() const override { return colour_; }
  void setColour(Colour c) override;

  void show() override;
  void hide() override;
  bool visible() const override;

  void repaint() override;
  void setCursor(CursorShape shape) override;
  void setCapture(Capture target) override;
  void releaseCapture() override;
  void focusText() override;
  void focusSink() override;

  TextControl& memo1() override { return memo1_; }
  const TextControl& memo1() const override { return memo1_; }

  // Moves the window to a stacking band at once, by the window manager's above/below states on
  // the existing X window (no unmap, no new window); nothing happens when the band is unchanged.
  void setBand(StackBand band);
  StackBand band() const { return band_; }
  void raise();
  void lower();
  // Puts the mapped window just above or below `sibling`, another window of its band.
  void restackBeside(WId sibling, bool above);
  WId id() const;

  NoteWidget& widget() { return *widget_; }

  // Maps the shown window now, its states first.
  void mapNow();

 private:
  void resize(std::int32_t w, std::int32_t h);

  std::unique_ptr<NoteWidget> widget_;
  QtTextControl memo1_;
  const X11Hints& hints_;
  MapQueue* maps_;
  bool mapPending_ = false;  // shown, and waiting in the map queue
  Colour colour_ = 0xF0CAA6;
  StackBand band_ = StackBand::Normal;
};

}  // namespace driftleaf
