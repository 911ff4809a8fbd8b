// A drawing program: a pair of shaders and the vertex data it draws. The shaders are built once
// per context and shared by every program that draws with the same pair; the buffers and vertex
// arrays a program makes are its own, freed only by it, so that freeing one program's data can
// never free what another draws with.
//
// A program's definition declares its vertex data as data: buffers by name, each with the
// attributes it holds (location, size, type 'float' or 'byte', normalized), interleaved in the
// order given; or `element: true` for an index buffer.
const FLOAT = 0x1406;
const UNSIGNED_BYTE = 0x1401;
const TYPES = {float: {gl: FLOAT, bytes: 4}, byte: {gl: UNSIGNED_BYTE, bytes: 1}};

const built = new WeakMap(); // context -> Map(shader text -> program)

function compile(gl, vertex, fragment) {
  let programs = built.get(gl);
  if (!programs) built.set(gl, (programs = new Map()));
  const key = vertex + '\0' + fragment;
  let p = programs.get(key);
  if (p) return p;
  p = gl.createProgram();
  for (const [kind, text] of [
    [gl.VERTEX_SHADER, vertex],
    [gl.FRAGMENT_SHADER, fragment],
  ]) {
    const s = gl.createShader(kind);
    gl.shaderSource(s, text);
    gl.compileShader(s);
    if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
    gl.attachShader(p, s);
  }
  gl.linkProgram(p);
  if (!gl.getProgramParameter(p, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(p));
  p.uniforms = {};
  const count = gl.getProgramParameter(p, gl.ACTIVE_UNIFORMS);
  for (let i = 0; i < count; i++) {
    const name = gl.getActiveUniform(p, i).name;
    p.uniforms[name] = gl.getUniformLocation(p, name);
  }
  programs.set(key, p);
  return p;
}

// The stride and offsets of a buffer's interleaved attributes.
function layoutOf(buffer) {
  let stride = 0;
  const attributes = (buffer.attributes || []).map((a) => {
    const type = TYPES[a.type || 'float'];
    const at = {...a, glType: type.gl, offset: stride};
    stride += a.size * type.bytes;
    return at;
  });
  return {attributes, stride: attributes.length > 1 ? stride : 0};
}

export class Program {
  constructor(gl, definition) {
    this.gl = gl;
    this.definition = definition;
    this.program = compile(gl, definition.vertex, definition.fragment);
    this.layouts = {};
    for (const [name, buffer] of Object.entries(definition.buffers)) {
      this.layouts[name] = layoutOf(buffer);
    }
    this.owned = new Set(); // the vertex data this program made and has not freed
  }

  // A vertex array over new buffers filled with data ({buffer name: typed array}); usage is
  // gl.STATIC_DRAW unless given per buffer ({buffer name: usage}). Returns {vao, buffers}.
  vertexData(data, usage = {}) {
    const gl = this.gl;
    const vao = gl.createVertexArray();
    const buffers = {};
    gl.bindVertexArray(vao);
    for (const [name, layout] of Object.entries(this.layouts)) {
      const target = this.definition.buffers[name].element
        ? gl.ELEMENT_ARRAY_BUFFER
        : gl.ARRAY_BUFFER;
      const b = (buffers[name] = gl.createBuffer());
      gl.bindBuffer(target, b);
      gl.bufferData(target, data[name], usage[name] || gl.STATIC_DRAW);
      for (const a of layout.attributes) {
        gl.enableVertexAttribArray(a.location);
        gl.vertexAttribPointer(
          a.location,
          a.size,
          a.glType,
          Boolean(a.normalized),
          layout.stride,
          a.offset,
        );
      }
    }
    gl.bindVertexArray(null);
    const made = {vao, buffers};
    this.owned.add(made);
    return made;
  }

  // Replaces the start of one buffer of vertex data this program made.
  update(made, name, data) {
    if (!this.owned.has(made)) throw new Error('vertex data of another program');
    const gl = this.gl;
    const target = this.definition.buffers[name].element
      ? gl.ELEMENT_ARRAY_BUFFER
      : gl.ARRAY_BUFFER;
    if (target === gl.ELEMENT_ARRAY_BUFFER) gl.bindVertexArray(made.vao);
    gl.bindBuffer(target, made.buffers[name]);
    gl.bufferSubData(target, 0, data);
    if (target === gl.ELEMENT_ARRAY_BUFFER) gl.bindVertexArray(null);
  }

  free(made) {
    if (!made || !this.owned.delete(made)) return;
    const gl = this.gl;
    gl.deleteVertexArray(made.vao);
    for (const b of Object.values(made.buffers)) gl.deleteBuffer(b);
  }

  // Uses the program with the uniforms every program shares, from frame f (see ../gl-renderer.js)
  // and the given alpha; returns the uniform locations for the program's own.
  use(f, alpha, shared) {
    const gl = this.gl;
    const u = this.program.uniforms;
    gl.useProgram(this.program);
    if (u.uPos) gl.uniform1i(u.uPos, 0);
    if (u.uHidden) gl.uniform1i(u.uHidden, 2);
    if (u.uSizes) gl.uniform1i(u.uSizes, 3);
    if (u.uView) gl.uniform3f(u.uView, f.k, f.tx, f.ty);
    if (u.uSize) gl.uniform2f(u.uSize, f.width, f.height);
    if (u.uDpr) gl.uniform1f(u.uDpr, f.dpr);
    if (u.uAlpha) gl.uniform1f(u.uAlpha, alpha);
    if (shared) {
      if (u.uTexWidth) gl.uniform1i(u.uTexWidth, shared.texWidth);
      if (u.uRadius) gl.uniform1f(u.uRadius, shared.radius);
      if (u.uHiding) gl.uniform1f(u.uHiding, shared.hiding ? 1 : 0);
      if (u.uSized) gl.uniform1f(u.uSized, shared.largest ? 1 : 0);
    }
    return u;
  }

  // Draws `count` vertices from `first` of vertex data this program made.
  drawArrays(made, mode, first, count) {
    if (count <= 0) return;
    const gl = this.gl;
    gl.bindVertexArray(made.vao);
    gl.drawArrays(mode, first, count);
    gl.bindVertexArray(null);
  }

  dispose() {
    for (const made of [...this.owned]) this.free(made);
  }
}
