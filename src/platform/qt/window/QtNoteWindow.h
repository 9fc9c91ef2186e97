#pragma once
// A note window on Qt: the NoteWidget with the text control, its colour and its stacking band. The
// note stands in an X window of the program's own (X11NoteWindows::make), with the widget inside
// it once the note is awake. Where the window manager reports the window is read by its
// ReportedPlace.

#include <QPoint>
#include <QRect>
#include <QWindow>

#include <memory>
#include <optional>

#include "platform/NoteWindow.h"
#include "platform/qt/text/QtTextControl.h"
#include "platform/qt/window/ReportedPlace.h"
#include "platform/qt/x11/NoteWindowNote.h"
#include "platform/rules/StackPlan.h"

namespace driftleaf {

class DesktopPlacement;
class FocusKeeper;
class NoteWidget;
class StartMaps;
class X11NoteWindows;
struct X11Display;

class QtNoteWindow final : public NoteWindow,
                           private NoteWindowNote,
                           private ReportedPlace::Window {
 public:
  QtNoteWindow(NoteWindowEvents& events, X11Display& x11, DesktopPlacement& placement,
               FocusKeeper& focus, StartMaps& starts);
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

  TextControl& textControl() override { return textControl_; }
  const TextControl& textControl() const override { return textControl_; }

  // Moves the window to a stacking band at once, by the window manager's above/below states on
  // the X window; nothing happens when the band is unchanged.
  void setBand(StackBand band);
  StackBand band() const { return band_; }
  void raise();
  void lower();
  // Puts the window just above or below `sibling`, another window of its band (none: at the top
  // or bottom of the band).
  void restackBeside(WId sibling, bool above);
  WId id() const override;
  // The X window of a note shown at the start, made before any note is mapped, and its first map,
  // in its band and with no focus (StartMaps).
  void makeAtStart();
  void mapAtStart();

  NoteWidget& widget() { return *widget_; }

 private:
  // The note's own X window, made when the note is first mapped, and the QWindow that stands for
  // it as the widget's parent once the note is awake (X11NoteWindows::embed); never on another
  // platform.
  struct OwnWindow {
    X11NoteWindows& windows;
    WId id = 0;
    std::unique_ptr<QWindow> handle;
    ~OwnWindow();
  };
  void makeWindow();
  void map();
  // What the note window asks of the note (the X display's parts).
  bool awake() const override { return own_.handle != nullptr; }
  void awaken() override;
  void paintAsleep() override;
  void closeAsked() override;
  void mapped() override;
  void placeReported(QPoint at, QSize size) override;
  WId contentWindow() override;
  bool contentFocused() const override;
  // The asleep note's window is shown again at the end of the turn.
  void changedAsleep();
  QPoint device(QPoint at) const;
  QSize device(QSize size) const;
  void moveTo(QPoint at);
  void resize(std::int32_t w, std::int32_t h);
  // The window's size: the note's, held to the desktop's.
  QSize shownSize() const override;
  // Where the window is asked to stand: its place, or where it is shown instead.
  QPoint shownAt() const override;
  void takePlace(QPoint at) override;
  void moveToShownAt() override;

  OwnWindow own_;  // goes after the widget
  std::unique_ptr<NoteWidget> widget_;
  QtTextControl textControl_;
  X11Display& x11_;
  DesktopPlacement& placement_;
  // The window is told where it stands only by the window manager's reports; the widget inside
  // it never moves.
  ReportedPlace reports_;
  // The note's place and size as the program set them. Only the program changes them: where
  // the window manager or the compositor puts the window never reaches them.
  QRect place_{0, 0, MinWidth, MinHeight};
  // A note whose place lies off every screen when it is shown stands at the nearest place on a
  // screen instead, each axis until the program moves the note along it.
  std::optional<int> shownLeft_;
  std::optional<int> shownTop_;
  // The asleep note's picture was not made since the note last changed (it was hidden).
  bool pictureStale_ = false;
  // Where the note window was last asked to stand (none before it was made).
  std::optional<QPoint> askedAt_;
  qreal scale_ = 1;  // the scale of the screen the note window was last put on
  Colour colour_ = 0xF0CAA6;
  StackBand band_ = StackBand::Normal;
  // Shown as the behaviour sees it. The widget is shown once, as the note wakes, and the note's own
  // window is mapped and unmapped.
  bool shown_ = false;
  // Shown at the start, and waiting for its map among the others (StartMaps).
  StartMaps& starts_;
  bool mapWaits_ = false;
};

}  // namespace driftleaf
