// Which nodes the hidden groups hide: the legend's entries (net.legend, in order of first
// appearance) are shown or hidden one by one (the view state's hiddenGroups), and a node is
// hidden with its group. The layout never hears of it: it keeps moving every node, so the
// picture does not jump when a group comes back.

export class GroupVisibility {
  constructor(net) {
    this.net = net;
    const index = new Map(net.legend.map((entry, g) => [entry.group, g]));
    // The legend entry of each node, or -1 for a group value the legend cannot hold.
    this.groupOf = new Int32Array(net.n);
    for (let i = 0; i < net.n; i++) {
      const g = index.get(net.groups[i]);
      this.groupOf[i] = g === undefined ? -1 : g;
    }
  }

  // One byte per node, 1 where its group is marked in hiddenGroups (one byte a legend entry);
  // null while every group is shown.
  mask(hiddenGroups) {
    if (!hiddenGroups.includes(1)) return null;
    const mask = new Uint8Array(this.net.n);
    for (let i = 0; i < mask.length; i++) {
      const g = this.groupOf[i];
      if (g >= 0) mask[i] = hiddenGroups[g];
    }
    return mask;
  }
}

// The number of links with neither end hidden.
export function linksShown(net, mask) {
  if (!mask) return net.m;
  let count = 0;
  for (let k = 0; k < net.m; k++) if (!mask[net.source[k]] && !mask[net.target[k]]) count++;
  return count;
}
