#pragma once
// A note window on Qt: the NoteWidget with the text control, its colour and its stacking band. The
// note stands in an X window of the program's own (X11NoteWindows::make), with the widget inside
// it once the note is awake.

#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <optional>

#include "platform/NoteWindow.h"
#include "platform/qt/text/QtTextControl.h"
#include "platform/qt/x11/NoteWindowNote.h"
#include "platform/rules/StackPlan.h"

namespace driftleaf {

class DesktopPlacement;
class FocusKeeper;
class NoteWidget;
class StartMaps;
class X11NoteWindows;
struct X11Display;

class QtNoteWindow final : public NoteWindow, private NoteWindowNote {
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
  WId id() const;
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
  // Where the window stands on the desktop, as last reported.
  QPoint standsAt() const;
  void resize(std::int32_t w, std::int32_t h);
  // The window's size: the note's, held to the desktop's.
  QSize shownSize() const;
  // Where the window is asked to stand: its place, or where it is shown instead.
  QPoint shownAt() const;
  void desktopMoved(QPoint at);
  void checkPlaced();
  void positionReported(QPoint at, QSize size);
  void checkReported();
  // The window is larger than when it was last seen at its place: a window manager that moved it
  // meanwhile pushed it aside to fit it.
  bool pushedAside() const;
  // Where the window manager keeps the window becomes the note's place.
  void takePlace(QPoint at);

  OwnWindow own_;  // goes after the widget
  std::unique_ptr<NoteWidget> widget_;
  QtTextControl textControl_;
  X11Display& x11_;
  DesktopPlacement& placement_;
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
  bool changedSinceShown_ = false;  // the program moved or resized the window since its show
  // A window reported away from where it was asked to be is looked at again a moment later:
  // while a window manager takes a window in, Qt can report a position that the next report
  // takes back.
  QTimer placedCheck_;
  // Where the window manager last reported the window, and whether the window was asked back to
  // its place behind Qt's back since the program last moved, resized or showed it. A report away
  // from the place is looked at once the reports right behind it have come in (a drag's moves
  // are reported one after another), and the window is asked back once: a window manager that
  // keeps it elsewhere after a move or resize of the program's is not fought, and where it keeps
  // the window becomes the note's place (checkReported).
  std::optional<QPoint> reported_;
  bool reportedNow_ = false;  // the last report gave the window's present size
  bool askedAgain_ = false;
  // The window's size when it was last seen at its place (or took the place the window manager
  // kept it at): a window larger than that and away from its place was pushed aside.
  QSize sizeAtPlace_{MinWidth, MinHeight};
  // The window grew past that size since (a push the window manager may not have reported yet).
  bool grownUnseen_ = false;
  QTimer reportCheck_;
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
