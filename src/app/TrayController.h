#pragma once
// TrayController: the controller. It owns the tray icon, the one-second tick and the start and stop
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
class AboutBoxController;
class AlarmDialogController;

class TrayController final : public AppEvents,
                             public TrayEvents,
                             public NoteHost,
                             private StoreReadEvents {
 public:
  explicit TrayController(Program& program);
  ~TrayController() override;

  void start();        // the start sequence
  void release();      // releases what the start sequence made
  void exitProgram();  // the exit sequence
  bool mayClose() const;
  void close();
  // The session is ending: the session-end steps, then the answer of the close query. A failed
  // save is reported and answers no.
  bool endSession();

  // The tray menu's commands.
  void runTrayCommand(const std::string& item);  // the chosen item's command
  void addNote();
  void undoDelete();
  void toggleSnapToGrid();
  void chooseNewNoteColour();
  void chooseNewNoteFont();
  void chooseLanguage();
  void showAbout();
  void showHelp();
  // The tray menu's state as it opens.
  bool undoDeleteEnabled() const;
  bool snapToGridTicked() const;

  // AppEvents
  void applicationDeactivated() override;
  bool sessionEnding() override;
  void displayLost() override;
  // TrayEvents
  void trayMouse(std::uint32_t mouseMessage) override;
  // NoteHost
  void saveNotes(const std::string& indexName) override;
  bool tickRunning() const override { return TickTimer->enabled(); }

  NoteStore& store() { return store_; }
  Timer& tickTimer() { return *TickTimer; }

  bool DialogOpen = false;
  DayPlan Plan;  // today's alarm plan
  std::vector<MenuItem> TrayMenu;
  // The alarm dialog and the about box, which the application makes after the controller, in
  // this order, and owns.
  AlarmDialogController* alarmDialog = nullptr;
  AboutBoxController* aboutBox = nullptr;

 private:
  // StoreReadEvents: the language the store names is read at once; each note read is shown.
  void languageNamed() override;
  void noteRead(NoteRecord record) override;

  Program& program_;
  NoteStore store_;
  std::unique_ptr<Timer> TickTimer;  // the one-second tick
};

}  // namespace driftleaf
