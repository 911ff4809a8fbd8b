// The cached link layer: the links and their arrow heads are drawn into a texture of their own,
// at the frame's resolution, and laid over the canvas. The layer is kept while it is large enough
// and not more than twice the size asked for.
import {COPY_FS, COPY_VS} from '../gl-shaders.js';
import {Program} from './program.js';

export class LinkLayer extends Program {
  constructor(gl) {
    super(gl, {vertex: COPY_VS, fragment: COPY_FS, buffers: {}});
    this.layer = null;
  }

  // Makes the layer at least w by h the target of drawing, and clears it.
  begin(w, h) {
    const gl = this.gl;
    let l = this.layer;
    if (!(l && l.width >= w && l.height >= h && l.width <= 2 * w && l.height <= 2 * h)) {
      this.freeLayer();
      l = this.layer = {
        width: w,
        height: h,
        texture: gl.createTexture(),
        frame: gl.createFramebuffer(),
      };
      // Unit 1, where the copy samples it: unit 0 holds the positions.
      gl.activeTexture(gl.TEXTURE1);
      gl.bindTexture(gl.TEXTURE_2D, l.texture);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      gl.bindFramebuffer(gl.FRAMEBUFFER, l.frame);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, l.texture, 0);
      gl.activeTexture(gl.TEXTURE0);
    }
    gl.bindFramebuffer(gl.FRAMEBUFFER, l.frame);
    gl.viewport(0, 0, w, h);
    gl.clear(gl.COLOR_BUFFER_BIT);
  }

  // Drawing goes to the canvas again.
  end() {
    const gl = this.gl;
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    gl.viewport(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight);
  }

  // Whether the layer can hold a w by h picture.
  holds(w, h) {
    return this.layer !== null && this.layer.width >= w && this.layer.height >= h;
  }

  // Lays the w by h corner of the layer over the whole canvas, faded by `fade`.
  copy(f, w, h, fade) {
    const gl = this.gl;
    const u = this.use(f, 1);
    gl.uniform1f(u.uFade, fade);
    gl.activeTexture(gl.TEXTURE1);
    gl.bindTexture(gl.TEXTURE_2D, this.layer.texture);
    gl.uniform1i(u.uLayer, 1);
    gl.uniform2f(u.uScale, w / this.layer.width, h / this.layer.height);
    gl.bindVertexArray(null);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
    gl.activeTexture(gl.TEXTURE0);
  }

  freeLayer() {
    if (!this.layer) return;
    this.gl.deleteFramebuffer(this.layer.frame);
    this.gl.deleteTexture(this.layer.texture);
    this.layer = null;
  }

  dispose() {
    this.freeLayer();
    super.dispose();
  }
}
