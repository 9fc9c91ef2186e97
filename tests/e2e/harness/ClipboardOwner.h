#pragma once

#include <string>
#include <thread>

#include "harness/XConnection.h"

namespace driftleaf::e2e {

// Puts text on the desktop's clipboard as a program does after a copy: it owns the CLIPBOARD
// selection and answers every request for the text (TARGETS, UTF8_STRING, STRING) from a
// thread of its own, on a connection that only that thread uses, until the object goes.
class ClipboardOwner {
 public:
  // Throws std::runtime_error when the selection cannot be taken.
  ClipboardOwner(const std::string& display, std::string text);
  ~ClipboardOwner();
  ClipboardOwner(const ClipboardOwner&) = delete;
  ClipboardOwner& operator=(const ClipboardOwner&) = delete;

 private:
  void serve(const std::stop_token& stop);
  void answer(const XSelectionRequestEvent& request);

  XConnection connection_;
  Window window_ = None;
  std::string text_;
  std::jthread server_;  // answers the requests; stopped first when the object goes
};

}  // namespace driftleaf::e2e
