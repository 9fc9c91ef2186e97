/*
 * Creates the about box, then titles it through FormCreate; the caption table is kept by reference
 * and must outlive the object.
 */
#include "app/About.h"

namespace driftleaf {

void CaptionAbout(AboutBox& FrmAbout, const LangTable& lang) {
  FrmAbout.setTitle(lang[5]);
}

TFrmAbout::TFrmAbout(Dialogs& dialogs, const LangTable& lang)
    : lang_(lang), window_(dialogs.createAboutBox(AboutProduct, AboutVersion)) {
  FormCreate();
}

void TFrmAbout::FormCreate() {
  CaptionAbout(*window_, lang_);
}

void TFrmAbout::ShowModal() {
  window_->showModal();
}

}  // namespace driftleaf
