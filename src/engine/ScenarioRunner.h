// Runs the built-in scenarios through the engine and checks its log.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/EnginePorts.h"
#include "engine/Scenarios.h"

namespace vorn {

class TVornEngine;

// What the runner needs of the program around it: the log window's lines
// and its timer, and a way to let time pass (the program waits for real,
// a headless run only advances its clock).
class IScenarioHost {
public:
  virtual ~IScenarioHost() = default;
  virtual void tmLogTimer() = 0;  // moves pending log lines into the log window
  virtual const std::vector<std::string>& LogLines() const = 0;
  virtual void Wait(uint32_t ms) = 0;
};

class TScenarioRunner {
public:
  // dataSetDir: the scenarios' own lists and settings (data/scenarios/).
  TScenarioRunner(TVornEngine& engine, IScenarioHost& host, IMessagePump& pump, std::string dataSetDir);

  // Runs the scenarios in order on their own data set; true when all passed.
  // Throws when the data set cannot be loaded.
  bool mnTestClick(const std::vector<TScenario>& scenarios = BuiltInScenarios());
  bool RunScenario(const std::vector<char16_t>& keys, const std::vector<bool>& downs,
                   const std::vector<std::string>& mustAppear, const std::vector<std::string>& mustNotAppear,
                   bool chordMode);
  bool CheckLogText(size_t startLine, const std::string& text, bool expected);
  void PumpScenario();

  int numRun() const { return fRun; }
  int numFailed() const { return fFailed; }

private:
  TVornEngine& fEngine;
  IScenarioHost& fHost;
  IMessagePump& fPump;
  std::string fDataSetDir;
  std::string fTitle;
  int fRun = 0, fFailed = 0;
  bool fPassed = true;
};

}  // namespace vorn
