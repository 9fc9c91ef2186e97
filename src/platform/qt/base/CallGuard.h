#pragma once
// The one road from Qt into the behaviour. A failure that reaches it is shown to the user in a
// message box and the program goes on, as the message loop's default error report does.

#include <exception>
#include <utility>

namespace driftleaf {

// Shows `text` in a modal message box titled "Driftleaf".
void reportError(const char* text) noexcept;

// Runs `call`; an exception is reported and `onError` returned instead of its result.
template <typename Call, typename Result>
Result guarded(Call&& call, Result onError) noexcept {
  try {
    return std::forward<Call>(call)();
  } catch (const std::exception& e) {
    reportError(e.what());
  } catch (...) {
    reportError("Unknown error");
  }
  return onError;
}

// Runs `call`; an exception is reported.
template <typename Call>
void guarded(Call&& call) noexcept {
  guarded(
      [&] {
        std::forward<Call>(call)();
        return true;
      },
      false);
}

}  // namespace driftleaf
