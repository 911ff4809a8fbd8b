#pragma once

// A host that answers the run's three file choices from fixed answers and records every
// call, so a test can see the order of the steps and where the run stopped.

#include <string>
#include <vector>

#include "core/conversion_host.h"

class TRecordingHost : public TConversionHost {
 public:
  TFileChoice NodesChoice, LinksChoice, NetworkChoice;
  std::vector<std::string> Calls;
  std::string WrittenPath;  // what ReportPageWritten was told
  std::vector<std::string> Warnings;

  void HideMainWindow() override { Calls.push_back("HideMainWindow"); }
  TFileChoice ChooseNodesFile() override { return Record("ChooseNodesFile", NodesChoice); }
  TFileChoice ChooseLinksFile() override { return Record("ChooseLinksFile", LinksChoice); }
  TFileChoice ChooseNetworkFile() override { return Record("ChooseNetworkFile", NetworkChoice); }
  void ReportPageWritten(const std::string& path,
                         const std::vector<std::string>& warnings) override {
    Calls.push_back("ReportPageWritten");
    WrittenPath = path;
    Warnings = warnings;
  }
  void EndProgram() override { Calls.push_back("EndProgram"); }

 private:
  TFileChoice Record(const char* call, const TFileChoice& answer) {
    Calls.push_back(call);
    return answer;
  }
};
