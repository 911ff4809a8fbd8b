// The WebGL 2 shaders. Positions come from a float texture uTexWidth texels wide (node i at
// texel (i % uTexWidth, i / uTexWidth), ./node-textures.js), so a vertex can find both ends of
// its link.
import {ARROW_SIDE, DIM_NODE_ALPHA, HOVER_GROWTH, MIN_NODE_PX, arrowLengthGlsl} from './sizes.js';

// The attribute locations of a link's vertex, the same in every program that draws links, so
// that one vertex array serves them all.
export const LOCATION = {ends: 0, width: 1, colour: 2, corner: 3};
export const NODE_LOCATION = {index: 0, corner: 1, colour: 2, emphasis: 3};
const LINK_ATTRIBUTES =
  'layout(location = 0) in vec2 aEnds; layout(location = 1) in float aWidth;' +
  ' layout(location = 2) in vec4 aColour; layout(location = 3) in vec2 aCorner;';

const GL_COMMON = [
  '#version 300 es',
  'precision highp float;',
  'uniform highp sampler2D uPos;',
  'uniform vec3 uView;', // scale, translate x, translate y: world to CSS pixels
  'uniform vec2 uSize;', // canvas size in CSS pixels
  'uniform float uDpr;',
  'uniform float uAlpha;',
  'uniform int uTexWidth;',
  'ivec2 texelOf(float i) {',
  '  int k = int(i + 0.5);',
  '  return ivec2(k % uTexWidth, k / uTexWidth);',
  '}',
  'vec2 nodeAt(float i) {',
  '  return texelFetch(uPos, texelOf(i), 0).xy * uView.x + uView.yz;',
  '}',
  // Nodes of hidden groups: a byte per node in a second texture laid out as the positions.
  'uniform mediump sampler2D uHidden;',
  'uniform float uHiding;',
  'bool hiddenNode(float i) {',
  '  if (uHiding < 0.5) return false;',
  '  return texelFetch(uHidden, texelOf(i), 0).r > 0.5;',
  '}',
  // Nodes sized by their links (uSized): a float per node in a third texture, 1 the usual size.
  'uniform highp sampler2D uSizes;',
  'uniform float uSized;',
  'float nodeScale(float i) {',
  '  if (uSized < 0.5) return 1.0;',
  '  return texelFetch(uSizes, texelOf(i), 0).r;',
  '}',
  // Where a vertex goes that is not to be drawn: every vertex of its primitive goes there too.
  'const vec4 NOWHERE = vec4(2.0, 2.0, 2.0, 1.0);',
  'vec4 clip(vec2 p) {',
  '  return vec4(p.x / uSize.x * 2.0 - 1.0, 1.0 - p.y / uSize.y * 2.0, 0, 1);',
  '}',
].join('\n');

// Thin links: the vertices are the nodes, the links an index list; colour per draw.
export const LINE_VS =
  GL_COMMON +
  '\nlayout(location = 0) in vec2 aPoint;\n' +
  'void main() { gl_Position = clip(aPoint * uView.x + uView.yz); }';
export const LINE_FS = [
  '#version 300 es',
  'precision highp float;',
  'uniform vec4 uColour; out vec4 colour;',
  'void main() { colour = uColour; }',
].join('\n');

// A link's vertex from its attributes (LINK_ATTRIBUTES), or from the link texture: four
// unsigned integers a link (source, target, the bits of its width, its colour's bytes), link k
// at texel (k % uLinkWidth, k / uLinkWidth), the vertex's link and corner found from its number,
// uPer vertices a link with the corners uCorners. The shader then calls link(ends, width,
// colour, corner).
const FROM_ATTRIBUTES = [
  LINK_ATTRIBUTES,
  'void main() { link(aEnds, aWidth, aColour, aCorner); }',
].join('\n');
const FROM_TEXTURE = [
  'uniform highp usampler2D uLinks; uniform int uLinkWidth; uniform int uPer;',
  'uniform vec2 uCorners[6];',
  'void main() {',
  '  int k = gl_VertexID / uPer;',
  '  uvec4 l = texelFetch(uLinks, ivec2(k % uLinkWidth, k / uLinkWidth), 0);',
  '  vec4 c = vec4(l.w & 255u, (l.w >> 8) & 255u, (l.w >> 16) & 255u, l.w >> 24) / 255.0;',
  '  link(vec2(l.xy), uintBitsToFloat(l.z), c, uCorners[gl_VertexID - k * uPer]);',
  '}',
].join('\n');

