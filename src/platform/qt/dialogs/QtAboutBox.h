#pragma once
// The about box on Qt: a fixed-size dialog with the product name in bold 16-pixel type and the
// version line inside a frame, and a default OK button under it.

#include <QDialog>

#include "platform/Dialogs.h"

class QLabel;
class QPushButton;

namespace driftleaf {

class QtAboutBox final : public AboutBox {
 public:
  QtAboutBox(const QString& product, const QString& version);

  void setTitle(const std::string& title) override;
  std::string title() const override;
  void showModal() override;

  QDialog& dialog() { return dialog_; }
  QLabel& productLabel() { return *product_; }
  QLabel& versionLabel() { return *version_; }
  QPushButton& okButton() { return *ok_; }

 private:
  QDialog dialog_;
  QLabel* product_ = nullptr;
  QLabel* version_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace driftleaf
