// A run given a file that holds the whole network: chosen as the nodes file, it asks for no links
// file; chosen as the links file (the tool's NETWORK OUTPUT), it is read whole all the same.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "run/conversion_run.h"
#include "run/recording_host.h"
#include "support/temp_folder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* Network =
    "graph [\n directed 1\n node [ id 1 label \"Ann\" club \"x\" graphics [ x 1 y 2 ] ]\n"
    " node [ id 2 label \"Bob\" club \"y\" graphics [ x 3 y 4 ] ]\n"
    " edge [ source 1 target 2 weight 2.5 ]\n]\n";

TEST(NetworkFileRunTest, ChosenAsTheNodesFileItSkipsTheLinksDialog) {
  TTempFolder folder;
  TRecordingHost host;
  host.NodesChoice = folder.Write("pair.gml", Network);
  host.LinksChoice = folder.PathOf("never.txt");
  host.NetworkChoice = folder.PathOf("pair.htm");
  RunConversion(DefaultNetworkSettings(), host);
  EXPECT_THAT(host.Calls, ElementsAre("HideMainWindow", "ChooseNodesFile", "ChooseNetworkFile",
                                      "ReportPageWritten", "EndProgram"));
  const std::string page = ReadWholeFile(folder.PathOf("pair.htm"));
  EXPECT_THAT(page, HasSubstr(R"("value":[2.5])"));
  EXPECT_THAT(page, HasSubstr(R"("name":["Ann","Bob"])"));
  EXPECT_THAT(page, HasSubstr(R"("x":[1,3],"y":[2,4])"));
}

TEST(NetworkFileRunTest, ChosenAsTheLinksFileItIsReadWhole) {
  TTempFolder folder;
  TRecordingHost host;
  host.LinksChoice = folder.Write("pair.gml", Network);
  host.NetworkChoice = folder.PathOf("pair.htm");
  RunConversion(DefaultNetworkSettings(), host);
  EXPECT_EQ(NodeTable.Count(), 2u);
  EXPECT_EQ(LinkTable.Count(), 1u);
  EXPECT_THAT(NodeTable.GroupNames, ElementsAre("x", "y"));
}

}  // namespace