// Links one by one, each vertex with its link's ends, width and colour and its corner (along,
// side): a quad per link, or a line where it is at most a device
// pixel wide, its width then going into its alpha.
const LINK_BODY =
  GL_COMMON +
  [
    '',
    'out vec4 vColour; out float vSide; out float vHalf;',
    'void link(vec2 aEnds, float aWidth, vec4 aColour, vec2 aCorner) {',
    '  if (hiddenNode(aEnds.x) || hiddenNode(aEnds.y)) { gl_Position = NOWHERE; return; }',
    '  vec2 a = nodeAt(aEnds.x), b = nodeAt(aEnds.y), d = b - a;',
    '  float l = length(d);',
    '  vec2 across = l > 0.0 ? vec2(-d.y, d.x) / l : vec2(0, 1);',
    '  float w = abs(aWidth) * uView.x, alpha = aColour.a * uAlpha;',
    '  if (w * uDpr < 1.0) { alpha *= w * uDpr; w = 1.0 / uDpr; }',
    '  vHalf = w * 0.5;',
    '  vSide = aCorner.y * (vHalf + 0.5 / uDpr);',
    '  gl_Position = clip(mix(a, b, aCorner.x) + across * vSide);',
    '  vColour = vec4(aColour.rgb * alpha, alpha);',
    '}',
  ].join('\n');
export const LINK_VS = LINK_BODY + '\n' + FROM_ATTRIBUTES;
export const LINK_TEXTURE_VS = LINK_BODY + '\n' + FROM_TEXTURE;

export const LINK_FS = [
  '#version 300 es',
  'precision highp float;',
  'uniform float uDpr; uniform float uEdge;',
  'in vec4 vColour; in float vSide; in float vHalf; out vec4 colour;',
  'void main() {',
  '  float edge = clamp((vHalf + 0.5 / uDpr - abs(vSide)) * uDpr, 0.0, 1.0);',
  '  float cover = uEdge > 0.5 ? edge : 1.0;',
  '  colour = vColour * cover;',
  '}',
].join('\n');

// Arrow heads, with vertices like the links': a triangle whose tip touches the target node's rim.
// A corner is (back, side). A link whose width has its sign bit set has no head
// (./link-width-bits.js).
const ARROW_BODY =
  GL_COMMON +
  [
    '',
    'uniform float uRadius;',
    'out vec4 vColour; out float vSide; out float vHalf;',
    'void link(vec2 aEnds, float aWidth, vec4 aColour, vec2 aCorner) {',
    '  bool headless = (floatBitsToUint(aWidth) >> 31) == 1u;',
    '  if (headless || hiddenNode(aEnds.x) || hiddenNode(aEnds.y)) {',
    '    gl_Position = NOWHERE; return;',
    '  }',
    '  vec2 a = nodeAt(aEnds.x), b = nodeAt(aEnds.y), d = b - a;',
    '  float l = length(d);',
    '  vec2 dir = l > 0.0 ? d / l : vec2(1, 0), across = vec2(-dir.y, dir.x);',
    '  float r = max(uRadius * nodeScale(aEnds.y) * uView.x, ' + MIN_NODE_PX.toFixed(2) + ');',
    '  float len = ' + arrowLengthGlsl('aWidth * uView.x', 'r') + ';',
    '  vec2 tip = b - dir * r;',
    '  gl_Position = clip(tip - dir * len * aCorner.x + across * len * ' +
      ARROW_SIDE.toFixed(2) +
      ' * aCorner.y);',
    '  float alpha = aColour.a * uAlpha;',
    '  vColour = vec4(aColour.rgb * alpha, alpha);',
    '  vSide = 0.0; vHalf = 1.0;',
    '}',
  ].join('\n');
