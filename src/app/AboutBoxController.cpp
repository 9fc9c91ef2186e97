/*
 * Makes the about box once with fixed product and version texts, and takes its title from the
 * caption table.
 */
#include "app/AboutBoxController.h"

namespace driftleaf {

void CaptionAbout(AboutBox& aboutBox, const LangTable& lang) {
  aboutBox.setTitle(lang[CaptionRow::About]);
}

AboutBoxController::AboutBoxController(Dialogs& dialogs, const LangTable& lang)
    : lang_(lang), window_(dialogs.createAboutBox(AboutProduct, AboutVersion)) {
  // The title can be set only now that window_ holds the box.
  start();
}

void AboutBoxController::start() {
  CaptionAbout(*window_, lang_);
}

void AboutBoxController::showModal() {
  window_->showModal();
}

}  // namespace driftleaf
