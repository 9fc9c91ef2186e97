#pragma once
// The in-memory popup menus: each popup is recorded with the items as they were at that moment,
// and answers the next scripted choice (an empty name, "dismissed", when none is left).
// `whileOpen` runs inside the popup, as events arriving during its nested loop would.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Menus.h"

namespace driftleaf::fake {

class FakeMenus final : public Menus {
 public:
  struct Shown {
    std::vector<MenuItem> items;
    Point at;
  };

  std::string popup(const std::vector<MenuItem>& items, Point at) override {
    shown.push_back({items, at});
    if (whileOpen)
      whileOpen();
    if (answers.empty())
      return {};
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }

  // The item of that name in the last menu shown; fails the lookup with an exception when no
  // menu was shown or the item is missing.
  const MenuItem& lastItem(const std::string& name) const {
    const MenuItem* item = shown.empty() ? nullptr : FindMenuItem(shown.back().items, name);
    if (item == nullptr)
      throw std::out_of_range("no menu item " + name);
    return *item;
  }

  std::deque<std::string> answers;
  std::function<void()> whileOpen;
  std::vector<Shown> shown;
};

}  // namespace driftleaf::fake
