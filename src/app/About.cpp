#include "app/About.h"

#include "app/Captions.h"

namespace driftleaf {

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
