// Which groups are shown: the legend's entries (net.legend, in order of first appearance) are
// shown or hidden one by one, and a node is hidden with its group. The layout never hears of it:
// it keeps moving every node, so the picture does not jump when a group comes back.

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
    this.hidden = new Uint8Array(net.legend.length);
    this.mask = null;
  }

  isHidden(g) {
    return this.hidden[g] === 1;
  }

  toggle(g) {
    this.hidden[g] ^= 1;
    return this.update();
  }

  only(g) {
    this.hidden.fill(1);
    this.hidden[g] = 0;
    return this.update();
  }

  showAll() {
    this.hidden.fill(0);
    return this.update();
  }

  // Shows node i's group, if it is hidden.
  reveal(i) {
    const g = this.groupOf[i];
    if (g < 0 || !this.hidden[g]) return this.mask;
    this.hidden[g] = 0;
    return this.update();
  }

  // One byte per node, 1 where it is hidden; null while every group is shown.
  update() {
    if (!this.hidden.includes(1)) return (this.mask = null);
    const mask = new Uint8Array(this.net.n);
    for (let i = 0; i < mask.length; i++) {
      const g = this.groupOf[i];
      if (g >= 0) mask[i] = this.hidden[g];
    }
    return (this.mask = mask);
  }
}

// The number of links with neither end hidden.
export function linksShown(net, mask) {
  if (!mask) return net.m;
  let count = 0;
  for (let k = 0; k < net.m; k++) if (!mask[net.source[k]] && !mask[net.target[k]]) count++;
  return count;
}
