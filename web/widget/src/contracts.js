// The contracts between the widget's modules, as types: the prepared network, the frame state the
// view hands a renderer, the interface every renderer implements, and the layout's messages. This
// module holds types only and exports nothing at run time; `make lint` checks every module
// against it (tsc --checkJs, web/widget/tsconfig.json). Import a type where it is used with
// `@param {import('../contracts.js').Renderer} renderer` (or `@typedef`).
export {};

/**
 * The drawing options read from the data block (./data/options.js).
 *
 * @typedef {object} Style
 * @property {number} charge the many-body strength
 * @property {number} distance the links' length
 * @property {boolean} arrows whether links are drawn with arrow heads
 * @property {number} fontSize the names' size, CSS pixels
 * @property {string} fontFamily
 * @property {number} opacity the nodes' and links' opacity
 * @property {number} nameAlpha the names' opacity while nothing is lit (0: no names)
 * @property {string[]} palette the groups' colours
 * @property {string} nodeId the data block's field of the names
 * @property {string} groupId the data block's field of the groups
 */

/**
 * A colour of the links, shared by every link of the same colour text.
 *
 * @typedef {object} LinkColour
 * @property {number[]} rgba four bytes
 * @property {string} css
 * @property {boolean} bad whether the text was no CSS colour (drawn in the fallback colour)
 */

/**
 * The network read from the data block (./data/network.js) and prepared once for drawing and
 * hover (./data/prepare.js). Nodes are numbered from 0 in the data block's order, links too;
 * the per-node and per-link lists have n and m elements.
 *
 * @typedef {object} PreparedNetwork
 * @property {number} n nodes
 * @property {number} m links drawn (those naming a node the node table holds)
 * @property {number} skipped links left out
 * @property {boolean} skippedToNodeZero whether one left out names node 0 (a table numbered from 0)
 * @property {any[]} names
 * @property {any[]} groups
 * @property {Int32Array} source
 * @property {Int32Array} target
 * @property {Float64Array} value the links' values, kept for the panel (width draws them)
 * @property {any[] | null} colour the links' colour texts, dropped once prepared (see linkPalette)
 * @property {string[]} nodeColour each node's CSS colour
 * @property {Uint8Array} nodeRGBA four bytes a node
 * @property {{group: any, colour: string, name?: string}[]} legend the groups in the legend's
 *   order, with the names the data block gives them
 * @property {LinkColour[]} linkPalette
 * @property {Uint32Array} linkColourIndex each link's entry of linkPalette
 * @property {Uint8Array} linkRGBA four bytes a link
 * @property {Float32Array} width each link's width, the square root of its value
 * @property {Int32Array} firstIncident the adjacency's offsets: node i's links are
 *   incident[firstIncident[i] .. firstIncident[i + 1]) (./data/adjacency.js)
 * @property {Float32Array} sizeFactor how much larger each node is drawn, sized by its links
 * @property {Float32Array | null} givenSize how much larger each node is drawn by the sizes the
 *   file gives, or null (drawnSizes in ./data/prepare.js chooses between the two)
 * @property {string[]} [shownNames] the names as drawn (./data/shown-name.js)
 *
 * What inputs beside the two numbered tables may add (./data/node-fields.js; null where absent):
 * @property {string[] | null} ids each node's id as the file gives it
 * @property {Float64Array | null} sizes each node's size from the file (NaN: none)
 * @property {(string | null)[] | null} colours each node's own CSS colour text
 * @property {Float64Array | null} givenXY positions from the file, interleaved
 * @property {{name: string, values: any[]}[]} attributes the nodes' other columns
 * @property {Map<any, string>} groupNames the name of each group number
 * @property {string[]} ignored the data block's fields that were there but could not be read
 * @property {(string | null)[] | null} linkLabel each link's label
 * @property {Uint8Array | null} directed each link's direction (1 directed), where the file says
 */

/**
 * What the view hands a renderer to draw a frame (NetworkView.frameState). The transform draws a
 * world point p at p * k + (tx, ty) CSS pixels; a canvas pixel is dpr CSS pixels.
 *
 * @typedef {object} FrameState
 * @property {Float32Array} xy the positions, interleaved
 * @property {number} xyVersion counts changes of xy, which drawing may cache by
 * @property {boolean} xyDrawn whether the drawing worker had these positions from the layout
 * @property {boolean} fitted whether the view follows the layout (its frames then wait for the fit)
 * @property {{i: number, x: number, y: number} | null} drag the node the pointer holds, and where
 * @property {number} k
 * @property {number} tx
 * @property {number} ty
 * @property {number} width CSS pixels
 * @property {number} height CSS pixels
 * @property {number} dpr
 * @property {number} hover the lit node (selected, else hovered), or -1
 * @property {number} pointed the node under the pointer, or -1
 * @property {Uint8Array | null} hidden one byte a node, 1 for hidden
 * @property {boolean} sized whether nodes are sized by their links
 * @property {{x: number, y: number, w: number, h: number}[]} obstacles boxes names keep clear of
 * @property {boolean} arrows
 * @property {number} opacity
 * @property {boolean} moving whether frames follow each other (./render/budget.js)
 * @property {number} resolution of the links, against the canvas's (./render/budget.js)
 * @property {boolean} sample whether a large network's links may be drawn as a sample
 */

