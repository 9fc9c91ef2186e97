#pragma once
// The in-memory dialogs: scripted answers, recorded calls. A dialog with no scripted answer is
// cancelled. `whileOpen` runs inside every modal dialog, as events arriving during its nested
// loop would.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fake/FakeAlarmDialog.h"
#include "platform/Dialogs.h"

namespace driftleaf::fake {

class FakeDialogs;

class FakeAboutBox final : public AboutBox {
 public:
  FakeAboutBox(FakeDialogs& dialogs, std::string productName, std::string versionLine)
      : product(std::move(productName)), version(std::move(versionLine)), dialogs_(dialogs) {}
  void setTitle(const std::string& text) override { title_ = text; }
  std::string title() const override { return title_; }
  void showModal() override;

  const std::string product;
  const std::string version;
  int shows = 0;

 private:
  FakeDialogs& dialogs_;
  std::string title_;
};

class FakeDialogs final : public Dialogs {
 public:
  void messageBox(const std::string& title, const std::string& text) override {
    messages.emplace_back(title, text);
    opened("message");
  }

  std::optional<Colour> chooseColour(Colour initial) override {
    colourPresets.push_back(initial);
    opened("colour");
    return next(colourAnswers);
  }

  std::optional<FontChoice> chooseFont(const FontChoice& initial) override {
    fontPresets.push_back(initial);
    opened("font");
    return next(fontAnswers);
  }

  std::optional<std::string> openFile(const std::string& filter, const std::string& startFolder,
                                      const std::vector<std::string>& sideBar) override {
    fileRequests.push_back({filter, startFolder, sideBar});
    opened("open");
    return next(fileAnswers);
  }

  std::unique_ptr<AboutBox> createAboutBox(const std::string& product,
                                           const std::string& version) override {
    auto box = std::make_unique<FakeAboutBox>(*this, product, version);
    aboutBox = box.get();
    return box;
  }

  std::unique_ptr<AlarmDialog> createAlarmDialog(AlarmDialogEvents& events) override {
    auto dialog = std::make_unique<FakeAlarmDialog>(*this, events);
    alarmDialog = dialog.get();
    return dialog;
  }

  // Called by every modal dialog as it runs.
  void opened(const std::string& kind) {
    log.push_back(kind);
    if (whileOpen)
      whileOpen();
  }

  // Test control. Answers are used front first; none (std::nullopt) is a cancel.
  std::deque<std::optional<Colour>> colourAnswers;
  std::deque<std::optional<FontChoice>> fontAnswers;
  std::deque<std::optional<std::string>> fileAnswers;
  std::function<void()> whileOpen;

  // What the program asked.
  std::vector<std::pair<std::string, std::string>> messages;  // title, text
  std::vector<Colour> colourPresets;
  std::vector<FontChoice> fontPresets;
  struct FileRequest {
    std::string filter;
    std::string startFolder;
    std::vector<std::string> sideBar;
    friend bool operator==(const FileRequest&, const FileRequest&) = default;
  };
  std::vector<FileRequest> fileRequests;
  // "message", "colour", "font", "open", "about", "alarm" in order
  std::vector<std::string> log;
  FakeAboutBox* aboutBox = nullptr;        // the last one made; owned by its user
  FakeAlarmDialog* alarmDialog = nullptr;  // the last one made; owned by its user

 private:
  template <typename T>
  static std::optional<T> next(std::deque<std::optional<T>>& answers) {
    if (answers.empty())
      return std::nullopt;
    std::optional<T> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
  }
};

inline void FakeAboutBox::showModal() {
  ++shows;
  dialogs_.opened("about");
}

}  // namespace driftleaf::fake
