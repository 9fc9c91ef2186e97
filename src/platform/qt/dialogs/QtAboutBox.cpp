/*
 * Builds a small modal box once, in the constructor, and then only retitles, places and shows it.
 * The dialog owns its widgets through Qt's parent links, so the stored pointers stay good as long
 * as the dialog member does. The title passes through the literal-title helpers both ways, so a
 * caller reads back the text it set.
 */
#include "platform/qt/dialogs/QtAboutBox.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/qt/base/WindowTitle.h"
#include "platform/qt/dialogs/QtDialogs.h"

namespace driftleaf {
namespace {

constexpr int ProductPixelSize = 16;

}  // namespace

QtAboutBox::QtAboutBox(const QString& product, const QString& version) {
  auto* frame = new QFrame(&dialog_);
  frame->setFrameShape(QFrame::Box);
  frame->setFrameShadow(QFrame::Sunken);
  // The product and the version are shown as they stand, as every text the box is given.
  product_ = new QLabel(product, frame);
  product_->setTextFormat(Qt::PlainText);
  QFont bold = product_->font();
  bold.setPixelSize(ProductPixelSize);
  bold.setBold(true);
  product_->setFont(bold);
  product_->setAlignment(Qt::AlignCenter);
  version_ = new QLabel(version, frame);
  version_->setTextFormat(Qt::PlainText);
  version_->setAlignment(Qt::AlignCenter);
  auto* inner = new QVBoxLayout(frame);
  inner->setContentsMargins(24, 16, 24, 16);
  inner->addWidget(product_);
  inner->addWidget(version_);

  ok_ = new QPushButton(QStringLiteral("OK"), &dialog_);
  ok_->setDefault(true);
  QObject::connect(ok_, &QPushButton::clicked, &dialog_, &QDialog::accept);

  auto* layout = new QVBoxLayout(&dialog_);
  layout->addWidget(frame);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size box
  KeepAboveNotes(dialog_);
}

void QtAboutBox::setTitle(const std::string& title) {
  SetLiteralTitle(dialog_, title);
}

std::string QtAboutBox::title() const {
  return LiteralTitle(dialog_);
}

void QtAboutBox::showModal() {
  // The size has to be settled before the box is centred: a 200 by 100 frame on a 1000 by 800
  // screen at the origin goes to (400, 350).
  dialog_.adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect place = dialog_.frameGeometry();
    place.moveCenter(screen->geometry().center());
    dialog_.move(place.topLeft());
  }
  // The focus is put back on OK for each showing.
  ok_->setFocus();
  dialog_.exec();
}

}  // namespace driftleaf
