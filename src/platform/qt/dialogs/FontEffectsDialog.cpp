#include "platform/qt/dialogs/FontEffectsDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "platform/qt/base/Colours.h"

namespace driftleaf {
namespace {

QFont presetFont(const FontChoice& choice) {
  QFont font(QString::fromStdString(choice.name));
  font.setPointSize(choice.pointSize > 0 ? choice.pointSize : 11);
  font.setBold((choice.style & StyleBold) != 0);
  font.setItalic((choice.style & StyleItalic) != 0);
  font.setUnderline((choice.style & StyleUnderline) != 0);
  font.setStrikeOut((choice.style & StyleStrikeOut) != 0);
  return font;
}

std::uint8_t styleOf(const QFont& font) {
  std::uint8_t style = 0;
  // A face counts as bold from the bold weight on, as the stored style bit has always meant.
  if (font.weight() >= QFont::Bold) {
    style |= StyleBold;
  }
  if (font.italic()) {
    style |= StyleItalic;
  }
  if (font.underline()) {
    style |= StyleUnderline;
  }
  if (font.strikeOut()) {
    style |= StyleStrikeOut;
  }
  return style;
}

}  // namespace

Colour toColourValue(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return static_cast<Colour>(rgb.red()) | (static_cast<Colour>(rgb.green()) << 8) |
         (static_cast<Colour>(rgb.blue()) << 16);
}

FontEffectsDialog::FontEffectsDialog(const FontChoice& initial, QWidget* parent)
    : QDialog(parent), initial_(initial) {
  setWindowTitle(tr("Font"));
  // Qt's font dialog, embedded as a plain widget without its own buttons.
  fonts_ = new QFontDialog(this);
  fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  fonts_->setWindowFlags(Qt::Widget);
  // The dialog lists installed families and faces only: a name the font configuration maps onto
  // another family ("Times New Roman" onto "Liberation Serif") is shown as that family, and the
  // style as the face the note shows. Left to find the face by the style's usual names, the
  // dialog takes the first face it lists for one whose upright face is called "Book" (DejaVu)
  // and whose slanted ones are "Oblique": an oblique, or a condensed italic face.
  QFont preset = presetFont(initial);
  const QFontInfo shows(preset);
  preset.setFamily(shows.family());
  preset.setStyleName(shows.styleName());
  fonts_->setCurrentFont(preset);
  shown_ = fonts_->currentFont();
  // Escape inside it, or Enter in its family or style list, would close only the embedded part
  // and leave an empty dialog: let them close the whole dialog.
  connect(fonts_, &QDialog::rejected, this, &QDialog::reject);
  connect(fonts_, &QDialog::accepted, this, &QDialog::accept);
  fonts_->installEventFilter(this);

  auto* colourRow = new QHBoxLayout;
  auto* label = new QLabel(tr("&Colour:"), this);
  colourButton_ = new QPushButton(this);
  colourButton_->setAutoDefault(false);
  label->setBuddy(colourButton_);
  connect(colourButton_, &QPushButton::clicked, this, [this] { pickColour(); });
  colourRow->addWidget(label);
  colourRow->addWidget(colourButton_);
  colourRow->addStretch();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Enter confirms. Said outright: the embedded dialog's own hidden buttons would otherwise be
  // the first in the focus chain to become the default one.
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fonts_);
  layout->addLayout(colourRow);
  layout->addWidget(buttons);
  setColour(toQColor(initial.colour));
}

bool FontEffectsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fonts_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && others == 0) {
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FontEffectsDialog::setColour(const QColor& colour) {
  colour_ = colour;
  QPixmap swatch(28, 14);
  swatch.fill(colour);
  colourButton_->setIcon(QIcon(swatch));
  colourButton_->setIconSize(swatch.size());
  colourButton_->setText(colour.name(QColor::HexRgb).toUpper());
}

void FontEffectsDialog::pickColour() {
  QColorDialog dialog(colour_, this);
  if (dialog.exec() == QDialog::Accepted) {
    setColour(dialog.selectedColor());
  }
}

FontChoice FontEffectsDialog::choice() const {
  // What the user changed is read back; what the dialog shows only because it has no closer
  // match (a family known by another name, a face without an upright style) keeps the value it
  // came with.
  const QFont font = fonts_->currentFont();
  FontChoice chosen = initial_;
  if (font.family() != shown_.family()) {
    chosen.name = font.family().toStdString();
  }
  if (font.pointSizeF() != shown_.pointSizeF() && font.pointSizeF() > 0) {
    chosen.pointSize = static_cast<std::int32_t>(std::lround(font.pointSizeF()));
  }
  const std::uint8_t changed = styleOf(font) ^ styleOf(shown_);
  chosen.style = static_cast<std::uint8_t>((initial_.style & ~changed) | (styleOf(font) & changed));
  // A system colour the dialog started with, and left alone, stays that system colour.
  if (colour_ != toQColor(initial_.colour)) {
    chosen.colour = toColourValue(colour_);
  }
  return chosen;
}

}  // namespace driftleaf