/**
 * What a frame drew, which the probe reports; the view adds the names to it.
 *
 * @typedef {object} Drawn
 * @property {number} nodes
 * @property {number} links
 * @property {number} arrows
 * @property {number} [resolution] where the renderer chose its own
 * @property {string[]} [labels]
 * @property {object[]} [labelBoxes]
 * @property {number} [labelSize]
 */

/**
 * Every renderer (2D canvas, WebGL, drawing worker, rasterizer) draws on the canvas it is made
 * with; ./render/make-renderer.js chooses which. prepare is called once, before anything else.
 *
 * @typedef {object} Renderer
 * @property {string} kind what the probe calls it: '2d', 'webgl' or 'raster'
 * @property {(net: PreparedNetwork, style: Style) => void} prepare
 * @property {(f: FrameState) => Drawn} draw draws frame f (or hands it on) and says what it drew
 * @property {(mask: Uint8Array | null) => void} setHidden nodes not drawn, with their links
 * @property {(factors: Float32Array | null) => void} setSizes how much larger each node is
 *   drawn, or null for the usual size
 * @property {(net: PreparedNetwork) => void} setColours the nodes took other colours
 *   (net.nodeRGBA and net.nodeColour)
 * @property {(nodes: ArrayLike<number>, level: number) => void} setEmphasis 0 plain, 1 a lit
 *   node's neighbour, 2 the lit node
 * @property {(links: number[]) => void} setLit the lit node's links, drawn over the rest
 * @property {() => void} finish waits until the frame just drawn is complete (where it can)
 * @property {() => boolean} frameDone whether the frames drawn so far are complete, asked
 *   without waiting
 * @property {(px: number, py: number) => number[] | Promise<number[]>} pixel the RGBA bytes at
 *   a canvas pixel
 * @property {() => void} dispose
 * @property {boolean} [remote] whether a worker draws (the canvas is handed over, and sized there)
 * @property {MessagePort | null} [layoutPort] where the layout worker sends its positions itself
 * @property {number} [framesDrawn] where a worker draws: the frames it drew
 * @property {{bandMs: number, meanBandMs: number, frameMs: number} | null} [frameCost] what the
 *   rasterizer's last frame cost: its slowest band, its mean band, and from sending to showing it
 */

/**
 * What the page tells the layout engine (./layout/engine.js):
 * - start: n nodes at xy (interleaved) with their links. alpha and ticks carry on a layout
 *   started elsewhere; strength is a factor on the links' own; pins ([[i, x, y], ...]) hold
 *   nodes in place from the start; pauseAt is the step after which the layout pauses; helpers
 *   are ports to force helpers (./layout/force-helper.js); sharedMemory says the page may share
 *   memory with its workers (crossOriginIsolated); drawPort, a port to the drawing worker, is
 *   taken by the layout worker (./layout/worker.js), which sends it each step's positions too.
 * - drag: fixes node i there and keeps the layout warm (paused: only node i moves).
 * - release: lets it go and lets the layout cool.
 * - pin: holds node i there (as a drag does) and lets the layout cool.
 * - unpin, unpin-all: lets go of pinned nodes and warms the layout, so that they find their
 *   places again.
 * - pause, resume: stops the steps; goes on, warmed again.
 * - forces: new forces, and the layout warmed again.
 * - stop; helpers-lost: the helpers are gone, the engine goes on alone.
 * A new message is added here, to the engine's receive, and where the page sends it.
 *
 * @typedef {{type: 'start', n: number, xy: Float32Array, source: Int32Array, target: Int32Array,
 *     charge: number, distance: number, strength?: number, seed?: number, alpha?: number,
 *     ticks?: number, pins?: number[][], pauseAt?: number | null, helpers?: MessagePort[],
 *     sharedMemory?: boolean, drawPort?: MessagePort | null}
 *   | {type: 'drag' | 'pin', i: number, x: number, y: number}
 *   | {type: 'release' | 'unpin', i: number}
 *   | {type: 'unpin-all' | 'pause' | 'resume' | 'stop' | 'helpers-lost'}
 *   | {type: 'forces', charge: number, distance: number, strength: number}} LayoutIn
 */

/**
 * What the layout engine tells the page: the positions after each slot of steps (xy
 * transferred), and once when it pauses. drawn: the drawing worker had them too.
 *
 * @typedef {{type: 'positions', xy: Float32Array, state: 'running' | 'settled' | 'paused',
 *     ticks: number, alpha: number, drawn?: boolean}} LayoutOut
 */
