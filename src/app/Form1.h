#pragma once
// TForm1: the controller. It owns the tray icon, the one-second tick and the start and stop
// sequences; it has no window of its own on this platform.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "alarms/DayPlan.h"
#include "notes/NoteHost.h"
#include "platform/Platform.h"
#include "storage/NoteStore.h"

namespace driftleaf {

class Program;
class TFrmAbout;
class TFrmAction;

class TForm1 final : public AppEvents, public TrayEvents, public NoteHost, private StoreReadEvents {
 public:
  explicit TForm1(Program& program);
  ~TForm1() override;

  void FormCreate();   // the start sequence
  void FormDestroy();  // releases what the start sequence made
  void Exit1Click();   // the exit sequence
  bool FormCloseQuery() const;
  void FormClose();
  // The session is ending: the session-end steps, then the answer of the close query. A failed
  // save is reported and answers no.
  bool QueryEndSession();
  void AppDeactivate();
  void Timer1Timer();
  void TrayCallback(std::uint32_t mouseMessage);

  // The tray menu's commands.
  void PopupMenu1Click(const std::string& item);  // the chosen item's command
  void Add1Click();
  void Undo1Click();
  void SnaptoGrid1Click();
  void Color1Click();
  void Font1Click();
  void Language1Click();
  void About1Click();
  void Help1Click();
  // The tray menu's state as it opens.
  bool Undo1Enabled() const;
  bool SnaptoGrid1Checked() const;

  // AppEvents
  void applicationDeactivated() override;
  bool sessionEnding() override;
  void displayLost() override;
  // TrayEvents
  void trayMouse(std::uint32_t mouseMessage) override;
  // NoteHost
  void SaveNotes(const std::string& indexName) override;
  bool Timer1Enabled() const override { return Timer1->enabled(); }

  NoteStore& store() { return store_; }
  Timer& timer1() { return *Timer1; }

  bool DialogOpen = false;
  DayPlan Plan;                      // today's alarm plan
  std::vector<MenuItem> PopupMenu1;  // the tray menu
  // The alarm dialog and the about box, which the application makes after the controller, in
  // this order, and owns.
  TFrmAction* FrmAction = nullptr;
  TFrmAbout* FrmAbout = nullptr;

 private:
  // StoreReadEvents: the language the store names is read at once; each note read is shown.
  void languageNamed() override;
  void noteRead(NoteRecord record) override;

  Program& program_;
  NoteStore store_;
  std::unique_ptr<Timer> Timer1;  // the one-second tick
};

}  // namespace driftleaf
