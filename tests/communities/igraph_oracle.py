"""Checks the community finder against igraph's on real networks and on a planted partition.

    igraph_oracle.py PROBE NETWORKS_FOLDER NAME... [--planted NODES]

PROBE is communities_probe. Each NAME stands for NAME-nodes.txt and NAME-links.txt in the two
tables' format (node numbers from 1; a link to a number outside them is left out, as the
finder leaves it). The finder's modularity must be within 2% of the better of igraph's
Louvain and Leiden (of its Leiden alone on networks of more than 10000 nodes); on the planted
partition, it must also find the planted communities
(adjusted Rand index at least 0.99).
"""

import argparse
import os
import random
import subprocess
import sys
import tempfile
import time

import igraph

TOLERANCE = 0.02
LEAST_ADJUSTED_RAND = 0.99
LARGEST_FOR_LOUVAIN = 10000


def read_two_tables(folder, name):
    with open(os.path.join(folder, name + "-nodes.txt"), encoding="latin-1") as nodes:
        node_count = sum(1 for line in nodes if line.strip())
    links = []
    with open(os.path.join(folder, name + "-links.txt"), encoding="latin-1") as lines:
        for line in lines:
            fields = line.split()
            if len(fields) >= 3:
                links.append((int(fields[0]) - 1, int(fields[1]) - 1, float(fields[2])))
    return node_count, links


def planted_partition(node_count, community_size, inside_links, outside_links, seed):
    """Communities of community_size nodes; each node draws inside_links links to its own
    community and outside_links to the others, all of weight 1. Communities much smaller than
    the square root of the link count are not the best by modularity, whichever finder looks:
    two of them that share a few more links than chance gain by being merged."""
    rng = random.Random(seed)
    links = []
    for node in range(node_count):
        first = node - node % community_size
        for _ in range(inside_links):
            other = first + rng.randrange(community_size - 1)
            links.append((node, other if other < node else other + 1, 1.0))
        for _ in range(outside_links):
            other = rng.randrange(node_count - community_size)
            links.append((node, other if other < first else other + community_size, 1.0))
    truth = [node // community_size for node in range(node_count)]
    return links, truth


def our_communities(probe, node_count, links):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as network:
        network.write(f"{node_count}\n")
        network.writelines(f"{s} {t} {w!r}\n" for s, t, w in links)
    try:
        start = time.perf_counter()
        out = subprocess.run([probe, network.name], check=True, capture_output=True, text=True)
        seconds = time.perf_counter() - start
    finally:
        os.unlink(network.name)
    return [int(c) - 1 for c in out.stdout.split()], seconds


def compare(probe, label, node_count, links, truth=None):
    kept = [(s, t, w) for s, t, w in links if 0 <= s < node_count and 0 <= t < node_count]
    graph = igraph.Graph(n=node_count, edges=[(s, t) for s, t, _ in kept])
    weights = [w for _, _, w in kept]
    random.seed(7)  # igraph draws from Python's generator
    # On a large network igraph's Louvain takes twice its Leiden's time for less modularity
    # (0.7823 against 0.7884 on the planted partition): Leiden alone is the yardstick there.
    louvain = None
    if node_count <= LARGEST_FOR_LOUVAIN:
        louvain = graph.community_multilevel(weights=weights).modularity
    leiden = graph.community_leiden(
        objective_function="modularity", weights=weights, n_iterations=-1
    ).modularity
    membership, seconds = our_communities(probe, node_count, links)
    ours = graph.modularity(membership, weights=weights)
    reference = leiden if louvain is None else max(louvain, leiden)
    good = ours >= reference * (1 - TOLERANCE)
    report = (
        f"{label}: {node_count} nodes, {len(kept)} links; modularity ours {ours:.4f} "
        f"({max(membership) + 1} communities, {seconds:.2f} s), "
        + (f"igraph Louvain {louvain:.4f}, " if louvain is not None else "igraph ")
        + f"Leiden {leiden:.4f}"
    )
    if truth is not None:
        rand = igraph.compare_communities(truth, membership, method="adjusted_rand")
        report += f"; adjusted Rand index {rand:.4f}"
        good = good and rand >= LEAST_ADJUSTED_RAND
    print(("ok   " if good else "FAIL ") + report, flush=True)
    return good


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("folder")
    parser.add_argument("names", nargs="*")
    parser.add_argument("--planted", type=int, default=0, metavar="NODES")
    args = parser.parse_args()
    results = []
    for name in args.names:
        node_count, links = read_two_tables(args.folder, name)
        results.append(compare(args.probe, name, node_count, links))
    if args.planted:
        links, truth = planted_partition(args.planted, 1000, 8, 2, seed=2027)
        results.append(compare(args.probe, "planted partition", args.planted, links, truth))
    print(f"{results.count(True)} passed, {results.count(False)} failed")
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
