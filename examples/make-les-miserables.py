#!/usr/bin/env python3
"""Writes les-miserables-nodes.txt and les-miserables-links.txt beside this script.

The network is the co-appearance of characters in Victor Hugo's Les Miserables, from Donald
Knuth's Stanford GraphBase, as the networkx package ships it: 77 characters, and 254 links
whose value is the number of chapters in which the two characters appear together.

Needs networkx, only to run this script once (the two files it writes are committed):
    apt-get install python3-networkx
    python3 examples/make-les-miserables.py

Groups are the communities that greedy modularity maximisation finds in the weighted network,
numbered from 1, largest first. A link within one community gets the colour 666 (dark grey), a
link between two communities 999 (light grey). The output is the same on every run.
"""

import pathlib
import unicodedata

import networkx as nx


def ascii_name(name):
    """The name with accents dropped, so it reads the same in any locale's character set."""
    plain = unicodedata.normalize("NFKD", name).encode("ascii", "ignore").decode("ascii")
    if not plain or any(c.isspace() or not c.isprintable() for c in plain):
        raise ValueError(f"cannot write the name {name!r} on one line")
    return plain


def main():
    graph = nx.les_miserables_graph()
    nodes = list(graph.nodes())
    number = {name: i + 1 for i, name in enumerate(nodes)}
    communities = nx.algorithms.community.greedy_modularity_communities(graph, weight="weight")
    group = {name: g + 1 for g, members in enumerate(communities) for name in members}

    here = pathlib.Path(__file__).resolve().parent
    with open(here / "les-miserables-nodes.txt", "w", encoding="ascii", newline="\n") as out:
        for name in nodes:
            out.write(f"{number[name]} {group[name]} {ascii_name(name)}\n")
    with open(here / "les-miserables-links.txt", "w", encoding="ascii", newline="\n") as out:
        for source, target, data in graph.edges(data=True):
            colour = 666 if group[source] == group[target] else 999
            out.write(f"{number[source]} {number[target]} {data['weight']} {colour}\n")


if __name__ == "__main__":
    main()
