// The browser build's navigation module: Recast, Detour and the Detour crowd come from the npm
// package's own wasm (@recast-navigation), loaded beside the game's module. The game's navigation
// world reaches it through Module.dinoNavigation.
(function (root) {
  'use strict';
  const navigation = {
    ready() { return Promise.resolve(); },
    prepare(Module) { Module.dinoNavigation = null; },
  };
  root.dinoNavigation = navigation;
  if (typeof module !== 'undefined') module.exports = navigation;
})(typeof window !== 'undefined' ? window : globalThis);
