#pragma once
// The font dialog with effects: Qt's own font dialog (family, style, size, underline,
// strike-out, writing system, sample) with a text-colour button under it, and OK and Cancel.

#include <QColor>
#include <QDialog>
#include <QFont>

#include "platform/Dialogs.h"

class QFontDialog;
class QPushButton;

namespace driftleaf {

// A colour as a stored colour value, 0x00BBGGRR.
Colour toColourValue(const QColor& colour);

class FontEffectsDialog final : public QDialog {
 public:
  explicit FontEffectsDialog(const FontChoice& initial, QWidget* parent = nullptr);

  // The font as the dialog shows it now. The character set is the one it started with: the
  // font system here has no character sets.
  FontChoice choice() const;

  QFontDialog& fonts() { return *fonts_; }
  QPushButton& colourButton() { return *colourButton_; }
  void setColour(const QColor& colour);

 protected:
  // Enter in the embedded part confirms the whole dialog: that part, a dialog of its own, would
  // take the key for its hidden buttons and do nothing.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void pickColour();

  FontChoice initial_;
  QFont shown_;  // the font the dialog started on
  QFontDialog* fonts_ = nullptr;
  QPushButton* colourButton_ = nullptr;
  QColor colour_;
};

}  // namespace driftleaf
