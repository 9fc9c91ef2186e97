#pragma once
// The text control's one step of undo, kept beside a QTextDocument whose own (many-step)
// history is off: the last change the user made, with a run of typed characters or of deleted
// ones counting as one change. Undoing it stores the change it made, so that undoing again
// takes the undo back.

#include <QString>

class QTextDocument;

namespace driftleaf {

class OneStepUndo {
 public:
  explicit OneStepUndo(QTextDocument& document);

  // The document's text was set anew: there is nothing to undo.
  void reset();
  // The document was filled with the text it held before, given with its block separators as
  // line feeds (attach), or emptied while the text is kept elsewhere (detach): the step stays,
  // and undoing it needs the document filled again.
  void attach(const QString& text);
  void detach();
  // A change of the document, as its contentsChange signal reports it.
  void changed(int from, int removed, int added);
  bool canUndo() const { return has_; }
  // Reverts the last change; the caller's handling of the change it makes runs as usual.
  void undo();

 private:
  QTextDocument& document_;
  QString shadow_;  // the document's text before the change being reported, while it is filled
  bool has_ = false;
  bool undoing_ = false;
  bool mergeable_ = false;  // the last change may be extended by the next typed character
  int from_ = 0;
  QString removed_, added_;
};

}  // namespace driftleaf
