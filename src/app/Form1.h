#pragma once
// TForm1: the controller. It owns the tray icon, the one-second tick and the start and stop
// sequences; it has no window of its own on this platform.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "notes/AlarmHooks.h"
#include "notes/NoteHost.h"
#include "platform/Platform.h"
#include "storage/NoteStore.h"

namespace driftleaf {

class Program;
class TFrmAbout;

class TForm1 final : public AppEvents, public TrayEvents, public NoteHost, public AlarmHooks {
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

  // AppEvents
  void applicationDeactivated() override;
  bool sessionEnding() override;
  void displayLost() override;
  // TrayEvents
  void trayMouse(std::uint32_t mouseMessage) override;
  // NoteHost
  void SaveNotes(const std::string& indexName) override;
  bool Timer1Enabled() const override { return Timer1->enabled(); }
  // AlarmHooks, until the alarms have a layer of their own: the plan is not built yet, and the
  // alarm dialog shows the rule it was filled with and gives it back unchanged.
  void BuildDayPlan() override {}
  void LoadRule(const TAlarmRule& rule) override { EditedRule = rule; }
  bool ShowModal() override { return FrmAction->showModal(); }
  void StoreRule(TAlarmRule& rule) override { rule = EditedRule; }

  NoteStore& store() { return store_; }
  Timer& timer1() { return *Timer1; }

  bool DialogOpen = false;
  bool PlanBuilt = false;
  std::vector<MenuItem> PopupMenu1;  // the tray menu
  // The about box, which the application makes after the controller and owns.
  TFrmAbout* FrmAbout = nullptr;
  std::unique_ptr<AlarmDialog> FrmAction;  // the alarm dialog
  TAlarmRule EditedRule;                   // the rule the alarm dialog shows

 private:
  Program& program_;
  NoteStore store_;
  std::unique_ptr<Timer> Timer1;  // the one-second tick
};

}  // namespace driftleaf
