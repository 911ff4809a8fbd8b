"""Compares the converter's reading of network files with networkx's reading of the same files.

    networkx_oracle.py NETWORK_DUMP FILE...

Each FILE (GraphML, GEXF, node-link JSON, GML, Pajek) is read by network_dump (the converter's
readers) and by networkx; their nodes, links, values, attributes and direction must agree.
Besides the files given, networks generated here (undirected and directed, text and number
attributes, names with accents, decimal weights) are written by networkx in every format and
compared the same way. Run by Debian's /usr/bin/python3, whose networkx is the oracle.
"""

import json
import math
import os
import random
import subprocess
import sys
import tempfile
from collections import Counter

import networkx as nx

GROUP_NAMES = {"group", "community", "class", "category", "cluster", "modularityclass", "club"}
LABEL_NAMES = {"label", "name", "title"}


def folded(name):
    return "".join(c for c in name.lower() if c not in " _-\t")


def read_with_networkx(path):
    extension = os.path.splitext(path)[1].lower()
    if extension == ".graphml":
        return nx.read_graphml(path), "id"
    if extension == ".gexf":
        return nx.read_gexf(path), "id"
    if extension == ".json":
        with open(path, encoding="utf-8") as file:
            data = json.load(file)
        key = "links" if "links" in data else "edges"
        return nx.node_link_graph(data, directed=data.get("directed", False), link=key), "id"
    if extension == ".gml":
        return nx.read_gml(path), "name"  # networkx names GML nodes by their labels
    if extension == ".net":
        return nx.read_pajek(path), "name"
    raise ValueError(path)


def same_value(ours, theirs):
    if isinstance(theirs, bool):
        return ours == ("true" if theirs else "false")
    if isinstance(theirs, (int, float)):
        try:
            return math.isclose(float(ours), float(theirs), rel_tol=1e-12)
        except (TypeError, ValueError):
            return False
    return str(ours) == str(theirs)


def compare(path, dump_program):
    run = subprocess.run([dump_program, path], capture_output=True, text=True, check=False)
    if run.returncode != 0:
        return [f"{path}: the converter failed: {run.stderr.strip()}"]
    ours = json.loads(run.stdout)
    graph, key = read_with_networkx(path)
    faults = []
    names = [node[key] for node in ours.get("nodes", [])]
    if names != [str(node) for node in graph.nodes]:
        faults.append(f"{path}: nodes differ: {names[:5]}... against {list(graph.nodes)[:5]}...")
        return faults

    # Positions all at one place are no layout: the converter leaves them out.
    places = {(data.get("x"), data.get("y")) for _, data in graph.nodes(data=True)}
    no_layout = len(places) == 1

    # Attributes: every one networkx reads is one of ours, or the group, label, size or place.
    for node, theirs in zip(ours["nodes"], graph.nodes(data=True)):
        for name, value in theirs[1].items():
            if name in ("viz", "id") or folded(name) in LABEL_NAMES:
                continue
            if name == "shape" and path.endswith(".net"):
                continue  # Pajek's drawing of a vertex, which the page does not follow
            if name in ("x", "y"):
                given = node.get(name)
                if given is None and no_layout:
                    continue
            elif folded(name) in GROUP_NAMES:
                given = node.get("group")
            elif folded(name) == "size":
                given = node.get("size")
            else:
                given = node.get("attributes", {}).get(name)
            if not same_value(given, value):
                faults.append(f"{path}: node {node[key]}: {name} is {given!r}, not {value!r}")

    def pair(source, target):
        return (source, target) if graph.is_directed() else tuple(sorted((source, target)))

    our_links = Counter()
    for link in ours["links"]:
        source, target = names[link["source"]], names[link["target"]]
        our_links[pair(source, target) + (round(float(link["value"]), 9),)] += 1
    their_links = Counter()
    for source, target, data in graph.edges(data=True):
        weight = data.get("weight", data.get("value", 1))
        their_links[pair(str(source), str(target)) + (round(float(weight), 9),)] += 1
    if our_links != their_links:
        extra = list((our_links - their_links).elements())[:3]
        missing = list((their_links - our_links).elements())[:3]
        faults.append(f"{path}: links differ: ours add {extra}, lack {missing}")

    directions = {link.get("directed") for link in ours["links"]}
    if directions != {None} and ours["links"] and directions != {graph.is_directed()}:
        faults.append(f"{path}: links directed {directions}, networkx {graph.is_directed()}")
    return faults


def generated_networks(folder):
    """Small networks written by networkx in every format, undirected and directed."""
    rng = random.Random(28)
    groups = ["Myriel and Digne", "Thénardier", "Fantine", "rue Plumet"]
    paths = []
    for directed in (False, True):
        graph = nx.gnm_random_graph(40, 120, seed=28, directed=directed)
        graph = nx.relabel_nodes(graph, {n: f"n{n}é" for n in graph.nodes})
        for node in graph.nodes:
            graph.nodes[node]["group"] = rng.choice(groups)
            graph.nodes[node]["age"] = rng.randint(1, 90)
            graph.nodes[node]["score"] = rng.random()
        for source, target in graph.edges:
            graph.edges[source, target]["weight"] = rng.choice([1.0, 2.5, 0.125, 7.0])
        name = os.path.join(folder, "directed" if directed else "undirected")
        nx.write_graphml(graph, name + ".graphml")
        nx.write_gexf(graph, name + ".gexf")
        with open(name + ".json", "w", encoding="utf-8") as file:
            json.dump(nx.node_link_data(graph), file, ensure_ascii=False)
        nx.write_gml(graph, name + ".gml")
        pajek = nx.relabel_nodes(graph, {n: n.replace("é", "e") for n in graph.nodes})
        for node in pajek.nodes:
            pajek.nodes[node].clear()
        nx.write_pajek(pajek, name + ".net")
        paths += [name + extension for extension in (".graphml", ".gexf", ".json", ".gml", ".net")]
    return paths


def main():
    dump_program, files = sys.argv[1], sys.argv[2:]
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        for path in files + generated_networks(folder):
            if os.path.exists(path) or path in files:
                faults += compare(path, dump_program)
    for fault in faults:
        print(fault)
    print(f"{len(files)} files and the generated networks compared, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