export const ARROW_VS = ARROW_BODY + '\n' + FROM_ATTRIBUTES;
export const ARROW_TEXTURE_VS = ARROW_BODY + '\n' + FROM_TEXTURE;

// Nodes: a point per node (with uPoints set, where the browser draws points that large), or a
// quad of six vertices, each with its node's number and its corner; cut to a disc with a rim in
// the fragment shader. aEmphasis: 0 plain, 1 neighbour of the hovered node, 2 the hovered node.
export const NODE_VS =
  GL_COMMON +
  [
    '',
    'uniform float uRadius; uniform float uHovering; uniform float uPoints;',
    'layout(location = 0) in float aIndex; layout(location = 1) in vec2 aCorner;',
    'layout(location = 2) in vec4 aColour; layout(location = 3) in float aEmphasis;',
    'out vec4 vColour; out vec2 vLocal; out float vRadius; out float vRim; out float vDark;',
    'out float vOuter;',
    'void main() {',
    '  if (hiddenNode(aIndex)) { gl_Position = NOWHERE; return; }',
    '  float grow = aEmphasis > 1.5 ? ' + HOVER_GROWTH.toFixed(2) + ' : 1.0;',
    '  float r = max(uRadius * nodeScale(aIndex) * uView.x * grow, ' +
      MIN_NODE_PX.toFixed(2) +
      ');',
    '  float outer = r + 1.0 / uDpr;',
    '  vLocal = aCorner * outer;',
    '  vOuter = outer;',
    '  gl_PointSize = 2.0 * outer * uDpr;',
    '  vRadius = r;',
    '  vRim = min(1.5 * uView.x, r * 0.35);',
    '  vDark = aEmphasis > 0.5 ? 1.0 : 0.0;',
    '  gl_Position = clip(nodeAt(aIndex) + vLocal);',
    '  float alpha = uAlpha * (uHovering > 0.5 && aEmphasis < 0.5 ? ' +
      DIM_NODE_ALPHA.toFixed(3) +
      ' : 1.0);',
    '  vColour = vec4(aColour.rgb, alpha);',
    '}',
  ].join('\n');

export const NODE_FS = [
  '#version 300 es',
  'precision highp float;',
  'uniform float uDpr; uniform float uPoints;',
  'in vec4 vColour; in vec2 vLocal; in float vRadius; in float vRim; in float vDark;',
  'in float vOuter;',
  'out vec4 colour;',
  'void main() {',
  '  vec2 local = uPoints > 0.5 ? (gl_PointCoord * 2.0 - 1.0) * vOuter : vLocal;',
  '  float d = length(local);',
  '  float cover = clamp((vRadius - d) * uDpr + 0.5, 0.0, 1.0);',
  '  if (cover <= 0.0) discard;',
  '  float rim = clamp((d - (vRadius - vRim)) * uDpr + 0.5, 0.0, 1.0);',
  '  vec3 rimColour = vDark > 0.5 ? vec3(0.2) : vec3(1.0);',
  '  vec3 rgb = mix(vColour.rgb, rimColour, vRim > 0.0 ? rim : 0.0);',
  '  float a = vColour.a * cover;',
  '  colour = vec4(rgb * a, a);',
  '}',
].join('\n');

// The links, drawn into a layer of their own (at a lower resolution while a large network moves),
// laid over the canvas, faded by uFade.
export const COPY_VS = [
  '#version 300 es',
  'out vec2 vAt;',
  'void main() {',
  '  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);',
  '  vAt = p * 0.5 + 0.5;',
  '  gl_Position = vec4(p, 0, 1);',
  '}',
].join('\n');
export const COPY_FS = [
  '#version 300 es',
  'precision highp float;',
  'uniform sampler2D uLayer; uniform vec2 uScale; uniform float uFade;',
  'in vec2 vAt; out vec4 colour;',
  'void main() { colour = texture(uLayer, vAt * uScale) * uFade; }',
].join('\n');
