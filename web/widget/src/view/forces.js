// The forces a user may tune on the page: repulsion (the many-body strength with its sign
// turned, so that more is more), the length links pull towards, and a factor on the links'
// strength. They start at the page's options; the ranges reach well past them both ways.

// The forces a page's style starts with.
export function pageForces(style) {
  return {repulsion: -style.charge, length: style.distance, strength: 1};
}

// {name: {min, max, step}} for forces that start at `start`: a start outside the usual range
// widens it, so that "Reset" always lands on a value the slider can hold.
export function forceRanges(start) {
  return {
    repulsion: {
      min: Math.min(0, Math.floor(start.repulsion)),
      max: Math.max(300, Math.ceil(2 * start.repulsion)),
      step: 1,
    },
    length: {
      min: Math.min(1, Math.floor(start.length)),
      max: Math.max(300, Math.ceil(2 * start.length)),
      step: 1,
    },
    strength: {min: 0, max: 3, step: 0.05},
  };
}

// The engine's settings for forces: {charge, distance, strength}.
export function engineForces(forces) {
  return {charge: -forces.repulsion, distance: forces.length, strength: forces.strength};
}
