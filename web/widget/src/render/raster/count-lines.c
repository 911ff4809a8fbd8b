// The rasterizer's counting of one-pixel lines, built for WebAssembly with 128-bit SIMD
// (web/CMakeLists.txt): the same pixels as countLines of ./frame-band.js with ./lines.js, whose
// arithmetic it follows step for step (doubles where that uses numbers, 32-bit integers where it
// stores them), in two passes: first every line of a run of links becomes a run of pixels
// (start, fixed-point step, length), kept as structure of arrays; then the runs are counted four
// at a time, a run a lane, each lane taking the next run as its own one ends.
//
// No C library: the module imports nothing and exports its memory, make_room and count_lines.
#include <stdint.h>

#define ONE 65536.0
#define LANES 4

typedef int32_t i32;
typedef int32_t i32x4 __attribute__((vector_size(16)));

// As Math.round: halves toward +infinity.
static double round_half_up(double x) {
  double r = __builtin_floor(x);
  return x - r >= 0.5 ? r + 1 : r;
}

// As Math.max and Math.min where b may be NaN.
static double max_of(double a, double b) { return a > b ? a : b; }
static double min_of(double a, double b) { return a < b ? a : b; }

static int outside(double fixed, double lo, double hi) { return fixed < lo || fixed >= hi; }

// The runs of pixels, a line each, as structure of arrays: the offset in the picture of the
// first pixel's major coordinate, the offset's step along, the fixed-point minor coordinate and
// its step, the offset of a step across (a pixel or a row), and the pixels' count. Kept between
// calls, grown as runs of links ask.
static i32 *run_at, *run_along, *run_fixed, *run_step, *run_across, *run_length;
static uint32_t run_room;
extern unsigned char __heap_base;
static uintptr_t heap_top;

static void* take(uint32_t bytes) {
  if (heap_top == 0) heap_top = ((uintptr_t)&__heap_base + 15) & ~(uintptr_t)15;
  uintptr_t at = heap_top;
  heap_top += (bytes + 15) & ~15u;
  uintptr_t have = __builtin_wasm_memory_size(0) * 65536u;
  if (heap_top > have) __builtin_wasm_memory_grow(0, (heap_top - have + 65535) / 65536);
  return (void*)at;
}

// Makes room for runs of this many links, and returns where the module's own memory ends: the
// caller lays its arrays out past it.
uintptr_t make_room(uint32_t links) {
  if (links > run_room) {
    run_room = links;
    run_at = take(4 * links);
    run_along = take(4 * links);
    run_fixed = take(4 * links);
    run_step = take(4 * links);
    run_across = take(4 * links);
    run_length = take(4 * links);
  }
  take(0);
  return heap_top;
}

// The run of a line along its major axis from a0 to a1 > a0, at b0 across at a0, going by slope
// across a pixel along, within [0, a_hi) along and [0, b_hi) across; as ./lines.js majorRun.
// Returns 0 where the line has no pixels there.
static int major_run(double a0, double b0, double a1, double slope, double a_hi, double b_hi,
                     i32* from_out, i32* to_out, i32* fixed_out, i32* step_out) {
  double from = max_of(0, __builtin_ceil(a0 - 0.5));
  double to = min_of(a_hi, __builtin_ceil(a1 - 0.5));
  if (!(from < to)) return 0;
  double step = round_half_up(slope * ONE);
  double start = __builtin_floor((b0 + (0.5 - a0) * slope) * ONE);
  double lo = 0;
  double hi = b_hi * ONE;
  double first = start + from * step;
  double last = start + (to - 1) * step;
  if (!(first == first && step == step)) return 0;
  if (first < lo || first >= hi || last < lo || last >= hi) {
    if (step == 0) return 0;
    if (step > 0) {
      from = max_of(from, __builtin_ceil((lo - start) / step));
      to = min_of(to, __builtin_ceil((hi - start) / step));
    } else {
      from = max_of(from, __builtin_floor((hi - start) / step) + 1);
      to = min_of(to, __builtin_floor((lo - start) / step) + 1);
    }
    while (from < to && outside(start + from * step, lo, hi)) from++;
    while (from < to && outside(start + (to - 1) * step, lo, hi)) to--;
    if (from >= to) return 0;
  }
  *from_out = (i32)from;
  *to_out = (i32)to;
  *fixed_out = (i32)(start + from * step);
  *step_out = (i32)step;
  return 1;
}

// Sets up the lines of links from to end - 1 (ends: two node numbers a link; sx, sy: the nodes'
// places in pixels; hidden: a byte a node, or null) as runs; returns how many.
static uint32_t set_up(const uint32_t* ends, uint32_t from, uint32_t end, const float* sx,
                       const float* sy, const uint8_t* hidden, i32 width, i32 height) {
  uint32_t runs = 0;
  double below = height + 1;
  for (uint32_t j = from; j < end; j++) {
    uint32_t s = ends[2 * j];
    uint32_t t = ends[2 * j + 1];
    double x0 = sx[s], y0 = sy[s], x1 = sx[t], y1 = sy[t];
    if ((y0 < -1 && y1 < -1) || (y0 >= below && y1 >= below)) continue;
    if (hidden && (hidden[s] | hidden[t])) continue;
    double dx = x1 - x0;
    double dy = y1 - y0;
    i32 a, b, fixed, step, across;
    int any;
    if (__builtin_fabs(dx) >= __builtin_fabs(dy)) {
      if (dx == 0) continue;
      double slope = dy / dx;
      any = dx > 0 ? major_run(x0, y0, x1, slope, width, height, &a, &b, &fixed, &step)
                   : major_run(x1, y1, x0, slope, width, height, &a, &b, &fixed, &step);
      across = 0;
    } else {
      double slope = dx / dy;
      any = dy > 0 ? major_run(y0, x0, y1, slope, height, width, &a, &b, &fixed, &step)
                   : major_run(y1, x1, y0, slope, height, width, &a, &b, &fixed, &step);
      across = 1;
    }
    if (!any) continue;
    // Along y, pixel a of the run is at row a, column fixed >> 16; along x, at column a, row
    // fixed >> 16.
    run_at[runs] = across ? a * width : a;
    run_along[runs] = across ? width : 1;
    run_across[runs] = across ? 1 : width;
    run_fixed[runs] = fixed;
    run_step[runs] = step;
    run_length[runs] = b - a;
    runs++;
  }
  return runs;
}

