#pragma once
// AboutBoxController: the about box. Made once after the controller, hidden until About... shows
// it.

#include <memory>

#include "model/LangTable.h"
#include "platform/Dialogs.h"

namespace driftleaf {

inline constexpr const char* AboutProduct = "Driftleaf";
inline constexpr const char* AboutVersion = "version 2.1";

// The title of the about box: the row of the tray's About item.
void CaptionAbout(AboutBox& aboutBox, const LangTable& lang);

class AboutBoxController {
 public:
  // Makes the box; create() captions it from the table as it stands now.
  AboutBoxController(Dialogs& dialogs, const LangTable& lang);

  void start();
  void showModal();  // until its OK button closes it

  AboutBox& window() { return *window_; }

 private:
  const LangTable& lang_;
  std::unique_ptr<AboutBox> window_;
};

}  // namespace driftleaf
