// The conversion's three stages on the largest network the tables hold, in bytes per second:
// reading both files, building the page and writing it, and the whole run.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "input/network_files.h"
#include "page/network_file_writer.h"
#include "page/network_page.h"
#include "run/conversion_run.h"

namespace {

// Made by quenvale-generate-network when the benchmarks are built.
const std::string NodesPath = QUENVALE_BENCH_NODES;
const std::string LinksPath = QUENVALE_BENCH_LINKS;
const std::string PagePath = QUENVALE_BENCH_PAGE;

int64_t InputBytes() {
  return static_cast<int64_t>(std::filesystem::file_size(NodesPath) +
                              std::filesystem::file_size(LinksPath));
}

// The page the largest network gives with the window's defaults.
std::string LargestPage(TNodeTable& nodes, TLinkTable& links) {
  ReadNodesFile(NodesPath, nodes);
  ReadLinksFile(LinksPath, links);
  return BuildNetworkPage(DefaultNetworkSettings(), nodes, links);
}

void ReadNetworkFiles(benchmark::State& state) {
  TNodeTable nodes;
  TLinkTable links;
  for (auto _ : state) {
    ReadNodesFile(NodesPath, nodes);
    ReadLinksFile(LinksPath, links);
    benchmark::DoNotOptimize(links.Items.data());
  }
  state.SetBytesProcessed(state.iterations() * InputBytes());
  state.counters["links"] = static_cast<double>(links.Count());
}
BENCHMARK(ReadNetworkFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BuildPage(benchmark::State& state) {
  TNodeTable nodes;
  TLinkTable links;
  const TNetworkSettings settings = DefaultNetworkSettings();
  size_t pageBytes = LargestPage(nodes, links).size();
  for (auto _ : state) {
    std::string page = BuildNetworkPage(settings, nodes, links);
    benchmark::DoNotOptimize(page.data());
    pageBytes = page.size();
  }
  // Bytes of page made per second.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pageBytes));
}
BENCHMARK(BuildPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void WriteNetworkPage(benchmark::State& state) {
  TNodeTable nodes;
  TLinkTable links;
  const std::string page = LargestPage(nodes, links);
  for (auto _ : state) WriteNetworkFile(PagePath, page);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page.size()));
  std::filesystem::remove(PagePath);
}
BENCHMARK(WriteNetworkPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The three choices answered with the benchmark's files, as the command-line tool does.
class TFixedHost : public TConversionHost {
 public:
  void HideMainWindow() override {}
  TFileChoice ChooseNodesFile() override { return NodesPath; }
  TFileChoice ChooseLinksFile() override { return LinksPath; }
  TFileChoice ChooseNetworkFile() override { return PagePath; }
  void ReportPageWritten(const std::string&, const std::vector<std::string>&) override {}
  void EndProgram() override {}
};

void WholeConversion(benchmark::State& state) {
  TFixedHost host;
  const TNetworkSettings settings = DefaultNetworkSettings();
  for (auto _ : state) RunConversion(settings, host);
  // Bytes of input converted per second.
  state.SetBytesProcessed(state.iterations() * InputBytes());
  std::filesystem::remove(PagePath);
}
BENCHMARK(WholeConversion)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