typedef uint32_t u32x4 __attribute__((vector_size(16)));

// Counts the runs into counts (a 16-bit count a pixel), four at a time, a run a lane: a lane's
// pixel is at + (fixed >> 16) * across, and a lane whose run ends takes the next run.
static void count_runs(uint32_t runs, uint16_t* counts) {
  i32x4 at = {0}, along = {0}, across = {0}, fixed = {0}, step = {0}, left = {0};
  uint32_t next = 0;
  for (;;) {
    for (int l = 0; l < LANES; l++) {
      if (left[l] == 0 && next < runs) {
        at[l] = run_at[next];
        along[l] = run_along[next];
        across[l] = run_across[next];
        fixed[l] = run_fixed[next];
        step[l] = run_step[next];
        left[l] = run_length[next];
        next++;
      }
    }
    i32x4 on = left > 0;
    i32 most = 0x7fffffff;
    int live = 0;
    for (int l = 0; l < LANES; l++) {
      if (left[l] > 0) {
        live++;
        if (left[l] < most) most = left[l];
      }
    }
    if (live == 0) return;
    i32x4 go = along & on;
    u32x4 by = (u32x4)(step & on);
    if (live == LANES) {
      for (i32 k = 0; k < most; k++) {
        i32x4 offset = at + (fixed >> 16) * across;
        counts[offset[0]]++;
        counts[offset[1]]++;
        counts[offset[2]]++;
        counts[offset[3]]++;
        at += go;
        fixed = (i32x4)((u32x4)fixed + by);
      }
    } else {
      for (i32 k = 0; k < most; k++) {
        i32x4 offset = at + (fixed >> 16) * across;
        for (int l = 0; l < LANES; l++)
          if (on[l]) counts[offset[l]]++;
        at += go;
        fixed = (i32x4)((u32x4)fixed + by);
      }
    }
    left -= most & on;
  }
}

// Counts the one-pixel lines of links from to end - 1 into counts, a picture width x height:
// the module's one entry. The arrays lie in its memory, where the caller put them.
void count_lines(const uint32_t* ends, uint32_t from, uint32_t end, const float* sx,
                 const float* sy, const uint8_t* hidden, uint16_t* counts, i32 width, i32 height) {
  uint32_t runs = set_up(ends, from, end, sx, sy, hidden, width, height);
  count_runs(runs, counts);
}

// Blending a group's counts, as ./band.js blended does: byte d of channel ch (red 0 .. alpha 3)
// blended n times (n up to RUN) is table[RUN_BYTES * ch + 256 * n + d]; more than RUN blends go
// RUN at a time until the pixel no longer changes.
#define RUN 64
#define RUN_BYTES (256 * (RUN + 1))

static uint32_t run_of(const uint8_t* table, uint32_t at, uint32_t p) {
  return (uint32_t)table[at + (p & 255)] | (uint32_t)table[RUN_BYTES + at + ((p >> 8) & 255)] << 8 |
         (uint32_t)table[2 * RUN_BYTES + at + ((p >> 16) & 255)] << 16 |
         (uint32_t)table[3 * RUN_BYTES + at + (p >> 24)] << 24;
}

static uint32_t blended(const uint8_t* table, uint32_t p, uint32_t n) {
  while (n > RUN) {
    uint32_t q = run_of(table, 256 * RUN, p);
    n = q == p ? 0 : n - RUN;
    p = q;
  }
  return run_of(table, 256 * n, p);
}

// Blends the colour of table over each of `length` pixels (words) as many times as counts says
// (a 16-bit count a pixel, or with wide, a 32-bit one).
void blend_counts(uint32_t* words, const void* counts, uint32_t length, const uint8_t* table,
                  int wide) {
  if (wide) {
    const uint32_t* c = counts;
    for (uint32_t i = 0; i < length; i++)
      if (c[i]) words[i] = blended(table, words[i], c[i]);
  } else {
    const uint16_t* c = counts;
    for (uint32_t i = 0; i < length; i++)
      if (c[i]) words[i] = blended(table, words[i], c[i]);
  }
}

// sum = first, or sum += more, a pixel at a time, for a group whose counts several pictures hold.
void set_counts(uint32_t* sum, const uint16_t* first, uint32_t length) {
  for (uint32_t i = 0; i < length; i++) sum[i] = first[i];
}
void add_counts(uint32_t* sum, const uint16_t* more, uint32_t length) {
  for (uint32_t i = 0; i < length; i++) sum[i] += more[i];
}
