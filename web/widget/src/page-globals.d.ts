// What the bundle and the page give the widget's modules, declared for the type check.

// The workers' bundles, carried in the widget as text (build.mjs).
declare module 'quenvale:*' {
  const source: string;
  export default source;
}

interface Window {
  // D3 and the page runtime, loaded by the page before the widget.
  d3: any;
  PageWidgets: {register(name: string, factory: (el: HTMLElement) => object): void};
  // A page may force the drawing: {renderer: 'raster' | 'webgl', workers}.
  forceNetworkDrawing?: {renderer?: 'raster' | 'webgl'; workers?: number};
}
