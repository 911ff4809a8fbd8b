#include "run/node_groups.h"

#include <string>
#include <vector>

#include "communities/communities.h"

namespace {

// The links as the community finder takes them: 0-based ends, and each value as a weight.
void FindGroups(TNodeTable& nodes, const TLinkTable& links) {
  std::vector<int32_t> sources, targets;
  std::vector<double> weights;
  sources.reserve(links.Count());
  targets.reserve(links.Count());
  weights.reserve(links.Count());
  for (size_t i = 0; i < links.Count(); ++i) {
    const TLinkRecord& link = links.Items[i];
    // 1-based ends out of range become negative or too large, and the finder ignores them.
    sources.push_back(static_cast<int32_t>(static_cast<uint32_t>(link.Source) - 1u));
    targets.push_back(static_cast<int32_t>(static_cast<uint32_t>(link.Target) - 1u));
    weights.push_back(links.Values.empty() ? link.Value : links.Values[i]);
  }
  const TCommunities found = FindCommunities(nodes.Count(), sources, targets, weights);
  for (size_t i = 0; i < nodes.Count(); ++i) nodes.Items[i].Group = found.Community[i];
  nodes.GroupNames.clear();
  for (int32_t community = 1; community <= found.Count; ++community) {
    nodes.GroupNames.push_back("Community " + std::to_string(community));
  }
  nodes.GroupsGiven = true;
}

}  // namespace

void GiveNodeGroups(TGroupChoice choice, TNodeTable& nodes, const TLinkTable& links,
                    TInputNotes& notes) {
  if (nodes.Count() == 0 || choice == TGroupChoice::None) return;
  if (choice == TGroupChoice::AsGiven) {
    if (nodes.GroupsGiven) return;
    notes.Guesses.push_back("the groups are communities found from the links");
  }
  FindGroups(nodes, links);
}
