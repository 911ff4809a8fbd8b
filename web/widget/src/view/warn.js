// The widget's one voice on the console: each message starts with "forceNetwork: ".
export function warn(text) {
  console.warn('forceNetwork: ' + text);
}
